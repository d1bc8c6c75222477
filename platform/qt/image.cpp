// TImage: a plain widget that paints its picture and takes clicks.
#include "clickable.h"
#include "widgetset.h"

#include "picture_readers.h"
#include "platform/extctrls.h"
#include "platform/resources.h"
#include "platform/sysutils.h"

#include <QAccessibleWidget>
#include <QImage>
#include <QPainter>

class TImageWidget : public TClickable<QWidget> {
public:
    explicit TImageWidget(TImage* image) : FImage(image)
    {
        // No background of its own: what lies behind shows through transparent pixels.
        setAutoFillBackground(false);
        setFocusPolicy(Qt::NoFocus);
    }

    void PictureChanged(const picture_readers::TPixels* pixels)
    {
        if (pixels && pixels->Width > 0 && pixels->Height > 0)
            // Painted straight from the decoded pixels, which the picture keeps alive.
            FFrame = QImage(reinterpret_cast<const uchar*>(pixels->Data.data()), pixels->Width, pixels->Height,
                            pixels->Width * 4,
                            pixels->HasAlpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
        else
            FFrame = QImage();
        UpdateOpaqueness();
        update();
        ReportChecked();
    }

    // The state assistive tools were last told; the picture or the program's query may have changed it.
    void ReportChecked() { accessible::ReportChecked(this, FToldChecked, FImage->Checked()); }

protected:
    void showEvent(QShowEvent* event) override
    {
        // A stored picture is decoded when its window is first shown, before the window's first paint.
        try {
            FImage->LoadStoredPicture();
        } catch (...) {
            funnel::Hold(FImage);
        }
        QWidget::showEvent(event);
    }

    void resizeEvent(QResizeEvent* event) override
    {
        UpdateOpaqueness();
        QWidget::resizeEvent(event);
    }

    void paintEvent(QPaintEvent*) override
    {
        if (FFrame.isNull())
            return;
        QPainter painter(this);
        painter.drawImage(0, 0, FFrame);
    }

    void Clicked() override { FImage->Click(); }

private:
    // A picture without alpha that covers the whole rectangle hides everything behind it, so Qt need
    // not paint what lies there first.
    void UpdateOpaqueness()
    {
        setAttribute(Qt::WA_OpaquePaintEvent, !FFrame.isNull() && !FFrame.hasAlphaChannel() &&
                                                  FFrame.width() >= width() && FFrame.height() >= height());
    }

    TImage* FImage;
    QImage FFrame;
    bool FToldChecked = false;
};

TImage::TImage(TComponent* AOwner)
    : TControl(AOwner, new TNativeControl(this, new TImageWidget(this))), FPicture(std::make_unique<TPicture>())
{
    auto* widget = WidgetAs<TImageWidget>(this);
    TPicture* picture = FPicture.get();
    FPicture->OnChange = [this, widget, picture] {
        // A picture loaded before the first showing replaces the stored one.
        FStoredPicture.clear();
        widget->PictureChanged(picture->Pixels());
    };
}

TImage::~TImage()
{
    // The widget paints from the picture's pixels: it goes first.
    delete Native()->Widget.data();
}

void TImage::SetCheckedQuery(std::function<bool()> Query)
{
    FCheckedQuery = std::move(Query);
    WidgetAs<TImageWidget>(this)->ReportChecked();
}

void TImage::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    TControl::SetBounds(ALeft, ATop, AWidth, AHeight);
    FPicture->SetShownExtent(AWidth, AHeight);
}

void TImage::SetDesignProperty(const std::string& Name, const TDesignValue& Value)
{
    if (Name == "Picture") {
        // Only looked up now: the build has decoded every stored picture once, so decoding it later
        // cannot fail.
        FindResource(Value.Text);
        FStoredPicture = Value.Text;
    } else {
        TControl::SetDesignProperty(Name, Value);
    }
}

void TImage::LoadStoredPicture()
{
    if (FStoredPicture.empty())
        return;
    FPicture->LoadFromResource(std::string(FStoredPicture));
}

namespace accessible {

// Tiles are only pictures behind the cells: a picture with no name and no state says nothing.
bool IsDecoration(const QWidget* widget)
{
    const auto* image = accessible::ControlAs<TImage>(widget);
    return image && !image->Checkable() && image->AccessibleName().empty();
}

} // namespace accessible

namespace {

// A picture: a check box whose one action is what a click does once the program tells its state (a cell),
// otherwise a graphic described by its name. Decided at each question: Qt may ask before the program
// has told.
class TImageAccessible : public QAccessibleWidget, public QAccessibleImageInterface {
public:
    explicit TImageAccessible(QWidget* widget) : QAccessibleWidget(widget, QAccessible::Graphic) {}

    QAccessible::Role role() const override { return Checkable() ? QAccessible::CheckBox : QAccessible::Graphic; }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        if (Checkable()) {
            state.checkable = true;
            state.checked = Image()->Checked();
        }
        return state;
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ImageInterface && !Checkable())
            return static_cast<QAccessibleImageInterface*>(this);
        if (type == QAccessible::ActionInterface && !Checkable())
            return nullptr;
        return QAccessibleWidget::interface_cast(type);
    }

    QStringList actionNames() const override { return Checkable() ? QStringList{toggleAction()} : QStringList{}; }

    void doAction(const QString& name) override
    {
        if (Checkable() && (name == toggleAction() || name == pressAction()))
            accessible::ClickControl(object());
    }

    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    QString imageDescription() const override { return QAccessibleWidget::text(QAccessible::Name); }
    QSize imageSize() const override { return widget()->size(); }
    QPoint imagePosition() const override { return rect().topLeft(); }

private:
    const TImage* Image() const { return accessible::ControlAs<TImage>(object()); }
    bool Checkable() const { return Image() && Image()->Checkable(); }
};

const TRegisterClass<TImage> ImageClass("TImage", {DesignEvent<&TControl::OnClick>("OnClick")},
                                        &accessible::Make<TImageAccessible>);

} // namespace
