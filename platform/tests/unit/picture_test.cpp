// TPicture::LoadFromFile: the reader chosen by extension, the file read whole, the old picture kept on failure.
#include "platform/testing/PictureFiles.h"
#include "platform/testing/TempDir.h"

#include "picture_readers.h"
#include "platform/graphics.h"
#include "platform/sysutils.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <vector>

using namespace picture_files;

namespace {

TRgba Grey(int, int) { return {128, 128, 128, 255}; }

// Catches the base Exception, so open errors and each reader's own errors are both turned into
// text. A successful load gives "loaded".
std::string LoadError(TPicture& picture, const std::string& name)
{
    try {
        picture.LoadFromFile(name);
    } catch (const Exception& error) {
        return error.Message();
    }
    return "loaded";
}

} // namespace

// The widths tell which file was read: the JPEG is 20 wide and the PNG 12. The extension is
// matched regardless of case, and both .jpg and .jpeg choose the JPEG reader.
TEST(Picture, ReaderFollowsTheExtensionInAnyCase)
{
    TempDir dir;
    const TBytes jpeg = EncodeJpeg(20, 10, Grey);
    const TBytes png = EncodePng(RgbaImage(12, 6, Grey));
    TPicture picture;
    int changes = 0;
    picture.OnChange = [&] { ++changes; };

    const struct {
        std::string name;
        const TBytes* bytes;
        int width;
    } cases[] = {
        {"tile.jpg", &jpeg, 20}, {"TILE.JPG", &jpeg, 20}, {"tile.Jpeg", &jpeg, 20},
        {"cell.png", &png, 12},  {"CELL.PNG", &png, 12},
    };
    for (const auto& c : cases) {
        picture.LoadFromFile(dir.Write(c.name, *c.bytes));
        EXPECT_EQ(picture.Width(), c.width) << c.name;
    }
    // One notification for each of the five successful loads.
    EXPECT_EQ(changes, 5);
}

TEST(Picture, FailedLoadKeepsThePreviousPicture)
{
    TempDir dir;
    const TBytes png = EncodePng(RgbaImage(12, 6, Grey));
    const std::string good = dir.Write("good.png", png);
    // These files carry the wrong contents for their extension. The reader is chosen by the name
    // alone, so they must fail in that reader.
    const std::string notJpeg = dir.Write("png-inside.jpg", png);
    const std::string notPng = dir.Write("jpeg-inside.png", EncodeJpeg(8, 8, Grey));
    const std::string unknown = dir.Write("picture.bmp", png);
    TBytes cut = png;
    cut.resize(cut.size() / 2);
    const std::string truncated = dir.Write("truncated.png", cut);

    TPicture picture;
    picture.LoadFromFile(good);
    // The buffer's address is compared, so a failed load must leave the very same pixel object,
    // not a copy of it.
    const picture_readers::TPixels* before = picture.Pixels();
    int changes = 0;
    // Set only after the good load, so the count covers the failures alone.
    picture.OnChange = [&] { ++changes; };

    const struct {
        std::string name;
        std::string message;  // empty: any message of the reader's own
    } cases[] = {
        {dir.File("missing.png"), "Cannot open file \"" + dir.File("missing.png") + "\". No such file or directory"},
        // The doubled slash folds; ".." stays, as only the system can resolve it.
        {dir.Path() + "//sub/../missing.jpg",
         "Cannot open file \"" + dir.File("sub/../missing.jpg") + "\". No such file or directory"},
        {dir.Path(), "The picture \"" + dir.Path() + "\" has no known extension (.jpg, .jpeg or .png)."},
        {unknown, "The picture \"" + unknown + "\" has no known extension (.jpg, .jpeg or .png)."},
        {notJpeg, ""},
        {notPng, ""},
        {truncated, ""},
    };
    // A directory and the empty name get the extension message rather than an open error, so the
    // extension is checked before any open.
    for (const auto& c : cases) {
        const std::string message = LoadError(picture, c.name);
        EXPECT_NE(message, "loaded") << c.name;
        if (!c.message.empty()) {
            EXPECT_EQ(message, c.message) << c.name;
        }
        EXPECT_EQ(picture.Pixels(), before) << c.name;
    }
    EXPECT_EQ(changes, 0);
}

TEST(Picture, OwnMessagesNameTheFullPathAndEndWithAFullStop)
{
    TempDir dir;
    TBytes hugeJpeg = EncodeJpeg(8, 8, Grey);
    // Only the header's size is rewritten; the 8 x 8 data behind it is never reached. Paths with
    // "//" and "/./" are written back folded in the message.
    SetJpegSize(hugeJpeg, 65500, 65500);
    TBytes hugePng = EncodePng(RgbaImage(8, 8, Grey));
    SetPngSize(hugePng, 65500, 65500);
    dir.Write("huge.jpg", hugeJpeg);
    dir.Write("huge.png", hugePng);
    // Sparse: the size alone is refused, before anything is read.
    const std::string large = dir.Write("large.png", {});
    std::filesystem::resize_file(large, 64 * 1024 * 1024 + 1);

    const struct {
        std::string name;
        std::string message;
    } cases[] = {
        {dir.Path() + "//huge.jpg", "The picture \"" + dir.File("huge.jpg") + "\" is too large (65500 x 65500 pixels)."},
        {dir.Path() + "/./huge.png", "The picture \"" + dir.File("huge.png") + "\" is too large (65500 x 65500 pixels)."},
        {large, "The picture file \"" + large + "\" is too large."},
    };
    for (const auto& c : cases) {
        // A fresh picture for each case, so no earlier load can affect the message.
        TPicture picture;
        EXPECT_EQ(LoadError(picture, c.name), c.message);
    }
}

TEST(Picture, EmptyJpegFileIsAnEmptyPicture)
{
    TempDir dir;
    TPicture picture;
    picture.LoadFromFile(dir.Write("tile.jpg", EncodeJpeg(8, 8, Grey)));
    // An empty .jpg replaces the 8 x 8 picture with a 0 x 0 one instead of raising an error. An
    // empty PNG is refused; see the readers' tests.
    picture.LoadFromFile(dir.Write("empty.jpg", {}));
    EXPECT_EQ(picture.Width(), 0);
    EXPECT_EQ(picture.Height(), 0);
}

TEST(Picture, ReadAheadHintChangesNothingALoadThenReports)
{
    TempDir dir;
    const std::string tile = dir.Write("tile.jpg", EncodeJpeg(20, 10, Grey));
    const std::string fifo = dir.File("pipe.jpg");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    ::mkdir(dir.File("folder.jpg").c_str(), 0755);
    // Counts the entries of /proc/self/fd. The iterator holds a descriptor of its own while
    // counting, but it does so in both counts.
    const auto openDescriptors = [] {
        return std::distance(std::filesystem::directory_iterator("/proc/self/fd"), std::filesystem::directory_iterator());
    };

    const struct {
        std::string name;
        std::string reported;
    } cases[] = {
        {tile, "loaded"},
        {dir.Path() + "//tile.jpg", "loaded"},
        {dir.File("missing.jpg"), "Cannot open file \"" + dir.File("missing.jpg") + "\". No such file or directory"},
        // The hint must neither block on a FIFO nor keep it open.
        {fifo, "Cannot open file \"" + fifo + "\". It is not a regular file"},
        {dir.File("folder.jpg"), "Cannot open file \"" + dir.File("folder.jpg") + "\". Is a directory"},
        {"", "The picture \"\" has no known extension (.jpg, .jpeg or .png)."},
    };
    std::vector<std::string> names;
    for (const auto& c : cases)
        names.push_back(c.name);
    const auto before = openDescriptors();
    FilesWillBeRead(names);
    // The hint must leave no descriptor open behind it, whether the names are good, missing, a
    // FIFO, a directory or empty.
    EXPECT_EQ(openDescriptors(), before);
    // After the hint, each load must still report exactly as it would without it.
    for (const auto& c : cases) {
        TPicture picture;
        EXPECT_EQ(LoadError(picture, c.name), c.reported) << c.name;
    }
}
