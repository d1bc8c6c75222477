// Unit2: the about window, shown by the main window's credit line and hidden by its own slider.
#pragma once

#include "platform/comctrls.h"
#include "platform/extctrls.h"
#include "platform/forms.h"
#include "platform/stdctrls.h"

class TForm2 : public TForm {
public:
    explicit TForm2(TComponent* AOwner);

    TImage* Image1;
    TTrackBar* TrackBar1;
    TLabel* Label1;

    void TrackBar1Change(TObject* Sender);
};

extern TForm2* Form2;
