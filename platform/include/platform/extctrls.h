// Picture controls and panels.
#pragma once

#include "platform/controls.h"
#include "platform/graphics.h"

#include <functional>

// Draws its picture unscaled from its top-left corner, cut off at its rectangle, with no background of
// its own. A click is a left press and release over it; it never takes the keyboard focus.
class TImage : public TGraphicControl {
public:
    explicit TImage(TComponent* AOwner);
    ~TImage() override;

    TPicture* Picture() const { return FPicture.get(); }

    // Also tells the picture how much of it the control can show, which is all that later loads keep.
    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;

    // Assistive tools see a picture that takes clicks as a check box once the program says how to tell
    // whether it is checked; a picture with neither that nor an accessible name is left out as decoration.
    void SetCheckedQuery(std::function<bool()> Query);
    bool Checkable() const { return static_cast<bool>(FCheckedQuery); }
    bool Checked() const { return FCheckedQuery && FCheckedQuery(); }

    void SetDesignProperty(const std::string& Name, const TDesignValue& Value) override;

private:
    friend class TNativeImage;
    // Decodes the picture the design stores, once, when the control is first shown.
    void LoadStoredPicture();

    std::unique_ptr<TPicture> FPicture;
    std::string FStoredPicture;
    std::function<bool()> FCheckedQuery;
};

// A flat panel with a centred caption and a click event. As a tab stop it takes the focus from the
// keyboard only, shows the style's focus rectangle while it has it, and Space, Return and Enter click it.
class TPanel : public TWinControl {
public:
    explicit TPanel(TComponent* AOwner);

    std::string Caption() const;
    void SetCaption(const std::string& Value);
    bool TabStop() const;
    void SetTabStop(bool Value);

    void SetDesignProperty(const std::string& Name, const TDesignValue& Value) override;

private:
    friend class TPanelWidget;
};
