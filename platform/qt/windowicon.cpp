// The window icon: the stored drawings, from the pixels the build decoded.
#include "windowicon.h"

#include "platform/resources.h"
#include "platform/sysutils.h"

#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPixmap>

namespace {

// The pixels stay where the build put them, in the form X is sent them in: neither a copy nor a
// conversion before Qt copies them into the window's icon property.
QPixmap WrappedDrawing(const TReadyPixels& pixels)
{
    const QImage image(reinterpret_cast<const uchar*>(pixels.Data), pixels.Width, pixels.Height, pixels.Width * 4,
                       QImage::Format_ARGB32);
    return QPixmap::fromImage(image, Qt::NoFormatConversion);
}

// The stored icon. A request for one of the stored sizes, which is all a window's creation makes, gets
// that drawing as it is; any other request has Qt pick among them and scale.
class TStoredIconEngine : public QIconEngine {
public:
    explicit TStoredIconEngine(const std::vector<std::string>& names)
    {
        // A name the program does not store still fails the design at once.
        for (const std::string& name : names) {
            FindResource(name);
            const TReadyPixels* pixels = FindReadyPixels(name);
            if (!pixels)
                throw Exception("The stored picture \"" + name + "\" is no PNG picture.");
            FDrawings.push_back(pixels);
        }
    }

    QIconEngine* clone() const override { return new TStoredIconEngine(*this); }
    bool isNull() override { return FDrawings.empty(); }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        Icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        if (const TReadyPixels* drawing = Drawing(size, mode))
            return WrappedDrawing(*drawing);
        return Icon().pixmap(size, 1.0, mode, state);
    }
    // The window manager draws the icon in its own pixels, which the program's scale does not change
    // (openbox and xfwm4 draw the same sizes at any QT_SCALE_FACTOR): at every scale a window is sent the
    // drawings of the sizes it is sent at a scale of 1, never one scaled.
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        // Qt passes the size in device pixels before 6.8, in device-independent ones from then on.
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
        const QSize asked = size;
#else
        const QSize asked = size / scale;
#endif
        return pixmap(asked, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        if (Drawing(size, mode))
            return size;
        return Icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State) override
    {
        QList<QSize> sizes;
        if (mode == QIcon::Normal)
            for (const TReadyPixels* drawing : FDrawings)
                sizes.append(QSize(drawing->Width, drawing->Height));
        return sizes;
    }

private:
    const TReadyPixels* Drawing(const QSize& size, QIcon::Mode mode) const
    {
        if (mode != QIcon::Normal)
            return nullptr;
        for (const TReadyPixels* drawing : FDrawings)
            if (QSize(drawing->Width, drawing->Height) == size)
                return drawing;
        return nullptr;
    }

    const QIcon& Icon()
    {
        if (FIcon.isNull())
            for (const TReadyPixels* drawing : FDrawings)
                FIcon.addPixmap(WrappedDrawing(*drawing));
        return FIcon;
    }

    std::vector<const TReadyPixels*> FDrawings;
    QIcon FIcon;
};

} // namespace

QIcon StoredIcon(std::vector<std::string> names)
{
    return QIcon(new TStoredIconEngine(names));
}
