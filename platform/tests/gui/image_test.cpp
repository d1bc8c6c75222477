// A picture control keeps only the part of its picture that its rectangle can show.
#include "platform/testing/GuiTest.h"
#include "platform/testing/PictureFiles.h"
#include "platform/testing/TempDir.h"

#include "picture_readers.h"
#include "platform/extctrls.h"

#include <gtest/gtest.h>

using namespace picture_files;

// The control stays 64 x 64 in every case, so each side keeps the smaller of the picture's size
// and 64. A 300 x 40 JPEG keeps 64 x 40 and a 20 x 10 PNG keeps all of itself, while Width and
// Height still report the picture's full size.
TEST(Image, KeepsOnlyTheTopLeftPartItsRectangleShows)
{
    TempDir dir;
    // Each pixel's channels come from its coordinates, truncated to a byte, so x = 300 gives 44;
    // the third channel is x XOR y.
    const auto pattern = [](int x, int y) { return TRgba{std::uint8_t(x), std::uint8_t(y), std::uint8_t(x ^ y)}; };
    const struct {
        const char* what;
        std::string file;
        int width, height;     // the picture's own size
        int keptW, keptH;      // what a 64 x 64 control keeps of it
    } cases[] = {
        {"JPEG at the largest tile size", dir.Write("big.jpg", EncodeJpeg(2048, 2048, pattern)), 2048, 2048, 64, 64},
        {"progressive JPEG", dir.Write("wide.jpg", EncodeJpeg(300, 40, pattern, TJpegKind::Progressive)), 300, 40, 64, 40},
        {"PNG at the largest tile size", dir.Write("big.png", EncodePng(RgbaImage(2048, 2048, pattern))), 2048, 2048, 64, 64},
        {"PNG smaller than the control", dir.Write("small.png", EncodePng(RgbImage(20, 10, pattern))), 20, 10, 20, 10},
    };
    // No owner or parent: one control is loaded again and again, and each LoadFromFile replaces
    // what the previous case kept.
    TImage image(nullptr);
    image.SetBounds(0, 0, 64, 64);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        image.Picture()->LoadFromFile(c.file);
        const picture_readers::TPixels* kept = image.Picture()->Pixels();
        ASSERT_NE(kept, nullptr);
        EXPECT_EQ(kept->Width, c.keptW);
        EXPECT_EQ(kept->Height, c.keptH);
        // Data holds one element per kept pixel, so its size is width times height: 4096 for the
        // 64 x 64 cases.
        EXPECT_EQ(kept->Data.size(), std::size_t(c.keptW) * std::size_t(c.keptH));
        EXPECT_EQ(image.Picture()->Width(), c.width);
        EXPECT_EQ(image.Picture()->Height(), c.height);
    }
}
