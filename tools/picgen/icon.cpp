// The program icon: a round golden emblem with a bright yellow swirl, at 16, 32, 48 and 256 pixels.
#include "pictures.h"

#include "io.h"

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

// Fewer, thicker turns at the small size keep the swirl legible.
struct IconStyle {
    int size;
    float turns;
    float startWidth;
    float endWidth;
    float edge;
};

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

Image drawIcon(const IconStyle& style)
{
    return supersampled(style.size, style.size, kFactor, [&](Image& canvas, float s) {
        const float radius = (style.size / 2.0f - 0.3f) * s;
        paintDisc(canvas, radius, radius * 0.16f);

        // An Archimedean spiral from the middle outwards, widening as it goes.
        const Vec2 centre{canvas.width() / 2.0f, canvas.height() / 2.0f};
        const float reach = radius * 0.70f;
        Path swirl;
        std::vector<float> widths, edges;
        const int steps = 200;
        for (int i = 0; i <= steps; ++i) {
            const float t = static_cast<float>(i) / steps;
            const float angle = t * style.turns * 6.2831853f - 1.2f;
            const float r = reach * (0.06f + 0.94f * t);
            swirl.push_back(centre + Vec2{std::cos(angle), std::sin(angle)} * r);
            const float w = lerp(style.startWidth, style.endWidth, t) * s / 2;
            widths.push_back(w);
            edges.push_back(w + style.edge * s);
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
    const IconStyle small{16, 1.6f, 1.2f, 2.6f, 0.7f};
    const IconStyle large{32, 2.3f, 1.2f, 3.6f, 0.9f};
    const Image icon16 = drawIcon(small);
    const Image icon32 = drawIcon(large);
    writePng(folder / "icon16.png", icon16);
    writePng(folder / "icon32.png", icon32);

    // The larger sizes are for the desktop's launchers only.
    const std::filesystem::path desktop = out.root / "desktop" / "icons";
    std::filesystem::create_directories(desktop);
    writePng(desktop / "vellmark-48.png", drawIcon({48, 2.6f, 1.4f, 4.6f, 1.1f}));
    writePng(desktop / "vellmark-256.png", drawIcon({256, 3.2f, 4.0f, 16.0f, 3.5f}));
}

} // namespace picgen
