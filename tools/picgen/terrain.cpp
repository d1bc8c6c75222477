// The coloured terrain style: sea depths, hypsometric land tints, hill shading and forests.
#include "pictures.h"

#include "noise.h"

namespace picgen {

namespace {

constexpr std::uint32_t kSeed = 0x7E22A1Du;

struct Stop {
    float at;
    Color color;
};

// Piecewise-linear colour ramp that clamps below the first stop and above the last and mixes
// between neighbours, so the stops must rise; e.g. with kLand, 0.31 lies 0.46 of the way from the
// 0.25 stop to the 0.38 stop.
Color ramp(std::span<const Stop> stops, float v)
{
    if (v <= stops.front().at)
        return stops.front().color;
    for (std::size_t i = 1; i < stops.size(); ++i)
        if (v <= stops[i].at)
            return mixRgb(stops[i - 1].color, stops[i].color, (v - stops[i - 1].at) / (stops[i].at - stops[i - 1].at));
    return stops.back().color;
}

constexpr Stop kLand[] = {
    {0.00f, {0.56f, 0.71f, 0.42f}}, {0.10f, {0.47f, 0.66f, 0.36f}}, {0.25f, {0.62f, 0.70f, 0.41f}},
    {0.38f, {0.76f, 0.70f, 0.47f}}, {0.52f, {0.66f, 0.53f, 0.37f}}, {0.66f, {0.55f, 0.45f, 0.37f}},
    {0.80f, {0.66f, 0.63f, 0.60f}}, {0.92f, {0.95f, 0.95f, 0.96f}}, {1.00f, {1.00f, 1.00f, 1.00f}},
};

constexpr Stop kSea[] = {
    {0.00f, {0.62f, 0.80f, 0.86f}}, {0.05f, {0.47f, 0.69f, 0.82f}}, {0.15f, {0.30f, 0.52f, 0.74f}},
    {0.35f, {0.17f, 0.34f, 0.60f}}, {0.60f, {0.11f, 0.24f, 0.48f}},
};

const Color kLake{0.40f, 0.63f, 0.80f};
const Color kRiver{0.27f, 0.50f, 0.76f};
const Color kShoreLine{0.16f, 0.30f, 0.45f, 0.55f};
const Color kForest{0.20f, 0.42f, 0.20f};
const Color kRoad{0.62f, 0.18f, 0.12f};
const Color kRoadCasing{0.98f, 0.94f, 0.82f, 0.7f};

Color landColor(const Region& region, int x, int y)
{
    const float e = region.elevation.at(x, y);
    // The jitter of up to ±0.02 wobbles the boundaries between the tint bands.
    const float jitter = 0.04f * (fbm(x * 0.05f, y * 0.05f, kSeed, 4) - 0.5f);
    Color c = ramp(kLand, std::max(0.0f, e + jitter));
    const float grain = fbm(x * 0.35f, y * 0.35f, kSeed + 1, 2) - 0.5f;
    if (const float f = region.forest.at(x, y); f > 0) {
        // Tree crowns: a coarse speckle whose dark gaps read as shadow between trees.
        const float crowns = valueNoise(x * 0.45f, y * 0.45f, kSeed + 2);
        // Dense forest replaces up to 85% of the tint with the forest colour, scaled by 0.78 plus
        // 0.45 per unit of crown noise.
        c = mixRgb(c, scaled(kForest, 0.78f + 0.45f * crowns), 0.85f * f);
    }
    c = scaled(c, 1 + 0.05f * grain);
    const float relief = smoothstep(0.02f, 0.35f, e);
    const float shade = std::max(0.6f, 1 + 0.8f * (region.light(x, y) - 1));
    // Lowlands get 35% of the hill shading, rising to full shading at height 0.35; the shade is
    // floored at 0.6 so shadows keep their colour.
    return scaled(c, lerp(1.0f, shade, 0.35f + 0.65f * relief));
}

Color waterColor(const Region& region, int x, int y)
{
    const float e = region.elevation.at(x, y);
    // Water at or above sea level is lake: it darkens with depth, down to 0.7 of the lake colour
    // at depth 0.5 or more.
    if (e >= 0)
        return scaled(kLake, 1 - 0.6f * std::min(0.5f, region.lakeDepth.at(x, y)));
    // Shallows follow the shore as well as the depth, so the coast always has a pale rim.
    const float nearShore = std::exp(region.shore.at(x, y) / 3.5f);
    const float ripple = 0.03f * (fbm(x * 0.08f, y * 0.12f, kSeed + 3, 3) - 0.5f);
    // Depth is mostly distance from land: the raw elevation out at sea is too blotchy to show.
    const float offshore = 0.6f * (1 - std::exp(region.shore.at(x, y) / 60.0f));
    return ramp(kSea, std::max(0.0f, lerp(offshore, -e, 0.35f) * (1 - 0.7f * nearShore) + ripple));
}

} // namespace

Image drawTerrainMap(const Region& region)
{
    Image image(region.width, region.height);
    for (int y = 0; y < region.height; ++y)
        for (int x = 0; x < region.width; ++x) {
            const float s = region.shore.at(x, y);
            // landShare runs from 0 at shore -0.5 to 1 at +0.5, so land and water blend across one
            // pixel.
            const float landShare = clamp01(s + 0.5f);
            Color c = landShare >= 1 ? landColor(region, x, y)
                    : landShare <= 0 ? waterColor(region, x, y)
                                     : mixRgb(waterColor(region, x, y), landColor(region, x, y), landShare);
            // The shore line is drawn only where the absolute shore value is below 0.9, strongest
            // on the boundary.
            blendPixel(c, kShoreLine, clamp01(0.9f - std::fabs(s)));
            image.at(x, y) = c;
        }

    Painter paint(image);
    for (const River& river : region.rivers) {
        paint.coverage().addPolyline(river.path, river.radii);
        paint.coverage().paint(image, kRiver);
    }
    for (const Path& road : region.roads) {
        // The wide pale casing is stroked first so the narrow road sits on top of it.
        paint.stroke(road, 2.6f, kRoadCasing);
        paint.stroke(road, 1.2f, kRoad);
    }
    for (std::size_t i = 0; i < region.towns.size(); ++i) {
        // The first town is drawn larger and gets a white centre dot.
        const float r = i == 0 ? 4.2f : 3.2f;
        paint.disc(region.towns[i], r + 1.2f, {1, 1, 1, 0.9f});
        paint.disc(region.towns[i], r, {0.15f, 0.10f, 0.10f});
        paint.disc(region.towns[i], r - 1.1f, {0.85f, 0.15f, 0.12f});
        if (i == 0)
            paint.disc(region.towns[i], 1.2f, {1, 1, 1});
    }
    return image;
}

} // namespace picgen
