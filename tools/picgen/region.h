// The imaginary region that both map styles draw: terrain, water, forests, towns and roads.
#pragma once

#include "raster.h"

#include <vector>

namespace picgen {

struct River {
    Path path;
    std::vector<float> radii; // half widths along the path, growing downstream
};

struct Region {
    int width = 0;
    int height = 0;
    Field elevation;  // below 0: sea depth; above 0: land height, peaks near 1
    Field lakeDepth;  // above 0 inside lakes
    Field shore;      // signed distance in pixels to the nearest shore, positive on dry land
    Field forest;     // forest density in [0, 1]
    std::vector<River> rivers;
    std::vector<Vec2> towns; // the first is the largest
    std::vector<Path> roads;

    bool isWater(int x, int y) const { return shore.at(x, y) < 0; }
    // Gradient of the elevation, in height units per pixel.
    Vec2 slope(int x, int y) const;
    // Lambert light from the north-west relative to level ground, so 1 on flat land.
    float light(int x, int y) const;
};

Region makeRegion(int width, int height);

} // namespace picgen
