// Loads arbitrary files through TPicture::LoadFromFile: the reader is chosen by the name's extension, the
// file-size bound refuses before reading, and a load that fails keeps the picture that was there.
#include "picture_readers.h"
#include "platform/graphics.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

namespace {

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

// The names the first byte chooses from: every extension the picture knows, in other cases, and some it
// does not. Each is a link to one memory file, so the same bytes are read whatever the name.
const char* const kNames[] = {"a.jpg", "a.jpeg", "a.png", "A.JPG", "A.PnG", "a.txt", "a", "a.png.jpg"};
constexpr std::size_t kNameCount = sizeof kNames / sizeof kNames[0];

// Far above what any reader allows; the loader must refuse it from the file's size alone.
constexpr off_t kHugeFile = 64 * 1024 * 1024 + 1;

// The memory file and the folder of its names, which go when the process ends.
struct TFiles {
    TFiles()
    {
        Fd = ::memfd_create("picture-fuzz", 0);
        Check(Fd >= 0);
        char folder[] = "/tmp/picture-fuzz.XXXXXX";
        Check(::mkdtemp(folder) != nullptr);
        Folder = folder;
        const std::string target = "/proc/self/fd/" + std::to_string(Fd);
        for (const char* name : kNames)
            Check(::symlink(target.c_str(), (Folder + "/" + name).c_str()) == 0);
    }
    ~TFiles()
    {
        for (const char* name : kNames)
            ::unlink((Folder + "/" + name).c_str());
        ::rmdir(Folder.c_str());
    }
    TFiles(const TFiles&) = delete;
    TFiles& operator=(const TFiles&) = delete;

    int Fd = -1;
    std::string Folder;
};

const TFiles& Files()
{
    static const TFiles files;
    return files;
}

bool KnownExtension(std::size_t name)
{
    return name <= 4 || name == 7;
}

void Fill(const std::uint8_t* data, std::size_t size, bool huge)
{
    const int fd = Files().Fd;
    Check(::ftruncate(fd, 0) == 0);
    Check(size == 0 || ::pwrite(fd, data, size, 0) == static_cast<ssize_t>(size));
    if (huge)
        Check(::ftruncate(fd, kHugeFile) == 0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    // The first byte: the name (low bits), a tile's shown part, a file beyond the size bound.
    const std::uint8_t control = data[0];
    const std::size_t name = control % kNameCount;
    const bool tile = control & 0x10;
    const bool huge = (control & 0xE0) == 0xE0;
    Fill(data + 1, size - 1, huge);

    TPicture picture;
    if (tile)
        picture.SetShownExtent(64, 64);
    int changes = 0;
    picture.OnChange = [&changes] { ++changes; };
    const std::string path = Files().Folder + "/" + kNames[name];
    try {
        picture.LoadFromFile(path);
    } catch (const Exception&) {
        // A failed load keeps the picture there was (none) and tells no one of a change.
        Check(picture.Empty() && changes == 0);
        return 0;
    }
    Check(KnownExtension(name) && !huge && changes == 1);
    const picture_readers::TPixels* pixels = picture.Pixels();
    Check(pixels != nullptr);
    // An empty file is an empty picture without error; anything else has a size within the bounds.
    if (size == 1)
        return 0;
    Check(picture.Width() > 0 && picture.Height() > 0 && picture.Width() <= picture_readers::MaxPictureSide &&
          picture.Height() <= picture_readers::MaxPictureSide);
    Check(pixels->Width <= (tile ? 64 : picture.Width()) && pixels->Height <= (tile ? 64 : picture.Height()));
    Check(pixels->Data.size() == std::size_t(pixels->Width) * std::size_t(pixels->Height));
    return 0;
}
