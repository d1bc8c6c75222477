// The old parchment chart style: stained paper, inked coasts with water lines, symbols for relief and woods.
#include "pictures.h"

#include "noise.h"

#include <functional>

namespace picgen {

namespace {

// Seed of the stain generator; each noise layer below adds its own small number to it, so the
// layers differ from one another while the sheet stays the same on every run.
constexpr std::uint32_t kSeed = 0xC4A27u;
const Color kPaper{0.88f, 0.79f, 0.61f};
const Color kInk{0.24f, 0.16f, 0.10f};
const Color kRedInk{0.62f, 0.17f, 0.10f};
const Color kBurn{0.50f, 0.33f, 0.18f};
const Color kSeaWash{0.66f, 0.68f, 0.58f};
const Color kCoastWash{0.80f, 0.60f, 0.36f};
const Color kWoodWash{0.60f, 0.62f, 0.40f};

struct Stain {
    Vec2 centre;
    float radius;
    float strength;
};

// Seven stains with centres anywhere on the shown part of the sheet, radii 18 to 70 and strengths
// 0.5 to 1, taken from rng in this order.
std::vector<Stain> makeStains(int width, int height, Rng& rng)
{
    std::vector<Stain> stains;
    for (int i = 0; i < 7; ++i)
        stains.push_back({{rng.range(0, static_cast<float>(width)), rng.range(0, static_cast<float>(height))}, rng.range(18, 70), rng.range(0.5f, 1.0f)});
    return stains;
}

// How much the paper darkens under the stains: a faint pool with a darker dried rim.
float stainAt(const std::vector<Stain>& stains, float x, float y)
{
    float amount = 0;
    for (std::size_t i = 0; i < stains.size(); ++i) {
        const Stain& s = stains[i];
        // Noise stretches the radius per pixel, so a stain's outline is uneven rather than a
        // circle; each stain uses its own noise seed.
        const float wobble = 0.7f + 0.6f * fbm(x * 0.025f, y * 0.025f, kSeed + 20 + static_cast<std::uint32_t>(i), 3);
        // t is the distance in units of the wobbled radius, so t = 1 lies on the rim.
        const float t = length(Vec2{x, y} - s.centre) / (s.radius * wobble);
        // Beyond t = 1.3 the rim term is exp(-0.09 / 0.004), about exp(-22.5), so skipping these
        // pixels loses nothing visible.
        if (t > 1.3f)
            continue;
        // The pool is 0.05 at the centre and falls to 0 at the rim: t = 0.5 gives 0.0375.
        const float pool = t < 1 ? 0.05f * (1 - t * t) : 0.0f;
        // The rim peaks at 0.11 at t = 1 and is narrow: at t = 0.9 it is 0.11 · exp(-2.5), about
        // 0.009.
        const float rim = 0.11f * std::exp(-(t - 1) * (t - 1) / 0.004f);
        amount += s.strength * (pool + rim);
    }
    return amount;
}

// The bare sheet: mottled, fibrous, stained, burnt towards the edges and creased where it was folded.
Image makePaper(int width, int height, int shownHeight, Rng& rng)
{
    const std::vector<Stain> stains = makeStains(width, shownHeight, rng);
    Image paper(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const float fx = static_cast<float>(x);
            const float fy = static_cast<float>(y);
            // Three scales of noise: blotches about 160 pixels across, grain about 5 pixels
            // across, and fibres whose noise changes about six times faster along x than along y.
            const float large = fbm(fx / 160, fy / 160, kSeed + 1, 4);
            const float fine = fbm(fx / 5, fy / 5, kSeed + 2, 2);
            const float fibre = valueNoise(fx * 0.7f, fy * 0.12f, kSeed + 3);
            Color c = scaled(kPaper, 0.88f + 0.20f * large + 0.05f * (fine - 0.5f) + 0.03f * (fibre - 0.5f));
            // The clamped stain amount is strengthened by 1.6: the rim of a full-strength stain,
            // 0.11, darkens by 0.176.
            c = mixRgb(c, kBurn, clamp01(stainAt(stains, fx, fy)) * 1.6f);
            const float edge = std::min({fx, width - 1 - fx, fy, shownHeight - 1 - fy});
            // burn is 1 at the sheet's edge and 0 beyond a band of 22 pixels plus noise; squaring
            // it on the next line keeps the darkening faint until near the edge: burn 0.5 gives
            // 0.1375.
            const float burn = 1 - smoothstep(0, 22 + 30 * fbm(fx / 40, fy / 40, kSeed + 4, 3), edge);
            c = mixRgb(c, kBurn, 0.55f * burn * burn);
            // One fold across the middle: a pale ridge with its shadow below. It runs through the middle
            // of a tile row, where it cannot be mistaken for a seam between tiles.
            const float fold = fy + 0.5f - shownHeight / 2.0f;
            // A 6% brightening right on the fold line, gone within about a pixel, and a 5% shadow
            // centred 1.6 pixels below it.
            c = scaled(c, 1 + 0.06f * std::exp(-fold * fold / 0.8f) - 0.05f * std::exp(-(fold - 1.6f) * (fold - 1.6f) / 1.5f));
            paper.at(x, y) = c;
        }
    return paper;
}

// Open sea farthest from any land, away from the sheet's edges, for the compass rose.
Vec2 openSea(const Region& region, int margin, float& room)
{
    // Every second pixel inside the margin is checked. Negative shore values are water, so -shore
    // is the distance out to sea, and elevation < 0 leaves out lakes. If no pixel qualifies, room
    // stays 0 and the result is (0, 0).
    Vec2 best{};
    room = 0;
    for (int y = margin; y < region.height - margin; y += 2)
        for (int x = margin; x < region.width - margin; x += 2)
            if (-region.shore.at(x, y) > room && region.elevation.at(x, y) < 0) {
                room = -region.shore.at(x, y);
                best = {x + 0.5f, y + 0.5f};
            }
    return best;
}

// Distance from p to the nearest of the rose's rhumb lines, which run through the centre every 22.5 degrees.
float toRhumbLine(Vec2 p, Vec2 centre)
{
    const Vec2 d = p - centre;
    float best = 1e9f;
    for (int k = 0; k < 8; ++k) {
        // Eight lines through the centre, at k · 22.5 degrees; the absolute value is the
        // perpendicular distance to line k. Each line runs both ways, so 16 compass directions are
        // covered.
        const float a = 3.14159265f * static_cast<float>(k) / 8;
        best = std::min(best, std::fabs(d.x * std::sin(a) - d.y * std::cos(a)));
    }
    return best;
}

// Paper, tints, relief shading, water lines and the inked shore: everything drawn pixel by pixel.
void inkSheet(const Region& region, Image& sheet, Vec2 rose)
{
    for (int y = 0; y < region.height; ++y)
        for (int x = 0; x < region.width; ++x) {
            Color& c = sheet.at(x, y);
            const float s = region.shore.at(x, y);
            // Water at or above zero elevation counts as a lake; this flag is only used in the
            // water branch.
            const bool lake = region.elevation.at(x, y) >= 0;
            if (s > 0) {
                // Relief light changes land brightness by at most -15% / +6%: light 0.5 gives 0.9.
                c = scaled(c, std::clamp(1 + 0.2f * (region.light(x, y) - 1), 0.85f, 1.06f));
                // The coast tint is 0.30 at the shoreline and about 0.11 three pixels inland.
                c = mixRgb(c, kCoastWash, 0.30f * std::exp(-s / 3.0f));
                c = mixRgb(c, kWoodWash, 0.25f * region.forest.at(x, y));
            } else {
                // The sea tint is 0.30 at the shore and falls to 0.08 far out: s = -25 gives about
                // 0.16.
                c = mixRgb(c, kSeaWash, 0.22f * std::exp(s / 25.0f) + 0.08f);
                // Water lines echo the shore, fading outwards; lakes get only the nearest two.
                const int lines = lake ? 2 : 6;
                float ripple = 0;
                for (int k = 0; k < lines; ++k) {
                    // Water lines lie farther apart as they go out: k = 0 at 3.2, k = 1 at about
                    // 6.67, k = 2 at about 10.89 pixels from the shore.
                    const float at = 3.2f + 3.1f * static_cast<float>(k) * (1 + 0.12f * static_cast<float>(k));
                    // Each line is a band about 1.2 pixels wide with a peak of 0.6 · 0.8,
                    // weakening by 0.085 per line. Taking the max keeps overlapping lines from
                    // adding up.
                    ripple = std::max(ripple, (0.6f - 0.085f * static_cast<float>(k)) * clamp01(0.8f - 1.3f * std::fabs(-s - at)));
                }
                blendPixel(c, kInk, ripple);
                if (!lake)
                    blendPixel(c, kInk, 0.25f * clamp01(0.8f - toRhumbLine({x + 0.5f, y + 0.5f}, rose)) * smoothstep(4, 12, -s));
            }
            // The shoreline ink is strongest within 0.2 pixels of s = 0 and gone at 1.2, on both
            // sides of the shore.
            blendPixel(c, kInk, 0.95f * clamp01(1.2f - std::fabs(s)));
        }
}

// baseY is the sort key for drawing order; draw paints the symbol later, once every symbol is
// placed.
struct Symbol {
    float baseY;
    std::function<void(Painter&)> draw;
};

// A quadratic Bézier curve sampled at steps + 1 points, including both ends.
Path quadratic(Vec2 a, Vec2 control, Vec2 b, int steps)
{
    Path out;
    for (int i = 0; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        out.push_back(a * ((1 - t) * (1 - t)) + control * (2 * t * (1 - t)) + b * (t * t));
    }
    return out;
}

// A peak with concave flanks, its shadowed eastern flank hatched.
void drawMountain(Painter& paint, Vec2 base, float height, float width, float lean, Color paper)
{
    // lean moves the peak sideways by a share of the width: 0.1 moves it one tenth of the width to
    // the east.
    const Vec2 peak{base.x + lean * width, base.y - height};
    const Vec2 left{base.x - width / 2, base.y};
    const Vec2 right{base.x + width / 2, base.y};
    // The control points are pushed inwards and down from each flank's midpoint, so both flanks
    // bow in.
    const Path west = quadratic(left, (left + peak) * 0.5f + Vec2{0.10f * width, 0.12f * height}, peak, 8);
    const Path east = quadratic(peak, (peak + right) * 0.5f + Vec2{-0.10f * width, 0.12f * height}, right, 8);
    Path outline = west;
    // east's first point is the peak, which west already ends on.
    outline.insert(outline.end(), east.begin() + 1, east.end());
    // The paper fill hides whatever lies behind the mountain.
    paint.polygon(outline, paper);
    // One hatch per 2 pixels of height, at least 2: height 10 gives 5.
    const int hatches = std::max(2, static_cast<int>(height / 2.0f));
    for (int i = 1; i <= hatches; ++i) {
        // Hatches start along the east flank's 9 points: with 5 hatches, i * 8 / 6 gives points 1,
        // 2, 4, 5 and 6.
        const Vec2 top = east[static_cast<std::size_t>(i * 8 / (hatches + 1))];
        const Vec2 foot{lerp(peak.x, top.x, 0.45f), base.y - 0.3f};
        paint.stroke(Path{top, foot}, 0.7f, withAlpha(kInk, 0.8f));
    }
    paint.stroke(west, 0.9f, kInk);
    // The shadowed east flank gets the heavier line.
    paint.stroke(east, 1.3f, kInk);
}

void drawHill(Painter& paint, Vec2 base, float size)
{
    // Half an ellipse 0.6 times as tall as it is wide, then a short shading tick on its right.
    const Path arc = ellipse({base.x, base.y}, size, size * 0.6f, 3.14159265f, 6.2831853f, 12);
    paint.stroke(arc, 0.8f, withAlpha(kInk, 0.85f));
    paint.stroke(Path{{base.x + size * 0.35f, base.y - size * 0.4f}, {base.x + size * 0.2f, base.y - 0.3f}}, 0.6f, withAlpha(kInk, 0.7f));
}

void drawTree(Painter& paint, Vec2 base, float size, Color paper)
{
    const Vec2 crown{base.x, base.y - size * 1.4f};
    paint.stroke(Path{{base.x, base.y - size * 0.6f}, {base.x, base.y + 0.4f}}, 0.9f, kInk);
    paint.disc(crown, size, paper);
    paint.stroke(ellipse(crown, size, size, 0, 6.2831853f, 16), 0.7f, kInk);
    // A dark disc offset down and to the right shades the crown.
    paint.disc({crown.x + size * 0.35f, crown.y + size * 0.3f}, size * 0.45f, withAlpha(kInk, 0.55f));
}

// Where symbols must not go: along rivers and roads and around towns.
Field keepClear(const Region& region)
{
    Coverage clear(region.width, region.height);
    for (const River& river : region.rivers)
        clear.addPolyline(river.path, 3.0f);
    for (const Path& road : region.roads)
        clear.addPolyline(road, 3.0f);
    for (const Vec2& town : region.towns)
        clear.addDisc(town, 10.0f);
    return clear.mask();
}

// Relief and woods as ink symbols on jittered grids, drawn from the back row to the front.
std::vector<Symbol> placeSymbols(const Region& region, const Image& ground)
{
    const Field clear = keepClear(region);
    std::vector<Symbol> symbols;
    // Sites lie in rows stepY apart, with odd rows shifted half a step. Each site is jittered by
    // hashes of its grid point, so the same region always gets the same sites. A third hash is
    // passed on as the site's chance.
    auto sites = [&](float stepX, float stepY, std::uint32_t seed, const std::function<void(Vec2, float)>& visit) {
        int row = 0;
        for (float y = stepY; y < region.height - 4; y += stepY, ++row)
            for (float x = (row % 2) * stepX / 2 + 2; x < region.width - 4; x += stepX) {
                const int ix = static_cast<int>(x);
                const int iy = static_cast<int>(y);
                const Vec2 p{x + (hash01(ix, iy, seed) - 0.5f) * stepX * 0.5f, y + (hash01(ix, iy, seed + 1) - 0.5f) * stepY * 0.5f};
                // Jitter can move a site off the region, so its mask lookup is clamped.
                const int px = std::clamp(static_cast<int>(p.x), 0, region.width - 1);
                const int py = std::clamp(static_cast<int>(p.y), 0, region.height - 1);
                if (clear.at(px, py) == 0)
                    visit(p, hash01(ix, iy, seed + 2));
            }
    };
    auto paperAt = [&](Vec2 p) { return ground.clamped(static_cast<int>(p.x), static_cast<int>(p.y)); };

    sites(15, 10, kSeed + 30, [&](Vec2 p, float chance) {
        const float e = region.elevation.sample(p.x, p.y);
        // No relief within 5 of the shore.
        if (region.shore.sample(p.x, p.y) < 5)
            return;
        // Higher ground passes the chance test more often: e = 0.5 takes chance < 0.75, and from e
        // = 0.75 every site passes.
        if (e > 0.40f && chance < 0.25f + e) {
            const float height = 6 + 10 * smoothstep(0.40f, 0.95f, e) + 3 * chance;
            const float width = height * (1.3f + 0.5f * hash01(static_cast<int>(p.x), static_cast<int>(p.y), kSeed + 31));
            const float lean = (chance - 0.5f) * 0.3f;
            symbols.push_back({p.y, [=](Painter& paint) { drawMountain(paint, p, height, width, lean, paperAt(p)); }});
        } else if (e > 0.24f && chance < 0.55f) {
            symbols.push_back({p.y, [=](Painter& paint) { drawHill(paint, p, 3.5f + 1.5f * chance); }});
        }
    });
    sites(6.5f, 5.5f, kSeed + 40, [&](Vec2 p, float chance) {
        // The forest threshold ranges from 0.35 to 0.75 with the site's chance, which thins the
        // trees where the forest is sparse.
        if (region.forest.sample(p.x, p.y) > 0.35f + 0.4f * chance && region.shore.sample(p.x, p.y) > 3)
            symbols.push_back({p.y, [=](Painter& paint) { drawTree(paint, p, 2.0f + 0.5f * chance, paperAt(p)); }});
    });
    // Sorting by base y makes symbols lower on the sheet cover those behind them. The sort is
    // stable, so at equal y, relief stays before trees, in the order they were pushed.
    std::stable_sort(symbols.begin(), symbols.end(), [](const Symbol& a, const Symbol& b) { return a.baseY < b.baseY; });
    return symbols;
}

// Town signs in red ink: a ringed dot, the largest town with a second ring.
void drawTown(Painter& paint, Vec2 at, bool largest, Color paper)
{
    // The outer ring comes first, so the paper disc covers its inner part.
    if (largest)
        paint.stroke(ellipse(at, 6, 6, 0, 6.2831853f, 32), 0.8f, kInk);
    paint.disc(at, 4.2f, paper);
    paint.stroke(ellipse(at, 4.0f, 4.0f, 0, 6.2831853f, 24), 1.1f, kInk);
    paint.disc(at, 2.2f, kRedInk);
}

// An eight-pointed rose, each point split into an inked and a bare half, inside a double ring.
void drawRose(Painter& paint, Vec2 centre, float radius, Color paper)
{
    paint.disc(centre, radius * 0.72f, withAlpha(paper, 0.85f));
    paint.stroke(ellipse(centre, radius * 0.72f, radius * 0.72f, 0, 6.2831853f, 64), 1.0f, kInk);
    paint.stroke(ellipse(centre, radius * 0.64f, radius * 0.64f, 0, 6.2831853f, 64), 0.6f, kInk);
    // Pass 0 draws the long points at k = 0, 2, 4, 6, and pass 1 draws the short ones in between
    // on top. The -90 degree shift puts k = 0 at the top of the sheet, where y grows downwards.
    for (int pass = 0; pass < 2; ++pass)
        for (int k = pass; k < 8; k += 2) {
            const float a = 3.14159265f * static_cast<float>(k) / 4 - 3.14159265f / 2;
            const float reach = radius * (pass == 0 ? 1.0f : 0.62f);
            const float side = radius * (pass == 0 ? 0.16f : 0.12f);
            const Vec2 dir{std::cos(a), std::sin(a)};
            const Vec2 across{-dir.y, dir.x};
            const Vec2 tip = centre + dir * reach;
            const Vec2 flankA = centre + across * side;
            const Vec2 flankB = centre - across * side;
            // The two triangles share the centre-to-tip edge: one is inked, the other
            // paper-filled.
            paint.outlined(Path{centre, tip, flankA}, kInk, 0.7f, kInk);
            paint.outlined(Path{centre, flankB, tip}, paper, 0.7f, kInk);
        }
    paint.disc(centre, radius * 0.07f, kInk);
}

// A double rule round the sheet with a graduated band between the rules.
void drawFrame(Painter& paint, int width, int shownHeight)
{
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(shownHeight);
    auto box = [](float x0, float y0, float x1, float y1) { return Path{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}, {x0, y0}}; };
    paint.stroke(box(3.5f, 3.5f, w - 3.5f, h - 3.5f), 1.4f, kInk);
    paint.stroke(box(8.5f, 8.5f, w - 8.5f, h - 8.5f), 0.8f, kInk);
    auto bar = [&](float x0, float y0, float x1, float y1) { paint.polygon(Path{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, withAlpha(kInk, 0.75f)); };
    // Bars 32 long, one every 64, fill the band between 4.2 and 8.0 from the edge.
    const float outer = 4.2f, inner = 8.0f, step = 32;
    for (float x = outer; x < w - outer; x += 2 * step) {
        // The last bar on each side stops at the band's end.
        const float end = std::min(x + step, w - outer);
        bar(x, outer, end, inner);
        bar(x, h - inner, end, h - outer);
    }
    for (float y = outer + step; y < h - outer; y += 2 * step) {
        const float end = std::min(y + step, h - outer);
        bar(outer, y, inner, end);
        bar(w - inner, y, w - outer, end);
    }
}

} // namespace

Image drawChartMap(const Region& region, int shownHeight)
{
    Rng rng(kSeed);
    const Image paper = makePaper(region.width, region.height, shownHeight, rng);
    Image sheet = paper;
    float room = 0;
    // The rose stays at least 56 pixels from the sheet's edges; room is its distance to the
    // nearest land.
    const Vec2 rose = openSea(region, 56, room);
    inkSheet(region, sheet, rose);

    Painter paint(sheet);
    for (const River& river : region.rivers) {
        std::vector<float> radii;
        for (float r : river.radii)
            radii.push_back(0.35f + 0.55f * r);
        paint.coverage().addPolyline(river.path, radii);
        paint.coverage().paint(sheet, withAlpha(kInk, 0.9f));
    }
    // Symbols are filled with the ground they stand on, so they hide what lies behind them and nothing else.
    const Image ground = sheet;
    for (const Symbol& symbol : placeSymbols(region, ground))
        symbol.draw(paint);
    for (const Path& road : region.roads)
        for (const Path& dash : dashes(road, 3.0f, 2.2f))
            paint.stroke(dash, 0.9f, withAlpha(kInk, 0.85f));
    for (std::size_t i = 0; i < region.towns.size(); ++i)
        drawTown(paint, region.towns[i], i == 0, paper.at(static_cast<int>(region.towns[i].x), static_cast<int>(region.towns[i].y)));
    // The rose's radius is 4 less than the open water, at most 38: room 30 gives 26.
    drawRose(paint, rose, std::min(38.0f, room - 4), paper.at(static_cast<int>(rose.x), static_cast<int>(rose.y)));
    drawFrame(paint, region.width, shownHeight);

    // Age: the ink fades unevenly back towards the paper.
    for (int y = 0; y < region.height; ++y)
        for (int x = 0; x < region.width; ++x) {
            // The ink fades by at least 0.08 everywhere and by up to 0.33 where the noise is high.
            const float fade = 0.08f + 0.25f * smoothstep(0.40f, 0.70f, fbm(x / 70.0f, y / 70.0f, kSeed + 50, 4));
            sheet.at(x, y) = mixRgb(sheet.at(x, y), paper.at(x, y), fade);
        }
    return sheet;
}

} // namespace picgen
