// The JPEG and PNG readers on files made by libjpeg and libpng, on damaged files and on hostile ones.
#include "platform/testing/PictureFiles.h"
#include "picture_readers.h"

#include <gtest/gtest.h>
#include <jerror.h>

#include <algorithm>
#include <cstdio>
#include <string>

using namespace picture_files;
using picture_readers::TPixels;

namespace {

using picture_readers::TExtent;
using TDecoder = TPixels (*)(const std::uint8_t* data, std::size_t size, const picture_readers::TPictureName& name, TExtent kept);
// DecodeJpeg already has the decoder's signature, so it converts to TDecoder as it stands.
const TDecoder Jpeg = picture_readers::DecodeJpeg;
// DecodePng is also called with a fifth, alpha argument further down. The capture-less lambda
// calls it with four arguments, so it converts to TDecoder and decodes with the default alpha
// handling.
const TDecoder Png = [](const std::uint8_t* data, std::size_t size, const picture_readers::TPictureName& name,
                        TExtent kept) { return picture_readers::DecodePng(data, size, name, kept); };
// Never opened. It only appears in the readers' messages, such as TooLarge's.
const std::string Name = "/pictures/cell";

std::uint32_t Argb(TRgba p)
{
    // Alpha goes in the top byte, then red, green and blue: {200, 100, 50, 255} gives 0xFFC86432.
    return std::uint32_t{p.A} << 24 | std::uint32_t{p.R} << 16 | std::uint32_t{p.G} << 8 | p.B;
}

std::uint32_t PixelAt(const TPixels& picture, int x, int y)
{
    // Rows are stored one after another, Width pixels each. .at throws on a short buffer instead
    // of reading past it.
    return picture.Data.at(std::size_t(y) * std::size_t(picture.Width) + std::size_t(x));
}

// Every channel, alpha included, within tolerance: JPEG is lossy, PNG must be exact.
testing::AssertionResult Near(std::uint32_t actual, std::uint32_t expected, int tolerance)
{
    // Shifts 0, 8, 16 and 24 check blue, green, red and alpha in turn. For example, 0xFFC86438
    // against 0xFFC86432 differs by 6 in blue and passes at tolerance 6.
    for (int shift = 0; shift < 32; shift += 8) {
        const int difference = int((actual >> shift) & 0xFF) - int((expected >> shift) & 0xFF);
        if (difference > tolerance || -difference > tolerance) {
            char text[64];
            std::snprintf(text, sizeof text, "0x%08X, expected 0x%08X", actual, expected);
            return testing::AssertionFailure() << text;
        }
    }
    return testing::AssertionSuccess();
}

// Four flat quadrants on a 16-pixel grid, so that JPEG's chroma blocks never mix two colours.
constexpr int QuadrantsWidth = 40;
constexpr int QuadrantsHeight = 24;
const TRgba QuadrantColours[4] = {{200, 100, 50}, {20, 180, 240}, {255, 255, 255}, {0, 0, 0}};

TRgba Quadrants(int x, int y)
{
    // The left/right choice gives 0 or 1, and the lower half adds 2: (28, 20) gives 3, black.
    return QuadrantColours[(x < 16 ? 0 : 1) + (y < 16 ? 0 : 2)];
}

struct TProbe {
    int X;
    int Y;
    std::uint32_t Argb;
};

// One pixel well inside each quadrant.
std::vector<TProbe> QuadrantProbes(std::uint32_t (*expected)(TRgba))
{
    std::vector<TProbe> probes;
    // The x values of 5 and 28 sit on either side of the split at 16, and the y values of 5 and 20
    // sit above and below it.
    for (const auto& [x, y] : {std::pair{5, 5}, {28, 5}, {5, 20}, {28, 20}})
        probes.push_back({x, y, expected(Quadrants(x, y))});
    return probes;
}

std::string TooLarge(int width, int height)
{
    return "The picture \"" + Name + "\" is too large (" + std::to_string(width) + " x " + std::to_string(height) +
           " pixels).";
}

// Takes the file by value, so the caller's bytes stay whole.
TBytes Truncated(TBytes file, std::size_t size)
{
    file.resize(size);
    return file;
}

// The outcome of one decode: an error message, or a picture of that size with those pixels.
struct TReaderCase {
    std::string What;
    TDecoder Decode;
    TBytes File;
    std::string Error;
    int Width = 0;
    int Height = 0;
    bool HasAlpha = false;
    std::vector<TProbe> Probes = {};
    int Tolerance = 0;
};

void Check(const TReaderCase& c)
{
    SCOPED_TRACE(c.What);
    try {
        // The empty extent keeps the whole picture. A success where an error was expected fails on
        // Error. A throw where success was expected compares the message with "" and shows it.
        const TPixels picture = c.Decode(c.File.data(), c.File.size(), Name, {});
        EXPECT_EQ(c.Error, "") << "decoded instead of failing";
        EXPECT_EQ(picture.Width, c.Width);
        EXPECT_EQ(picture.Height, c.Height);
        EXPECT_EQ(picture.HasAlpha, c.HasAlpha);
        // ASSERT ends this case before the probes index a buffer of the wrong size.
        ASSERT_EQ(picture.Data.size(), std::size_t(picture.Width) * std::size_t(picture.Height));
        for (const TProbe& probe : c.Probes)
            EXPECT_TRUE(Near(PixelAt(picture, probe.X, probe.Y), probe.Argb, c.Tolerance))
                << "at " << probe.X << ", " << probe.Y;
    } catch (const Exception& error) {
        EXPECT_EQ(error.Message(), c.Error);
    }
}

std::uint32_t Gray(TRgba p)
{
    // A weighted sum in thousandths, with 500 added so that the division rounds to nearest. For
    // {200, 100, 50}: 59800 + 58700 + 5700 + 500 = 124700, and dividing by 1000 gives 124, 0x7C.
    const auto luma = static_cast<std::uint8_t>((299 * p.R + 587 * p.G + 114 * p.B + 500) / 1000);
    return Argb({luma, luma, luma, 255});
}

// The nearest integer to channel * alpha / 255, alpha kept.
std::uint32_t Premultiplied(TRgba p)
{
    // Adding 127 before dividing by 255 rounds to nearest. As 255 is odd, no value falls halfway.
    // For 200 at alpha 128: (25600 + 127) / 255 = 100, 0x64.
    const auto scale = [&p](std::uint8_t channel) { return static_cast<std::uint8_t>((channel * p.A + 127) / 255); };
    return Argb({scale(p.R), scale(p.G), scale(p.B), p.A});
}

} // namespace

TEST(Readers, DecodeOrRefuseEachFileAsTheFormatAllows)
{
    const TBytes jpeg = EncodeJpeg(QuadrantsWidth, QuadrantsHeight, Quadrants);
    const TBytes png = EncodePng(RgbImage(QuadrantsWidth, QuadrantsHeight, Quadrants));
    const std::vector<TProbe> probes = QuadrantProbes(Argb);
    const std::size_t jpegScan = FirstJpegScan(jpeg);

    TBytes damagedJpeg = jpeg;
    // Halfway through the bytes from the first scan on. Eight of them are overwritten with 0x5A;
    // the file still decodes, and only the top-left probe is checked.
    const std::size_t jpegMiddle = jpegScan + (jpeg.size() - jpegScan) / 2;
    std::fill(damagedJpeg.begin() + std::ptrdiff_t(jpegMiddle), damagedJpeg.begin() + std::ptrdiff_t(jpegMiddle + 8), 0x5A);
    TBytes badHeaderCrc = png;
    BreakPngCrc(badHeaderCrc, "IHDR");
    TBytes badDataCrc = png;
    BreakPngCrc(badDataCrc, "IDAT");
    TBytes badDeflate = png;
    PatchPngChunk(badDeflate, "IDAT", 2, {0x07}); // a final block of the reserved type
    TBytes shortOfRows = png;
    // The header claims 48 rows, but the data holds 24.
    SetPngSize(shortOfRows, QuadrantsWidth, QuadrantsHeight * 2);

    const TBytes progressive = EncodeJpeg(32, 32, Quadrants, TJpegKind::Progressive);
    // Past a sound header no error of libjpeg fails the load: rows it never delivered are black.
    const std::vector<TProbe> blackRows = {{0, 0, 0xFF000000}, {31, 0, 0xFF000000}, {0, 23, 0xFF000000}, {31, 23, 0xFF000000}};

    // JPEG pixels may be 6 off in any channel, while PNG pixels must be exact.
    std::vector<TReaderCase> cases = {
        {"JPEG", Jpeg, jpeg, "", QuadrantsWidth, QuadrantsHeight, false, probes, 6},
        {"PNG", Png, png, "", QuadrantsWidth, QuadrantsHeight, false, probes, 0},
        {"empty JPEG is an empty picture", Jpeg, {}, "", 0, 0},
        {"empty PNG", Png, {}, "Unexpected end of PNG data"},
        // Past the first row of blocks: what is missing comes out as libjpeg fills it, mid-grey.
        {"JPEG cut in its data", Jpeg, Truncated(jpeg, jpegScan + (jpeg.size() - jpegScan) * 3 / 5), "", QuadrantsWidth,
         QuadrantsHeight, false, {probes[0], probes[1], {5, 20, 0xFF808080}, {28, 20, 0xFF808080}}, 6},
        {"JPEG cut before its data", Jpeg, Truncated(jpeg, jpegScan), "JPEG error #" + std::to_string(JERR_SOF_NO_SOS)},
        {"JPEG of its start marker alone", Jpeg, Truncated(jpeg, 2), "JPEG error #" + std::to_string(JERR_NO_IMAGE)},
        {"JPEG with damaged data", Jpeg, damagedJpeg, "", QuadrantsWidth, QuadrantsHeight, false, {probes[0]}, 6},
        {"PNG cut in its data", Png, Truncated(png, png.size() - 20), "Unexpected end of PNG data"},
        {"PNG without its end chunk", Png, Truncated(png, png.size() - 12), "Unexpected end of PNG data"},
        {"PNG with a broken header CRC", Png, badHeaderCrc, "IHDR: CRC error"},
        {"PNG with a broken data CRC", Png, badDataCrc, "IDAT: CRC error"},
        {"PNG with a broken deflate stream", Png, badDeflate, "IDAT: invalid block type"},
        {"PNG with fewer rows than its header", Png, shortOfRows, "Not enough image data"},
        {"PNG given to the JPEG reader", Jpeg, png, "JPEG error #" + std::to_string(JERR_NO_SOI)},
        {"JPEG given to the PNG reader", Png, jpeg, "Not a PNG file"},
        {"JPEG with the most scans allowed", Jpeg, WithJpegScanCount(progressive, picture_readers::MaxJpegScans), "", 32,
         32, false, {probes[0]}, 6},
        {"JPEG with one scan too many", Jpeg, WithJpegScanCount(progressive, picture_readers::MaxJpegScans + 1), "", 32,
         32, false, blackRows},
        {"JPEG with thousands of scans", Jpeg, WithJpegScanCount(progressive, 5000), "", 32, 32, false, blackRows},
        {"JPEG naming an undefined Huffman table", Jpeg, WithUndefinedHuffmanTable(jpeg), "", QuadrantsWidth,
         QuadrantsHeight, false, blackRows},
        {"progressive JPEG naming an undefined Huffman table", Jpeg, WithUndefinedHuffmanTable(progressive), "", 32, 32,
         false, blackRows},
        {"progressive JPEG with a bad spectral band", Jpeg, WithBadSpectralBand(progressive, 1), "", 32, 32, false, blackRows},
    };

    // Sizes at and beyond the bounds: claimed by a rewritten header, or, when allowed, real files.
    for (const auto& [width, height] : {std::pair{60000, 60000}, {8193, 1}, {1, 8193}, {8192, 2049}}) {
        // Each of these is refused from its header. A side of 8193 fails while the 8192-pixel
        // pictures below load, and 8192 x 2049 fails although both of its sides are within 8192.
        const std::string size = std::to_string(width) + " x " + std::to_string(height);
        TBytes hugeJpeg = jpeg;
        SetJpegSize(hugeJpeg, width, height);
        TBytes hugePng = png;
        SetPngSize(hugePng, std::uint32_t(width), std::uint32_t(height));
        cases.push_back({"JPEG claiming " + size, Jpeg, hugeJpeg, TooLarge(width, height)});
        cases.push_back({"PNG claiming " + size, Png, hugePng, TooLarge(width, height)});
    }
    // Value-initialised, so every channel is 0.
    const auto black = [](int, int) { return TRgba{}; };
    for (const auto& [width, height] : {std::pair{8192, 1}, {1, 8192}}) {
        const std::string size = std::to_string(width) + " x " + std::to_string(height);
        // Real files at the largest side that is accepted, encoded whole rather than claimed.
        cases.push_back({"JPEG of " + size, Jpeg, EncodeJpeg(width, height, black), "", width, height});
        cases.push_back({"PNG of " + size, Png, EncodePng(RgbImage(width, height, black)), "",
                         width, height});
    }

    for (const TReaderCase& c : cases)
        Check(c);
}

// Grayscale comes back as the luma of each colour, as Gray computes it. CMYK and YCCK come back as
// the original RGB, and every kind comes back opaque.
TEST(Readers, JpegColourSpacesComeOutAsOpaqueRgb)
{
    const struct {
        const char* What;
        TJpegKind Kind;
        std::uint32_t (*Expected)(TRgba);
    } kinds[] = {
        {"progressive", TJpegKind::Progressive, Argb},
        {"grayscale", TJpegKind::Grayscale, Gray},
        {"CMYK", TJpegKind::Cmyk, Argb},
        {"YCCK", TJpegKind::Ycck, Argb},
    };
    for (const auto& kind : kinds)
        Check({kind.What, Jpeg, EncodeJpeg(QuadrantsWidth, QuadrantsHeight, Quadrants, kind.Kind), "", QuadrantsWidth,
               QuadrantsHeight, false, QuadrantProbes(kind.Expected), 6});
}

TEST(Readers, PngPixelFormatsBecomePremultipliedArgb)
{
    // A fully transparent pixel premultiplies every channel to 0.
    const std::uint32_t clear = 0;
    const struct {
        const char* What;
        TPngImage Image;
        bool HasAlpha;
        std::vector<std::uint32_t> Pixels;
    } cases[] = {
        {"RGB", {2, 1, TPngColour::Rgb, 8, {200, 100, 50, 1, 2, 3}}, false, {0xFFC86432, 0xFF010203}},
        {"RGBA at half alpha", {1, 1, TPngColour::Rgba, 8, {200, 100, 50, 128}}, true, {0x80643219}},
        {"RGBA, 16 bits", {2, 1, TPngColour::Rgba, 16, {0xC8FF, 0x6400, 0x3200, 0x8000, 1, 2, 3, 0}}, true,
         {0x80643219, clear}},
        {"gray with alpha", {2, 1, TPngColour::GrayAlpha, 8, {200, 128, 200, 255}}, true, {0x80646464, 0xFFC8C8C8}},
        {"gray, 16 bits", {1, 1, TPngColour::Gray, 16, {0xABCD}}, false, {0xFFABABAB}},
        {"gray, 1 bit", {3, 1, TPngColour::Gray, 1, {0, 1, 0}}, false, {0xFF000000, 0xFFFFFFFF, 0xFF000000}},
        {"gray with a transparent level", {2, 1, TPngColour::Gray, 8, {17, 200}, {}, std::array<std::uint16_t, 3>{17}},
         true, {clear, 0xFFC8C8C8}},
        {"RGB with a transparent colour, 16 bits",
         {2, 1, TPngColour::Rgb, 16, {0x0102, 0x0304, 0x0506, 0x0102, 0x0304, 0x0507}, {},
          std::array<std::uint16_t, 3>{0x0102, 0x0304, 0x0506}},
         true, {clear, 0xFF010305}},
        {"palette", {3, 1, TPngColour::Palette, 8, {2, 0, 1}, {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}}}, false,
         {0xFF0000FF, 0xFFFF0000, 0xFF00FF00}},
        {"palette with tRNS, 4 bits",
         {3, 1, TPngColour::Palette, 4, {1, 0, 2}, {{255, 0, 0}, {0, 255, 0, 0}, {0, 0, 255, 128}}}, true,
         {clear, 0xFFFF0000, 0x80000080}},
    };
    // The 16-bit RGBA case gives the same pixel as the 8-bit one, with 0xC8FF coming out as 200
    // and 0x8000 as 128. In the 16-bit transparent-colour case, the second pixel differs only in
    // 0x0507 against 0x0506, yet stays opaque. Both pixels come out as 01 03 05, so the match is
    // made on the 16-bit samples. A transparent gray level or colour sets HasAlpha even without an
    // alpha channel. In the 4-bit palette case, blue at alpha 128 gives (255 * 128 + 127) / 255 =
    // 128, so 0x80000080.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        const TBytes file = EncodePng(c.Image);
        const TPixels picture = Png(file.data(), file.size(), Name, {});
        EXPECT_EQ(picture.HasAlpha, c.HasAlpha);
        EXPECT_EQ(std::vector<std::uint32_t>(picture.Data.begin(), picture.Data.end()), c.Pixels);
    }
}

TEST(Readers, PngStraightAlphaKeepsTheChannelsAsTheFileHasThem)
{
    const struct {
        const char* What;
        TPngImage Image;
        std::vector<std::uint32_t> Pixels;
    } cases[] = {
        {"RGB", {2, 1, TPngColour::Rgb, 8, {200, 100, 50, 1, 2, 3}}, {0xFFC86432, 0xFF010203}},
        {"RGBA", {3, 1, TPngColour::Rgba, 8, {200, 100, 50, 128, 1, 2, 3, 1, 9, 8, 7, 0}},
         {0x80C86432, 0x01010203, 0x00090807}},
        {"gray with alpha", {2, 1, TPngColour::GrayAlpha, 8, {200, 128, 200, 255}}, {0x80C8C8C8, 0xFFC8C8C8}},
        {"palette with tRNS, 4 bits",
         {2, 1, TPngColour::Palette, 4, {1, 2}, {{255, 0, 0}, {0, 255, 0, 0}, {0, 0, 255, 128}}},
         {0x0000FF00, 0x800000FF}},
    };
    // Straight alpha leaves the colour of even a fully transparent pixel as it is: {9, 8, 7, 0}
    // gives 0x00090807 rather than 0.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        const TBytes file = EncodePng(c.Image);
        const TPixels picture =
            picture_readers::DecodePng(file.data(), file.size(), Name, {}, picture_readers::TAlpha::Straight);
        EXPECT_EQ(std::vector<std::uint32_t>(picture.Data.begin(), picture.Data.end()), c.Pixels);
    }
}

namespace {

// How many pixels of the decoded picture differ from the exact premultiplied ones; the first few are
// reported.
int WrongPremultiplied(const TPngImage& image, const TPixelFunction& pixel)
{
    // Returns -1 for a buffer of the wrong size, so a caller expecting 0 fails. Otherwise every
    // wrong pixel is counted, but only the first five are reported; Near at tolerance 0 is used
    // for its message alone.
    const TBytes file = EncodePng(image);
    const TPixels picture = Png(file.data(), file.size(), Name, {});
    EXPECT_TRUE(picture.HasAlpha);
    EXPECT_EQ(picture.Data.size(), std::size_t(image.Width) * std::size_t(image.Height));
    if (picture.Data.size() != std::size_t(image.Width) * std::size_t(image.Height))
        return -1;
    int wrong = 0;
    for (int y = 0; y < image.Height; ++y)
        for (int x = 0; x < image.Width; ++x)
            if (PixelAt(picture, x, y) != Premultiplied(pixel(x, y)) && ++wrong <= 5)
                ADD_FAILURE() << image.Width << " x " << image.Height << " at " << x << ", " << y << ": "
                              << Near(PixelAt(picture, x, y), Premultiplied(pixel(x, y)), 0).message();
    return wrong;
}

} // namespace

TEST(Readers, PngAlphaPremultipliesEveryChannelAtEveryLevel)
{
    // Every channel value against every alpha level, interlaced so that each pass's pixels land in place.
    const auto pixel = [](int x, int y) {
        // Across 256 columns red takes every value and green every value in reverse. Blue does
        // too, since 7 is odd and so x * 7 modulo 256 runs through all 256 values. Across 256 rows
        // alpha takes every level.
        return TRgba{std::uint8_t(x), std::uint8_t(255 - x), std::uint8_t(x * 7), std::uint8_t(y)};
    };
    TPngImage image = RgbaImage(256, 256, pixel);
    image.Interlaced = true;
    EXPECT_EQ(WrongPremultiplied(image, pixel), 0);
}

TEST(Readers, PngAlphaPremultipliesThePixelsLeftAfterTheLastFullGroup)
{
    // The pass takes four pixels at a time and the rest of the picture one by one: pictures whose pixel
    // counts leave every remainder, each pixel against the formula.
    const auto mixed = [](int x, int y) {
        return TRgba{std::uint8_t(x * 31 + y), std::uint8_t(200 - x * 3), std::uint8_t(x * y + 128), std::uint8_t(x * 17 + y * 5 + 1)};
    };
    const struct {
        int Width, Height;
    } sizes[] = {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}, {7, 1}, {7, 3}, {255, 1}, {255, 3}};
    for (const auto& size : sizes)
        EXPECT_EQ(WrongPremultiplied(RgbaImage(size.Width, size.Height, mixed), mixed), 0)
            << size.Width << " x " << size.Height;

    // Pictures of three pixels are left whole to the one-by-one path: there every channel value meets
    // every alpha level too, nine values to a picture.
    constexpr int PerPicture = 9;
    // For each alpha level, first steps 0, 9, … 252, which makes 29 pictures. Each picture holds
    // the nine consecutive channel values from first on, wrapping past 255 in the last one. The
    // result is the first alpha with any wrong pixel, or -1 when there is none.
    const auto firstWrong = [] {
        for (int alpha = 0; alpha < 256; ++alpha)
            for (int first = 0; first < 256; first += PerPicture) {
                const auto three = [alpha, first](int x, int) {
                    const auto channel = [&](int k) { return std::uint8_t((first + 3 * x + k) % 256); };
                    return TRgba{channel(0), channel(1), channel(2), std::uint8_t(alpha)};
                };
                if (WrongPremultiplied(RgbaImage(3, 1, three), three) != 0)
                    return alpha;
            }
        return -1;
    };
    EXPECT_EQ(firstWrong(), -1) << "the alpha level of the first picture with a wrong pixel";
}

TEST(Readers, JpegScanBoundShrinksForLargePictures)
{
    using picture_readers::AllowedJpegScans;
    const struct {
        std::int64_t Pixels;
        int Scans;
    } cases[] = {
        {64 * 64, picture_readers::MaxJpegScans},
        {picture_readers::MaxJpegScanPixels / picture_readers::MaxJpegScans, picture_readers::MaxJpegScans},
        {2048 * 1024, 64},
        {picture_readers::MaxPicturePixels, 32},
    };
    // The bound stays at MaxJpegScans up to MaxJpegScanPixels / MaxJpegScans pixels. It then
    // falls: 64 scans at 2048 x 1024, and 32 at MaxPicturePixels.
    for (const auto& c : cases)
        EXPECT_EQ(AllowedJpegScans(c.Pixels), c.Scans) << c.Pixels << " pixels";
}

TEST(Readers, KeepOnlyTheTopLeftPartAsked)
{
    // Flat 16 x 16 blocks, each of its own colour, so that a part shifted or cut at the wrong stride shows.
    const auto blocks = [](int x, int y) {
        const int bx = x / 16;
        const int by = y / 16;
        return TRgba{std::uint8_t(bx * 37), std::uint8_t(by * 53), std::uint8_t((bx + by) * 91), std::uint8_t(255 - bx)};
    };
    TPngImage interlaced = RgbImage(300, 200, blocks);
    interlaced.Interlaced = true;
    const struct {
        const char* What;
        TDecoder Decode;
        TBytes File;
        TExtent Kept;
        int Width, Height;
    } cases[] = {
        {"JPEG, a tile's part", Jpeg, EncodeJpeg(300, 200, blocks), {64, 64}, 64, 64},
        {"JPEG, a width between blocks", Jpeg, EncodeJpeg(300, 200, blocks), {17, 3}, 17, 3},
        {"JPEG, taller than the picture", Jpeg, EncodeJpeg(300, 200, blocks), {100, 500}, 100, 200},
        {"JPEG, wider than the picture", Jpeg, EncodeJpeg(300, 200, blocks), {500, 70}, 300, 70},
        {"progressive JPEG", Jpeg, EncodeJpeg(300, 200, blocks, TJpegKind::Progressive), {64, 64}, 64, 64},
        {"CMYK JPEG", Jpeg, EncodeJpeg(300, 200, blocks, TJpegKind::Cmyk), {64, 64}, 64, 64},
        {"JPEG, nothing wide", Jpeg, EncodeJpeg(300, 200, blocks), {0, 64}, 0, 0},
        {"PNG with alpha", Png, EncodePng(RgbaImage(300, 200, blocks)), {64, 64}, 64, 64},
        {"interlaced PNG", Png, EncodePng(interlaced), {64, 64}, 64, 64},
        {"PNG, wider than the picture", Png, EncodePng(RgbImage(300, 200, blocks)), {400, 10}, 300, 10},
        {"PNG, nothing high", Png, EncodePng(RgbImage(300, 200, blocks)), {64, 0}, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        // The whole picture, decoded the same way, is the reference, so the part must match the
        // full decode pixel for pixel.
        const TPixels whole = c.Decode(c.File.data(), c.File.size(), Name, {});
        const TPixels part = c.Decode(c.File.data(), c.File.size(), Name, c.Kept);
        // The picture's own size is reported even when only a part is kept.
        EXPECT_EQ(part.PictureWidth, 300);
        EXPECT_EQ(part.PictureHeight, 200);
        // A part is the asked extent cut to the picture, so {100, 500} gives 100 x 200, and a zero
        // side gives 0 x 0. ASSERT ends the whole test here, skipping the remaining cases.
        ASSERT_EQ(part.Width, c.Width);
        ASSERT_EQ(part.Height, c.Height);
        ASSERT_EQ(part.Data.size(), std::size_t(c.Width) * std::size_t(c.Height));
        // Every wrong pixel is counted, but only the first three are reported.
        int wrong = 0;
        for (int y = 0; y < part.Height; ++y)
            for (int x = 0; x < part.Width; ++x)
                if (PixelAt(part, x, y) != PixelAt(whole, x, y) && ++wrong <= 3)
                    ADD_FAILURE() << "at " << x << ", " << y << ": " << Near(PixelAt(part, x, y), PixelAt(whole, x, y), 0).message();
        EXPECT_EQ(wrong, 0);
    }
}
