// The generators of every committed picture.
#pragma once

#include "image.h"
#include "region.h"

#include <filesystem>
#include <optional>

namespace picgen {

struct Output {
    std::filesystem::path root;                   // the repository
    std::optional<std::filesystem::path> preview; // where to put full-size PNG views, if wanted
};

Image drawTerrainMap(const Region& region);
// Only the top shownHeight rows appear in the window; the frame is drawn within them.
Image drawChartMap(const Region& region, int shownHeight);

void writeMaps(const Output& out);
void writeOverlays(const Output& out);
void writeIcons(const Output& out);
void writePortrait(const Output& out);

} // namespace picgen
