// The bigger tile sets: each shipped tile decoded, repeated over the side and encoded with libjpeg.
#include "tile_sets.h"

#include "Unit1.h"
#include "baselines.h"

#include <csetjmp>
#include <cstdio> // jpeglib.h needs FILE and size_t declared first
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <vector>

#include <jpeglib.h>

namespace {

const char* const RootVariable = "VELLMARK_BENCH_TILE_SETS";
const char* const Folders[] = {"map", "map2"};
// As the shipped tiles are coded: this quality, libjpeg's default 4:2:0 sampling, optimised Huffman tables.
constexpr int Quality = 90;

std::string SetsFolder(const std::string& root, int side)
{
    return root + "/" + std::to_string(side);
}

// libjpeg's error exit jumps back into Encode, which holds nothing with a destructor.
struct TJpegWriter {
    jpeg_compress_struct Info{};
    jpeg_error_mgr Errors{};
    std::jmp_buf Jump{};
    unsigned char* Data = nullptr; // libjpeg's own buffer, freed by the caller
    unsigned long Size = 0;
};

void WriterJump(j_common_ptr info)
{
    std::longjmp(static_cast<TJpegWriter*>(info->client_data)->Jump, 1);
}

// A side x side picture whose row y is band row y % bandHeight.
bool Encode(TJpegWriter& writer, std::uint32_t* band, int bandHeight, int side)
{
    if (setjmp(writer.Jump))
        return false;
    jpeg_compress_struct& info = writer.Info;
    jpeg_mem_dest(&info, &writer.Data, &writer.Size);
    info.image_width = static_cast<JDIMENSION>(side);
    info.image_height = static_cast<JDIMENSION>(side);
    info.input_components = 4;
    info.in_color_space = JCS_EXT_BGRX;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, Quality, TRUE);
    info.optimize_coding = TRUE;
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = reinterpret_cast<JSAMPROW>(band + std::size_t(info.next_scanline % JDIMENSION(bandHeight)) * std::size_t(side));
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    return true;
}

void WriteRepeated(const baseline::TBitmap& tile, int side, const std::string& fileName)
{
    std::vector<std::uint32_t> band(std::size_t(side) * std::size_t(tile.Height));
    for (int y = 0; y < tile.Height; ++y)
        for (int x = 0; x < side; ++x)
            band[std::size_t(y) * std::size_t(side) + std::size_t(x)] = tile.Pixels[y * tile.Stride + x % tile.Width];
    TJpegWriter writer;
    writer.Info.err = jpeg_std_error(&writer.Errors);
    writer.Errors.error_exit = WriterJump;
    writer.Info.client_data = &writer;
    jpeg_create_compress(&writer.Info);
    const bool encoded = Encode(writer, band.data(), tile.Height, side);
    jpeg_destroy_compress(&writer.Info);
    const std::string bytes(reinterpret_cast<const char*>(writer.Data), encoded ? writer.Size : 0);
    std::free(writer.Data);
    std::ofstream out(fileName, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!encoded || !out.flush())
        throw std::runtime_error("cannot write the tile " + fileName);
}

// Both map sets with tiles of every side under root, the overlays in map/ as in the shipped folder, so
// that either root can be a program's current folder.
void MakeSets(const std::string& root)
{
    baseline::TDirectPictures shipped;
    for (const char* folder : Folders) {
        for (int cell = 0; cell < CellCount; ++cell)
            shipped.LoadJpeg(cell, TileFileName(folder, cell));
        for (const int side : TileSides) {
            const std::string target = SetsFolder(root, side) + "/" + folder;
            std::filesystem::create_directories(target);
            for (int cell = 0; cell < CellCount; ++cell)
                WriteRepeated(shipped.Cell(cell), side, TileFileName(target, cell));
        }
    }
    for (const int side : TileSides)
        for (const char* overlay : {SetCellPicture, ClearCellPicture})
            std::filesystem::copy_file(overlay, SetsFolder(root, side) + "/" + overlay);
}

} // namespace

TTileSets::TTileSets()
{
    if (const char* inherited = std::getenv(RootVariable); inherited && std::filesystem::is_directory(inherited)) {
        FRoot = inherited;
        return;
    }
    std::string pattern = (std::filesystem::temp_directory_path() / "vellmark-tiles-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create a temporary folder for the tile sets");
    FRoot = pattern;
    FOwned = true;
    try {
        MakeSets(FRoot);
    } catch (...) {
        std::error_code ignored;
        std::filesystem::remove_all(FRoot, ignored);
        throw;
    }
    ::setenv(RootVariable, FRoot.c_str(), 1);
}

TTileSets::~TTileSets()
{
    if (!FOwned)
        return;
    ::unsetenv(RootVariable);
    std::error_code ignored;
    std::filesystem::remove_all(FRoot, ignored);
}

std::string TTileSets::Folder(int side) const
{
    return SetsFolder(FRoot, side);
}
