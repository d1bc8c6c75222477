// Reading and writing the flag table in real files at the releases' offsets.
#include "FlagTable.h"
#include "platform/classes.h"
#include "platform/sysutils.h"
#include "platform/testing/TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <numeric>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Each test starts with every flag at the marker 0xEE and TableOffset at the first version's
// offset, so a cell that a read leaves alone can be told from one it sets to 0 or 1.
class FlagTableTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CellFlags.fill(0xEE);
        TableOffset = Versions[0].TableOffset;
    }

    // A file of `size` bytes, each the low byte of its position, with `table` at TableOffset.
    std::string MakeFile(std::int64_t size, const Bytes& table = {}) const
    {
        // Each byte holds the low byte of its position because the uint8_t counter wraps, so
        // position 256 holds 0 again.
        Bytes bytes(static_cast<std::size_t>(size));
        std::iota(bytes.begin(), bytes.end(), std::uint8_t{0});
        // Copying stops at the file's end, so a table longer than the room left is cut off: with
        // size TableOffset + 40, only the first 40 table bytes land in the file.
        for (std::size_t i = 0; i < table.size() && TableOffset + static_cast<std::int64_t>(i) < size; ++i)
            bytes[static_cast<std::size_t>(TableOffset) + i] = table[i];
        return dir.Write("target.bin", bytes);
    }

    void Read(const std::string& file) const
    {
        TFileStream stream(file, fmOpenRead | fmShareDenyWrite);
        ReadFlagTable(stream);
    }

    void Write(const std::string& file) const
    {
        TFileStream stream(file, fmOpenWrite | fmShareDenyWrite);
        WriteFlagTable(stream);
        stream.Commit();
    }

    TempDir dir;
};

// Each value becomes four bytes, least significant first: 257 becomes 01 01 00 00.
Bytes TableOfValues(const std::vector<std::uint32_t>& values)
{
    Bytes bytes;
    for (std::uint32_t v : values)
        for (int shift = 0; shift < 32; shift += 8)
            bytes.push_back(static_cast<std::uint8_t>(v >> shift));
    return bytes;
}

} // namespace

// Items 0 to 3 set their versions' offsets; -1 and 4 are outside that range and leave the last
// offset, 6172020, in place.
TEST_F(FlagTableTest, VersionIndexSetsTheOffsetAndNoSelectionKeepsIt)
{
    const std::int64_t expected[] = {4578464, 4586656, 5692692, 6172020};
    for (int item = 0; item < 4; ++item) {
        ChooseVersion(item);
        EXPECT_EQ(TableOffset, expected[item]) << Versions[static_cast<std::size_t>(item)].Label;
    }
    ChooseVersion(-1);
    EXPECT_EQ(TableOffset, 6172020);
    ChooseVersion(4);
    EXPECT_EQ(TableOffset, 6172020);
}

TEST_F(FlagTableTest, EachFlagIsTheLowByteOfItsValue)
{
    std::vector<std::uint32_t> values(CellCount);
    for (int cell = 0; cell < CellCount; ++cell)
        values[static_cast<std::size_t>(cell)] = static_cast<std::uint32_t>(cell % 3);
    // Edge values for the low-byte rule: 257 gives 1, 0xFFFFFFFF gives 0xFF, 256 gives 0, and 200
    // stays 200.
    values[9] = 257;
    values[10] = 0xFFFFFFFF;
    values[11] = 256;
    values[12] = 200;
    Read(MakeFile(TableOffset + FlagTableSize, TableOfValues(values)));

    for (int cell = 0; cell < CellCount; ++cell)
        EXPECT_EQ(CellFlags[static_cast<std::size_t>(cell)], static_cast<std::uint8_t>(values[static_cast<std::size_t>(cell)]))
            << "cell " << cell;
}

TEST_F(FlagTableTest, ShortFilesSetOnlyTheValuesThatBeginInsideThem)
{
    // Values are four bytes each, so a file ending 40 bytes in holds cells 0 to 9; ending at 41
    // holds one byte of value 10, and the test expects that value to be read too, giving 11 cells.
    const struct {
        const char* what;
        std::int64_t end;  // file size relative to TableOffset
        int setCells;      // cells 0 .. setCells-1 are read, the rest keep their flags
    } cases[] = {
        {"shorter than the offset", -10, 0},
        {"ends at the offset", 0, 0},
        {"ends 40 bytes in", 40, 10},
        {"ends inside value 10", 41, 11},
        {"ends 2 bytes before the table's end", FlagTableSize - 2, CellCount},
        {"exactly the table", FlagTableSize, CellCount},
    };
    for (const auto& c : cases) {
        // Reset for each case, since an earlier case sets cells to 1.
        CellFlags.fill(0xEE);
        Read(MakeFile(TableOffset + c.end, Bytes(FlagTableSize, 1)));
        for (int cell = 0; cell < CellCount; ++cell)
            EXPECT_EQ(CellFlags[static_cast<std::size_t>(cell)], cell < c.setCells ? 1 : 0xEE) << c.what << ", cell " << cell;
    }
}

// The table is read as all 0xFF flags, cells 0 and 87 are changed, and the write must leave every
// byte outside the table as its position byte, while inside it puts each flag in the first byte of
// its value and zeroes the other three.
TEST_F(FlagTableTest, WritingTouchesOnlyTheTableAndClearsTheUpperBytes)
{
    for (int item = 0; item < 4; ++item) {
        ChooseVersion(item);
        // The extra 100 bytes check that the bytes after the table stay unchanged.
        const std::int64_t size = TableOffset + FlagTableSize + 100;
        const std::string file = MakeFile(size, TableOfValues(std::vector<std::uint32_t>(CellCount, 0xFFFFFFFF)));
        Read(file);
        CellFlags[0] = 1;
        CellFlags[87] = 0;
        Write(file);

        const Bytes after = TempDir::Read(file);
        ASSERT_EQ(static_cast<std::int64_t>(after.size()), size) << Versions[static_cast<std::size_t>(item)].Label;
        for (std::int64_t pos = 0; pos < size; ++pos) {
            const std::int64_t inTable = pos - TableOffset;
            std::uint8_t expected = static_cast<std::uint8_t>(pos);
            if (inTable >= 0 && inTable < FlagTableSize)
                expected = inTable % 4 ? 0 : CellFlags[static_cast<std::size_t>(inTable / 4)];
            if (after[static_cast<std::size_t>(pos)] != expected) {
                ADD_FAILURE() << Versions[static_cast<std::size_t>(item)].Label << ": byte " << pos;
                // The first wrong byte ends the check, so a bad write of a multi-megabyte file
                // reports once.
                break;
            }
        }
        EXPECT_EQ(after[static_cast<std::size_t>(TableOffset)], 1);
        // Cell 1 keeps the 0xFF it was read as, while byte 5, an upper byte of the same value, was
        // 0xFF before and must now be 0.
        EXPECT_EQ(after[static_cast<std::size_t>(TableOffset + 4)], 0xFF);
        EXPECT_EQ(after[static_cast<std::size_t>(TableOffset + 5)], 0);
    }
}

TEST_F(FlagTableTest, WritingGrowsAShortFileToTheTableEnd)
{
    // One file stops before the offset and one stops 40 bytes into the table; a write must extend
    // both to the table's end.
    for (const std::int64_t size : {std::int64_t{16}, TableOffset + 40}) {
        const std::string file = MakeFile(size);
        CellFlags.fill(1);
        Write(file);
        EXPECT_EQ(static_cast<std::int64_t>(std::filesystem::file_size(file)), TableOffset + FlagTableSize);
        // Clearing the flags first means the 1s seen after reading must come from the file.
        CellFlags.fill(0);
        Read(file);
        EXPECT_EQ(CellFlags[0], 1);
        EXPECT_EQ(CellFlags[87], 1);
    }
}
