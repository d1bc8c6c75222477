// Picture fixtures encoded with libjpeg and libpng, and the byte-level edits that damage them.
#include "platform/testing/PictureFiles.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio> // jpeglib.h needs FILE and size_t declared first
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>

#include <jpeglib.h>
#include <png.h>
#include <zlib.h>

namespace picture_files {
namespace {

// Reads byteCount bytes from at, most significant first; file.at throws std::out_of_range past the
// end. For example, the bytes 0x01 0x02 read with byteCount 2 give 0x0102, which is 258.
std::uint32_t ReadBigEndian(const TBytes& file, std::size_t at, int byteCount)
{
    std::uint32_t value = 0;
    for (int i = 0; i < byteCount; ++i)
        value = value << 8 | file.at(at + std::size_t(i));
    return value;
}

// Fills the bytes from the last one backwards, shifting value right by 8 each step, so 258 over
// two bytes becomes 0x01 0x02. Bytes of value above byteCount are dropped.
void WriteBigEndian(TBytes& file, std::size_t at, std::uint32_t value, int byteCount)
{
    for (int i = byteCount - 1; i >= 0; --i, value >>= 8)
        file.at(at + std::size_t(i)) = static_cast<std::uint8_t>(value);
}

// ---- JPEG

struct TJpegEncoder {
    // Zero-initialised so that the destructor's calls see a known state even when Compress never
    // ran.
    jpeg_compress_struct Info{};
    jpeg_error_mgr Errors{};
    std::jmp_buf Jump{};
    // jpeg_mem_dest allocates and grows this buffer and reports its length in Size. The destructor
    // releases it with std::free.
    unsigned char* Buffer = nullptr;
    unsigned long Size = 0;

    TJpegEncoder()
    {
        // libjpeg's standard error_exit ends the process. Here it jumps back into Compress
        // instead, finding the encoder through client_data, which is set on the next line.
        Info.err = jpeg_std_error(&Errors);
        Errors.error_exit = [](j_common_ptr info) noexcept { std::longjmp(static_cast<TJpegEncoder*>(info->client_data)->Jump, 1); };
        Info.client_data = this;
    }
    ~TJpegEncoder()
    {
        jpeg_destroy_compress(&Info);
        std::free(Buffer);
    }
    TJpegEncoder(const TJpegEncoder&) = delete;
    TJpegEncoder& operator=(const TJpegEncoder&) = delete;

    // The jump zone: samples hold height rows of width x components bytes.
    bool Compress(int width, int height, TJpegKind kind, int components, J_COLOR_SPACE space, const JSAMPLE* samples)
    {
        // setjmp returns zero on the way in. A libjpeg error jumps back here with a nonzero value,
        // and Compress then returns false.
        if (setjmp(Jump))
            return false;
        jpeg_create_compress(&Info);
        jpeg_mem_dest(&Info, &Buffer, &Size);
        Info.image_width = JDIMENSION(width);
        Info.image_height = JDIMENSION(height);
        Info.input_components = components;
        Info.in_color_space = space;
        jpeg_set_defaults(&Info);
        // TRUE forces baseline-compatible quantisation tables, which keeps every table entry at
        // most 255.
        jpeg_set_quality(&Info, 95, TRUE);
        // For Ycck the samples still arrive as CMYK, and libjpeg converts them to YCCK as it
        // stores them.
        if (kind == TJpegKind::Ycck)
            jpeg_set_colorspace(&Info, JCS_YCCK);
        if (kind == TJpegKind::Progressive)
            jpeg_simple_progression(&Info);
        jpeg_start_compress(&Info, TRUE);
        // Bytes per row. For example, 10 RGB pixels take 30 bytes.
        const std::size_t stride = std::size_t(width) * std::size_t(components);
        while (Info.next_scanline < Info.image_height) {
            // libjpeg takes a non-const row pointer, but it only reads from it.
            JSAMPROW row = const_cast<JSAMPROW>(samples + Info.next_scanline * stride);
            jpeg_write_scanlines(&Info, &row, 1);
        }
        jpeg_finish_compress(&Info);
        return true;
    }
};

// The bytes one pixel is stored as for each kind; see the header for the conventions.
void AppendJpegSamples(TBytes& samples, TJpegKind kind, TRgba pixel)
{
    switch (kind) {
    case TJpegKind::Baseline:
    case TJpegKind::Progressive:
        samples.insert(samples.end(), {pixel.R, pixel.G, pixel.B});
        return;
    case TJpegKind::Grayscale:
        // Luma weights in thousandths, with 500 added to round to the nearest value. Pure red
        // gives (299 × 255 + 500) / 1000, which is 76.
        samples.push_back(static_cast<std::uint8_t>((299 * pixel.R + 587 * pixel.G + 114 * pixel.B + 500) / 1000));
        return;
    case TJpegKind::Cmyk:
    case TJpegKind::Ycck: {
        // The largest channel becomes the fourth sample, and each ink is scaled so that this
        // largest channel maps to 255, rounded by black / 2. For example, (100, 50, 0) gives inks
        // 255, 128, 0 and a fourth sample of 100. A black pixel gives all-zero inks.
        const unsigned black = std::max({pixel.R, pixel.G, pixel.B});
        const auto ink = [black](unsigned channel) {
            return static_cast<std::uint8_t>(black ? (channel * 255 + black / 2) / black : 0);
        };
        samples.insert(samples.end(), {ink(pixel.R), ink(pixel.G), ink(pixel.B), static_cast<std::uint8_t>(black)});
        return;
    }
    }
}

// ---- PNG

struct TPngEncoder {
    png_structp Png = nullptr;
    png_infop Info = nullptr;
    std::jmp_buf Jump{};
    // The write callback appends to this buffer, so it holds the whole file once Write returns
    // true.
    TBytes Output;

    TPngEncoder()
    {
        // this is passed as the error pointer so that ErrorExit can find Jump. No warning handler
        // is given.
        Png = png_create_write_struct(PNG_LIBPNG_VER_STRING, this, ErrorExit, nullptr);
        if (Png)
            Info = png_create_info_struct(Png);
        // If either handle could not be made, whatever was created is destroyed before the
        // exception leaves the constructor.
        if (!Info) {
            png_destroy_write_struct(&Png, nullptr);
            throw std::bad_alloc();
        }
    }
    ~TPngEncoder() { png_destroy_write_struct(&Png, &Info); }
    TPngEncoder(const TPngEncoder&) = delete;
    TPngEncoder& operator=(const TPngEncoder&) = delete;

    // libpng requires that its error handler never returns, so the handler jumps back into Write.
    static void ErrorExit(png_structp png, png_const_charp) noexcept
    {
        std::longjmp(static_cast<TPngEncoder*>(png_get_error_ptr(png))->Jump, 1);
    }
    // Collects each block that libpng writes, in order. No flush callback is registered.
    static void Append(png_structp png, png_bytep data, std::size_t length) noexcept
    {
        TBytes& output = static_cast<TPngEncoder*>(png_get_io_ptr(png))->Output;
        output.insert(output.end(), data, data + length);
    }

    // The jump zone: palette, alpha and transparent colour are ready for libpng; rows are packed.
    bool Write(const TPngImage& image, const png_color* palette, const png_byte* paletteAlpha,
               const png_color_16* transparent, png_bytep* rows)
    {
        if (setjmp(Jump))
            return false;
        png_set_write_fn(Png, this, Append, nullptr);
        png_set_IHDR(Png, Info, png_uint_32(image.Width), png_uint_32(image.Height), image.BitDepth,
                     int(image.Colour), image.Interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        // The same count serves PLTE and the palette's tRNS alpha, so there is one alpha entry per
        // palette colour.
        const int paletteSize = static_cast<int>(image.Palette.size());
        if (palette)
            png_set_PLTE(Png, Info, palette, paletteSize);
        if (paletteAlpha)
            png_set_tRNS(Png, Info, paletteAlpha, paletteSize, nullptr);
        if (transparent)
            png_set_tRNS(Png, Info, nullptr, 0, transparent);
        png_write_info(Png, Info);
        // png_write_image goes through all the rows and runs the Adam7 passes itself when
        // interlacing is set.
        png_write_image(Png, rows);
        png_write_end(Png, nullptr);
        return true;
    }
};

// Gives the samples per pixel. A palette pixel is one index. A value outside the switch gives 0,
// and PackRows then expects no samples at all.
int ChannelCount(TPngColour colour)
{
    switch (colour) {
    case TPngColour::Gray:
    case TPngColour::Palette:
        return 1;
    case TPngColour::GrayAlpha:
        return 2;
    case TPngColour::Rgb:
        return 3;
    case TPngColour::Rgba:
        return 4;
    }
    return 0;
}

// Samples packed big-endian at the bit depth, each row starting on a byte.
TBytes PackRows(const TPngImage& image, std::size_t rowBytes)
{
    // For example, an Rgb image 4 pixels wide has 12 samples per row.
    const std::size_t perRow = std::size_t(image.Width) * std::size_t(ChannelCount(image.Colour));
    if (image.Samples.size() != perRow * std::size_t(image.Height))
        throw std::invalid_argument("PNG fixture: sample count does not match the size");
    // The buffer starts zeroed, so the padding bits at the end of a row stay zero, and the OR
    // below only sets bits.
    TBytes packed(rowBytes * std::size_t(image.Height));
    const std::size_t depth = std::size_t(image.BitDepth);
    for (std::size_t y = 0; y < std::size_t(image.Height); ++y)
        for (std::size_t i = 0; i < perRow; ++i) {
            const std::uint32_t sample = image.Samples[y * perRow + i];
            // Each row starts at rowBytes × 8 bits. For example, at depth 2, sample 5 of row 0
            // starts at bit 10: it goes into byte 1, shifted left by 8 − 2 − 2, which is 4.
            const std::size_t bit = y * rowBytes * 8 + i * depth;
            // Depths of 8 and 16 are whole bytes, written big-endian. Smaller depths share a byte,
            // high bits first.
            if (depth >= 8)
                WriteBigEndian(packed, bit / 8, sample, int(depth / 8));
            else
                packed[bit / 8] |= static_cast<std::uint8_t>(sample << (8 - depth - bit % 8));
        }
    return packed;
}

// Offset of the first chunk of that type (its length field).
std::size_t FindPngChunk(const TBytes& file, const char* type)
{
    // A PNG file is an 8-byte signature followed by chunks of length (4), type (4), data and CRC
    // (4). Each step skips 12 bytes plus the data length.
    for (std::size_t at = 8; at + 12 <= file.size(); at += 12 + ReadBigEndian(file, at, 4))
        if (std::memcmp(file.data() + at + 4, type, 4) == 0)
            return at;
    throw std::invalid_argument(std::string("no ") + type + " chunk in the PNG fixture");
}

TPngImage FromPixels(int width, int height, TPngColour colour, const TPixelFunction& pixel)
{
    // Samples are 8 bits each. Every other field is left empty or false.
    TPngImage image{width, height, colour, 8, {}, {}, {}, false};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const TRgba p = pixel(x, y);
            image.Samples.insert(image.Samples.end(), {p.R, p.G, p.B});
            if (colour == TPngColour::Rgba)
                image.Samples.push_back(p.A);
        }
    return image;
}

// Offsets of every scan header.
std::vector<std::size_t> JpegScans(const TBytes& file)
{
    // Entropy-coded data stuffs every 0xFF, so after the first scan a 0xFF 0xDA pair is always a scan header.
    std::vector<std::size_t> scans;
    // The search begins at the first scan header, which it also records, so the tables in the
    // header segments are never searched.
    for (std::size_t at = FirstJpegScan(file); at + 1 < file.size(); ++at)
        if (file[at] == 0xFF && file[at + 1] == 0xDA)
            scans.push_back(at);
    return scans;
}

} // namespace

// Samples are gathered row by row through pixel(x, y). The component count and colour space chosen
// below match what AppendJpegSamples produced for each kind.
TBytes EncodeJpeg(int width, int height, const TPixelFunction& pixel, TJpegKind kind)
{
    TBytes samples;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            AppendJpegSamples(samples, kind, pixel(x, y));
    const bool gray = kind == TJpegKind::Grayscale;
    const bool cmyk = kind == TJpegKind::Cmyk || kind == TJpegKind::Ycck;
    TJpegEncoder encoder;
    if (!encoder.Compress(width, height, kind, gray ? 1 : cmyk ? 4 : 3,
                          gray ? JCS_GRAYSCALE : cmyk ? JCS_CMYK : JCS_RGB, samples.data()))
        throw std::runtime_error("libjpeg refused the fixture");
    // Copied out before the encoder's destructor frees libjpeg's buffer.
    return TBytes(encoder.Buffer, encoder.Buffer + encoder.Size);
}

TBytes EncodePng(const TPngImage& image)
{
    // Rows are rounded up to whole bytes. For example, a 3-pixel palette row at depth 1 is 3 bits,
    // which takes 1 byte.
    const std::size_t rowBits = std::size_t(image.Width) * std::size_t(ChannelCount(image.Colour)) *
                                std::size_t(image.BitDepth);
    TBytes packed = PackRows(image, (rowBits + 7) / 8);
    std::vector<png_bytep> rows;
    for (int y = 0; y < image.Height; ++y)
        rows.push_back(packed.data() + std::size_t(y) * ((rowBits + 7) / 8));

    std::vector<png_color> palette;
    std::vector<png_byte> paletteAlpha;
    for (const TRgba& entry : image.Palette) {
        palette.push_back({entry.R, entry.G, entry.B});
        paletteAlpha.push_back(entry.A);
    }
    // The palette's tRNS chunk is written only when some entry has an alpha below 255.
    const bool anyAlpha = std::any_of(paletteAlpha.begin(), paletteAlpha.end(), [](png_byte a) { return a < 255; });
    png_color_16 transparent{};
    if (image.TransparentColour) {
        const auto& colour = *image.TransparentColour;
        // The first component serves as both the gray level and red, so a gray image passes its
        // level in colour[0].
        transparent.gray = colour[0];
        transparent.red = colour[0];
        transparent.green = colour[1];
        transparent.blue = colour[2];
    }

    TPngEncoder encoder;
    if (!encoder.Write(image, palette.empty() ? nullptr : palette.data(), anyAlpha ? paletteAlpha.data() : nullptr,
                       image.TransparentColour ? &transparent : nullptr, rows.data()))
        throw std::runtime_error("libpng refused the fixture");
    return encoder.Output;
}

TPngImage RgbaImage(int width, int height, const TPixelFunction& pixel)
{
    return FromPixels(width, height, TPngColour::Rgba, pixel);
}

TPngImage RgbImage(int width, int height, const TPixelFunction& pixel)
{
    return FromPixels(width, height, TPngColour::Rgb, pixel);
}

void SetJpegSize(TBytes& file, int width, int height)
{
    // Starts after SOI. Each step skips the 2-byte marker and the segment's length field, a length
    // that counts the field itself. Checking at + 9 keeps the height and width fields inside the
    // file.
    for (std::size_t at = 2; at + 9 <= file.size(); at += 2 + ReadBigEndian(file, at + 2, 2)) {
        const std::uint8_t marker = file[at + 1];
        // SOF0 to SOF15, apart from DHT, JPG and DAC which share the range.
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
            // A frame header is the marker (2), length (2) and precision (1), followed by the
            // height and then the width, 2 bytes each.
            WriteBigEndian(file, at + 5, std::uint32_t(height), 2);
            WriteBigEndian(file, at + 7, std::uint32_t(width), 2);
            return;
        }
    }
    throw std::invalid_argument("no frame header in the JPEG fixture");
}

std::size_t FirstJpegScan(const TBytes& file)
{
    // Walks the header's segments: their tables may hold any byte values.
    std::size_t at = 2;
    // Stops at the scan header, at a byte that is not 0xFF, or near the end of the file.
    while (at + 4 <= file.size() && file[at] == 0xFF && file[at + 1] != 0xDA)
        at += 2 + ReadBigEndian(file, at + 2, 2);
    // Running out of bytes or losing the 0xFF marker sync both mean there is no scan.
    if (at + 4 > file.size() || file[at] != 0xFF)
        throw std::invalid_argument("no scan in the JPEG fixture");
    return at;
}

// Repeats the last scan, header and data up to EOI, until there are totalScans scans. The last two
// bytes are taken to be EOI. For example, one scan and a totalScans of 3 appends the last scan
// twice. Asking for the current count returns the same bytes.
TBytes WithJpegScanCount(const TBytes& file, int totalScans)
{
    const std::vector<std::size_t> scans = JpegScans(file);
    if (totalScans < int(scans.size()))
        throw std::invalid_argument("the JPEG fixture already has more scans");
    const std::size_t lastScan = scans.back();
    const std::size_t end = file.size() - 2; // before EOI
    TBytes result(file.begin(), file.begin() + std::ptrdiff_t(end));
    for (int extra = int(scans.size()); extra < totalScans; ++extra)
        result.insert(result.end(), file.begin() + std::ptrdiff_t(lastScan), file.begin() + std::ptrdiff_t(end));
    result.insert(result.end(), file.begin() + std::ptrdiff_t(end), file.end());
    return result;
}

// A scan header: marker (2 bytes), length (2), component count Ns (1), Ns pairs of component and
// tables (high nibble DC, low nibble AC), then Ss, Se and the successive approximation bits.
TBytes WithUndefinedHuffmanTable(const TBytes& file)
{
    TBytes result = file;
    // The byte at offset 6 holds the table selectors of the first component in the first scan.
    // 0x33 selects DC table 3 and AC table 3.
    result.at(JpegScans(file).at(0) + 6) = 0x33;
    return result;
}

TBytes WithBadSpectralBand(const TBytes& file, int scan)
{
    TBytes result = file;
    const std::size_t at = JpegScans(file).at(std::size_t(scan));
    // Ss sits at at + 5 + 2 × Ns, and Se follows it. 64 lies beyond the last coefficient index,
    // 63. With Ns = 1, the byte written is at + 8.
    result.at(at + 5 + 2 * std::size_t(file.at(at + 4)) + 1) = 64;
    return result;
}

void SetPngSize(TBytes& file, std::uint32_t width, std::uint32_t height)
{
    // IHDR begins with the width and then the height, 4 bytes each. Patching through PatchPngChunk
    // keeps the CRC valid.
    TBytes fields(8);
    WriteBigEndian(fields, 0, width, 4);
    WriteBigEndian(fields, 4, height, 4);
    PatchPngChunk(file, "IHDR", 0, fields);
}

void PatchPngChunk(TBytes& file, const char* type, std::size_t offset, const TBytes& bytes)
{
    const std::size_t chunk = FindPngChunk(file, type);
    const std::size_t length = ReadBigEndian(file, chunk, 4);
    // The patch must lie within the chunk's data. Offsets are counted from the start of that data.
    if (offset + bytes.size() > length)
        throw std::invalid_argument("the patch does not fit the chunk");
    std::copy(bytes.begin(), bytes.end(), file.begin() + std::ptrdiff_t(chunk + 8 + offset));
    // The CRC covers the type and the data, length + 4 bytes starting at the type, and is stored
    // right after the data.
    const auto crc = crc32(0, file.data() + chunk + 4, static_cast<uInt>(length + 4));
    WriteBigEndian(file, chunk + 8 + length, static_cast<std::uint32_t>(crc), 4);
}

void BreakPngCrc(TBytes& file, const char* type)
{
    const std::size_t chunk = FindPngChunk(file, type);
    // Flips the lowest bit of the stored CRC and leaves the data unchanged.
    file.at(chunk + 8 + ReadBigEndian(file, chunk, 4)) ^= 0x01;
}

} // namespace picture_files
