// The status bar and the slider.
#pragma once

#include "platform/controls.h"

#include <string>
#include <vector>

struct TStatusBarNative;
struct TTrackBarNative;

// A bar of text panels of fixed widths, in the system's status bar font.
class TStatusBar : public TWinControl {
public:
    explicit TStatusBar(TComponent* AOwner);

    int PanelCount() const { return static_cast<int>(FPanelTexts.size()); }
    void AddPanel(int Width);
    std::string PanelText(int Index) const;
    void SetPanelText(int Index, const std::string& Value);

    void SetDesignProperty(const std::string& Name, const TDesignValue& Value) override;

private:
    TStatusBarNative* FNativeBar;
    std::vector<std::string> FPanelTexts;
};

// A horizontal slider. OnChange runs after every scroll report of the user (each drag step, each click on
// the track, each key, and the report that ends a drag or a key press), even when the position did not
// change; a change by the program runs it only when the position changes.
class TTrackBar : public TWinControl {
public:
    explicit TTrackBar(TComponent* AOwner);

    int Position() const;
    void SetPosition(int Value);
    int Min() const;
    int Max() const;
    void SetRange(int AMin, int AMax);

    TNotifyEvent OnChange;

    void SetDesignProperty(const std::string& Name, const TDesignValue& Value) override;

private:
    template <class>
    friend struct TWidgetsetAccess;
    void Change();

    TTrackBarNative* FNativeTrackBar;
};
