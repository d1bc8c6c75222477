// Anti-aliased discs, lines and polygons, drawn through a reusable coverage mask.
#pragma once

#include "image.h"

#include <functional>
#include <span>
#include <vector>

namespace picgen {

using Path = std::vector<Vec2>;

// Per-pixel coverage of a shape under construction. Shapes added to it merge by maximum,
// so overlapping parts of one stroke are not blended twice.
class Coverage {
public:
    Coverage(int width, int height);

    void addDisc(Vec2 centre, float radius);
    // A capsule whose radius runs from ra at a to rb at b.
    void addSegment(Vec2 a, Vec2 b, float ra, float rb);
    void addPolyline(std::span<const Vec2> points, float radius);
    void addPolyline(std::span<const Vec2> points, std::span<const float> radii);
    // Even-odd fill with exact horizontal and five-fold vertical sampling.
    void addPolygon(std::span<const Vec2> points);

    // Composites colour through the mask, then empties the mask.
    void paint(Image& target, Color color);
    float at(int x, int y) const { return mask_.at(x, y); }
    const Field& mask() const { return mask_; }
    void clear();

private:
    void include(float x0, float y0, float x1, float y1);

    Field mask_;
    int minX_ = 0;
    int minY_ = 0;
    int maxX_ = -1;
    int maxY_ = -1;
};

// Draws straight onto one image; each call is composited on its own.
class Painter {
public:
    explicit Painter(Image& target) : target_(target), coverage_(target.width(), target.height()) {}

    void disc(Vec2 centre, float radius, Color color);
    void stroke(std::span<const Vec2> points, float width, Color color);
    void polygon(std::span<const Vec2> points, Color color);
    // A filled polygon with an outline, for ink symbols.
    void outlined(std::span<const Vec2> points, Color fill, float lineWidth, Color line);

    Image& target() { return target_; }
    Coverage& coverage() { return coverage_; }

private:
    Image& target_;
    Coverage coverage_;
};

// Draws on a transparent canvas factor times larger, then filters it down: small pictures
// get finer edges than single-sample coverage gives. The callback receives the scale.
Image supersampled(int width, int height, int factor, const std::function<void(Image&, float)>& draw);

// Chaikin corner cutting: rounds a jagged path while keeping its ends.
Path smoothPath(const Path& path, int rounds);
// Splits a path into dashes of the given lengths along it.
std::vector<Path> dashes(const Path& path, float on, float off);
// The polygon of a circle, an ellipse or an arc of one.
Path ellipse(Vec2 centre, float rx, float ry, float from = 0, float to = 6.2831853f, int steps = 48);

} // namespace picgen
