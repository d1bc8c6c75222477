// Picture controls and panels.
#pragma once

#include "platform/controls.h"
#include "platform/graphics.h"

// Draws its picture unscaled from its top-left corner, cut off at its rectangle, with no background of
// its own. A click is a left press and release over it; it never takes the keyboard focus.
class TImage : public TControl {
public:
    explicit TImage(TComponent* AOwner);
    ~TImage() override;

    TPicture* Picture() const { return FPicture.get(); }

    // Also tells the picture how much of it the control can show, which is all that later loads keep.
    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;

    void SetDesignProperty(const std::string& Name, const TDesignValue& Value) override;

private:
    friend class TImageWidget;
    std::unique_ptr<TPicture> FPicture;
};

// A flat panel with a centred caption and a click event.
class TPanel : public TWinControl {
public:
    explicit TPanel(TComponent* AOwner);

    std::string Caption() const;
    void SetCaption(const std::string& Value);

    void SetDesignProperty(const std::string& Name, const TDesignValue& Value) override;

private:
    friend class TPanelWidget;
};
