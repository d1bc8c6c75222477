// The two cell overlays: a faint frame for a clear cell, a warm tint and a flag for a set one.
#include "pictures.h"

#include "io.h"

namespace picgen {

namespace {

constexpr int kCell = 64;
constexpr int kFactor = 4;

const Color kOutlineDark{0.08f, 0.06f, 0.05f, 60 / 255.0f};
const Color kOutlineLight{1.0f, 1.0f, 0.95f, 40 / 255.0f};
const Color kTint{1.0f, 0.70f, 0.20f, 90 / 255.0f};
const Color kBorder{0.96f, 0.46f, 0.06f, 0.95f};
const Color kInk{0.16f, 0.05f, 0.02f};
const Color kCloth{0.92f, 0.22f, 0.08f};
const Color kClothLight{1.0f, 0.55f, 0.25f};
const Color kPole{0.97f, 0.93f, 0.82f};

Path frame(float inset, float s)
{
    const float a = inset * s;
    const float b = (kCell - inset) * s;
    return {{a, a}, {b, a}, {b, b}, {a, b}, {a, a}};
}

Image clearCell()
{
    return supersampled(kCell, kCell, kFactor, [](Image& canvas, float s) {
        Painter paint(canvas);
        // A dark and a light line side by side, so the edge shows on pale paper and on dark woods alike.
        paint.stroke(frame(0.5f, s), s, kOutlineDark);
        paint.stroke(frame(1.5f, s), s, kOutlineLight);
    });
}

// The flag's cloth between two wavy edges, from the pole out to the fly.
Path cloth(float s, float top, float bottom, float from, float to)
{
    Path edge;
    const int steps = 24;
    for (int i = 0; i <= steps; ++i) {
        const float t = static_cast<float>(i) / steps;
        const float x = lerp(from, to, t);
        edge.push_back(Vec2{x, top + 2.6f * std::sin(t * 5.5f) * t} * s);
    }
    for (int i = steps; i >= 0; --i) {
        const float t = static_cast<float>(i) / steps;
        const float x = lerp(from, to, t);
        edge.push_back(Vec2{x, bottom + 2.6f * std::sin(t * 5.5f) * t - 3.0f * t} * s);
    }
    return edge;
}

Image setCell()
{
    return supersampled(kCell, kCell, kFactor, [](Image& canvas, float s) {
        for (Color& c : canvas.cells())
            c = kTint;
        Painter paint(canvas);
        paint.stroke(frame(1.0f, s), 2.0f * s, kBorder);

        const Path pole{Vec2{21, 11} * s, Vec2{21, 53} * s};
        const Path flag = cloth(s, 12, 31, 22, 51);
        const Path fold = cloth(s, 15.5f, 20, 24, 49);
        // A soft shadow lifts the mark off busy ground.
        Path shadowFlag;
        for (const Vec2& p : flag)
            shadowFlag.push_back(p + Vec2{2, 2} * s);
        paint.polygon(shadowFlag, {0, 0, 0, 0.3f});
        paint.stroke(Path{pole[0] + Vec2{2, 2} * s, pole[1] + Vec2{2, 2} * s}, 4 * s, {0, 0, 0, 0.3f});

        paint.disc(Vec2{21, 54} * s, 4.5f * s, kInk);
        paint.stroke(pole, 5.2f * s, kInk);
        paint.stroke(pole, 2.4f * s, kPole);
        paint.polygon(flag, kCloth);
        paint.polygon(fold, withAlpha(kClothLight, 0.6f));
        Path outline = flag;
        outline.push_back(flag.front());
        paint.stroke(outline, 2.0f * s, kInk);
        paint.disc(Vec2{21, 10} * s, 2.8f * s, kInk);
        paint.disc(Vec2{21, 10} * s, 1.5f * s, {1.0f, 0.85f, 0.3f});
    });
}

} // namespace

void writeOverlays(const Output& out)
{
    std::filesystem::create_directories(out.root / "map");
    writePng(out.root / "map" / "0.png", clearCell());
    writePng(out.root / "map" / "1.png", setCell());
}

} // namespace picgen
