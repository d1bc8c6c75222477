// The baselines: plain system calls, libjpeg and libpng called directly, and QImage.
#include "baselines.h"

#include <algorithm>
#include <cerrno>
#include <csetjmp>
#include <cstdio> // jpeglib.h needs FILE and size_t declared first
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

#include <QBackingStore>
#include <QCoreApplication>
#include <QPainter>
#include <QWindow>

#include <jpeglib.h>
#include <png.h>

namespace baseline {
namespace {

constexpr std::size_t TableSize = 352;

[[noreturn]] void Fail(const std::string& what, const std::string& fileName, int error = 0)
{
    throw std::runtime_error(what + " " + fileName + (error ? std::string(": ") + std::strerror(error) : ""));
}

struct TBytes {
    std::unique_ptr<std::uint8_t[]> Data;
    std::size_t Size = 0;
};

// Open, fstat to accept only a regular file, and the whole-file OFD lock that keeps writers out (a read lock
// to read, a write lock to write), as the program's stream takes them; the descriptor is the caller's to close,
// the file's status is left in info.
int OpenLocked(const std::string& fileName, bool writing, struct stat& info)
{
    const int fd = ::open(fileName.c_str(), (writing ? O_WRONLY : O_RDONLY) | O_CLOEXEC);
    if (fd < 0)
        Fail("cannot open", fileName, errno);
    struct flock lock {};
    lock.l_type = writing ? F_WRLCK : F_RDLCK;
    lock.l_whence = SEEK_SET;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || ::fcntl(fd, F_OFD_SETLK, &lock) != 0) {
        const int error = errno;
        ::close(fd);
        Fail("cannot open and lock", fileName, error);
    }
    return fd;
}

// The whole file: opened and locked as above (a picture is read with writers kept out), read, closed.
TBytes ReadWhole(const std::string& fileName)
{
    struct stat info {};
    const int fd = OpenLocked(fileName, false, info);
    TBytes bytes;
    bytes.Data = std::make_unique_for_overwrite<std::uint8_t[]>(static_cast<std::size_t>(info.st_size));
    while (bytes.Size < static_cast<std::size_t>(info.st_size)) {
        const ssize_t n = ::read(fd, bytes.Data.get() + bytes.Size, static_cast<std::size_t>(info.st_size) - bytes.Size);
        if (n <= 0)
            break;
        bytes.Size += static_cast<std::size_t>(n);
    }
    ::close(fd);
    if (bytes.Size != static_cast<std::size_t>(info.st_size))
        Fail("cannot read", fileName);
    return bytes;
}

// Uninitialised, and 16 bytes past a 32-byte boundary: libjpeg-turbo writes a row that starts on the
// boundary with non-temporal stores, which double the time of decoding a tile (the program's reader
// sidesteps them too).
void Allocate(TBitmap& bitmap, int width, int height, int stride)
{
    constexpr std::size_t Slack = 8;
    bitmap.Width = width;
    bitmap.Height = height;
    bitmap.Stride = stride;
    bitmap.Storage = std::make_unique_for_overwrite<std::uint32_t[]>(std::size_t(stride) * std::size_t(height) + Slack);
    bitmap.Pixels = bitmap.Storage.get();
    while (reinterpret_cast<std::uintptr_t>(bitmap.Pixels) % 32 != 16)
        ++bitmap.Pixels;
}

// libjpeg's error exit jumps back into Decode, which holds nothing with a destructor.
struct TJpegSession {
    jpeg_decompress_struct Info{};
    jpeg_error_mgr Errors{};
    std::jmp_buf Jump{};
};

void JpegJump(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<TJpegSession*>(info->client_data)->Jump, 1);
}

bool DecodeJpeg(TJpegSession& session, const TBytes& bytes, TBitmap& bitmap)
{
    if (setjmp(session.Jump))
        return false;
    jpeg_decompress_struct& info = session.Info;
    jpeg_mem_src(&info, bytes.Data.get(), static_cast<unsigned long>(bytes.Size));
    jpeg_read_header(&info, TRUE);
    info.out_color_space = JCS_EXT_BGRX;
    jpeg_start_decompress(&info);
    // libjpeg widens the crop to whole blocks; the one column past the cell is what the upsampler reads.
    constexpr JDIMENSION Side = TileSide;
    if (info.output_width > Side + 1) {
        JDIMENSION left = 0;
        JDIMENSION width = Side + 1;
        jpeg_crop_scanline(&info, &left, &width);
    }
    // Decoded in place, the row as long as libjpeg writes it: a multiple of eight values keeps every row
    // as far from a 32-byte boundary as the first.
    const JDIMENSION height = std::min(info.output_height, Side);
    Allocate(bitmap, static_cast<int>(std::min(info.output_width, Side)), static_cast<int>(height),
             static_cast<int>((info.output_width + 7) / 8 * 8));
    while (info.output_scanline < height) {
        JSAMPROW row = reinterpret_cast<JSAMPROW>(bitmap.Pixels + std::size_t{info.output_scanline} * std::size_t(bitmap.Stride));
        jpeg_read_scanlines(&info, &row, 1);
    }
    return true;
}

// libpng's error callback jumps back into Decode, which holds nothing with a destructor.
struct TPngSession {
    png_structp Png = nullptr;
    png_infop Info = nullptr;
    const TBytes* Bytes = nullptr;
    std::size_t Position = 0;
    bool HasAlpha = false;
    std::jmp_buf Jump{};
};

void PngJump(png_structp png, png_const_charp)
{
    std::longjmp(static_cast<TPngSession*>(png_get_error_ptr(png))->Jump, 1);
}

void PngRead(png_structp png, png_bytep out, std::size_t length)
{
    auto& session = *static_cast<TPngSession*>(png_get_io_ptr(png));
    if (length > session.Bytes->Size - session.Position)
        png_error(png, "short file");
    std::memcpy(out, session.Bytes->Data.get() + session.Position, length);
    session.Position += length;
}

bool DecodePng(TPngSession& session, TBitmap& bitmap)
{
    if (setjmp(session.Jump))
        return false;
    png_structp png = session.Png;
    png_set_read_fn(png, &session, PngRead);
    png_read_info(png, session.Info);
    session.HasAlpha = (png_get_color_type(png, session.Info) & PNG_COLOR_MASK_ALPHA) != 0 ||
                       png_get_valid(png, session.Info, PNG_INFO_tRNS) != 0;
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    // With alpha, the premultiplying pass puts blue first itself.
    if (!session.HasAlpha) {
        png_set_bgr(png);
        png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    }
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, session.Info);
    const int width = static_cast<int>(png_get_image_width(png, session.Info));
    Allocate(bitmap, width, static_cast<int>(png_get_image_height(png, session.Info)), width);
    for (int pass = 0; pass < passes; ++pass)
        for (int y = 0; y < bitmap.Height; ++y)
            png_read_row(png, reinterpret_cast<png_bytep>(bitmap.Pixels + std::size_t(y) * std::size_t(width)), nullptr);
    return true;
}

// R, G, B, A bytes become B, G, R, A with each colour the nearest integer to colour * alpha / 255: two
// channels per multiply, plain code that the compiler vectorises.
void PremultiplyToBgra(TBitmap& bitmap)
{
    std::uint32_t* pixels = bitmap.Pixels;
    const std::size_t count = std::size_t(bitmap.Width) * std::size_t(bitmap.Height);
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t abgr = pixels[i];
        const std::uint32_t alpha = abgr >> 24;
        std::uint32_t blueRed = (abgr & 0xFF00FFu) * alpha + 0x800080u;
        blueRed = ((blueRed + ((blueRed >> 8) & 0xFF00FFu)) >> 8) & 0xFF00FFu;
        std::uint32_t green = (abgr & 0xFF00u) * alpha + 0x8000u;
        green = ((green + ((green >> 8) & 0xFF00u)) >> 8) & 0xFF00u;
        pixels[i] = alpha << 24 | (blueRed & 0xFFu) << 16 | green | blueRed >> 16;
    }
}


} // namespace

void TDirectPictures::LoadJpeg(int cell, const std::string& fileName)
{
    const TBytes bytes = ReadWhole(fileName);
    TJpegSession session;
    session.Info.err = jpeg_std_error(&session.Errors);
    session.Errors.error_exit = JpegJump;
    session.Info.client_data = &session;
    jpeg_create_decompress(&session.Info);
    TBitmap bitmap;
    const bool decoded = DecodeJpeg(session, bytes, bitmap);
    jpeg_destroy_decompress(&session.Info);
    if (!decoded)
        Fail("cannot decode", fileName);
    FCells[static_cast<std::size_t>(cell)] = std::move(bitmap);
}

void TDirectPictures::LoadPng(int cell, const std::string& fileName)
{
    const TBytes bytes = ReadWhole(fileName);
    TPngSession session;
    session.Bytes = &bytes;
    session.Png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &session, PngJump, nullptr);
    session.Info = session.Png ? png_create_info_struct(session.Png) : nullptr;
    TBitmap bitmap;
    const bool decoded = session.Info && DecodePng(session, bitmap);
    png_destroy_read_struct(&session.Png, &session.Info, nullptr);
    if (!decoded)
        Fail("cannot decode", fileName);
    if (session.HasAlpha)
        PremultiplyToBgra(bitmap);
    bitmap.HasAlpha = session.HasAlpha;
    FCells[static_cast<std::size_t>(cell)] = std::move(bitmap);
}

void TQtPictures::Load(int cell, const std::string& fileName)
{
    if (!FCells[static_cast<std::size_t>(cell)].load(QString::fromStdString(fileName)))
        Fail("QImage cannot load", fileName);
}

QRect CellRect(int cell)
{
    constexpr int Side = 64;
    const int row = cell / 8;
    return {Side * (cell % 8), row == 0 ? 0 : Side * row - 2, Side, Side};
}

namespace {

void PaintSet(QPainter& painter, const QRect& region, const TDirectPictures& pictures)
{
    for (int cell = 0; cell < Cells; ++cell) {
        const QRect place = CellRect(cell);
        const TBitmap& bitmap = pictures.Cell(cell);
        if (!bitmap.Pixels || !place.intersects(region))
            continue;
        const QImage image(reinterpret_cast<const uchar*>(bitmap.Pixels), bitmap.Width, bitmap.Height,
                           bitmap.Stride * 4, bitmap.HasAlpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
        painter.drawImage(place.topLeft(), image);
    }
}

} // namespace

void PaintCells(QPainter& painter, const QRect& region, const TDirectPictures* tiles, const TDirectPictures* overlays)
{
    painter.setClipRect(region);
    if (tiles)
        PaintSet(painter, region, *tiles);
    if (overlays)
        PaintSet(painter, region, *overlays);
}

TPaintedWindow::TPaintedWindow() : FWindow(std::make_unique<QWindow>())
{
    FWindow->setSurfaceType(QSurface::RasterSurface);
    FWindow->resize(512, 702);
    FWindow->show();
    FStore = std::make_unique<QBackingStore>(FWindow.get());
    FStore->resize(FWindow->size());
    QCoreApplication::processEvents();
}

TPaintedWindow::~TPaintedWindow() = default;

void TPaintedWindow::Paint(const QRect& region, const TDirectPictures* tiles, const TDirectPictures* overlays)
{
    FStore->beginPaint(region);
    {
        QPainter painter(FStore->paintDevice());
        PaintCells(painter, region, tiles, overlays);
    }
    FStore->endPaint();
    FStore->flush(region);
}

void ReadTable(const std::string& fileName, std::int64_t offset)
{
    std::uint8_t table[TableSize];
    struct stat info {};
    const int fd = OpenLocked(fileName, false, info);
    const ssize_t n = ::pread(fd, table, sizeof table, static_cast<off_t>(offset));
    ::close(fd);
    if (n != static_cast<ssize_t>(sizeof table))
        Fail("cannot read the table of", fileName);
}

void WriteTable(const std::string& fileName, std::int64_t offset)
{
    const std::uint8_t table[TableSize]{};
    struct stat info {};
    const int fd = OpenLocked(fileName, true, info);
    const bool written = ::pwrite(fd, table, sizeof table, static_cast<off_t>(offset)) == static_cast<ssize_t>(sizeof table);
    const bool synced = ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    if (!written || !synced || !closed)
        Fail("cannot write the table of", fileName);
}

} // namespace baseline
