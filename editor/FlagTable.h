// The editor's data: the cell flags, the table's offset, the known releases and the flag table on disk.
#pragma once

#include <array>
#include <cstdint>

class TFileStream;

constexpr int CellCount = 88;
constexpr int GridColumns = 8;
constexpr int GridRows = 11;

// The flag table: one little-endian 32-bit value per cell, in cell order.
constexpr int FlagValueSize = 4;
constexpr int FlagTableSize = CellCount * FlagValueSize;

struct TVersion {
    const char* Label;
    std::int64_t TableOffset;
};

// The releases of the target file, in the version selector's item order.
inline constexpr std::array<TVersion, 4> Versions{{
    {"1.3.4 (Ru)", 4578464},
    {"1.3.6 (Ch)", 4586656},
    {"1.4.2 (Ru)", 5692692},
    {"1.4.4 (PWI)", 6172020},
}};

extern std::array<std::uint8_t, CellCount> CellFlags;
extern std::int64_t TableOffset;

// Items 0 to 3 set TableOffset to their release's offset; any other index (none selected) leaves it.
void ChooseVersion(int ItemIndex);

// Each value that begins before the end of the file gives its cell the value's low byte; the other
// cells keep their flags. A failing read raises EReadError and changes no flag.
void ReadFlagTable(TFileStream& Stream);

// Writes every flag widened to 32 bits at TableOffset, growing a short file; raises EWriteError.
void WriteFlagTable(TFileStream& Stream);
