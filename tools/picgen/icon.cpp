// The program icon: a round golden emblem with a bright yellow swirl. One drawing at every size the desktop
// asks for; only the strokes' thinnest widths are held at whole pixels so the swirl stays legible at 16.
#include "pictures.h"

#include "io.h"

#include <algorithm>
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

Image drawIcon(int size)
{
    // Widths in pixels of the icon: a share of its size, never thinner than a small size can show.
    const float startWidth = std::max(1.2f, 0.040f * size);
    const float endWidth = std::max(2.4f, 0.110f * size);
    const float edge = std::max(0.7f, 0.022f * size);
    return supersampled(size, size, kFactor, [&](Image& canvas, float s) {
        const float radius = (size / 2.0f - 0.3f) * s;
        paintDisc(canvas, radius, radius * 0.16f);

        // An Archimedean spiral from the middle outwards, widening as it goes.
        const Vec2 centre{canvas.width() / 2.0f, canvas.height() / 2.0f};
        const float reach = radius * 0.70f;
        Path swirl;
        std::vector<float> widths, edges;
        const int steps = 200;
        for (int i = 0; i <= steps; ++i) {
            const float t = static_cast<float>(i) / steps;
            const float angle = t * kTurns * 6.2831853f - 1.2f;
            const float r = reach * (0.06f + 0.94f * t);
            swirl.push_back(centre + Vec2{std::cos(angle), std::sin(angle)} * r);
            const float w = lerp(startWidth, endWidth, t) * s / 2;
            widths.push_back(w);
            edges.push_back(w + edge * s);
        }
        Coverage shape(canvas.width(), canvas.height());
        shape.addPolyline(swirl, edges);
        shape.paint(canvas, kSwirlEdge);
        shape.addPolyline(swirl, widths);
        shape.paint(canvas, kSwirl);
        // A glint on the rim where the light strikes it.
        shape.addDisc(centre + Vec2{-0.62f, -0.62f} * (radius * 0.92f), radius * 0.07f);
        shape.paint(canvas, {1, 1, 0.9f, 0.8f});
    });
}

} // namespace

void writeIcons(const Output& out)
{
    const std::filesystem::path folder = out.root / "editor" / "res";
    std::filesystem::create_directories(folder);
    for (const int size : kSizes)
        writePng(folder / ("icon" + std::to_string(size) + ".png"), drawIcon(size));
}

} // namespace picgen
