// Unit2: the about window's handlers.
#include "Unit2.h"

TForm2* Form2 = nullptr;

namespace {

// Pairs the handler name that the design uses with the member function, and hands the pair to
// LoadDesign through Handlers.
const THandlerEntry<TForm2> kHandlers[] = {
    {"TrackBar1Change", &TForm2::TrackBar1Change},
};

} // namespace

TForm2::TForm2(TComponent* AOwner) : TForm(AOwner)
{
    LoadDesign("Unit2.design", Handlers(this, kHandlers));
    Image1 = Find<TImage>("Image1");
    TrackBar1 = Find<TTrackBar>("TrackBar1");
    Label1 = Find<TLabel>("Label1");
    Label1->SetCaption("Tavik");
}

void TForm2::TrackBar1Change(TObject*)
{
    // Only the exact position 1000 hides the window. Any other position leaves it as it is.
    if (TrackBar1->Position() == 1000)
        SetVisible(false);
}
