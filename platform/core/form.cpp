// TForm: a top-level window built from its stored design.
#include "platform/forms.h"

#include "funnel.h"
#include "native_forms.h"

#include <algorithm>
#include <utility>

// NewNative throws when no widgetset registered a factory for forms, and NativeInterface throws
// when the native side it made does not also implement TFormNative; FNativeForm is valid once
// construction succeeds.
TForm::TForm(TComponent* AOwner)
    : TWinControl(AOwner, NewNative(this)), FNativeForm(NativeInterface<TFormNative>(this))
{
    // Calls the base setter directly, so a new form starts hidden without reaching HideWindow or
    // ShowWindow on the native side.
    TWinControl::SetVisible(false);
}

TForm::~TForm()
{
    DestroyComponents();
    // Runs only after the owned components are gone, so the application is told of the form last.
    Application->FormDestroyed(this);
}

void TForm::SetCaption(const std::string& Value)
{
    SetShownText(FCaption, Value);
}

int TForm::ClientWidth() const
{
    return FNativeForm->ClientWidth();
}

int TForm::ClientHeight() const
{
    return FNativeForm->ClientHeight();
}

void TForm::SetClientSize(int AWidth, int AHeight)
{
    // Keeps the requested size for ApplyDesignLayout; ClientWidth and ClientHeight read the native
    // side's size instead, which may differ.
    FClientWidth = AWidth;
    FClientHeight = AHeight;
    FNativeForm->SetClientSize(AWidth, AHeight);
}

void TForm::ApplyDesignLayout()
{
    int width = FClientWidth;
    int height = FClientHeight;
    // With AutoSize, for example controls at left 10, width 100 and at left 50, width 30 give
    // width max(110, 80) = 110; a form with no controls gets 0 x 0.
    if (FAutoSize) {
        // Fitted to the union of the controls' rectangles.
        width = 0;
        height = 0;
        for (int i = 0; i < ControlCount(); ++i) {
            const TControl* control = Controls(i);
            width = std::max(width, control->Left() + control->Width());
            height = std::max(height, control->Top() + control->Height());
        }
    }
    // Tab order covers only the form's direct windowed children, not those nested deeper.
    FNativeForm->ApplyLayout(width, height, FBorderStyle, FMaximizable, TabChain(*this));
}

std::vector<TWinControl*> TForm::TabChain(const TWinControl& Parent)
{
    // In TabOrder, the order they were made where it ties; controls without one are left out.
    std::vector<TWinControl*> chain;
    // A negative TabOrder drops the control from the chain; orders 2, 0, 2 give the second
    // control, then the first, then the third.
    for (int i = 0; i < Parent.ControlCount(); ++i)
        if (auto* control = dynamic_cast<TWinControl*>(Parent.Controls(i)); control && control->TabOrder() >= 0)
            chain.push_back(control);
    std::stable_sort(chain.begin(), chain.end(),
                     [](const TWinControl* a, const TWinControl* b) { return a->TabOrder() < b->TabOrder(); });
    return chain;
}

void TForm::SetVisible(bool Value)
{
    // Returning early keeps ShowWindow from being repeated and the first-showing flag from being
    // spent twice.
    if (Value == Visible())
        return;
    TWinControl::SetVisible(Value);
    if (!Value) {
        FNativeForm->HideWindow();
        return;
    }
    // True only on the first showing, since the exchange sets FShownBefore as it reads it.
    const bool first = !std::exchange(FShownBefore, true);
    // The icon flag is handed over once and cleared, so later showings do not pass it again.
    FNativeForm->ShowWindow(first, FPosition == poScreenCenter, FBorderStyle != bsNone,
                            std::exchange(FGivesApplicationIcon, false));
}

bool TForm::KeyDown(std::uint16_t Key, TShiftState Shift)
{
    // Key is captured by reference so the handler can zero it; an exception from it is held by the
    // funnel rather than thrown here.
    funnel::Run(this, [this, &Key, Shift](TObject* sender) {
        if (OnKeyDown)
            OnKeyDown(sender, Key, Shift);
    });
    // True means the handler set Key to 0, so the focused control does not get it.
    return Key == 0;
}

void TForm::SetDesignProperty(const std::string& Name, const TDesignValue& Value)
{
    if (Name == "Caption") {
        SetCaption(Value.Text);
    } else if (Name == "ClientWidth") {
        // Each dimension keeps the other's stored value, so ClientWidth and ClientHeight may come
        // in either order.
        SetClientSize(Value.AsInteger(), FClientHeight);
    } else if (Name == "ClientHeight") {
        SetClientSize(FClientWidth, Value.AsInteger());
    } else if (Name == "KeyPreview") {
        KeyPreview = Value.AsBoolean();
    } else if (Name == "AutoSize") {
        FAutoSize = Value.AsBoolean();
    } else if (Name == "BorderStyle") {
        // Any border style other than these two names fails the whole design read.
        if (Value.Text != "bsNone" && Value.Text != "bsSizeable")
            throw Exception("Unknown border style " + Value.Text);
        FBorderStyle = Value.Text == "bsNone" ? bsNone : bsSizeable;
    } else if (Name == "BorderIcons") {
        FMaximizable = Value.Has("biMaximize");
    } else if (Name == "Position") {
        if (Value.Text != "poScreenCenter" && Value.Text != "poDesigned")
            throw Exception("Unknown position " + Value.Text);
        FPosition = Value.Text == "poScreenCenter" ? poScreenCenter : poDesigned;
    } else if (Name == "Icon") {
        FNativeForm->SetIcon(Value.Items);
        // The first form's icon serves every window of the program.
        FGivesApplicationIcon = !Application->MainForm();
    } else {
        TWinControl::SetDesignProperty(Name, Value);
    }
}

void TForm::LoadDesign(const std::string& ResourceName, const THandlerResolver& Resolve)
{
    ReadDesign(this, ResourceName, Resolve);
    // Run after every property is read, so AutoSize, sizes and tab orders are final whatever order
    // the design stored them in.
    ApplyDesignLayout();
}
