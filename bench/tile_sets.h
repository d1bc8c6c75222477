// Map sets of bigger tiles, made from the shipped ones when the benchmarks start (88 pictures of
// 2048 x 2048 are too large to keep in the repository). Each tile is repeated over a square of the
// side, so the part a cell shows is the shipped picture, and a file holds as much detail per pixel as
// the shipped ones do.
#pragma once

#include <string>

// The sides besides the shipped 64.
inline constexpr int TileSides[] = {256, 2048};

class TTileSets {
public:
    // Made in a new temporary folder and removed with the object. A process started meanwhile (a probe
    // under callgrind) finds that folder in its environment and uses it as it stands.
    TTileSets();
    ~TTileSets();
    TTileSets(const TTileSets&) = delete;
    TTileSets& operator=(const TTileSets&) = delete;

    // The folder that holds map/ (with the overlays) and map2/ with tiles of that side.
    std::string Folder(int side) const;

private:
    std::string FRoot;
    bool FOwned = false;
};
