// Moving the flag table between the target file and CellFlags.
#include "FlagTable.h"

#include "platform/classes.h"

std::array<std::uint8_t, CellCount> CellFlags{};
std::int64_t TableOffset = Versions[0].TableOffset;

void ChooseVersion(int ItemIndex)
{
    if (ItemIndex >= 0 && ItemIndex < static_cast<int>(Versions.size()))
        TableOffset = Versions[static_cast<std::size_t>(ItemIndex)].TableOffset;
}

void ReadFlagTable(TFileStream& Stream)
{
    // The whole table is read before any flag changes, so a failing read leaves every flag as it was.
    std::array<std::uint8_t, FlagTableSize> table{};
    Stream.Seek(TableOffset);
    const std::int64_t arrived = Stream.Read(table.data(), FlagTableSize);
    for (int cell = 0; cell < CellCount; ++cell) {
        const int first = cell * FlagValueSize;
        if (first < arrived)
            CellFlags[static_cast<std::size_t>(cell)] = table[static_cast<std::size_t>(first)];
    }
}

void WriteFlagTable(TFileStream& Stream)
{
    std::array<std::uint8_t, FlagTableSize> table{};
    for (int cell = 0; cell < CellCount; ++cell)
        table[static_cast<std::size_t>(cell * FlagValueSize)] = CellFlags[static_cast<std::size_t>(cell)];
    Stream.Seek(TableOffset);
    Stream.WriteBuffer(table.data(), FlagTableSize);
}
