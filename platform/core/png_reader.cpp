// The PNG reader: libpng decodes from memory straight into the 32-bit pixel buffer, then premultiplies.
#include "picture_readers.h"

#include <bit>
#include <csetjmp>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include <png.h>

namespace picture_readers {
namespace {

// One chunk that libpng reads into memory stays below this.
constexpr png_alloc_size_t MaxChunkMemory = 4 * 1024 * 1024;
// All that libpng and zlib hold at once: their structures, the window, the rows of the widest picture
// and one chunk need less than half of it. No chunk type, known today or not, can ask for more.
constexpr std::size_t MaxLibpngMemory = 2 * MaxChunkMemory;
// Compressed image data read after the last row. An encoder ends its stream within a few bytes of it,
// but libpng inflates whatever follows in full, some thousand bytes out for each byte in. Beside this,
// at most one read of libpng's (8 KiB) may be left over from the rows.
constexpr std::size_t MaxDataAfterRows = 4 * 1024;
constexpr png_uint_32 IdatChunk = 0x49444154;

static_assert(std::endian::native == std::endian::little, "pixels are stored as little-endian 0xAARRGGBB");

// Premultiplying also swaps libpng's byte order R, G, B, A into B, G, R, A, so that libpng need not swap
// first: one pass over the decoded pixels. Each colour channel becomes the nearest integer to
// channel * alpha / 255, computed as (t + (t >> 8)) >> 8 with t = channel * alpha + 128.
std::uint32_t PremultipliedPixel(const std::uint8_t* rgba)
{
    const std::uint32_t alpha = rgba[3];
    const auto scale = [alpha](std::uint32_t channel) {
        const std::uint32_t t = channel * alpha + 128;
        return (t + (t >> 8)) >> 8;
    };
    return alpha << 24 | scale(rgba[0]) << 16 | scale(rgba[1]) << 8 | scale(rgba[2]);
}

#ifdef __SSE2__
// Two pixels in eight 16-bit lanes; alpha is scaled by 255, which keeps it.
__m128i PremultipliedLanes(__m128i rgba)
{
    constexpr int Alpha = _MM_SHUFFLE(3, 3, 3, 3);
    constexpr int Swap = _MM_SHUFFLE(3, 0, 1, 2);
    const __m128i alpha = _mm_or_si128(_mm_shufflehi_epi16(_mm_shufflelo_epi16(rgba, Alpha), Alpha),
                                       _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0));
    const __m128i bgra = _mm_shufflehi_epi16(_mm_shufflelo_epi16(rgba, Swap), Swap);
    const __m128i t = _mm_add_epi16(_mm_mullo_epi16(bgra, alpha), _mm_set1_epi16(128));
    return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
}
#endif

void PremultiplyInPlace(std::uint32_t* pixels, std::size_t count)
{
    auto* bytes = reinterpret_cast<std::uint8_t*>(pixels);
    std::size_t i = 0;
#ifdef __SSE2__
    for (; i + 4 <= count; i += 4) {
        auto* four = reinterpret_cast<__m128i*>(bytes + i * 4);
        const __m128i rgba = _mm_loadu_si128(four);
        const __m128i zero = _mm_setzero_si128();
        _mm_storeu_si128(four, _mm_packus_epi16(PremultipliedLanes(_mm_unpacklo_epi8(rgba, zero)),
                                                PremultipliedLanes(_mm_unpackhi_epi8(rgba, zero))));
    }
#endif
    for (; i < count; ++i)
        pixels[i] = PremultipliedPixel(bytes + i * 4);
}

// libpng refuses a side beyond the user limit only as "Invalid IHDR data"; the size named in the header
// gives the clearer reason before libpng sees the file.
void CheckClaimedSize(const std::uint8_t* data, std::size_t size, const TPictureName& name)
{
    std::int64_t width = 0;
    std::int64_t height = 0;
    if (ClaimedPngSize(data, size, width, height))
        CheckPictureSize(name, width, height);
}

// One decompression. The two reading steps are the jump zones: the error callback longjmps back into
// them, so they hold no C++ object of their own, and everything they change lives in this object.
class TPngDecoder {
public:
    TPngDecoder(const std::uint8_t* data, std::size_t size) : FData(data), FSize(size)
    {
        FPng = png_create_read_struct_2(PNG_LIBPNG_VER_STRING, this, ErrorExit, IgnoreWarning, this, Allocate,
                                        Release);
        if (FPng)
            FInfo = png_create_info_struct(FPng);
        if (!FInfo) {
            png_destroy_read_struct(&FPng, nullptr, nullptr);
            throw std::bad_alloc();
        }
    }
    ~TPngDecoder() { png_destroy_read_struct(&FPng, &FInfo, nullptr); }
    TPngDecoder(const TPngDecoder&) = delete;
    TPngDecoder& operator=(const TPngDecoder&) = delete;

    // Reads the chunks before the pixel data and sets up the output format; false when libpng refused.
    bool ReadHeader(TAlpha alpha)
    {
        if (setjmp(FJump))
            return false;
        png_set_read_fn(FPng, this, ReadData);
        png_set_user_limits(FPng, MaxPictureSide, MaxPictureSide);
        png_set_chunk_malloc_max(FPng, MaxChunkMemory);
        // Only tRNS among the ancillary chunks changes the pixels. The others are skipped unread: text,
        // profiles and metadata would be held in memory (a compressed text inflated) and then dropped.
        png_set_keep_unknown_chunks(FPng, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
        png_read_info(FPng, FInfo);
        FInterlaced = png_get_interlace_type(FPng, FInfo) != PNG_INTERLACE_NONE;

        FHasAlpha = (png_get_color_type(FPng, FInfo) & PNG_COLOR_MASK_ALPHA) != 0 ||
                    png_get_valid(FPng, FInfo, PNG_INFO_tRNS) != 0;
        png_set_expand(FPng); // palette, gray below 8 bits and tRNS become 8-bit channels with alpha
        png_set_strip_16(FPng);
        png_set_gray_to_rgb(FPng);
        // With alpha, the premultiplying pass swaps red and blue as well.
        if (!FHasAlpha || alpha == TAlpha::Straight)
            png_set_bgr(FPng);
        if (!FHasAlpha)
            png_set_filler(FPng, 0xFF, PNG_FILLER_AFTER);
        FPasses = png_set_interlace_handling(FPng);
        png_read_update_info(FPng, FInfo);
        FRows = png_get_image_height(FPng, FInfo);
        return true;
    }

    // Decodes every row, in every pass: the first kept rows into kept, one after another stride bytes apart,
    // the others through spare; false when libpng refused.
    bool ReadPixels(png_bytep kept, std::size_t stride, png_uint_32 keptRows, png_bytep spare)
    {
        if (setjmp(FJump))
            return false;
        for (int pass = 0; pass < FPasses; ++pass)
            for (png_uint_32 y = 0; y < FRows; ++y)
                png_read_row(FPng, y < keptRows ? kept + y * stride : spare, nullptr);
        // The rest of the file too, so that one cut anywhere is refused like any other truncation.
        png_read_end(FPng, nullptr);
        return true;
    }

    int Width() const { return static_cast<int>(png_get_image_width(FPng, FInfo)); }
    int Height() const { return static_cast<int>(png_get_image_height(FPng, FInfo)); }
    bool HasAlpha() const { return FHasAlpha; }
    // What the transformations promise: four bytes per pixel, which the row buffers are sized for.
    bool HasPixelRows() const { return png_get_rowbytes(FPng, FInfo) == std::size_t(Width()) * 4; }
    const char* Message() const { return FMessage; }

private:
    static TPngDecoder& Of(png_const_structrp png) { return *static_cast<TPngDecoder*>(png_get_error_ptr(png)); }

    static void ErrorExit(png_structp png, png_const_charp message) noexcept
    {
        TPngDecoder& decoder = Of(png);
        std::strncpy(decoder.FMessage, message, sizeof decoder.FMessage - 1);
        std::longjmp(decoder.FJump, 1);
    }

    // Warnings concern chunks that libpng skipped or repaired; nothing goes to stderr.
    static void IgnoreWarning(png_structp, png_const_charp) noexcept {}

    // Each block carries its size in front, so that what is released can be counted off. A refusal is
    // libpng's "Out of memory", or a chunk skipped.
    static constexpr std::size_t BlockHeader = alignof(std::max_align_t);
    static png_voidp Allocate(png_structp png, png_alloc_size_t size) noexcept
    {
        TPngDecoder& decoder = *static_cast<TPngDecoder*>(png_get_mem_ptr(png));
        if (size > MaxLibpngMemory - decoder.FAllocated)
            return nullptr;
        auto* block = static_cast<unsigned char*>(std::malloc(BlockHeader + size));
        if (!block)
            return nullptr;
        std::memcpy(block, &size, sizeof size);
        decoder.FAllocated += size;
        return block + BlockHeader;
    }
    static void Release(png_structp png, png_voidp memory) noexcept
    {
        if (!memory)
            return;
        auto* block = static_cast<unsigned char*>(memory) - BlockHeader;
        png_alloc_size_t size = 0;
        std::memcpy(&size, block, sizeof size);
        static_cast<TPngDecoder*>(png_get_mem_ptr(png))->FAllocated -= size;
        std::free(block);
    }

    // libpng has delivered every row once the last pass is over (interlaced) or the row count is reached.
    bool RowsDone() const
    {
        return FInterlaced ? png_get_current_pass_number(FPng) >= 7 : png_get_current_row_number(FPng) >= FRows;
    }

    // Never reads past the end: a short file ends in libpng's error path like any damaged one.
    static void ReadData(png_structp png, png_bytep out, std::size_t length) noexcept
    {
        TPngDecoder& decoder = *static_cast<TPngDecoder*>(png_get_io_ptr(png));
        if (length > decoder.FSize - decoder.FPosition)
            png_error(png, "Unexpected end of PNG data");
        if (decoder.FRows != 0 && png_get_io_chunk_type(png) == IdatChunk && decoder.RowsDone()) {
            decoder.FAfterRows += length;
            if (decoder.FAfterRows > MaxDataAfterRows)
                png_error(png, "Too much image data");
        }
        std::memcpy(out, decoder.FData + decoder.FPosition, length);
        decoder.FPosition += length;
    }

    const std::uint8_t* FData;
    std::size_t FSize;
    std::size_t FPosition = 0;
    png_structp FPng = nullptr;
    png_infop FInfo = nullptr;
    std::size_t FAllocated = 0;
    bool FHasAlpha = false;
    bool FInterlaced = false;
    png_uint_32 FRows = 0; // the picture's height once the header is read
    int FPasses = 1;
    std::size_t FAfterRows = 0;
    std::jmp_buf FJump{};
    char FMessage[256]{};
};

} // namespace

bool ClaimedPngSize(const std::uint8_t* data, std::size_t size, std::int64_t& width, std::int64_t& height)
{
    // libpng requires the header to come first.
    constexpr std::size_t SignatureSize = 8;
    constexpr std::size_t SizeFieldsEnd = SignatureSize + 8 + 8; // length, type, width, height
    if (size < SizeFieldsEnd || png_sig_cmp(data, 0, SignatureSize) != 0 ||
        std::memcmp(data + SignatureSize + 4, "IHDR", 4) != 0)
        return false;
    const auto bigEndian = [data](std::size_t at) {
        return std::int64_t{data[at]} << 24 | std::int64_t{data[at + 1]} << 16 | std::int64_t{data[at + 2]} << 8 |
               std::int64_t{data[at + 3]};
    };
    width = bigEndian(SignatureSize + 8);
    height = bigEndian(SignatureSize + 12);
    return true;
}

TPixels DecodePng(const std::uint8_t* data, std::size_t size, const TPictureName& name, TExtent kept, TAlpha alpha)
{
    CheckClaimedSize(data, size, name);
    TPngDecoder decoder(data, size);
    if (!decoder.ReadHeader(alpha))
        throw Exception(decoder.Message());
    const int width = decoder.Width();
    const int height = decoder.Height();
    CheckPictureSize(name, width, height);
    if (!decoder.HasPixelRows())
        throw Exception(PictureMessage(name, "has an unsupported PNG pixel format"));

    TPixels pixels;
    SetKeptPart(pixels, width, height, kept);
    pixels.HasAlpha = decoder.HasAlpha();
    pixels.Data.resize(std::size_t(pixels.Width) * std::size_t(pixels.Height));
    // Every row is read, so that damage anywhere is refused as before; the rows not kept all go through
    // one spare row, and the columns not kept are cut from the rows kept afterwards. A picture kept whole
    // needs neither buffer.
    const bool cut = pixels.Width < width;
    TPixelData whole(cut ? std::size_t(width) * std::size_t(pixels.Height) : 0);
    TPixelData spare(pixels.Height < height ? static_cast<std::size_t>(width) : 0);
    std::uint32_t* wholeRows = cut ? whole.data() : pixels.Data.data();
    if (!decoder.ReadPixels(reinterpret_cast<png_bytep>(wholeRows), std::size_t(width) * sizeof(std::uint32_t),
                            static_cast<png_uint_32>(pixels.Height), reinterpret_cast<png_bytep>(spare.data())))
        throw Exception(decoder.Message());
    if (cut)
        for (std::size_t y = 0; y < std::size_t(pixels.Height); ++y)
            std::memcpy(pixels.Data.data() + y * std::size_t(pixels.Width), wholeRows + y * std::size_t(width),
                        std::size_t(pixels.Width) * sizeof(std::uint32_t));
    if (pixels.HasAlpha && alpha == TAlpha::Premultiplied)
        PremultiplyInPlace(pixels.Data.data(), pixels.Data.size());
    return pixels;
}

} // namespace picture_readers
