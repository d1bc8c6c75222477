// Builds the shared region: an elevation function, then drainage, lakes, rivers, forests, towns and roads.
#include "region.h"

#include "noise.h"

#include <array>
#include <limits>
#include <queue>

namespace picgen {

namespace {

constexpr std::uint32_t kSeed = 0x5EA1A7Du;
constexpr int kCell = 4;              // pixels per cell of the drainage grid
constexpr float kLakeMinDepth = 0.004f;
constexpr int kLakeMinCells = 20;     // smaller hollows stay dry: puddles clutter the map
constexpr float kRiverMinFlow = 110;  // cells of catchment before a stream is drawn

// 1 at the centre, 0 on the ellipse with radii rx and ry, and negative beyond, falling linearly
// with scaled distance; e.g. a point at 1.5 radii gives -0.5.
float blob(Vec2 p, Vec2 centre, float rx, float ry)
{
    const float dx = (p.x - centre.x) / rx;
    const float dy = (p.y - centre.y) / ry;
    return 1 - std::sqrt(dx * dx + dy * dy);
}

// Projects p onto the segment and clamps the parameter, so points past either end measure their
// distance to that end.
float distanceToSegment(Vec2 p, Vec2 a, Vec2 b)
{
    const Vec2 ab = b - a;
    const float t = clamp01(dot(p - a, ab) / dot(ab, ab));
    return length(p - (a + ab * t));
}

// Gaussian bump: 1 at the centre and about 0.37 at one radius.
float dip(Vec2 p, Vec2 centre, float radius)
{
    const float d = length(p - centre) / radius;
    return std::exp(-d * d);
}

// Elevation at a point in pixels; the shapes are laid out in units of the map width.
float elevationAt(float x, float y, float unit)
{
    // Shapes are placed in map-width units, so x runs from 0 to 1 and y from 0 to height/width.
    const Vec2 p{x / unit, y / unit};
    // Domain warping makes the coast wander instead of following the blobs.
    const Vec2 w{p.x + 0.45f * (fbm(p.x * 2.0f, p.y * 2.0f, kSeed + 1, 5) - 0.5f),
                 p.y + 0.45f * (fbm(p.x * 2.0f + 9.2f, p.y * 2.0f, kSeed + 2, 5) - 0.5f)};

    // Each blob is positive inside its ellipse, so taking the maximum unions the landmasses and
    // overlapping shapes never stack height.
    float land = blob(w, {0.70f, 0.64f}, 0.44f, 0.66f);
    // Land along the east edge: this ramp is -1 west of x 0.74, rises to 0.6 at x 1.05 and beyond,
    // and crosses 0 near x 0.92.
    land = std::max(land, smoothstep(0.74f, 1.05f, w.x) * 1.6f - 1.0f);
    land = std::max(land, blob(w, {0.36f, 1.06f}, 0.27f, 0.09f));
    land = std::max(land, 0.7f * blob(w, {0.12f, 0.34f}, 0.08f, 0.05f));
    land = std::max(land, 0.6f * blob(w, {0.22f, 0.47f}, 0.035f, 0.04f));
    land = std::max(land, 0.7f * blob(w, {0.11f, 1.27f}, 0.07f, 0.045f));
    // Bays are pulled just below sea level rather than dug out, so they stay shallow.
    land = lerp(land, -0.25f, smoothstep(0.0f, 0.5f, blob(w, {0.33f, 0.72f}, 0.17f, 0.11f)));
    land = lerp(land, -0.25f, smoothstep(0.0f, 0.5f, blob(w, {0.44f, 0.00f}, 0.22f, 0.12f)));

    // The land shape is clamped at -1 and scaled, then medium noise of up to ±0.25 adds broad
    // variation over land and sea alike.
    float h = 0.45f * std::max(land, -1.0f) + 0.50f * (fbm(p.x * 3.0f, p.y * 3.0f, kSeed + 3, 3) - 0.5f);
    // Fine detail only near sea level: it roughens the coast without making the lowlands bumpy.
    h += 0.40f * (fbm(p.x * 20.0f, p.y * 20.0f, kSeed + 6, 5, 2.0f, 0.6f) - 0.5f) * std::exp(-h * h / 0.004f);
    // Halving only positive heights keeps the lowlands flat before mountains and hills are added,
    // while sea depths keep their scale.
    if (h > 0)
        h *= 0.5f;
    // 0 at or below sea level and 1 from 0.08 up; it gates the mountains and hills so they never
    // lift the sea floor.
    const float coast = smoothstep(0.0f, 0.08f, h);

    // A range of mountains bending from the north to the south-east.
    const float toRange = std::min(distanceToSegment(w, {0.56f, 0.16f}, {0.68f, 0.55f}),
                                   distanceToSegment(w, {0.68f, 0.55f}, {0.84f, 0.98f}));
    // Gaussian falloff across the range: full on the crest line and about 0.37 at 0.10 units from
    // it.
    const float range = std::exp(-toRange * toRange / (0.10f * 0.10f));
    const float crest = ridged(p.x * 4.0f, p.y * 4.0f, kSeed + 4, 6);
    // With crest at 0 the range still lifts the land by 0.105; each unit of crest adds 0.84 more.
    h += coast * range * (0.10f + 0.80f * crest) * 1.05f;
    // Low rolling hills elsewhere on the land.
    h += coast * 0.14f * fbm(p.x * 6.0f, p.y * 6.0f, kSeed + 5, 4);

    // Two hollows that hold lakes, with a little warp of their own so the lakes do not come out round.
    const Vec2 q{p.x + 0.05f * (fbm(p.x * 9.0f, p.y * 9.0f, kSeed + 8, 3) - 0.5f), p.y + 0.05f * (fbm(p.x * 9.0f, p.y * 9.0f, kSeed + 9, 3) - 0.5f)};
    // The hollows are subtracted after every other term, so they cut into whatever height is
    // there: 0.22 deep at this centre and 0.18 at the next.
    h -= 0.22f * dip(q, {0.56f, 0.80f}, 0.05f);
    h -= 0.18f * dip(q, {0.80f, 0.33f}, 0.045f);
    return h;
}

// One pass of the exact squared Euclidean distance transform of Felzenszwalb and Huttenlocher.
void squaredDistance1d(std::vector<float>& f, std::vector<float>& out, std::vector<int>& v, std::vector<float>& z)
{
    // v lists the positions whose parabolas form the lower envelope and z the boundaries between
    // them; the callers size them for n and n + 1 entries.
    const int n = static_cast<int>(f.size());
    int k = 0;
    v[0] = 0;
    z[0] = -std::numeric_limits<float>::infinity();
    z[1] = std::numeric_limits<float>::infinity();
    for (int q = 1; q < n; ++q) {
        float s;
        while (true) {
            // s is where the parabola rooted at q meets the one rooted at v[k]; while s lies left
            // of z[k], v[k] is hidden and is dropped.
            s = ((f[q] + q * q) - (f[v[k]] + v[k] * v[k])) / (2.0f * (q - v[k]));
            if (s > z[k] || k == 0)
                break;
            --k;
        }
        if (s <= z[k]) {
            v[0] = q;
            z[0] = -std::numeric_limits<float>::infinity();
            z[1] = std::numeric_limits<float>::infinity();
            k = 0;
            continue;
        }
        ++k;
        v[k] = q;
        z[k] = s;
        z[k + 1] = std::numeric_limits<float>::infinity();
    }
    k = 0;
    // Walks the envelope left to right and reads each position's squared distance from the
    // parabola covering it; e.g. f = {0, far, far} gives 0, 1, 4.
    for (int q = 0; q < n; ++q) {
        while (z[k + 1] < q)
            ++k;
        out[q] = (q - v[k]) * (q - v[k]) + f[v[k]];
    }
}

// Distance from every cell to the nearest cell where the mask is set.
Field distanceTo(const Mask& mask)
{
    // A large finite value stands in for infinity so that two unset cells subtract to 0 rather
    // than NaN; with no set cell at all every distance comes out near 1e6.
    const float far = 1e12f;
    const int w = mask.width();
    const int h = mask.height();
    Field d(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            d.at(x, y) = mask.at(x, y) ? 0.0f : far;
    // The scratch vectors are sized for the longer side and shared by both passes, with z one slot
    // longer than v.
    const int n = std::max(w, h);
    std::vector<float> f, out, z(n + 1);
    std::vector<int> v(n);
    // Columns first, then rows; cell(line, k) names the k-th cell along a line.
    auto pass = [&](int lines, int span, auto cell) {
        f.resize(span);
        out.resize(span);
        for (int line = 0; line < lines; ++line) {
            for (int k = 0; k < span; ++k)
                f[k] = cell(line, k);
            squaredDistance1d(f, out, v, z);
            for (int k = 0; k < span; ++k)
                cell(line, k) = out[k];
        }
    };
    // The column pass gives squared distances along each column; the row pass then combines them
    // into exact 2-D squared distances, measured in cells.
    pass(w, h, [&](int x, int y) -> float& { return d.at(x, y); });
    pass(h, w, [&](int y, int x) -> float& { return d.at(x, y); });
    // Square roots are taken only at the end because both passes work on squared distances.
    for (float& c : d.cells())
        c = std::sqrt(c);
    return d;
}

constexpr std::array<int, 8> kDx{1, 1, 0, -1, -1, -1, 0, 1};
constexpr std::array<int, 8> kDy{0, 1, 1, 1, 0, -1, -1, -1};

// Per-cell results of drain on the coarse grid, indexed y * width + x as cellIndex gives.
struct Drainage {
    Field height;  // cell elevation
    Field filled;  // elevation with every hollow filled to its spill point
    Grid<int> down; // index of the downstream cell, -1 where water leaves the land
    Field flow;    // number of cells draining through each cell
};

int cellIndex(const Field& grid, int x, int y) { return y * grid.width() + x; }

Drainage drain(int cellsX, int cellsY, float unit)
{
    // flow starts at 1 so each cell counts itself in its catchment, and down starts at -1 so cells
    // without a lower neighbour act as outlets.
    Drainage d{Field(cellsX, cellsY), Field(cellsX, cellsY), Grid<int>(cellsX, cellsY, -1), Field(cellsX, cellsY, 1.0f)};
    for (int y = 0; y < cellsY; ++y)
        for (int x = 0; x < cellsX; ++x)
            d.height.at(x, y) = elevationAt((x + 0.5f) * kCell, (y + 0.5f) * kCell, unit);

    // Priority flood from the sea and the map's edges; the small rise keeps filled flats draining.
    using Entry = std::pair<float, int>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    Mask done(cellsX, cellsY, 0);
    // Seeds: every sea cell and every border cell keeps its own height and is final, so water can
    // leave through them.
    for (int y = 0; y < cellsY; ++y)
        for (int x = 0; x < cellsX; ++x)
            if (d.height.at(x, y) < 0 || x == 0 || y == 0 || x == cellsX - 1 || y == cellsY - 1) {
                d.filled.at(x, y) = d.height.at(x, y);
                done.at(x, y) = true;
                open.push({d.filled.at(x, y), cellIndex(d.height, x, y)});
            }
    while (!open.empty()) {
        // The lowest open cell is expanded first, and each unvisited neighbour is raised to at
        // least that level plus 1e-5; e.g. a hollow at 0.10 behind a rim at 0.15 fills to 0.15
        // plus a few steps of 1e-5, so its cells still fall toward the rim.
        const auto [level, index] = open.top();
        open.pop();
        const int x = index % cellsX;
        const int y = index / cellsX;
        for (int k = 0; k < 8; ++k) {
            const int nx = x + kDx[k];
            const int ny = y + kDy[k];
            // contains rejects neighbours off the grid, and done cells already hold their final
            // level.
            if (!done.contains(nx, ny) || done.at(nx, ny))
                continue;
            done.at(nx, ny) = true;
            d.filled.at(nx, ny) = std::max(d.height.at(nx, ny), level + 1e-5f);
            open.push({d.filled.at(nx, ny), cellIndex(d.height, nx, ny)});
        }
    }

    // Steepest descent over the filled surface; sea cells and edge cells are outlets.
    std::vector<int> order;
    for (int y = 0; y < cellsY; ++y)
        for (int x = 0; x < cellsX; ++x) {
            order.push_back(cellIndex(d.height, x, y));
            // Sea cells keep down at -1: they collect flow but never pass it on.
            if (d.height.at(x, y) < 0)
                continue;
            // best starts at 0, so only a strictly lower neighbour is chosen; a border cell
            // without one stays an outlet.
            float best = 0;
            for (int k = 0; k < 8; ++k) {
                const int nx = x + kDx[k];
                const int ny = y + kDy[k];
                if (!d.filled.contains(nx, ny))
                    continue;
                // Odd k are diagonals, so their drop is divided by about the square root of 2 to
                // compare gradients rather than raw differences.
                const float drop = (d.filled.at(x, y) - d.filled.at(nx, ny)) / (k % 2 ? 1.4142f : 1.0f);
                if (drop > best) {
                    best = drop;
                    d.down.at(x, y) = cellIndex(d.height, nx, ny);
                }
            }
        }
    // Cells are handled highest filled level first; since down always points to a strictly lower
    // cell, each cell holds its full count before passing it on, e.g. a chain of three cells ends
    // with flow 3 at the bottom.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return d.filled.cells()[a] > d.filled.cells()[b]; });
    for (int index : order)
        if (const int next = d.down.cells()[index]; next >= 0)
            d.flow.cells()[next] += d.flow.cells()[index];
    return d;
}

// Clears every 8-connected patch of the mask smaller than the given number of cells.
void keepLargeAreas(Mask& mask, int minCells)
{
    // Cells are marked when pushed, so each is pushed once, and the explicit stack keeps deep
    // patches off the call stack.
    Mask seen(mask.width(), mask.height(), 0);
    std::vector<std::pair<int, int>> patch, stack;
    for (int y = 0; y < mask.height(); ++y)
        for (int x = 0; x < mask.width(); ++x) {
            if (!mask.at(x, y) || seen.at(x, y))
                continue;
            patch.clear();
            stack.assign(1, {x, y});
            seen.at(x, y) = 1;
            while (!stack.empty()) {
                const auto [cx, cy] = stack.back();
                stack.pop_back();
                patch.push_back({cx, cy});
                for (int k = 0; k < 8; ++k) {
                    const int nx = cx + kDx[k];
                    const int ny = cy + kDy[k];
                    if (mask.contains(nx, ny) && mask.at(nx, ny) && !seen.at(nx, ny)) {
                        seen.at(nx, ny) = 1;
                        stack.push_back({nx, ny});
                    }
                }
            }
            // With minCells 20, a patch of 19 cells is cleared and a patch of 20 stays.
            if (static_cast<int>(patch.size()) < minCells)
                for (const auto& [px, py] : patch)
                    mask.at(px, py) = 0;
        }
}

float lakeDepthAt(const Drainage& d, const Mask& lakeCells, float x, float y, float unit)
{
    // Cell i has its centre at pixel (i + 0.5) * kCell, so this maps pixels to cell coordinates
    // with centres at integers.
    const float cx = x / kCell - 0.5f;
    const float cy = y / kCell - 0.5f;
    const int ix = static_cast<int>(std::round(cx));
    const int iy = static_cast<int>(std::round(cy));
    // A pixel counts as lake only when its nearest cell or one of that cell's eight neighbours is
    // a lake cell; elsewhere the depth is 0 even inside a filled hollow.
    bool near = false;
    for (int j = -1; j <= 1 && !near; ++j)
        for (int i = -1; i <= 1 && !near; ++i)
            near = lakeCells.contains(ix + i, iy + j) && lakeCells.at(ix + i, iy + j);
    if (!near)
        return 0;
    // Depth is the filled level sampled at the pixel minus the pixel's own elevation, so it turns
    // negative above the lake surface.
    return d.filled.sample(cx, cy) - elevationAt(x, y, unit);
}

// Signed distance to the nearest shore of sea or lake, positive on land. It is measured on a
// doubled grid so that coast lines drawn from it stay smooth.
Field measureShore(const Drainage& d, const Mask& lakeCells, int width, int height)
{
    // Elevation shapes are laid out in units of the map width.
    const float unit = static_cast<float>(width);
    Mask water2(width * 2, height * 2, 0);
    Mask land2(width * 2, height * 2, 0);
    for (int y = 0; y < height * 2; ++y)
        for (int x = 0; x < width * 2; ++x) {
            // Each pixel gets four subsamples at quarter offsets; e.g. pixel (3, 5) is sampled
            // from (3.25, 5.25) to (3.75, 5.75).
            const float px = (x + 0.5f) / 2;
            const float py = (y + 0.5f) / 2;
            // A subsample is water if it is below sea level or more than kLakeMinDepth deep in a
            // lake, the same threshold lakeDepth is measured from.
            const bool wet = elevationAt(px, py, unit) < 0 || lakeDepthAt(d, lakeCells, px, py, unit) > kLakeMinDepth;
            water2.at(x, y) = wet;
            land2.at(x, y) = !wet;
        }
    const Field toWater = distanceTo(water2);
    const Field toLand = distanceTo(land2);
    Field shore(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            float sum = 0;
            for (int j = 0; j < 2; ++j)
                for (int i = 0; i < 2; ++i) {
                    const int sx = x * 2 + i;
                    const int sy = y * 2 + j;
                    // Subsample distances run centre to centre in half pixels; shifting by 0.5
                    // puts zero on the boundary between a land and a water subsample, so a land
                    // subsample next to water gives 0.5.
                    sum += land2.at(sx, sy) ? toWater.at(sx, sy) - 0.5f : 0.5f - toLand.at(sx, sy);
                }
            // Dividing the four values by 8 averages them and converts half pixels to pixels.
            shore.at(x, y) = sum / 8;
        }
    gaussianBlur(shore, 0.8f);
    return shore;
}

std::vector<River> traceRivers(const Drainage& d, float threshold, Rng& rng)
{
    const int cellsX = d.height.width();
    // A river cell is on land and drains at least threshold cells.
    auto isRiver = [&](int index) {
        return d.flow.cells()[index] >= threshold && d.height.cells()[index] >= 0;
    };
    // upstream counts the river cells flowing directly into each cell, so a river cell with a
    // count of zero is a source.
    std::vector<int> upstream(d.height.cells().size(), 0);
    for (std::size_t i = 0; i < upstream.size(); ++i)
        if (isRiver(static_cast<int>(i)) && d.down.cells()[i] >= 0)
            ++upstream[d.down.cells()[i]];

    Mask visited(cellsX, d.height.height(), 0);
    std::vector<River> rivers;
    // Each source starts a river that follows down to the sea, to an outlet, or to a cell already
    // claimed by an earlier river.
    for (std::size_t head = 0; head < upstream.size(); ++head) {
        if (!isRiver(static_cast<int>(head)) || upstream[head] != 0)
            continue;
        River river;
        Path raw;
        std::vector<float> flows;
        int index = static_cast<int>(head);
        while (index >= 0) {
            const int x = index % cellsX;
            const int y = index / cellsX;
            // The jitter breaks the eight-direction staircase of the drainage grid.
            raw.push_back({(x + 0.5f) * kCell + rng.range(-1.3f, 1.3f), (y + 0.5f) * kCell + rng.range(-1.3f, 1.3f)});
            flows.push_back(d.flow.cells()[index]);
            // The junction point is pushed before stopping, so a tributary ends on the river it
            // joins.
            if (visited.cells()[index])
                break;
            visited.cells()[index] = true;
            // The first sea cell is included, so the river reaches the coast.
            if (d.height.cells()[index] < 0)
                break;
            index = d.down.cells()[index];
        }
        // Rivers with fewer than three points are dropped, e.g. a source one step above a
        // junction.
        if (raw.size() < 3)
            continue;
        river.path = smoothPath(raw, 3);
        for (std::size_t i = 0; i < river.path.size(); ++i) {
            // Smoothing can change the point count, so each smoothed point takes the flow of the
            // raw point at the same fraction along the river.
            const float along = static_cast<float>(i) / static_cast<float>(river.path.size() - 1);
            const float flow = flows[std::min(flows.size() - 1, static_cast<std::size_t>(along * (flows.size() - 1) + 0.5f))];
            // The half width grows with the square root of flow: 0.8 at the threshold and 1.1 at
            // four times it, capped at 1.8 from about 19 times it.
            river.radii.push_back(std::min(1.8f, 0.5f + 0.3f * std::sqrt(flow / threshold)));
        }
        rivers.push_back(std::move(river));
    }
    return rivers;
}

// Greedy choice of the best-placed sites: low, dry, open land near a river or the coast.
std::vector<Vec2> placeTowns(const Region& region, const Field& toRiver, int count)
{
    struct Site {
        Vec2 at;
        float score;
    };
    std::vector<Site> sites;
    // Candidates are taken at every second pixel and at least 14 pixels from the edge.
    const int margin = 14;
    for (int y = margin; y < region.height - margin; y += 2)
        for (int x = margin; x < region.width - margin; x += 2) {
            const float e = region.elevation.at(x, y);
            const float shore = region.shore.at(x, y);
            // Rejects water and land within 5 pixels of it, heights above 0.22, forest above 0.2,
            // and pixels within 3 of a river.
            if (shore < 5 || e > 0.22f || region.forest.at(x, y) > 0.2f || toRiver.at(x, y) < 3)
                continue;
            // Lower land scores higher, plus up to 0.6 of hashed variation; e.g. height 0.1 and
            // hash 0.5 score 0.1, then 1.0 more within 9 pixels of a river and 0.6 more within 18
            // of the shore.
            float score = -2 * e + 0.6f * hash01(x, y, kSeed + 11);
            if (toRiver.at(x, y) < 9)
                score += 1.0f;
            if (shore < 18)
                score += 0.6f;
            sites.push_back({{x + 0.5f, y + 0.5f}, score});
        }
    // A stable sort keeps tied sites in scan order, so the choice is repeatable.
    std::stable_sort(sites.begin(), sites.end(), [](const Site& a, const Site& b) { return a.score > b.score; });
    std::vector<Vec2> towns;
    for (const Site& site : sites) {
        if (static_cast<int>(towns.size()) == count)
            break;
        // A site closer than 100 pixels to a chosen town is skipped, so fewer than count towns
        // come back when the sites run out.
        const bool crowded = std::any_of(towns.begin(), towns.end(), [&](Vec2 t) { return length(t - site.at) < 100; });
        if (!crowded)
            towns.push_back(site.at);
    }
    return towns;
}

// Cheapest path over the drainage grid: climbing, forests and bridges cost, open water is closed;
// cells already on a road are cheap, so later roads join earlier ones.
Path findRoad(const Region& region, const Field& toRiver, const Field& roadUse, Vec2 from, Vec2 to)
{
    // Dijkstra's search over cells the size of the drainage grid, each cell judged by the pixel at
    // its centre.
    const int cellsX = region.width / kCell;
    const int cellsY = region.height / kCell;
    auto cellOf = [&](Vec2 p) { return static_cast<int>(p.y) / kCell * cellsX + static_cast<int>(p.x) / kCell; };
    auto centre = [&](int i) { return Vec2{(i % cellsX + 0.5f) * kCell, (i / cellsX + 0.5f) * kCell}; };
    auto sampleAt = [&](const Field& f, int i) {
        const Vec2 c = centre(i);
        return f.at(static_cast<int>(c.x), static_cast<int>(c.y));
    };
    std::vector<float> cost(static_cast<std::size_t>(cellsX) * cellsY, std::numeric_limits<float>::infinity());
    std::vector<int> previous(cost.size(), -1);
    using Entry = std::pair<float, int>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    const int start = cellOf(from);
    const int goal = cellOf(to);
    cost[start] = 0;
    open.push({0.0f, start});
    while (!open.empty()) {
        const auto [c, index] = open.top();
        open.pop();
        if (index == goal)
            break;
        // Stale queue entries, left behind when a cell was later reached more cheaply, are
        // skipped.
        if (c > cost[index])
            continue;
        const int x = index % cellsX;
        const int y = index / cellsX;
        for (int k = 0; k < 8; ++k) {
            const int nx = x + kDx[k];
            const int ny = y + kDy[k];
            if (nx < 0 || ny < 0 || nx >= cellsX || ny >= cellsY)
                continue;
            const int next = ny * cellsX + nx;
            // Cells whose centre is water are never entered; the start cell is not checked.
            if (sampleAt(region.shore, next) < 0)
                continue;
            const float step = k % 2 ? 1.4142f : 1.0f;
            const float climb = std::fabs(sampleAt(region.elevation, next) - sampleAt(region.elevation, index));
            // E.g. a straight step climbing 0.01 into forest 0.5 at height 0.1 costs 1 + 4 + 0.5 +
            // 0.4 = 5.9; height itself also costs, so roads keep to the lowlands.
            float stepCost = step * (1 + 400 * climb + sampleAt(region.forest, next) + 4 * sampleAt(region.elevation, next));
            if (sampleAt(toRiver, next) < 2)
                stepCost += 12; // a bridge
            // The discount applies after the bridge charge, so crossing a river on an existing
            // road costs 0.35 of both.
            if (sampleAt(roadUse, next) > 0)
                stepCost *= 0.35f;
            if (c + stepCost < cost[next]) {
                cost[next] = c + stepCost;
                previous[next] = index;
                open.push({cost[next], next});
            }
        }
    }
    // The path is rebuilt from the goal back to the start, so it runs from to toward from; if the
    // goal was never reached it holds only the two end points.
    Path path{to};
    for (int i = previous[goal]; i >= 0 && i != start; i = previous[i])
        path.push_back(centre(i));
    path.push_back(from);
    return smoothPath(path, 3);
}

// Joins the towns by a minimum spanning tree, built nearest first.
std::vector<Path> buildRoads(const Region& region, const Field& toRiver)
{
    std::vector<Path> roads;
    Field roadUse(region.width, region.height, 0.0f);
    Coverage trace(region.width, region.height);
    // joined marks the towns already connected, and town 0 seeds the tree.
    std::vector<bool> joined(region.towns.size(), false);
    if (region.towns.empty())
        return roads;
    joined[0] = true;
    for (std::size_t added = 1; added < region.towns.size(); ++added) {
        float best = std::numeric_limits<float>::infinity();
        std::size_t a = 0, b = 0;
        // Each round scans every joined and unjoined pair for the shortest straight distance, as
        // in Prim's algorithm.
        for (std::size_t i = 0; i < region.towns.size(); ++i)
            for (std::size_t j = 0; j < region.towns.size(); ++j)
                if (joined[i] && !joined[j] && length(region.towns[i] - region.towns[j]) < best) {
                    best = length(region.towns[i] - region.towns[j]);
                    a = i;
                    b = j;
                }
        joined[b] = true;
        // The road runs from the new town b to its nearest joined town a and is routed over the
        // roads laid so far.
        roads.push_back(findRoad(region, toRiver, roadUse, region.towns[b], region.towns[a]));
        trace.addPolyline(roads.back(), 3.0f);
        // The new road's coverage at radius 3 is merged into roadUse by maximum, and the trace is
        // then cleared so each road is added only once.
        std::transform(roadUse.cells().begin(), roadUse.cells().end(), trace.mask().cells().begin(), roadUse.cells().begin(),
                       [](float a, float b) { return std::max(a, b); });
        trace.clear();
    }
    return roads;
}

} // namespace

Vec2 Region::slope(int x, int y) const
{
    // Central difference: on each axis, half the change between the two neighbours, with the
    // lookups clamped at the border.
    return {(elevation.clamped(x + 1, y) - elevation.clamped(x - 1, y)) * 0.5f,
            (elevation.clamped(x, y + 1) - elevation.clamped(x, y - 1)) * 0.5f};
}

float Region::light(int x, int y) const
{
    const Vec2 g = slope(x, y);
    const float k = 45.0f; // exaggeration: the relief is gentle at this scale
    const float nx = -g.x * k;
    const float ny = -g.y * k;
    const float lx = -0.55f, ly = -0.55f, lz = 0.63f;
    // With normal (nx, ny, 1) and a light vector of about unit length, flat ground gives 0.63 / 1
    // / 0.63 = 1; slopes falling toward negative x and y turn to the light and exceed 1.
    return (nx * lx + ny * ly + lz) / std::sqrt(nx * nx + ny * ny + 1) / lz;
}

Region makeRegion(int width, int height)
{
    Region region;
    region.width = width;
    region.height = height;
    const float unit = static_cast<float>(width);
    // One generator drives the river jitter, so the jitter depends on the order in which rivers
    // are traced.
    Rng rng(kSeed);

    region.elevation = Field(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            region.elevation.at(x, y) = elevationAt(x + 0.5f, y + 0.5f, unit);

    // Integer division leaves any pixels past the last whole cell out of the drainage grid.
    const int cellsX = width / kCell;
    const int cellsY = height / kCell;
    const Drainage d = drain(cellsX, cellsY, unit);
    Mask lakeCells(cellsX, cellsY, 0);
    for (int y = 0; y < cellsY; ++y)
        for (int x = 0; x < cellsX; ++x)
            lakeCells.at(x, y) = d.height.at(x, y) >= 0 && d.filled.at(x, y) - d.height.at(x, y) > kLakeMinDepth * 2;
    keepLargeAreas(lakeCells, kLakeMinCells);

    region.lakeDepth = Field(width, height, 0.0f);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            region.lakeDepth.at(x, y) = std::max(0.0f, lakeDepthAt(d, lakeCells, x + 0.5f, y + 0.5f, unit) - kLakeMinDepth);

    // Order matters from here on: the shore needs the lakes, forests need the shore, towns need
    // forests and river distances, and roads need towns.
    region.shore = measureShore(d, lakeCells, width, height);

    region.rivers = traceRivers(d, kRiverMinFlow, rng);

    region.forest = Field(width, height, 0.0f);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const float e = region.elevation.at(x, y);
            const float n = fbm(x / unit * 6.0f, y / unit * 6.0f, kSeed + 7, 5);
            // Forest is allowed from height 0.02 to 0.42, fading in up to 0.08 and out from 0.30,
            // and ramps in between 2 and 5 pixels inland.
            const float suitable = smoothstep(0.02f, 0.08f, e) * (1 - smoothstep(0.30f, 0.42f, e)) * smoothstep(2.0f, 5.0f, region.shore.at(x, y));
            // Only noise above 0.53 grows trees, with full density from 0.60, which breaks the
            // forests into patches.
            region.forest.at(x, y) = smoothstep(0.53f, 0.60f, n) * suitable;
        }

    Coverage trace(width, height);
    for (const River& river : region.rivers)
        trace.addPolyline(river.path, river.radii);
    Mask riverMask(width, height, 0);
    // River pixels are those more than half covered by any river stroke.
    std::transform(trace.mask().cells().begin(), trace.mask().cells().end(), riverMask.cells().begin(), [](float m) { return m > 0.5f; });
    const Field toRiver = distanceTo(riverMask);
    region.towns = placeTowns(region, toRiver, 7);
    region.roads = buildRoads(region, toRiver);
    return region;
}

} // namespace picgen
