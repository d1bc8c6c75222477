// TStatusBar: text panels of fixed widths.
#include "platform/comctrls.h"

#include "native_comctrls.h"

TStatusBar::TStatusBar(TComponent* AOwner)
    : TWinControl(AOwner, NewNative(this)), FNativeBar(NativeInterface<TStatusBarNative>(this))
{
}

void TStatusBar::AddPanel(int Width)
{
    FPanelTexts.emplace_back();
    FNativeBar->AddPanel(Width);
}

std::string TStatusBar::PanelText(int Index) const
{
    return FPanelTexts.at(static_cast<std::size_t>(Index));
}

void TStatusBar::SetPanelText(int Index, const std::string& Value)
{
    // No return for the same text: the same text set again is news again, and is told.
    FPanelTexts.at(static_cast<std::size_t>(Index)) = Value;
    FNativeBar->SetPanelText(Index, Value);
}

void TStatusBar::SetDesignProperty(const std::string& Name, const TDesignValue& Value)
{
    if (Name == "Panels") {
        // Panel widths, in order.
        for (const int width : Value.AsIntegers(Value.Items.size()))
            AddPanel(width);
    } else {
        TWinControl::SetDesignProperty(Name, Value);
    }
}
