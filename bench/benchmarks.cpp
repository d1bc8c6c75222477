// The paths side by side: the program's operations, the direct baselines and Qt's loader.
#include "benchmarks.h"

#include "Unit1.h"
#include "picture_readers.h"
#include "platform/graphics.h"
#include "platform/testing/PngBombs.h"

#include <algorithm>
#include <array>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <unistd.h>

namespace {

const char* const Folders[] = {"map", "map2"};
// A cell in the middle of the grid, for the toggle.
constexpr int ToggledCell = 43;
constexpr std::size_t TargetSize = 6 * 1024 * 1024;
constexpr off_t SparseTargetSize = off_t{4} << 30;
// The release whose table lies near the end of the 6 MB file.
constexpr int BenchedRelease = static_cast<int>(Versions.size()) - 1;

static_assert(std::size(TileSides) == std::size(path::SwitchLoadsBySide) &&
              std::size(TileSides) == std::size(path::SwitchLimitBySide));

// The tiles of both map sets under root, the shipped ones for none. Built once for a path: the baselines
// spend nothing on names.
std::vector<std::string> TileNames(const std::string& root = {})
{
    std::vector<std::string> all;
    for (const char* folder : Folders)
        for (int c = 0; c < CellCount; ++c)
            all.push_back(TileFileName(root.empty() ? folder : root + "/" + folder, c));
    return all;
}

const std::string& TileOf(const std::vector<std::string>& names, int step, int cell)
{
    return names[static_cast<std::size_t>((step % 2) * CellCount + cell)];
}

const std::string& TileName(int step, int cell)
{
    static const std::vector<std::string> names = TileNames();
    return TileOf(names, step, cell);
}

std::string OverlayName(std::uint8_t flag)
{
    return flag == 1 ? SetCellPicture : ClearCellPicture;
}

// Open's and Save's work on the target, as the form's buttons do it.
void OpenTable(const std::string& target)
{
    TFileStream stream(target, fmOpenRead | fmShareDenyWrite);
    ReadFlagTable(stream);
}

void SaveTable(const std::string& target)
{
    TFileStream stream(target, fmOpenWrite | fmShareDenyWrite);
    WriteFlagTable(stream);
    stream.Commit();
}

} // namespace

TTempFolder::TTempFolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "vellmark-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create a temporary folder");
    FFolder = pattern;
}

TTempFolder::~TTempFolder()
{
    std::error_code ignored;
    std::filesystem::remove_all(FFolder, ignored);
}

std::string TTempFolder::Write(const std::string& name, const std::string& content) const
{
    const std::string file = FFolder + "/" + name;
    std::ofstream(file, std::ios::binary).write(content.data(), static_cast<std::streamsize>(content.size()));
    if (std::filesystem::file_size(file) != content.size())
        throw std::runtime_error("cannot write " + file);
    return file;
}

TTargetFile::TTargetFile(TKind kind)
{
    if (kind == Dense) {
        // Bytes of every value, so that the table lies among real data.
        std::string content(TargetSize, '\0');
        for (std::size_t i = 0; i < content.size(); ++i)
            content[i] = static_cast<char>(i * 7 % 251);
        FName = FFolder.Write("target.bin", content);
        return;
    }
    FName = FFolder.Write("sparse.bin", "");
    // Flags of 0 and 1 in turn, each widened to 32 bits as a Save writes them.
    std::string table(FlagTableSize, '\0');
    for (int cell = 0; cell < CellCount; ++cell)
        table[static_cast<std::size_t>(cell * FlagValueSize)] = static_cast<char>(cell % 2);
    const int fd = ::open(FName.c_str(), O_WRONLY | O_CLOEXEC);
    const bool made = fd >= 0 && ::ftruncate(fd, SparseTargetSize) == 0 &&
                      ::pwrite(fd, table.data(), table.size(), static_cast<off_t>(Versions[BenchedRelease].TableOffset)) ==
                          static_cast<ssize_t>(table.size());
    if (fd >= 0)
        ::close(fd);
    if (!made)
        throw std::runtime_error("cannot make the sparse target " + FName);
}

namespace {

// The hostile files of path::Bombs, in that order, made from the overlay the program shows.
std::vector<std::string> WriteBombs(const TTempFolder& folder)
{
    std::ifstream in(ClearCellPicture, std::ios::binary);
    const png_bombs::TBytes png((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const png_bombs::TBytes files[] = {
        png_bombs::DeclaredChunk(png, "zTXt"),
        png_bombs::WithChunksAfterHeader(png, png_bombs::CompressedTexts(999, (4 << 20) - 64)),
        png_bombs::WithDataAfterRows(png, 1ull << 30),
        png_bombs::WithChunksAfterHeader(png, {png_bombs::Exif(60 << 20)}),
    };
    std::vector<std::string> names;
    for (const png_bombs::TBytes& file : files)
        names.push_back(folder.Write("bomb" + std::to_string(names.size()) + ".png",
                                     std::string(file.begin(), file.end())));
    return names;
}

// A load as the overlay's picture makes it; a refusal is as much a result as a picture.
void LoadPicture(const std::string& name)
{
    TPicture picture;
    try {
        picture.LoadFromFile(name);
    } catch (const Exception&) {
    }
}

} // namespace

TWorkload::TWorkload()
{
    ChooseVersion(BenchedRelease);
    const std::string& target = FTarget.Name();
    const std::string& sparse = FSparseTarget.Name();
    // What the window shows when a path starts: map set 1 with the overlays of the flags.
    for (int cell = 0; cell < CellCount; ++cell) {
        FTiles.LoadJpeg(cell, TileName(0, cell));
        FOverlays.LoadPng(cell, OverlayName(CellFlags[static_cast<std::size_t>(cell)]));
    }
    const QRect grid(0, 0, 512, 702);
    FPaths = {
        {path::Switch, [this](int step) { FEditor.SwitchMapSet(Folders[step % 2]); }},
        // The loads alone, as the limit measures them: the repaint they ask for is left pending.
        {path::SwitchLoads, [](int step) { Form1->LoadMapSet(Folders[step % 2]); }},
        {path::SwitchLimit,
         [this](int step) {
             for (int cell = 0; cell < CellCount; ++cell)
                 FTiles.LoadJpeg(cell, TileName(step, cell));
         }},
        // Decoded, then painted once: every tile with its overlay over it, flushed.
        {path::SwitchLimitPainted,
         [this, grid](int step) {
             for (int cell = 0; cell < CellCount; ++cell)
                 FTiles.LoadJpeg(cell, TileName(step, cell));
             FWindow.Paint(grid, &FTiles, &FOverlays);
         }},
        {path::SwitchQt,
         [this](int step) {
             for (int cell = 0; cell < CellCount; ++cell)
                 FQtTiles.Load(cell, TileName(step, cell));
         }},
        {path::Refresh, [this](int) { FEditor.RefreshOverlays(); }},
        {path::RefreshLoads, [](int) { Form1->RefreshOverlays(); }},
        {path::RefreshLimit,
         [this](int) {
             for (int cell = 0; cell < CellCount; ++cell)
                 FOverlays.LoadPng(cell, OverlayName(CellFlags[static_cast<std::size_t>(cell)]));
         }},
        {path::RefreshLimitPainted,
         [this, grid](int) {
             for (int cell = 0; cell < CellCount; ++cell)
                 FOverlays.LoadPng(cell, OverlayName(CellFlags[static_cast<std::size_t>(cell)]));
             FWindow.Paint(grid, &FTiles, &FOverlays);
         }},
        {path::RefreshQt,
         [this](int) {
             for (int cell = 0; cell < CellCount; ++cell)
                 FQtOverlays.Load(cell, OverlayName(CellFlags[static_cast<std::size_t>(cell)]));
         }},
        {path::Toggle, [this](int) { FEditor.ToggleCell(ToggledCell); }},
        // The flag flips as the program's does, so that both load the same file at every step.
        {path::ToggleLimit,
         [this](int) {
             std::uint8_t& flag = CellFlags[ToggledCell];
             flag = flag == 0 ? 1 : 0;
             FOverlays.LoadPng(ToggledCell, OverlayName(flag));
             // The new overlay blended over its tile in the window, and shown.
             FWindow.Paint(baseline::CellRect(ToggledCell), &FTiles, &FOverlays);
         }},
        {path::Open, [target](int) { OpenTable(target); }},
        {path::OpenLimit, [target](int) { baseline::ReadTable(target, TableOffset); }},
        {path::Save, [target](int) { SaveTable(target); }},
        {path::SaveLimit, [target](int) { baseline::WriteTable(target, TableOffset); }},
        {path::OpenSparse, [sparse](int) { OpenTable(sparse); }},
        {path::OpenSparseLimit, [sparse](int) { baseline::ReadTable(sparse, TableOffset); }},
        {path::SaveSparse, [sparse](int) { SaveTable(sparse); }},
        {path::SaveSparseLimit, [sparse](int) { baseline::WriteTable(sparse, TableOffset); }},
        {path::OverlayLoad, [](int) { LoadPicture(ClearCellPicture); }},
    };
    for (std::size_t i = 0; i < std::size(TileSides); ++i) {
        const std::string root = FTileSets.Folder(TileSides[i]);
        const double minSeconds = TileSides[i] >= 1024 ? 0.3 : 0;
        FPaths.push_back({path::SwitchLoadsBySide[i], [folders = std::array{root + "/map", root + "/map2"}](int step) {
                              Form1->LoadMapSet(folders[static_cast<std::size_t>(step % 2)]);
                          }, minSeconds});
        FPaths.push_back({path::SwitchLimitBySide[i], [this, names = TileNames(root)](int step) {
                              for (int cell = 0; cell < CellCount; ++cell)
                                  FSizedTiles.LoadJpeg(cell, TileOf(names, step, cell));
                          }, minSeconds});
    }
    const std::vector<std::string> bombs = WriteBombs(FBombs);
    for (std::size_t i = 0; i < bombs.size(); ++i)
        FPaths.push_back({path::Bombs[i], [name = bombs[i]](int) { LoadPicture(name); }});
}

const TMeasuredPath& TWorkload::Path(const std::string& name) const
{
    for (const TMeasuredPath& path : FPaths)
        if (path.Name == name)
            return path;
    throw std::runtime_error("no path named " + name);
}

void CheckLimitsDecodeAlike(const TTileSets& tileSets)
{
    std::vector<std::string> names = {TileName(0, 0), TileName(1, CellCount - 1), OverlayName(0), OverlayName(1)};
    for (const int side : TileSides) {
        const std::vector<std::string> sized = TileNames(tileSets.Folder(side));
        names.insert(names.end(), {TileOf(sized, 0, 0), TileOf(sized, 1, CellCount - 1)});
    }
    baseline::TDirectPictures limit;
    for (const std::string& name : names) {
        const bool jpeg = name.ends_with(".jpg");
        jpeg ? limit.LoadJpeg(0, name) : limit.LoadPng(0, name);
        TPicture ours;
        ours.SetShownExtent(baseline::TileSide, baseline::TileSide);
        ours.LoadFromFile(name);
        const baseline::TBitmap& theirs = limit.Cell(0);
        const picture_readers::TPixels& kept = *ours.Pixels();
        bool same = kept.Width == theirs.Width && kept.Height == theirs.Height;
        for (int y = 0; same && y < kept.Height; ++y) {
            const std::uint32_t* row = theirs.Pixels + std::size_t(y) * std::size_t(theirs.Stride);
            same = std::equal(row, row + kept.Width, kept.Data.begin() + std::ptrdiff_t(y) * kept.Width);
        }
        if (!same)
            throw std::runtime_error("the limit decodes " + name + " differently from the program");
    }
}

void RegisterBenchmarks(const TWorkload& workload)
{
    for (const TMeasuredPath& path : workload.Paths()) {
        auto* registered = benchmark::RegisterBenchmark(path.Name.c_str(), [&path](benchmark::State& state) {
            // Every run starts from the same flags, whatever the toggle left before it.
            SetCheckerboardFlags();
            int step = 0;
            for (auto _ : state)
                path.Run(step++);
        });
        registered->Unit(benchmark::kMicrosecond);
        if (path.MinSeconds > 0)
            registered->MinTime(path.MinSeconds);
    }
}
