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

    void SetDesignProperty(const std::string& Name, const TDesignValue& Value) override;

private:
    friend class TImageWidget;
    // Decodes the picture the design stores, once, when the control is first shown.
    void LoadStoredPicture();

    std::unique_ptr<TPicture> FPicture;
    std::string FStoredPicture;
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
