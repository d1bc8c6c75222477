// Picture fixtures: real JPEG and PNG files encoded with libjpeg and libpng, and byte-level damage to them.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace picture_files {

using TBytes = std::vector<std::uint8_t>;

struct TRgba {
    std::uint8_t R = 0;
    std::uint8_t G = 0;
    std::uint8_t B = 0;
    std::uint8_t A = 255;
};

using TPixelFunction = std::function<TRgba(int x, int y)>;

// Baseline and Progressive are YCbCr; Grayscale stores the pixels' luma; Cmyk and Ycck store inverted
// inks (255 = none) with black as the brightest channel, so an exact decoder gets the colours back.
enum class TJpegKind { Baseline, Progressive, Grayscale, Cmyk, Ycck };

// Quality 95; alpha is ignored.
TBytes EncodeJpeg(int width, int height, const TPixelFunction& pixel, TJpegKind kind = TJpegKind::Baseline);

// The colour types by their numbers in the file.
enum class TPngColour : std::uint8_t { Gray = 0, Rgb = 2, Palette = 3, GrayAlpha = 4, Rgba = 6 };

struct TPngImage {
    int Width = 0;
    int Height = 0;
    TPngColour Colour = TPngColour::Rgba;
    int BitDepth = 8;
    // Row-major, as many samples per pixel as the colour type has channels (a palette index for Palette).
    std::vector<std::uint16_t> Samples = {};
    // Palette colours; an A below 255 anywhere writes every entry's alpha as tRNS.
    std::vector<TRgba> Palette = {};
    // The single transparent colour (tRNS) of a Gray (first value only) or Rgb picture.
    std::optional<std::array<std::uint16_t, 3>> TransparentColour = {};
    bool Interlaced = false;
};

TBytes EncodePng(const TPngImage& image);

// 8-bit pictures from a pixel function: with its alpha, or without any.
TPngImage RgbaImage(int width, int height, const TPixelFunction& pixel);
TPngImage RgbImage(int width, int height, const TPixelFunction& pixel);

// The frame header's size fields rewritten, nothing else.
void SetJpegSize(TBytes& file, int width, int height);

// Offset of the first scan header (SOS), where the entropy-coded data begins.
std::size_t FirstJpegScan(const TBytes& file);

// The file with its last scan repeated until it has totalScans scans.
TBytes WithJpegScanCount(const TBytes& file, int totalScans);

// Damage that only the decoding of the scans finds, the header staying sound: the first scan's first
// component names Huffman tables 3, which no file defines; or that scan's spectral band ends past the
// last coefficient (Se = 64), which a progressive decoder refuses.
TBytes WithUndefinedHuffmanTable(const TBytes& file);
TBytes WithBadSpectralBand(const TBytes& file, int scan);

// The size fields of IHDR rewritten, its CRC kept valid.
void SetPngSize(TBytes& file, std::uint32_t width, std::uint32_t height);

// Bytes of the first chunk of that type overwritten at offset within its data, the CRC kept valid.
void PatchPngChunk(TBytes& file, const char* type, std::size_t offset, const TBytes& bytes);

// The stored CRC of the first chunk of that type made wrong.
void BreakPngCrc(TBytes& file, const char* type);

} // namespace picture_files
