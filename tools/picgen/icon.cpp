// The program icon: a round golden emblem with a bright yellow swirl. One drawing at every size the desktop
// asks for; only the strokes' thinnest widths are held at whole pixels so the swirl stays legible at 16.
#include "pictures.h"

#include "io.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

namespace picgen {

namespace {

constexpr int kFactor = 8;

const Color kRimDark{0.45f, 0.27f, 0.03f};
const Color kRim{0.78f, 0.55f, 0.10f};
const Color kFaceLight{1.0f, 0.88f, 0.45f};
const Color kFace{0.90f, 0.64f, 0.14f};
const Color kFaceDark{0.66f, 0.42f, 0.06f};
const Color kSwirl{1.0f, 0.98f, 0.45f};
const Color kSwirlEdge{0.50f, 0.28f, 0.02f};

// Every size of the same drawing: the window icon carries them all, the same set goes into hicolor.
constexpr int kSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

constexpr float kTurns = 2.2f;

// Shading of the metal: a bevelled rim lit from the upper left around a domed face.
void paintDisc(Image& canvas, float radius, float rimWidth)
{
    const float centre = canvas.width() / 2.0f;
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x) {
            const Vec2 d{x + 0.5f - centre, y + 0.5f - centre};
            const float r = length(d);
            const float cover = clamp01(radius - r + 0.5f);
            if (cover <= 0)
                continue;
            const float lit = -dot(d, Vec2{0.7071f, 0.7071f}) / radius; // 1 at the upper left, -1 opposite
            Color c;
            if (r > radius - rimWidth) {
                const float across = (r - (radius - rimWidth)) / rimWidth;   // 0 inside, 1 at the edge
                c = mixRgb(kRim, kRimDark, clamp01(0.5f - 0.6f * lit * (1 - 2 * across) + 0.3f * across));
            } else {
                const float inner = r / (radius - rimWidth);
                c = lit > 0 ? mixRgb(kFace, kFaceLight, lit * (1 - 0.5f * inner)) : mixRgb(kFace, kFaceDark, -lit * inner);
                // The face sinks a little below the rim: a thin shadow under its upper-left edge.
                c = scaled(c, 1 - 0.25f * smoothstep(0.85f, 1.0f, inner) * clamp01(lit + 0.3f));
            }
            canvas.at(x, y) = withAlpha(c, cover);
        }
}

// The swirl of an icon of `size` pixels drawn at scale `s`: an Archimedean spiral from the middle
// outwards, widening as it goes; the half widths of the stroke and of its dark edge at every point.
struct Swirl {
    Path points;
    std::vector<float> widths;
    std::vector<float> edges;
};

Swirl swirlOf(int size, float s, Vec2 centre, float radius)
{
    // Widths in pixels of the icon: a share of its size, never thinner than a small size can show.
    const float startWidth = std::max(1.2f, 0.040f * size);
    const float endWidth = std::max(2.4f, 0.110f * size);
    const float edge = std::max(0.7f, 0.022f * size);
    const float reach = radius * 0.70f;
    Swirl swirl;
    const int steps = 200;
    for (int i = 0; i <= steps; ++i) {
        const float t = static_cast<float>(i) / steps;
        const float angle = t * kTurns * 6.2831853f - 1.2f;
        const float r = reach * (0.06f + 0.94f * t);
        swirl.points.push_back(centre + Vec2{std::cos(angle), std::sin(angle)} * r);
        const float w = lerp(startWidth, endWidth, t) * s / 2;
        swirl.widths.push_back(w);
        swirl.edges.push_back(w + edge * s);
    }
    return swirl;
}

// A glint on the rim where the light strikes it.
Vec2 glintCentre(Vec2 centre, float radius) { return centre + Vec2{-0.62f, -0.62f} * (radius * 0.92f); }
float glintRadius(float radius) { return radius * 0.07f; }
const Color kGlint{1, 1, 0.9f, 0.8f};

Image drawIcon(int size)
{
    return supersampled(size, size, kFactor, [&](Image& canvas, float s) {
        const float radius = (size / 2.0f - 0.3f) * s;
        paintDisc(canvas, radius, radius * 0.16f);

        const Vec2 centre{canvas.width() / 2.0f, canvas.height() / 2.0f};
        const Swirl swirl = swirlOf(size, s, centre, radius);
        Coverage shape(canvas.width(), canvas.height());
        shape.addPolyline(swirl.points, swirl.edges);
        shape.paint(canvas, kSwirlEdge);
        shape.addPolyline(swirl.points, swirl.widths);
        shape.paint(canvas, kSwirl);
        shape.addDisc(glintCentre(centre, radius), glintRadius(radius));
        shape.paint(canvas, kGlint);
    });
}

std::string svgColor(Color c)
{
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", static_cast<unsigned>(std::lround(clamp01(c.r) * 255)),
                  static_cast<unsigned>(std::lround(clamp01(c.g) * 255)),
                  static_cast<unsigned>(std::lround(clamp01(c.b) * 255)));
    return text;
}

// The same drawing as a scalable picture for the desktop: the disc's shading becomes gradients along the
// light's diagonal, the swirl a chain of round-capped strokes of the widths the raster uses.
std::string iconSvg()
{
    const int size = 256;
    const float radius = size / 2.0f - 0.3f;
    const Vec2 centre{size / 2.0f, size / 2.0f};
    const Swirl swirl = swirlOf(size, 1, centre, radius);
    std::ostringstream svg;
    svg << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << size << "\" height=\"" << size
        << "\" viewBox=\"0 0 " << size << ' ' << size << "\">\n"
        << "  <defs>\n"
        << "    <linearGradient id=\"rim\" x1=\"0\" y1=\"0\" x2=\"1\" y2=\"1\">"
        << "<stop offset=\"0\" stop-color=\"" << svgColor(kRim) << "\"/>"
        << "<stop offset=\"1\" stop-color=\"" << svgColor(kRimDark) << "\"/></linearGradient>\n"
        << "    <linearGradient id=\"face\" x1=\"0\" y1=\"0\" x2=\"1\" y2=\"1\">"
        << "<stop offset=\"0.1\" stop-color=\"" << svgColor(kFaceLight) << "\"/>"
        << "<stop offset=\"0.5\" stop-color=\"" << svgColor(kFace) << "\"/>"
        << "<stop offset=\"1\" stop-color=\"" << svgColor(kFaceDark) << "\"/></linearGradient>\n"
        << "  </defs>\n"
        << "  <circle cx=\"" << centre.x << "\" cy=\"" << centre.y << "\" r=\"" << radius << "\" fill=\"url(#rim)\"/>\n"
        << "  <circle cx=\"" << centre.x << "\" cy=\"" << centre.y << "\" r=\"" << radius * 0.84f
        << "\" fill=\"url(#face)\"/>\n";
    const auto strokes = [&](const std::vector<float>& halfWidths, Color color) {
        svg << "  <g fill=\"none\" stroke=\"" << svgColor(color) << "\" stroke-linecap=\"round\">\n";
        for (std::size_t i = 1; i < swirl.points.size(); ++i)
            svg << "    <line x1=\"" << swirl.points[i - 1].x << "\" y1=\"" << swirl.points[i - 1].y << "\" x2=\""
                << swirl.points[i].x << "\" y2=\"" << swirl.points[i].y << "\" stroke-width=\"" << 2 * halfWidths[i]
                << "\"/>\n";
        svg << "  </g>\n";
    };
    strokes(swirl.edges, kSwirlEdge);
    strokes(swirl.widths, kSwirl);
    const Vec2 glint = glintCentre(centre, radius);
    svg << "  <circle cx=\"" << glint.x << "\" cy=\"" << glint.y << "\" r=\"" << glintRadius(radius) << "\" fill=\""
        << svgColor(kGlint) << "\" fill-opacity=\"" << kGlint.a << "\"/>\n"
        << "</svg>\n";
    return svg.str();
}

} // namespace

void writeIcons(const Output& out)
{
    const std::filesystem::path folder = out.root / "editor" / "res";
    std::filesystem::create_directories(folder);
    for (const int size : kSizes)
        writePng(folder / ("icon" + std::to_string(size) + ".png"), drawIcon(size), PngFilters::Cheap);
    const std::filesystem::path svg = folder / "icon.svg";
    std::ofstream file(svg, std::ios::binary);
    file << iconSvg();
    if (!file.flush())
        throw std::runtime_error("cannot write " + svg.string());
}

} // namespace picgen
