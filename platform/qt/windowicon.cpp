// The window icon: the stored drawings, decoded on first use.
#include "windowicon.h"

#include "picture_readers.h"
#include "platform/graphics.h"
#include "platform/resources.h"

#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPixmap>

namespace {

QIcon IconFromResources(const std::vector<std::string>& names)
{
    QIcon icon;
    for (const std::string& name : names) {
        TPicture picture;
        picture.LoadFromResource(name);
        const picture_readers::TPixels* pixels = picture.Pixels();
        const QImage image(reinterpret_cast<const uchar*>(pixels->Data.data()), pixels->Width, pixels->Height,
                           pixels->Width * 4,
                           pixels->HasAlpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
        icon.addPixmap(QPixmap::fromImage(image.copy()));
    }
    return icon;
}

// The stored icon, decoded only when Qt first asks for a picture of it: the window's creation does on X,
// nothing does on the offscreen platform, and start-up is spared eight decodes it does not paint. The
// build has decoded every stored picture once, so decoding here cannot fail.
class TStoredIconEngine : public QIconEngine {
public:
    explicit TStoredIconEngine(std::vector<std::string> names) : FNames(std::move(names))
    {
        // A name the program does not store still fails the design at once.
        for (const std::string& name : FNames)
            FindResource(name);
    }

    QIconEngine* clone() const override { return new TStoredIconEngine(*this); }
    bool isNull() override { return FNames.empty(); }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        Icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    // Both pick the stored picture for a size in device pixels once, at a scale of 1: the stored icon
    // would otherwise apply the application's scale to it again.
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return Icon().pixmap(size, 1.0, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        // Qt passes the size in device pixels before 6.8, in device-independent ones from then on.
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
        const QSize device = size * scale;
#else
        const QSize device = size;
#endif
        QPixmap pixmap = Icon().pixmap(device, 1.0, mode, state);
        pixmap.setDevicePixelRatio(scale);
        return pixmap;
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return Icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return Icon().availableSizes(mode, state);
    }

private:
    const QIcon& Icon()
    {
        if (FIcon.isNull())
            FIcon = IconFromResources(FNames);
        return FIcon;
    }

    std::vector<std::string> FNames;
    QIcon FIcon;
};

} // namespace

QIcon StoredIcon(std::vector<std::string> names)
{
    return QIcon(new TStoredIconEngine(std::move(names)));
}
