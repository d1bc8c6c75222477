// The picture readers: JPEG and PNG files decoded from memory into 32-bit pixels ready for painting.
#pragma once

#include "platform/sysutils.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <new>
#include <string>
#include <utility>
#include <vector>

namespace picture_readers {

// An allocator whose vectors grow without zero-filling: the decoders write every pixel before anything
// reads it, and filling a window's worth of pictures first would cost a pass over all of them.
template <class T>
struct TUninitialisedAllocator : std::allocator<T> {
    using value_type = T;
    TUninitialisedAllocator() = default;
    template <class U>
    TUninitialisedAllocator(const TUninitialisedAllocator<U>&) noexcept {}
    template <class U>
    struct rebind {
        using other = TUninitialisedAllocator<U>;
    };
    template <class U>
    void construct(U* place) noexcept
    {
        ::new (static_cast<void*>(place)) U;
    }
    template <class U, class... TArguments>
    void construct(U* place, TArguments&&... arguments)
    {
        ::new (static_cast<void*>(place)) U(std::forward<TArguments>(arguments)...);
    }
};

using TPixelData = std::vector<std::uint32_t, TUninitialisedAllocator<std::uint32_t>>;

// Decoded pixels of the picture's top-left part that is kept, row-major, Width*Height values of 0xAARRGGBB
// in native byte order: with HasAlpha the colour channels are premultiplied by alpha
// (QImage::Format_ARGB32_Premultiplied) unless decoded with TAlpha::Straight (QImage::Format_ARGB32);
// without, alpha is 0xFF (QImage::Format_RGB32). PictureWidth and
// PictureHeight are the whole picture's size. An empty picture has every size 0 and no data.
struct TPixels {
    int Width = 0;
    int Height = 0;
    int PictureWidth = 0;
    int PictureHeight = 0;
    bool HasAlpha = false;
    TPixelData Data;
};

// How much of a picture is decoded and kept, counted from its top-left corner; by default all of it.
struct TExtent {
    int Width = std::numeric_limits<int>::max();
    int Height = std::numeric_limits<int>::max();
};

// Bounds that keep a hostile file from exhausting memory or time; far above any picture a control shows
// (2048 x 2048 is 16 MiB decoded, and a window may load many pictures at once).
constexpr int MaxPictureSide = 8192;
constexpr std::int64_t MaxPicturePixels = 4 * 1024 * 1024;
// Every scan of a multi-scan JPEG passes over the whole picture, so scans times pixels bounds the time:
// a hundred scans up to about 1.3 million pixels, fewer above, down to 32 at the largest size. Common
// encoders write at most about twenty scans (a four-component progressive file has eighteen). Decoding
// stops at the first scan past the bound, like at any other error after the header.
constexpr int MaxJpegScans = 100;
constexpr std::int64_t MaxJpegScanPixels = 32 * MaxPicturePixels;

// How the layer's own messages name a picture. A file's full path is worked out only when a message is
// made, so that a load that succeeds does not ask for the current directory.
struct TPictureName {
    TPictureName(const std::string& given, bool isFile = false) : Given(given), IsFile(isFile) {}
    std::string Shown() const { return IsFile ? ExpandFileName(Given) : Given; }

    const std::string& Given;
    bool IsFile;
};

// Colour channels as painting wants them, or as the file holds them: the form a window icon is sent in.
enum class TAlpha { Premultiplied, Straight };

// Both raise Exception (platform/sysutils.h) when the picture cannot be decoded; the layer's own messages
// name the picture as name shows it. A JPEG whose header was read is never refused for its data:
// the rows libjpeg did not deliver before it gave up come out black.
TPixels DecodeJpeg(const std::uint8_t* data, std::size_t size, const TPictureName& name, TExtent kept = {});
TPixels DecodePng(const std::uint8_t* data, std::size_t size, const TPictureName& name, TExtent kept = {},
                  TAlpha alpha = TAlpha::Premultiplied);
// The size a PNG's header claims, read without decoding anything; false for data that does not begin as
// a PNG does.
bool ClaimedPngSize(const std::uint8_t* data, std::size_t size, std::int64_t& width, std::int64_t& height);

// "The picture "<name>" <what>.", the form of the layer's own picture messages.
inline std::string PictureMessage(const TPictureName& name, const std::string& what)
{
    return "The picture \"" + name.Shown() + "\" " + what + ".";
}

// Sets the picture's size and the part of it kept; a part without width or without height is nothing.
inline void SetKeptPart(TPixels& pixels, int pictureWidth, int pictureHeight, TExtent kept)
{
    pixels.PictureWidth = pictureWidth;
    pixels.PictureHeight = pictureHeight;
    pixels.Width = kept.Width < pictureWidth ? std::max(kept.Width, 0) : pictureWidth;
    pixels.Height = kept.Height < pictureHeight ? std::max(kept.Height, 0) : pictureHeight;
    if (pixels.Width == 0 || pixels.Height == 0)
        pixels.Width = pixels.Height = 0;
}

// How many scans a JPEG of that many pixels may have.
constexpr int AllowedJpegScans(std::int64_t pixels)
{
    return pixels <= MaxJpegScanPixels / MaxJpegScans ? MaxJpegScans : static_cast<int>(MaxJpegScanPixels / pixels);
}

// Raises Exception "The picture "<name>" is too large (W x H pixels)." for a size beyond the bounds above.
inline void CheckPictureSize(const TPictureName& name, std::int64_t width, std::int64_t height)
{
    if (width > MaxPictureSide || height > MaxPictureSide || width * height > MaxPicturePixels)
        throw Exception(PictureMessage(name, "is too large (" + std::to_string(width) + " x " +
                                                 std::to_string(height) + " pixels)"));
}

} // namespace picture_readers
