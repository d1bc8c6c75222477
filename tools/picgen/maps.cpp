// Draws both map styles of the region and cuts them into the window's 8 x 11 grid of tiles.
#include "pictures.h"

#include "io.h"

#include <cstdio>

namespace picgen {

namespace {

constexpr int kColumns = 8;
constexpr int kRows = 11;
constexpr int kTile = 64;
constexpr int kMapWidth = kColumns * kTile;
constexpr int kMapHeight = kRows * kTile;
constexpr int kJpegQuality = 90;

// Rows after the first overlap the one above by two pixels, so each tile starts where its row is shown.
int tileTop(int row)
{
    return row == 0 ? 0 : row * kTile - 2;
}

void writeTiles(const Image& map, const std::filesystem::path& folder)
{
    std::filesystem::create_directories(folder);
    for (int row = 0; row < kRows; ++row)
        for (int column = 0; column < kColumns; ++column) {
            char name[16];
            std::snprintf(name, sizeof name, "%02d%d.jpg", row, column);
            writeJpeg(folder / name, crop(map, column * kTile, tileTop(row), kTile, kTile), kJpegQuality);
        }
}

} // namespace

void writeMaps(const Output& out)
{
    const Region region = makeRegion(kMapWidth, kMapHeight);
    const Image terrain = drawTerrainMap(region);
    writeTiles(terrain, out.root / "map");
    const Image chart = drawChartMap(region, tileTop(kRows - 1) + kTile);
    writeTiles(chart, out.root / "map2");
    if (out.preview) {
        writePng(*out.preview / "map.png", terrain);
        writePng(*out.preview / "map2.png", chart);
    }
}

} // namespace picgen
