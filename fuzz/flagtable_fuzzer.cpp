// Reads and writes the flag table of arbitrary files: the flags follow the file's bytes, a write then a
// read round-trips, and a write grows the file only to the table's end.
#include "FlagTable.h"
#include "platform/classes.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// The input's content starts up to this far before the table, or anywhere in it, or just after it; the
// bytes before the content are a hole that reads as zeros. A memory file keeps the large offsets cheap.
constexpr std::int64_t MaxLead = 512;
constexpr std::int64_t StartRange = MaxLead + FlagTableSize + 16;

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

int File()
{
    static const int fd = ::memfd_create("flagtable-fuzz", 0);
    Check(fd >= 0);
    return fd;
}

std::string FileName()
{
    return "/proc/self/fd/" + std::to_string(File());
}

std::int64_t FileSize()
{
    struct stat info {};
    Check(::fstat(File(), &info) == 0);
    return info.st_size;
}

std::vector<std::uint8_t> FileBytes(std::int64_t from, std::int64_t to)
{
    std::vector<std::uint8_t> bytes(std::size_t(to - from));
    Check(::pread(File(), bytes.data(), bytes.size(), from) == static_cast<ssize_t>(bytes.size()));
    return bytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 4)
        return 0;
    std::uint32_t choice = 0;
    std::memcpy(&choice, data, sizeof choice);
    ChooseVersion(static_cast<int>(choice % Versions.size()));
    const std::int64_t start = TableOffset - MaxLead + std::int64_t(choice / Versions.size()) % StartRange;
    const std::uint8_t* content = data + 4;
    const std::int64_t contentSize = std::int64_t(size - 4);
    const std::int64_t fileSize = start + contentSize;
    const auto originalByte = [&](std::int64_t at) -> std::uint8_t {
        return at < start || at >= fileSize ? 0 : content[at - start];
    };

    Check(::ftruncate(File(), 0) == 0 && ::ftruncate(File(), start) == 0);
    Check(::pwrite(File(), content, std::size_t(contentSize), start) == static_cast<ssize_t>(contentSize));

    // Reading: a cell changes exactly when its value begins inside the file, and the file stays as it was.
    std::array<std::uint8_t, CellCount> before{};
    for (int cell = 0; cell < CellCount; ++cell)
        before[std::size_t(cell)] = static_cast<std::uint8_t>(cell * 37 + int(choice >> 24));
    CellFlags = before;
    {
        TFileStream stream(FileName(), fmOpenRead | fmShareDenyWrite);
        ReadFlagTable(stream);
    }
    for (int cell = 0; cell < CellCount; ++cell) {
        const std::int64_t at = TableOffset + cell * FlagValueSize;
        Check(CellFlags[std::size_t(cell)] == (at < fileSize ? originalByte(at) : before[std::size_t(cell)]));
    }
    Check(FileSize() == fileSize);

    // Writing: every value widened to 32 bits at the table, the rest untouched, the file grown to the table.
    std::array<std::uint8_t, CellCount> written{};
    std::transform(before.begin(), before.end(), written.begin(), [](std::uint8_t flag) { return std::uint8_t(~flag); });
    CellFlags = written;
    {
        TFileStream stream(FileName(), fmOpenWrite | fmShareDenyWrite);
        WriteFlagTable(stream);
    }
    const std::int64_t tableEnd = TableOffset + FlagTableSize;
    const std::int64_t grownSize = FileSize();
    Check(grownSize == std::max(fileSize, tableEnd));
    const std::int64_t from = std::min(start, TableOffset);
    const std::vector<std::uint8_t> after = FileBytes(from, grownSize);
    for (std::int64_t at = from; at < grownSize; ++at) {
        const std::int64_t inTable = at - TableOffset;
        const std::uint8_t expected = inTable < 0 || inTable >= FlagTableSize ? originalByte(at)
                                      : inTable % FlagValueSize == 0       ? written[std::size_t(inTable / FlagValueSize)]
                                                                           : 0;
        Check(after[std::size_t(at - from)] == expected);
    }

    // And reading back what was written gives every flag back.
    CellFlags = before;
    {
        TFileStream stream(FileName(), fmOpenRead | fmShareDenyWrite);
        ReadFlagTable(stream);
    }
    Check(CellFlags == written);
    return 0;
}
