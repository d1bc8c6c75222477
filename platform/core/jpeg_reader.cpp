// The JPEG reader: libjpeg decodes from memory straight into the 32-bit pixel buffer.
#include "picture_readers.h"

#include <algorithm>
#include <bit>
#include <csetjmp>
#include <cstdio> // jpeglib.h needs FILE and size_t declared first
#include <cstring>

#include <jpeglib.h>

namespace picture_readers {
namespace {

// libjpeg's own working memory is mostly the coefficient buffer of a multi-scan file: two bytes per
// sample, at most four full-size components for the largest picture accepted, plus tables and rows.
constexpr long MaxJpegMemory = MaxPicturePixels * 4 * 2 + 16 * 1024 * 1024;

// The one column past the part kept that the colour upsampler reads; libjpeg widens the crop to the
// whole block that holds it.
constexpr JDIMENSION CropMargin = 1;

// Bytes B, G, R, 0xFF: each pixel reads as 0xFFRRGGBB through a 32-bit load.
static_assert(std::endian::native == std::endian::little, "pixels are stored as little-endian 0xAARRGGBB");

std::uint32_t ScaleByInk(std::uint32_t value, std::uint32_t black)
{
    return (value * black + 127) / 255;
}

// libjpeg hands CMYK over as stored. CMYK JPEGs are written with inverted inks (255 = no ink), the
// convention of the APP14 marker every such file carries, so red = stored cyan x stored black / 255.
void ConvertCmykInPlace(std::uint32_t* pixels, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i) {
        const auto* ink = reinterpret_cast<const std::uint8_t*>(pixels + i);
        const std::uint32_t black = ink[3];
        pixels[i] = 0xFF000000u | ScaleByInk(ink[0], black) << 16 | ScaleByInk(ink[1], black) << 8 |
                    ScaleByInk(ink[2], black);
    }
}

// One decompression. The two reading steps are the jump zones: libjpeg's error exit longjmps back into
// them, so they hold no C++ object of their own, and everything they change lives in this object.
class TJpegDecoder {
public:
    TJpegDecoder()
    {
        FInfo.err = jpeg_std_error(&FErrors);
        FErrors.error_exit = ErrorExit;
        FErrors.output_message = IgnoreMessage;
        FProgress.progress_monitor = CheckScanCount;
        FInfo.client_data = this;
    }
    // Safe at any stage: a struct that was never created has no memory manager and is left alone.
    ~TJpegDecoder() { jpeg_destroy_decompress(&FInfo); }
    TJpegDecoder(const TJpegDecoder&) = delete;
    TJpegDecoder& operator=(const TJpegDecoder&) = delete;

    // Reads the header and fixes the output format; false when libjpeg refused the data.
    bool ReadHeader(const std::uint8_t* data, std::size_t size)
    {
        if (setjmp(FJump))
            return false;
        jpeg_create_decompress(&FInfo);
        FInfo.mem->max_memory_to_use = MaxJpegMemory;
        FInfo.progress = &FProgress;
        jpeg_mem_src(&FInfo, data, static_cast<unsigned long>(size));
        jpeg_read_header(&FInfo, TRUE);
        FAllowedScans = AllowedJpegScans(std::int64_t{FInfo.image_width} * FInfo.image_height);
        // CMYK has four bytes per pixel too: decoded into place, then converted.
        FInfo.out_color_space = IsCmyk() ? JCS_CMYK : JCS_EXT_BGRX;
        jpeg_calc_output_dimensions(&FInfo);
        return true;
    }

    // Decodes the top-left width x height part into pixels (width values a row) and stops there. Once the
    // header was read, nothing refuses the picture: the rows that libjpeg did not deliver before it gave
    // up are black. spareRow holds a whole row and does not start on a 32-byte boundary.
    void ReadPixels(std::uint32_t* pixels, int width, int height, std::uint32_t* spareRow)
    {
        if (setjmp(FJump) == 0)
            ReadRows(pixels, JDIMENSION(width), JDIMENSION(height), spareRow);
        const std::size_t delivered = std::size_t{std::min(FInfo.output_scanline, JDIMENSION(height))} * std::size_t(width);
        std::fill(pixels + delivered, pixels + std::size_t(height) * std::size_t(width), 0xFF000000u);
    }

    int OutputWidth() const { return static_cast<int>(FInfo.output_width); }
    int OutputHeight() const { return static_cast<int>(FInfo.output_height); }
    bool IsCmyk() const { return FInfo.jpeg_color_space == JCS_CMYK || FInfo.jpeg_color_space == JCS_YCCK; }

    std::string FailureMessage() const { return "JPEG error #" + std::to_string(FErrors.msg_code); }

private:
    // Part of the jump zone of ReadPixels.
    void ReadRows(std::uint32_t* pixels, JDIMENSION width, JDIMENSION height, std::uint32_t* spareRow)
    {
        jpeg_start_decompress(&FInfo);
        // Only the columns kept are decoded, up to the end of the block past them: upsampled colour treats
        // the crop's right edge as the picture's, which would change the last column kept.
        if (width + CropMargin < FInfo.output_width) {
            JDIMENSION left = 0;
            JDIMENSION cropped = width + CropMargin;
            jpeg_crop_scanline(&FInfo, &left, &cropped);
        }
        // A memory source never suspends; the zero check only rules out a loop without progress. The rows
        // below the part kept are never decoded.
        while (FInfo.output_scanline < height) {
            std::uint32_t* target = pixels + std::size_t{FInfo.output_scanline} * width;
            // libjpeg-turbo's colour conversion writes a row that starts on a 32-byte boundary with
            // non-temporal stores, which go past the cache: such a row is decoded into the spare row and
            // copied. Measured on a 64 x 64 tile: half the time of decoding in place.
            const bool viaSpare = FInfo.output_width != width || reinterpret_cast<std::uintptr_t>(target) % 32 == 0;
            JSAMPROW row = reinterpret_cast<JSAMPROW>(viaSpare ? spareRow : target);
            if (jpeg_read_scanlines(&FInfo, &row, 1) == 0)
                break;
            if (viaSpare)
                std::memcpy(target, spareRow, std::size_t{width} * sizeof *target);
        }
        // No jpeg_finish_decompress: every pixel kept is in, and whatever follows cannot change it.
    }

    static TJpegDecoder& Of(j_common_ptr info) { return *static_cast<TJpegDecoder*>(info->client_data); }

    static void ErrorExit(j_common_ptr info) noexcept { std::longjmp(Of(info).FJump, 1); }

    // Warnings about damaged data are expected: libjpeg recovers, and nothing goes to stderr.
    static void IgnoreMessage(j_common_ptr) noexcept {}

    // Called while libjpeg consumes a multi-scan file, once per row group and per scan header: a file
    // with more scans is decoded no further.
    static void CheckScanCount(j_common_ptr info) noexcept
    {
        TJpegDecoder& decoder = Of(info);
        if (decoder.FInfo.input_scan_number > decoder.FAllowedScans)
            std::longjmp(decoder.FJump, 1);
    }

    jpeg_decompress_struct FInfo{};
    jpeg_error_mgr FErrors{};
    jpeg_progress_mgr FProgress{};
    std::jmp_buf FJump{};
    int FAllowedScans = MaxJpegScans; // until the header gives the size
};

} // namespace

TPixels DecodeJpeg(const std::uint8_t* data, std::size_t size, const TPictureName& name, TExtent kept)
{
    TPixels pixels;
    if (size == 0)
        return pixels;

    TJpegDecoder decoder;
    if (!decoder.ReadHeader(data, size))
        throw Exception(decoder.FailureMessage());
    CheckPictureSize(name, decoder.OutputWidth(), decoder.OutputHeight());

    SetKeptPart(pixels, decoder.OutputWidth(), decoder.OutputHeight(), kept);
    if (pixels.Width == 0)
        return pixels;
    pixels.Data.resize(std::size_t(pixels.Width) * std::size_t(pixels.Height));
    // Seven values of slack at most reach an address 16 bytes past a 32-byte boundary.
    std::vector<std::uint32_t> spare(std::size_t(pixels.PictureWidth) + 8);
    std::uint32_t* spareRow = spare.data();
    while (reinterpret_cast<std::uintptr_t>(spareRow) % 32 != 16)
        ++spareRow;
    decoder.ReadPixels(pixels.Data.data(), pixels.Width, pixels.Height, spareRow);
    if (decoder.IsCmyk())
        ConvertCmykInPlace(pixels.Data.data(), pixels.Data.size());
    return pixels;
}

} // namespace picture_readers
