// Picture files that declare or inflate to far more than they hold: each load runs in a child process
// under an address-space limit and must end with the picture or the reader's error, having grown by no
// more than the file, the picture kept and a fixed bound.
#include "platform/testing/PictureFiles.h"
#include "platform/testing/PngBombs.h"
#include "platform/testing/TempDir.h"

#include "platform/graphics.h"
#include "platform/sysutils.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace picture_files;

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool AddressSanitizer = true;
#elif defined(__has_feature)
constexpr bool AddressSanitizer = __has_feature(address_sanitizer);
#else
constexpr bool AddressSanitizer = false;
#endif

// Room for any allocation a declared length could ask (2 GiB), so that one made shows in the peak;
// a tighter limit would only make it fail unseen.
constexpr std::uint64_t AddressSpace = 2560ull << 20;
// What a load may add beyond the file read whole and the picture kept.
constexpr std::uint64_t FixedBound = 16ull << 20;

std::uint64_t StatusKiB(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::size_t length = std::strlen(field);
    while (std::getline(status, line))
        if (line.compare(0, length, field) == 0 && line.size() > length && line[length] == ':')
            return std::stoull(line.substr(length + 1));
    return 0;
}

struct TOutcome {
    bool Exited = false;        // rather than killed or crashed
    std::string Result;         // "W x H" or the error's message
    std::uint64_t Growth = 0;   // peak resident memory during the load, above that before it
};

// Loads the file in a child: the limits apply to it alone, and whatever it allocated goes with it.
TOutcome LoadInChild(const std::string& path)
{
    int channel[2];
    if (::pipe(channel) != 0)
        throw std::runtime_error("pipe failed");
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        // AddressSanitizer reserves its shadow up front, far beyond any limit one could set now.
        if (!AddressSanitizer) {
            const rlimit limit{StatusKiB("VmSize") * 1024 + AddressSpace, RLIM_INFINITY};
            ::setrlimit(RLIMIT_AS, &limit);
        }
        // The peak starts again from here where the kernel allows it; else it is the fork's.
        if (FILE* refs = std::fopen("/proc/self/clear_refs", "w")) {
            std::fputs("5", refs);
            std::fclose(refs);
        }
        const std::uint64_t before = StatusKiB("VmRSS");
        std::string result;
        try {
            TPicture picture;
            picture.LoadFromFile(path);
            result = std::to_string(picture.Width()) + " x " + std::to_string(picture.Height());
        } catch (const Exception& error) {
            result = error.Message();
        } catch (const std::bad_alloc&) {
            result = "out of memory";
        }
        const std::uint64_t growth = (StatusKiB("VmHWM") - before) * 1024;
        const std::string report = std::to_string(growth) + " " + result;
        const bool written = ::write(channel[1], report.data(), report.size()) == ssize_t(report.size());
        ::_exit(written ? 0 : 1);
    }
    ::close(channel[1]);
    std::string report;
    char buffer[512];
    for (ssize_t got; (got = ::read(channel[0], buffer, sizeof buffer)) > 0;)
        report.append(buffer, std::size_t(got));
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    TOutcome outcome;
    outcome.Exited = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    const std::size_t space = report.find(' ');
    if (space != std::string::npos) {
        outcome.Growth = std::stoull(report.substr(0, space));
        outcome.Result = report.substr(space + 1);
    }
    return outcome;
}

TRgba Stripes(int x, int y)
{
    return {static_cast<std::uint8_t>(x * 16), static_cast<std::uint8_t>(y * 16), 90,
            static_cast<std::uint8_t>(x < 8 ? 255 : 100)};
}

struct TBomb {
    std::string What;
    TBytes File;
    std::string Result; // the picture's size, or the reader's error
};

void ExpectBounded(const TBomb& bomb, TempDir& dir, const std::string& name = "bomb.png")
{
    SCOPED_TRACE(bomb.What);
    const std::string path = dir.Write(name, bomb.File);
    const TOutcome outcome = LoadInChild(path);
    ASSERT_TRUE(outcome.Exited) << "the load was killed or crashed";
    EXPECT_EQ(outcome.Result, bomb.Result);
    const std::uint64_t picture = 16 * 16 * 4;
    EXPECT_LE(outcome.Growth, bomb.File.size() + picture + FixedBound)
        << "the load grew by " << (outcome.Growth >> 20) << " MiB";
}

const TBytes& Sound()
{
    static const TBytes png = EncodePng(RgbaImage(16, 16, Stripes));
    return png;
}

} // namespace

// Text, profiles and metadata are skipped unread, so a declared length is never allocated, whatever the
// chunk's type; the file ends inside it, which the reader reports.
TEST(HostilePictures, PngDeclaredChunkLengthsAllocateNothing)
{
    TempDir dir;
    for (const char* type : {"tEXt", "zTXt", "iTXt", "iCCP", "eXIf", "sPLT", "pCAL", "sCAL"})
        ExpectBounded({std::string("a ") + type + " chunk declaring 2 GiB", png_bombs::DeclaredChunk(Sound(), type),
                       "Unexpected end of PNG data"},
                      dir);
}

// Ancillary chunks that are really there and huge cost nothing to keep: the picture loads as it would
// without them.
TEST(HostilePictures, PngHugeAncillaryChunksLoadThePictureAlone)
{
    TempDir dir;
    ExpectBounded({"100 zTXt chunks inflating to 4 MiB each",
                   png_bombs::WithChunksAfterHeader(Sound(), png_bombs::CompressedTexts(100, (4 << 20) - 64)),
                   "16 x 16"},
                  dir);
    ExpectBounded({"an eXIf chunk of 60 MiB", png_bombs::WithChunksAfterHeader(Sound(), {png_bombs::Exif(60 << 20)}),
                   "16 x 16"},
                  dir);
}

// Compressed data after the last row is read only up to a bound, interlaced or not: the pictures
// whose stream ends soon after load, those whose stream goes on are refused before it is inflated.
TEST(HostilePictures, PngDataAfterTheLastRowIsBounded)
{
    TPngImage interlaced = RgbaImage(16, 16, Stripes);
    interlaced.Interlaced = true;
    // One row of one pixel: the passes after the first have no rows, and the last row ends the data.
    TPngImage dot = RgbaImage(1, 1, Stripes);
    dot.Interlaced = true;
    const std::uint64_t gib = 1ull << 30;
    const struct {
        std::string What;
        TBytes Png;
        std::uint64_t Zeros;
        std::string Result;
    } cases[] = {
        {"1 MiB of zeros after the rows", Sound(), 1 << 20, "16 x 16"},
        {"1 GiB of zeros after the rows", Sound(), gib, "Too much image data"},
        {"1 GiB of zeros after interlaced rows", EncodePng(interlaced), gib, "Too much image data"},
        {"1 MiB of zeros after one interlaced pixel", EncodePng(dot), 1 << 20, "1 x 1"},
        {"1 GiB of zeros after one interlaced pixel", EncodePng(dot), gib, "Too much image data"},
    };
    TempDir dir;
    for (const auto& c : cases)
        ExpectBounded({c.What, png_bombs::WithDataAfterRows(c.Png, c.Zeros), c.Result}, dir);
}

// libjpeg skips the markers it is not asked to keep: a file of them all but its picture costs its size.
TEST(HostilePictures, JpegMarkersOfTheLargestLengthAreSkipped)
{
    const TBytes jpeg = EncodeJpeg(16, 16, Stripes);
    TBytes file(jpeg.begin(), jpeg.begin() + 2); // SOI
    for (int marker = 0; marker < 900; ++marker) {
        const std::uint8_t kind = marker % 2 ? 0xFE : 0xE1; // COM, APP1
        file.insert(file.end(), {0xFF, kind, 0xFF, 0xFF});
        file.resize(file.size() + 0xFFFF - 2, 'm');
    }
    file.insert(file.end(), jpeg.begin() + 2, jpeg.end());
    TempDir dir;
    ExpectBounded({"900 markers of 64 KiB", file, "16 x 16"}, dir, "bomb.jpg");
}
