// Anti-aliased discs, lines and polygons.
#include "raster.h"

#include <limits>

namespace picgen {

namespace {

// Coverage of a pixel whose centre lies d from the middle of a band of the given radius.
// Thin bands keep their area instead of vanishing.
float bandCoverage(float d, float radius)
{
    // Coverage ramps linearly over one pixel around the edge at distance radius. For radius 3, d =
    // 2.5 gives 1, d = 3 gives 0.5 and d = 3.5 gives 0. For radius 0.2 at d = 0, the cap 2 *
    // radius gives 0.4 rather than 0.7.
    return clamp01(std::min(radius + 0.5f - d, 2 * radius));
}

// addPolygon samples each pixel row at this many horizontal lines, and each line contributes 1/5
// of the coverage.
constexpr int kVerticalSamples = 5;

} // namespace

Coverage::Coverage(int width, int height) : mask_(width, height, 0.0f)
{
    // The member initialisers leave minX_ and minY_ at 0, which would stop include from ever
    // raising them. clear resets the bounds to the canvas size so the first include sets them
    // properly.
    clear();
}

void Coverage::clear()
{
    // Only the dirty rectangle is zeroed. When maxX_ < minX_ the rectangle is empty and the loop
    // does nothing.
    for (int y = minY_; y <= maxY_ && maxX_ >= minX_; ++y)
        for (int x = minX_; x <= maxX_; ++x)
            mask_.at(x, y) = 0;
    // The bounds are inverted (minimum past the far edge, maximum at -1) so any later include
    // replaces them.
    minX_ = mask_.width();
    minY_ = mask_.height();
    maxX_ = -1;
    maxY_ = -1;
}

void Coverage::include(float x0, float y0, float x1, float y1)
{
    // Grows the dirty rectangle to cover the given box, clamped to the mask so that paint and
    // clear stay in range.
    minX_ = std::min(minX_, std::max(0, static_cast<int>(std::floor(x0))));
    minY_ = std::min(minY_, std::max(0, static_cast<int>(std::floor(y0))));
    maxX_ = std::max(maxX_, std::min(mask_.width() - 1, static_cast<int>(std::ceil(x1))));
    maxY_ = std::max(maxY_, std::min(mask_.height() - 1, static_cast<int>(std::ceil(y1))));
}

void Coverage::addDisc(Vec2 centre, float radius)
{
    // With a == b, len2 is 0, so t is 0 and d is the plain distance to the centre.
    addSegment(centre, centre, radius, radius);
}

void Coverage::addSegment(Vec2 a, Vec2 b, float ra, float rb)
{
    // The extra pixel of margin covers the half-pixel ramp that bandCoverage draws outside the
    // radius.
    const float r = std::max(ra, rb) + 1;
    const int x0 = std::max(0, static_cast<int>(std::floor(std::min(a.x, b.x) - r)));
    const int y0 = std::max(0, static_cast<int>(std::floor(std::min(a.y, b.y) - r)));
    const int x1 = std::min(mask_.width() - 1, static_cast<int>(std::ceil(std::max(a.x, b.x) + r)));
    const int y1 = std::min(mask_.height() - 1, static_cast<int>(std::ceil(std::max(a.y, b.y) + r)));
    // The box lies wholly off the canvas, so nothing is touched and the bounds stay unchanged.
    if (x0 > x1 || y0 > y1)
        return;
    include(static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1), static_cast<float>(y1));
    const Vec2 ab = b - a;
    const float len2 = dot(ab, ab);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const Vec2 p{x + 0.5f, y + 0.5f};
            // Clamping t to [0, 1] measures distance to the nearest endpoint beyond the ends,
            // which rounds the caps. With a = (0,0), b = (10,0) and p = (12.5,0.5), t is 1.25,
            // clamped to 1, and d is the distance to b.
            const float t = len2 > 0 ? clamp01(dot(p - a, ab) / len2) : 0.0f;
            const float d = length(p - (a + ab * t));
            float& m = mask_.at(x, y);
            // Taking the maximum means joints where segments overlap are not counted twice.
            m = std::max(m, bandCoverage(d, lerp(ra, rb, t)));
        }
}

void Coverage::addPolyline(std::span<const Vec2> points, float radius)
{
    // A path with fewer than two points adds nothing.
    for (std::size_t i = 0; i + 1 < points.size(); ++i)
        addSegment(points[i], points[i + 1], radius, radius);
}

void Coverage::addPolyline(std::span<const Vec2> points, std::span<const float> radii)
{
    // radii is indexed in step with points, so it needs one entry per point.
    for (std::size_t i = 0; i + 1 < points.size(); ++i)
        addSegment(points[i], points[i + 1], radii[i], radii[i + 1]);
}

void Coverage::addPolygon(std::span<const Vec2> points)
{
    // Fewer than three points enclose no area.
    if (points.size() < 3)
        return;
    float lowX = std::numeric_limits<float>::max(), lowY = lowX;
    float highX = std::numeric_limits<float>::lowest(), highY = highX;
    for (const Vec2& p : points) {
        lowX = std::min(lowX, p.x);
        lowY = std::min(lowY, p.y);
        highX = std::max(highX, p.x);
        highY = std::max(highY, p.y);
    }
    const int x0 = std::max(0, static_cast<int>(std::floor(lowX)));
    const int y0 = std::max(0, static_cast<int>(std::floor(lowY)));
    const int x1 = std::min(mask_.width() - 1, static_cast<int>(std::ceil(highX)));
    const int y1 = std::min(mask_.height() - 1, static_cast<int>(std::ceil(highY)));
    if (x0 > x1 || y0 > y1)
        return;
    include(static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1), static_cast<float>(y1));

    std::vector<float> row(static_cast<std::size_t>(x1 - x0 + 1));
    std::vector<float> crossings;
    for (int y = y0; y <= y1; ++y) {
        std::fill(row.begin(), row.end(), 0.0f);
        for (int s = 0; s < kVerticalSamples; ++s) {
            // The sample lines sit at y + 0.1, 0.3, 0.5, 0.7 and 0.9.
            const float sy = y + (s + 0.5f) / kVerticalSamples;
            crossings.clear();
            for (std::size_t i = 0; i < points.size(); ++i) {
                const Vec2 p = points[i];
                const Vec2 q = points[(i + 1) % points.size()];
                // The half-open test counts a vertex lying on the line once. It also skips
                // horizontal edges, so the division below never has q.y == p.y.
                if ((p.y <= sy) != (q.y <= sy))
                    crossings.push_back(p.x + (sy - p.y) / (q.y - p.y) * (q.x - p.x));
            }
            // Once sorted, consecutive pairs of crossings are the inside spans under the even-odd
            // rule.
            std::sort(crossings.begin(), crossings.end());
            for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
                const float xa = std::max(crossings[i], static_cast<float>(x0));
                const float xb = std::min(crossings[i + 1], static_cast<float>(x1 + 1));
                for (int x = static_cast<int>(std::floor(xa)); x < xb && x <= x1; ++x) {
                    // This is the exact length of the span inside pixel [x, x+1). A span from 2.3
                    // to 4.6 gives 0.7, 1 and 0.6 to pixels 2, 3 and 4, each divided by 5.
                    const float overlap = std::min(xb, x + 1.0f) - std::max(xa, static_cast<float>(x));
                    if (overlap > 0)
                        row[x - x0] += overlap / kVerticalSamples;
                }
            }
        }
        for (int x = x0; x <= x1; ++x) {
            float& m = mask_.at(x, y);
            // The min keeps rounding in the summed samples from going past 1.
            m = std::max(m, std::min(1.0f, row[x - x0]));
        }
    }
}

void Coverage::paint(Image& target, Color color)
{
    // Only the dirty rectangle is visited. Clearing afterwards lets the next shape start from an
    // empty mask.
    for (int y = minY_; y <= maxY_; ++y)
        for (int x = minX_; x <= maxX_; ++x)
            if (const float m = mask_.at(x, y); m > 0)
                blendPixel(target.at(x, y), color, m);
    clear();
}

void Painter::disc(Vec2 centre, float radius, Color color)
{
    coverage_.addDisc(centre, radius);
    coverage_.paint(target_, color);
}

void Painter::stroke(std::span<const Vec2> points, float width, Color color)
{
    // The stroke width is the full band, so the capsule radius is half of it.
    coverage_.addPolyline(points, width / 2);
    coverage_.paint(target_, color);
}

void Painter::polygon(std::span<const Vec2> points, Color color)
{
    coverage_.addPolygon(points);
    coverage_.paint(target_, color);
}

void Painter::outlined(std::span<const Vec2> points, Color fill, float lineWidth, Color line)
{
    // The fill is painted first so the outline composites on top of it.
    polygon(points, fill);
    Path closed(points.begin(), points.end());
    // Appending the first point closes the outline. This needs points to be non-empty.
    closed.push_back(points.front());
    stroke(closed, lineWidth, line);
}

Image supersampled(int width, int height, int factor, const std::function<void(Image&, float)>& draw)
{
    Image big(width * factor, height * factor, Color{0, 0, 0, 0});
    // The scale lets the callback multiply its coordinates up to the enlarged canvas.
    draw(big, static_cast<float>(factor));
    return downsample(big, factor);
}

Path smoothPath(const Path& path, int rounds)
{
    Path current = path;
    // Paths of two points or fewer come back unchanged.
    for (int r = 0; r < rounds && current.size() > 2; ++r) {
        Path next;
        next.reserve(current.size() * 2);
        // Each round turns n points into 2n: the two kept ends plus two points per segment. Three
        // points become six.
        next.push_back(current.front());
        for (std::size_t i = 0; i + 1 < current.size(); ++i) {
            const Vec2 a = current[i];
            const Vec2 b = current[i + 1];
            // These are the quarter and three-quarter points of segment ab.
            next.push_back(a * 0.75f + b * 0.25f);
            next.push_back(a * 0.25f + b * 0.75f);
        }
        next.push_back(current.back());
        current = std::move(next);
    }
    return current;
}

std::vector<Path> dashes(const Path& path, float on, float off)
{
    std::vector<Path> result;
    bool drawing = true;
    // left is the length still owed to the current dash or gap, and drawing tells which one it is.
    float left = on;
    Path piece{path.empty() ? Vec2{} : path.front()};
    for (std::size_t i = 0; i + 1 < path.size(); ++i) {
        Vec2 a = path[i];
        const Vec2 b = path[i + 1];
        float segment = length(b - a);
        // While the segment outlasts the current dash or gap, the code cuts at the boundary and
        // toggles.
        while (segment > left) {
            // a moves left units along what remains of the segment toward b.
            a = a + (b - a) * (left / segment);
            segment -= left;
            if (drawing) {
                piece.push_back(a);
                result.push_back(piece);
            }
            // Both dashes and gaps restart from the cut point. The pieces built during gaps are
            // never stored.
            piece = {a};
            drawing = !drawing;
            left = drawing ? on : off;
        }
        left -= segment;
        if (drawing)
            piece.push_back(b);
    }
    // A trailing dash is kept only if it has at least two points.
    if (drawing && piece.size() > 1)
        result.push_back(piece);
    return result;
}

Path ellipse(Vec2 centre, float rx, float ry, float from, float to, int steps)
{
    Path out;
    for (int i = 0; i <= steps; ++i) {
        // i runs from 0 to steps inclusive, giving steps + 1 points. The defaults therefore repeat
        // the start angle, approximately, at the end, which closes the circle.
        const float t = from + (to - from) * static_cast<float>(i) / static_cast<float>(steps);
        out.push_back({centre.x + rx * std::cos(t), centre.y + ry * std::sin(t)});
    }
    return out;
}

} // namespace picgen
