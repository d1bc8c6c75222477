// TImage: a graphic control that its parent paints and routes clicks to.
#include "native.h"
#include "widgetset.h"

#include "funnel.h"
#include "native_extctrls.h"
#include "picture_readers.h"
#include "platform/extctrls.h"

#include <QAccessible>
#include <QImage>
#include <QPainter>

namespace {

struct TQtImage : TNativeGraphic, TImageNative {
    explicit TQtImage(TImage* image) : TNativeGraphic(image), FImage(image) {}

    void PictureChanged(const picture_readers::TPixels* pixels) override
    {
        if (pixels && pixels->Width > 0 && pixels->Height > 0)
            // Painted straight from the decoded pixels, which the picture keeps alive.
            FFrame = QImage(reinterpret_cast<const uchar*>(pixels->Data.data()), pixels->Width, pixels->Height,
                            pixels->Width * 4,
                            pixels->HasAlpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
        else
            FFrame = QImage();
        if (FImage->Visible())
            Invalidate();
        StateChanged();
    }

    // What assistive tools were last told of the state; the picture or the program's query may have
    // changed it.
    void StateChanged() override
    {
        const TCheckedState now = FImage->CheckedState();
        accessible::ReportChecked(FImage, FToldChecked, CheckState(now.State));
        accessible::ReportDescription(FImage, FToldDescription, QString::fromStdString(now.Description));
    }

    static Qt::CheckState CheckState(TCheckBoxState state)
    {
        // Grayed is told as checked, below.
        return state == cbUnchecked ? Qt::Unchecked : Qt::Checked;
    }

    void Paint(QPainter& painter, const QRect& bounds) const override
    {
        if (FFrame.isNull())
            return;
        // Unscaled from the top-left corner and cut off at the rectangle; nothing where there is no picture.
        if (FFrame.width() <= bounds.width() && FFrame.height() <= bounds.height())
            painter.drawImage(bounds.topLeft(), FFrame);
        else
            painter.drawImage(bounds.topLeft(), FFrame, QRect(QPoint(0, 0), bounds.size()));
    }

    bool Opaque() const override
    {
        const QRect bounds = Bounds();
        return !FFrame.isNull() && !FFrame.hasAlphaChannel() && FFrame.width() >= bounds.width() &&
               FFrame.height() >= bounds.height();
    }

    void Showing() override
    {
        // A stored picture is decoded when its window is first shown, before the window's first paint.
        try {
            TWidgetsetAccess<TImage>::LoadStoredPicture(FImage);
        } catch (...) {
            funnel::Hold(FImage);
        }
    }

private:
    TImage* FImage;
    QImage FFrame;
    Qt::CheckState FToldChecked = Qt::Unchecked;
    QString FToldDescription;
};

// A picture: a check box whose one action is what a click does once the program tells its state (a cell),
// otherwise a graphic described by its name. Decided at each question: Qt may ask before the program
// has told.
class TImageAccessible : public accessible::TGraphicAccessible, public QAccessibleActionInterface,
                         public QAccessibleImageInterface {
public:
    using TGraphicAccessible::TGraphicAccessible;

    QAccessible::Role role() const override { return Checkable() ? QAccessible::CheckBox : QAccessible::Graphic; }

    QAccessible::State state() const override
    {
        QAccessible::State state = TGraphicAccessible::state();
        if (Checkable()) {
            const TCheckBoxState checked = Image()->CheckedState().State;
            state.checkable = true;
            // Neither checked nor clear is told as checked, its description saying the value: a screen
            // reader hears a change to clear only as a change of the checked state, and Qt's AT-SPI
            // bridge never tells a change of the mixed state, so a reader's cached "partially checked"
            // would outlive the flip to clear.
            state.checked = checked != cbUnchecked;
        }
        return state;
    }

    QString text(QAccessible::Text type) const override
    {
        if (type == QAccessible::Description && Checkable())
            if (const std::string description = Image()->CheckedState().Description; !description.empty())
                return QString::fromStdString(description);
        return TGraphicAccessible::text(type);
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ImageInterface && !Checkable())
            return static_cast<QAccessibleImageInterface*>(this);
        if (type == QAccessible::ActionInterface && Checkable())
            return static_cast<QAccessibleActionInterface*>(this);
        return TGraphicAccessible::interface_cast(type);
    }

    QStringList actionNames() const override { return Checkable() ? QStringList{toggleAction()} : QStringList{}; }

    void doAction(const QString& name) override
    {
        if (Checkable() && (name == toggleAction() || name == pressAction()))
            accessible::ClickControl(object());
    }

    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    QString imageDescription() const override { return text(QAccessible::Name); }
    QSize imageSize() const override { return rect().size(); }
    QPoint imagePosition() const override { return rect().topLeft(); }

private:
    const TImage* Image() const { return accessible::ControlAs<TImage>(object()); }
    bool Checkable() const { return Image() && Image()->Checkable(); }
};

const TRegisterClass<TImage, TQtImage> ImageClass(
    "TImage", {DesignEvent<&TControl::OnClick>("OnClick")}, &accessible::Make<TImageAccessible>,
    [](const TControl* control) { return static_cast<const TImage*>(control)->Decoration(); });

} // namespace
