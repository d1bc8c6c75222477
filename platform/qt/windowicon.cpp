// The window icon: the stored drawings, decoded on first use.
#include "windowicon.h"

#include "picture_readers.h"
#include "platform/graphics.h"
#include "platform/resources.h"
#include "platform/sysutils.h"

#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <memory>

namespace {

// A stored drawing as a pixmap that takes over the decoded pixels rather than copying them.
QPixmap DecodedDrawing(const std::string& name)
{
    const TResourceData stored = FindResource(name);
    auto pixels =
        std::make_unique<picture_readers::TPixels>(picture_readers::DecodePng(stored.Data, stored.Size, name));
    if (pixels->Width == 0 || pixels->Height == 0)
        return {};
    QImage image(
        reinterpret_cast<const uchar*>(pixels->Data.data()), pixels->Width, pixels->Height, pixels->Width * 4,
        pixels->HasAlpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32,
        [](void* owned) { delete static_cast<picture_readers::TPixels*>(owned); }, pixels.get());
    pixels.release();
    return QPixmap::fromImage(std::move(image));
}

// The stored icon, decoded only when Qt asks for a picture of it: a window's creation does on X, nothing
// does on the offscreen platform. A request for one of the stored sizes, which is all a window's creation
// makes, decodes that drawing alone and keeps nothing, since X holds the icon from then on; any other
// request has Qt pick among all of them and scale. The build has decoded every stored picture once, so
// decoding here cannot fail.
class TStoredIconEngine : public QIconEngine {
public:
    explicit TStoredIconEngine(const std::vector<std::string>& names)
    {
        // A name the program does not store still fails the design at once.
        for (const std::string& name : names) {
            const TResourceData stored = FindResource(name);
            std::int64_t width = 0;
            std::int64_t height = 0;
            if (!picture_readers::ClaimedPngSize(stored.Data, stored.Size, width, height))
                throw Exception("The stored picture \"" + name + "\" is no PNG picture.");
            FDrawings.push_back({name, QSize(static_cast<int>(width), static_cast<int>(height))});
        }
    }

    QIconEngine* clone() const override { return new TStoredIconEngine(*this); }
    bool isNull() override { return FDrawings.empty(); }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        Icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    // Both pick the stored picture for a size in device pixels once, at a scale of 1: the stored icon
    // would otherwise apply the application's scale to it again.
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        if (const TDrawing* drawing = Drawing(size, mode))
            return DecodedDrawing(drawing->Name);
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
        QPixmap pixmap = this->pixmap(device, mode, state);
        pixmap.setDevicePixelRatio(scale);
        return pixmap;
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
            for (const TDrawing& drawing : FDrawings)
                sizes.append(drawing.Size);
        return sizes;
    }

private:
    struct TDrawing {
        std::string Name;
        QSize Size;
    };

    const TDrawing* Drawing(const QSize& size, QIcon::Mode mode) const
    {
        if (mode != QIcon::Normal)
            return nullptr;
        for (const TDrawing& drawing : FDrawings)
            if (drawing.Size == size)
                return &drawing;
        return nullptr;
    }

    const QIcon& Icon()
    {
        if (FIcon.isNull())
            for (const TDrawing& drawing : FDrawings)
                FIcon.addPixmap(pixmap(drawing.Size, QIcon::Normal, QIcon::Off));
        return FIcon;
    }

    std::vector<TDrawing> FDrawings;
    QIcon FIcon;
};

} // namespace

QIcon StoredIcon(std::vector<std::string> names)
{
    return QIcon(new TStoredIconEngine(names));
}
