// TImage and TPanel: plain widgets that paint themselves and take clicks.
#include "clickable.h"

#include "accessible.h"

#include "picture_readers.h"
#include "platform/extctrls.h"
#include "platform/resources.h"
#include "platform/sysutils.h"

#include <QImage>
#include <QLabel>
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
    }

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
    const bool watched = Checkable();
    FCheckedQuery = std::move(Query);
    if (!watched)
        accessible::Watch(this);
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

class TPanelWidget : public TClickable<QLabel> {
public:
    explicit TPanelWidget(TPanel* panel) : FPanel(panel)
    {
        setAlignment(Qt::AlignCenter);
        setTextFormat(Qt::PlainText);
        setFrameShape(QFrame::NoFrame);
        setAutoFillBackground(true);
    }

protected:
    void Clicked() override { FPanel->Click(); }

private:
    TPanel* FPanel;
};

TPanel::TPanel(TComponent* AOwner) : TWinControl(AOwner, new TNativeControl(this, new TPanelWidget(this))) {}

std::string TPanel::Caption() const
{
    return WidgetAs<QLabel>(this)->text().toStdString();
}

void TPanel::SetCaption(const std::string& Value)
{
    WidgetAs<QLabel>(this)->setText(QString::fromStdString(Value));
}

void TPanel::SetDesignProperty(const std::string& Name, const TDesignValue& Value)
{
    if (Name == "Caption")
        SetCaption(Value.Text);
    else if (Name == "BevelOuter" && Value.Text == "bvNone")
        return;  // the only bevel there is
    else
        TWinControl::SetDesignProperty(Name, Value);
}
