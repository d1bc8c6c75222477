// The about window's portrait: an elderly white-bearded man, aged like an early photograph.
#include "pictures.h"

#include "io.h"
#include "noise.h"

namespace picgen {

namespace {

constexpr int kWidth = 450;
constexpr int kHeight = 525;
constexpr std::uint32_t kSeed = 0x0A6E1u;
constexpr int kJpegQuality = 90;

// The head, in pixels: the face is an ellipsoid, the skull a larger one above and behind it.
constexpr float kCx = 226;
constexpr float kFaceY = 196;
constexpr float kFaceA = 68;
constexpr float kFaceB = 94;
constexpr float kSkullY = 168;
constexpr float kSkullA = 80;
constexpr float kSkullB = 100;
constexpr float kEarX = 75;
constexpr float kEarY = 206;
// Towards the key light, upper left and mostly frontal; a weaker fill comes from the right.
const Vec2 kLight = {-0.50f, -0.24f};
constexpr float kLightZ = 0.83f;

float gaussian(float dx, float dy, float rx, float ry)
{
    return std::exp(-(dx * dx) / (rx * rx) - (dy * dy) / (ry * ry));
}

// Softly edged mask of a closed outline, rounded first so that it looks drawn, not plotted.
Field maskOf(const Path& outline, float softness)
{
    Coverage shape(kWidth, kHeight);
    const Path smooth = smoothPath(outline, 3);
    shape.addPolygon(smooth);
    Field mask = shape.mask();
    gaussianBlur(mask, softness);
    return mask;
}

// A transparent sheet to draw shapes on in grey, then lay over the picture.
struct Layer {
    Image image{kWidth, kHeight, Color{0, 0, 0, 0}};
    Painter paint{image};

    void over(Field& lum) const
    {
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                if (const Color& c = image.at(x, y); c.a > 0)
                    lum.at(x, y) = lerp(lum.at(x, y), c.r, c.a);
    }
};

void background(Field& lum)
{
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            // A painted studio backdrop: lighter behind the head on the lit side, mottled by the brush.
            const float glow = gaussian(x - 170.0f, y - 170.0f, 230, 260);
            const float mottle = fbm(x / 90.0f, y / 90.0f, kSeed + 1, 5) - 0.5f;
            const float cloud = fbm(x / 30.0f, y / 30.0f, kSeed + 2, 3) - 0.5f;
            lum.at(x, y) = 0.36f + 0.26f * glow + 0.16f * mottle + 0.05f * cloud;
        }
}

// The shoulders' outline: sloping from the neck, then falling away over the upper arms.
float shoulderLine(float x)
{
    const float t = std::fabs(x - kCx);
    const float slope = 330 + 0.42f * std::max(0.0f, t - 55) + (x > kCx ? 4.0f : 0.0f);
    return slope + 80 * std::pow(smoothstep(150, 240, t), 1.5f);
}

void coat(Field& lum)
{
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const float fx = x + 0.5f;
            const float edge = y + 0.5f - shoulderLine(fx);
            if (edge < -1)
                continue;
            const float cover = clamp01(edge + 0.5f);
            // Cloth: broad folds running down, a faint weave, light along the left shoulder.
            const float folds = fbm(x / 22.0f, y / 90.0f, kSeed + 3, 4) - 0.5f;
            const float weave = valueNoise(x * 0.8f, y * 0.8f, kSeed + 4) - 0.5f;
            const float leftness = clamp01((kCx - fx) / 180.0f);
            const float shoulder = std::exp(-edge / 14.0f) * (0.35f + 0.65f * leftness);
            const float arm = smoothstep(140, 175, std::fabs(fx - kCx)) * (0.4f + 0.6f * leftness);
            const float v = 0.08f + 0.13f * shoulder + 0.05f * arm + 0.08f * folds + 0.012f * weave;
            lum.at(x, y) = lerp(lum.at(x, y), v, cover);
        }

    Layer layer;
    Painter& paint = layer.paint;
    // Sleeve seams, the lapels with their edges catching the light, and the stiff white collar.
    paint.stroke(smoothPath(Path{{72, 400}, {62, 450}, {58, 525}}, 2), 1.2f, gray(0.03f, 0.6f));
    paint.stroke(smoothPath(Path{{382, 404}, {392, 450}, {396, 525}}, 2), 1.2f, gray(0.03f, 0.6f));
    const Path leftLapel{{176, 342}, {146, 356}, {118, 384}, {136, 392}, {124, 410}, {160, 466}, {192, 525}, {226, 525}, {212, 440}, {198, 376}};
    const Path rightLapel{{276, 342}, {306, 356}, {334, 384}, {316, 392}, {328, 410}, {292, 466}, {260, 525}, {226, 525}, {240, 440}, {254, 376}};
    paint.polygon(smoothPath(leftLapel, 1), gray(0.15f));
    paint.polygon(smoothPath(rightLapel, 1), gray(0.10f));
    paint.stroke(smoothPath(Path{{146, 356}, {118, 384}, {136, 392}, {124, 410}, {160, 466}, {192, 525}}, 1), 1.6f, gray(0.36f, 0.85f));
    paint.stroke(smoothPath(Path{{306, 356}, {334, 384}, {316, 392}, {328, 410}, {292, 466}, {260, 525}}, 1), 1.2f, gray(0.22f, 0.7f));
    paint.stroke(smoothPath(Path{{124, 412}, {160, 468}, {192, 525}}, 1), 3.0f, gray(0.03f, 0.35f));
    for (int side = -1; side <= 1; side += 2) {
        const float s = static_cast<float>(side);
        const Path wing{{kCx + s * 90, 300}, {kCx + s * 56, 312}, {kCx + s * 52, 352}, {kCx + s * 68, 360}, {kCx + s * 100, 340}};
        paint.polygon(smoothPath(wing, 2), gray(side < 0 ? 0.90f : 0.74f));
        paint.stroke(smoothPath(Path{{kCx + s * 52, 352}, {kCx + s * 68, 360}, {kCx + s * 100, 340}}, 2), 1.6f, gray(0.30f, 0.8f));
    }
    layer.over(lum);
}

float ellipsoid(float x, float y, float cy, float a, float b)
{
    const float u = (x - kCx) / a;
    const float v = (y - cy) / b;
    return std::sqrt(std::max(0.0f, 1 - u * u - v * v)) * a;
}

bool insideHead(float x, float y)
{
    const float fu = (x - kCx) / kFaceA, fv = (y - kFaceY) / kFaceB;
    const float su = (x - kCx) / kSkullA, sv = (y - kSkullY) / kSkullB;
    return fu * fu + fv * fv < 1 || su * su + sv * sv < 1;
}

// Depth of the head in pixels towards the viewer: face and skull, with brow, sockets, nose and cheeks.
float headDepth(float x, float y)
{
    const float dx = x - kCx;
    const float dy = y - kFaceY;
    // The face is flatter than a sphere of its width; the skull rounder.
    float z = std::max(0.8f * ellipsoid(x, y, kFaceY, kFaceA, kFaceB), 0.78f * ellipsoid(x, y, kSkullY, kSkullA, kSkullB));
    z += 6 * gaussian(dx, dy + 27, 44, 7);                                             // brow ridge
    z -= 8 * (gaussian(dx + 25, dy + 11, 13, 8) + gaussian(dx - 25, dy + 11, 13, 8)); // eye sockets
    const float bridge = smoothstep(-30, -20, dy) * (1 - smoothstep(22, 30, dy));
    const float along = clamp01((dy + 24) / 50);
    z += (4 + 12 * along) * gaussian(dx, 0, 6 + 5 * along, 1) * bridge;                 // nose
    z += 7 * gaussian(dx, dy - 26, 10, 8);                                             // nose tip
    z += 4 * (gaussian(dx + 11, dy - 29, 6, 5) + gaussian(dx - 11, dy - 29, 6, 5));    // nostril wings
    z -= 3 * (gaussian(dx + 6, dy - 34, 3.5f, 2) + gaussian(dx - 6, dy - 34, 3.5f, 2)); // nostrils
    z += 4 * (gaussian(dx + 36, dy - 2, 17, 14) + gaussian(dx - 36, dy - 2, 17, 14));  // cheekbones
    z -= 2 * (gaussian(dx + 34, dy - 40, 14, 14) + gaussian(dx - 34, dy - 40, 14, 14)); // hollow cheeks
    z -= 3 * (gaussian(dx + 52, dy + 32, 12, 18) + gaussian(dx - 52, dy + 32, 12, 18)); // temples
    z -= 1.0f * (gaussian(dx + 22, dy - 12, 10, 5) + gaussian(dx - 22, dy - 12, 10, 5)); // pouches under the eyes
    // Lines across an old forehead.
    const float forehead = gaussian(dx, dy + 58, 30, 14);
    z += 0.5f * forehead * std::sin(dy * 0.55f + 4.0f * (fbm(x / 30.0f, y / 30.0f, kSeed + 5, 2) - 0.5f));
    return z;
}

// Skin tone before lighting: orthochromatic film shows ruddy cheeks, nose and lips darker.
void paintSkin(Image& albedo)
{
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const float dx = x - kCx;
            const float dy = y - kFaceY;
            float a = 0.78f + 0.05f * (fbm(x / 12.0f, y / 12.0f, kSeed + 6, 3) - 0.5f);
            a -= 0.04f * (gaussian(dx + 36, dy - 14, 16, 14) + gaussian(dx - 36, dy - 14, 16, 14));
            a -= 0.04f * gaussian(dx, dy - 24, 9, 8);
            a -= 0.06f * smoothstep(0.58f, 0.78f, fbm(x / 5.0f, y / 5.0f, kSeed + 7, 2)); // age spots
            albedo.at(x, y) = gray(a);
        }
    Painter paint(albedo);
    for (int side = -1; side <= 1; side += 2) {
        const Vec2 eye{kCx + side * 25.0f, kFaceY - 10};
        // The eye: a narrow almond, its iris half hidden under a heavy old lid.
        Path almond;
        for (int i = 0; i <= 20; ++i) {
            const float t = static_cast<float>(i) / 20;
            almond.push_back({eye.x - 10 + 20 * t, eye.y - 3.4f * std::sin(3.14159f * t) + side * 1.2f * (t - 0.5f)});
        }
        for (int i = 20; i >= 0; --i) {
            const float t = static_cast<float>(i) / 20;
            almond.push_back({eye.x - 10 + 20 * t, eye.y + 2.6f * std::sin(3.14159f * t)});
        }
        paint.polygon(almond, gray(0.58f));
        const Vec2 iris{eye.x + side * 0.6f, eye.y - 0.2f};
        paint.disc(iris, 3.8f, gray(0.20f));
        paint.disc(iris, 1.7f, gray(0.05f));
        paint.stroke(Path(almond.begin(), almond.begin() + 21), 2.0f, gray(0.10f));
        paint.stroke(Path(almond.begin() + 21, almond.end()), 0.8f, gray(0.35f, 0.7f));
        paint.stroke(ellipse({eye.x, eye.y - 1}, 12, 7, 3.6f, 5.9f, 16), 1.1f, gray(0.32f, 0.6f));
        paint.stroke(ellipse({eye.x + side * 1.0f, eye.y + 5}, 10, 5, 0.4f, 2.7f, 16), 0.9f, gray(0.38f, 0.5f));
        paint.stroke(ellipse({eye.x + side * 3.0f, eye.y + 9}, 12, 6, 0.5f, 2.6f, 16), 1.0f, gray(0.42f, 0.45f));
        paint.disc({iris.x - 1.1f, iris.y - 1.2f}, 0.9f, gray(0.95f));
        // Crow's feet at the outer corners.
        for (int k = -1; k <= 1; ++k)
            paint.stroke(Path{{eye.x + side * 13.0f, eye.y + k * 2.5f}, {eye.x + side * 20.0f, eye.y + k * 4.5f + 1}}, 0.7f, gray(0.4f, 0.4f));
        paint.disc({kCx + side * 6.0f, kFaceY + 34}, 2.2f, gray(0.35f, 0.25f)); // nostril
        // The fold from the nose's wing down into the moustache.
        paint.stroke(smoothPath(Path{{kCx + side * 13.0f, kFaceY + 26}, {kCx + side * 20.0f, kFaceY + 38}, {kCx + side * 24.0f, kFaceY + 52}}, 2), 1.4f, gray(0.4f, 0.5f));
    }
}

void ears(Field& lum)
{
    Layer layer;
    Painter& paint = layer.paint;
    for (int side = -1; side <= 1; side += 2) {
        const Vec2 c{kCx + side * kEarX, kEarY};
        const float lit = side < 0 ? 0.62f : 0.42f;
        Path outer = ellipse(c, 11, 25, 0, 6.2831853f, 40);
        for (Vec2& p : outer)
            p.x += side * 0.12f * (p.y - c.y) * (p.y < c.y ? -1.0f : 0.3f); // the top leans out, the lobe in
        paint.polygon(outer, gray(lit));
        paint.stroke(ellipse({c.x + side * 1.5f, c.y - 2}, 6.5f, 17, 0, 6.2831853f, 32), 2.2f, gray(lit * 0.55f, 0.8f));
        paint.disc({c.x - side * 1.0f, c.y + 2}, 3.5f, gray(lit * 0.45f, 0.8f));
        paint.stroke(Path(outer.begin() + 5, outer.begin() + 16), 1.2f, gray(lit * 1.25f, 0.6f));
    }
    layer.over(lum);
}

void head(Field& lum)
{
    Image albedo(kWidth, kHeight);
    paintSkin(albedo);
    Field depth(kWidth, kHeight, 0.0f);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            depth.at(x, y) = headDepth(x + 0.5f, y + 0.5f);
    // Occlusion: hollows lie below their surroundings and get less of the room's light.
    Field around = depth;
    gaussianBlur(around, 7);

    const Vec2 toward = kLight * (1 / length(kLight));
    const float rise = kLightZ / length(kLight);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const float px = x + 0.5f, py = y + 0.5f;
            if (!insideHead(px + 1, py) && !insideHead(px - 1, py))
                continue;
            const float gx = (depth.clamped(x + 1, y) - depth.clamped(x - 1, y)) * 0.5f;
            const float gy = (depth.clamped(x, y + 1) - depth.clamped(x, y - 1)) * 0.5f;
            const float n = std::sqrt(gx * gx + gy * gy + 1);
            const float key = std::max(0.0f, (-gx * kLight.x - gy * kLight.y + kLightZ) / n);
            const float fill = std::max(0.0f, (-gx * 0.6f + 0.8f) / n);
            float shadow = 1;
            const float z0 = depth.at(x, y);
            for (int i = 2; i <= 24; i += 2) {
                const Vec2 p = Vec2{px, py} + toward * static_cast<float>(i);
                if (depth.sample(p.x - 0.5f, p.y - 0.5f) > z0 + rise * i + 0.5f) {
                    shadow = 0.75f;
                    break;
                }
            }
            const float occlusion = std::clamp(1 + 0.035f * (z0 - around.at(x, y)), 0.6f, 1.1f);
            const float light = (0.16f + 0.76f * key * shadow + 0.26f * fill) * occlusion;
            float v = albedo.at(x, y).r * light;
            v += 0.08f * std::pow(key, 14.0f) * shadow; // sheen on forehead, scalp and nose
            // The outline, anti-aliased against what lies behind.
            float cover = 0;
            for (int j = 0; j < 3; ++j)
                for (int i = 0; i < 3; ++i)
                    cover += insideHead(x + (i + 0.5f) / 3, y + (j + 0.5f) / 3) ? 1.0f / 9 : 0.0f;
            lum.at(x, y) = lerp(lum.at(x, y), v, cover);
        }
}

struct Range {
    float low, high;
};

struct StrandStyle {
    int count;
    Range length, width, tone;
    float alpha;
    float curl;  // how strongly the direction wanders along a strand
    float spill; // the mask level at which a strand stops: below 0.5 it may run past the edge
};

// Fine noisy hair strands following a flow field inside a mask.
void strands(Field& lum, const Field& mask, const StrandStyle& style, Rng& rng, std::uint32_t seed,
             const std::function<Vec2(Vec2)>& flow, const std::function<float(Vec2)>& shade)
{
    Layer layer;
    Painter& paint = layer.paint;
    // Roots are drawn by rejection within the mask's bounds; the cap on tries keeps a sliver of a
    // mask from hanging us.
    float x0 = kWidth, y0 = kHeight, x1 = 0, y1 = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            if (mask.at(x, y) >= 0.6f) {
                x0 = std::min(x0, x - 1.0f);
                y0 = std::min(y0, y - 1.0f);
                x1 = std::max(x1, x + 1.0f);
                y1 = std::max(y1, y + 1.0f);
            }
    for (int i = 0, tries = 0; i < style.count && tries < style.count * 100; ++tries) {
        Vec2 p{rng.range(x0, x1), rng.range(y0, y1)};
        if (mask.sample(p.x, p.y) < 0.6f)
            continue;
        ++i;
        const float len = rng.range(style.length.low, style.length.high);
        const float width = rng.range(style.width.low, style.width.high);
        const float tone = rng.range(style.tone.low, style.tone.high) * shade(p);
        const float phase = rng.range(0, 100);
        Path path{p};
        const float step = 2.0f;
        for (float walked = 0; walked < len; walked += step) {
            Vec2 d = flow(p);
            const float wander = style.curl * (valueNoise(p.x / 14.0f + phase, p.y / 14.0f, seed) - 0.5f);
            d = Vec2{d.x * std::cos(wander) - d.y * std::sin(wander), d.x * std::sin(wander) + d.y * std::cos(wander)};
            p = p + d * (step / std::max(1e-3f, length(d)));
            if (mask.sample(p.x, p.y) < style.spill)
                break;
            path.push_back(p);
        }
        if (path.size() < 3)
            continue;
        std::vector<float> radii;
        for (std::size_t k = 0; k < path.size(); ++k)
            radii.push_back(width / 2 * (1 - 0.7f * static_cast<float>(k) / static_cast<float>(path.size())));
        paint.coverage().addPolyline(path, radii);
        paint.coverage().paint(layer.image, gray(clamp01(tone), style.alpha));
    }
    layer.over(lum);
}

// The rounded body a mass of hair is shaded as.
struct Volume {
    Vec2 centre;
    float rx, ry;
};

// A mass of hair under the strands: modelled as a rounded volume lit like the face, parted into
// wavy locks with shadow between them. The locks fan out from the given origin.
void hairMass(Field& lum, const Field& mask, float tone, float opacity, Vec2 origin, float lockWidth, const Volume& body, std::uint32_t seed)
{
    Field inner = mask;
    gaussianBlur(inner, 6);
    const float lz = kLightZ, lx = kLight.x, ly = kLight.y;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const float m = mask.at(x, y);
            if (m <= 0)
                continue;
            const Vec2 d = Vec2{x + 0.5f, y + 0.5f} - origin;
            const float along = length(d) / 60;
            const float across = std::atan2(d.x, d.y) * 200 / (12 * lockWidth) + 0.5f * std::sin(along * 2.5f + std::atan2(d.x, d.y) * 7);
            const float locks = smoothstep(0.28f, 0.72f, fbm(across, along, seed, 3));
            const float u = (x + 0.5f - body.centre.x) / body.rx;
            const float v = (y + 0.5f - body.centre.y) / body.ry;
            const float nz = std::sqrt(std::max(0.05f, 1 - u * u - v * v));
            const float key = std::max(0.0f, (u * lx + v * ly + nz * lz) / std::sqrt(u * u + v * v + nz * nz));
            const float shade = (0.40f + 0.70f * key) * (0.70f + 0.30f * inner.at(x, y));
            const float value = tone * shade * (0.58f + 0.50f * locks);
            lum.at(x, y) = lerp(lum.at(x, y), clamp01(value), m * opacity);
        }
}

float lightAcross(Vec2 p)
{
    return 1.05f - 0.28f * clamp01((p.x - 130) / 200.0f);
}

// White hair behind the head: the mass seen round the skull's outline and behind the ears.
void hairBehind(Field& lum, Rng& rng)
{
    Path outline;
    for (int i = 0; i <= 48; ++i) {
        const float a = 3.14159f * 0.92f + 3.14159f * 1.16f * static_cast<float>(i) / 48;
        const float puff = 1.08f + 0.06f * (fbm(static_cast<float>(i) * 0.35f, 3, kSeed + 10, 3) - 0.5f);
        outline.push_back({kCx + kSkullA * puff * std::cos(a), kSkullY + 6 + kSkullB * puff * std::sin(a)});
    }
    outline.push_back({kCx + 100, 250});
    outline.push_back({kCx + 92, 306});
    outline.push_back({kCx + 60, 292});
    outline.push_back({kCx - 60, 292});
    outline.push_back({kCx - 92, 306});
    outline.push_back({kCx - 100, 250});
    const Field mask = maskOf(outline, 2.0f);
    hairMass(lum, mask, 0.86f, 1.0f, {kCx, 200}, 1.2f, {{kCx, 190}, 110, 140}, kSeed + 11);
    auto flow = [](Vec2 p) {
        // Along the skull's outline, running down on both sides, then straight down below the ears.
        const Vec2 r = p - Vec2{kCx, 200};
        const Vec2 along = p.x > kCx ? Vec2{-r.y, r.x} : Vec2{r.y, -r.x};
        const float fall = smoothstep(170, 230, p.y);
        return along * (1 / std::max(1.0f, length(along))) * (1 - fall) + Vec2{(p.x - kCx) * 0.004f, 1} * fall;
    };
    strands(lum, mask, {4000, {14, 50}, {0.45f, 0.9f}, {0.80f, 1.0f}, 0.45f, 1.2f, 0.03f}, rng, kSeed + 13, flow, lightAcross);
    strands(lum, mask, {1600, {14, 44}, {0.5f, 1.0f}, {0.25f, 0.50f}, 0.40f, 1.2f, 0.05f}, rng, kSeed + 12, flow, lightAcross);
}

// White hair in front: thin over the crown so the scalp shows, fuller over the tops of the ears.
void hairInFront(Field& lum, Rng& rng)
{
    // Over the crown, combed straight back from a high, receding hairline.
    Path crown;
    for (int i = 0; i <= 40; ++i) {
        const float a = 3.14159f * 1.06f + 3.14159f * 0.88f * static_cast<float>(i) / 40;
        crown.push_back({kCx + kSkullA * 1.02f * std::cos(a), kSkullY + kSkullB * 1.02f * std::sin(a)});
    }
    for (int i = 0; i <= 20; ++i) {
        const float dx = kSkullA * 0.88f * (1 - 2 * static_cast<float>(i) / 20);
        const float line = 104 + 14 * gaussian(dx, 0, 16, 1) - 6 * gaussian(std::fabs(dx) - 40, 0, 14, 1) + 0.004f * dx * dx;
        crown.push_back({kCx + dx, line});
    }
    const Field crownMask = maskOf(crown, 3.0f);
    hairMass(lum, crownMask, 0.95f, 0.72f, {kCx, 260}, 0.8f, {{kCx, kSkullY}, kSkullA * 1.1f, kSkullB * 1.1f}, kSeed + 14);
    auto back = [](Vec2 p) {
        const Vec2 r = p - Vec2{kCx, 250};
        return r * (1 / std::max(1.0f, length(r)));
    };
    strands(lum, crownMask, {2400, {10, 36}, {0.4f, 0.8f}, {0.82f, 1.0f}, 0.45f, 0.6f, 0.05f}, rng, kSeed + 16, back, lightAcross);
    strands(lum, crownMask, {900, {10, 34}, {0.5f, 0.9f}, {0.35f, 0.6f}, 0.4f, 0.6f, 0.1f}, rng, kSeed + 15, back, lightAcross);

    // Over the tops of the ears, each side sweeping back and down.
    for (int side = -1; side <= 1; side += 2) {
        const float s = static_cast<float>(side);
        const Path lock{{kCx + s * 56, 122}, {kCx + s * 80, 132}, {kCx + s * 96, 158}, {kCx + s * 100, 184},
                        {kCx + s * 88, 190}, {kCx + s * 74, 176}, {kCx + s * 64, 160}, {kCx + s * 60, 140}};
        const Field mask = maskOf(lock, 2.0f);
        hairMass(lum, mask, 1.0f, 0.9f, {kCx + s * 40, 120}, 0.7f, {{kCx + s * 60, 160}, 70, 80}, kSeed + 17 + side);
        auto sweep = [s](Vec2 p) { return Vec2{s * 0.6f, 0.2f + 0.012f * (p.y - 130)}; };
        strands(lum, mask, {1100, {12, 44}, {0.4f, 0.9f}, {0.80f, 1.0f}, 0.5f, 1.0f, 0.0f}, rng, kSeed + 19 + side, sweep, lightAcross);
        strands(lum, mask, {150, {12, 40}, {0.5f, 1.0f}, {0.3f, 0.55f}, 0.4f, 1.0f, 0.03f}, rng, kSeed + 18 + side, sweep, lightAcross);
    }
}

void beard(Field& lum, Rng& rng)
{
    const Path outline{{156, 200}, {164, 232}, {186, 252}, {208, 262}, {244, 262}, {266, 252}, {288, 232}, {296, 200},
                       {306, 240}, {312, 290}, {298, 330}, {294, 370}, {286, 410}, {274, 414}, {262, 444}, {246, 462},
                       {236, 452}, {224, 476}, {210, 458}, {196, 446}, {186, 424}, {174, 420}, {164, 380}, {158, 334},
                       {140, 292}, {146, 240}};
    const Field mask = maskOf(outline, 2.0f);
    hairMass(lum, mask, 0.95f, 1.0f, {kCx, 170}, 1.0f, {{kCx, 330}, 95, 150}, kSeed + 20);
    auto flow = [](Vec2 p) {
        const float spread = (p.x - kCx) / 90.0f * (0.40f - 0.85f * smoothstep(340, 460, p.y));
        return Vec2{spread, 1};
    };
    auto shade = [](Vec2 p) { return lightAcross(p) * (1 - 0.22f * smoothstep(340, 470, p.y)); };
    strands(lum, mask, {5000, {20, 64}, {0.45f, 0.95f}, {0.82f, 1.0f}, 0.45f, 0.9f, 0.0f}, rng, kSeed + 22, flow, shade);
    strands(lum, mask, {2200, {16, 56}, {0.5f, 1.0f}, {0.18f, 0.42f}, 0.45f, 1.0f, 0.04f}, rng, kSeed + 21, flow, shade);
    strands(lum, mask, {900, {20, 60}, {0.4f, 0.8f}, {0.95f, 1.0f}, 0.6f, 0.9f, 0.02f}, rng, kSeed + 28, flow, shade);

}

void mouthAndMoustache(Field& lum, Rng& rng)
{
    // The mouth shows as a dark line between moustache and beard.
    Layer layer;
    Painter& paint = layer.paint;
    paint.stroke(smoothPath(Path{{206, 272}, {226, 275}, {246, 272}}, 2), 4.0f, gray(0.2f, 0.55f));
    paint.stroke(smoothPath(Path{{212, 280}, {226, 282}, {240, 280}}, 2), 3.0f, gray(0.45f, 0.5f));
    layer.over(lum);

    // The moustache: two drooping wings from under the nose over the mouth.
    const Path moustache{{226, 238}, {244, 235}, {262, 244}, {278, 262}, {284, 286}, {270, 284}, {252, 270}, {226, 266},
                         {200, 270}, {182, 284}, {168, 286}, {174, 262}, {190, 244}, {208, 235}};
    const Field lip = maskOf(moustache, 2.5f);
    hairMass(lum, lip, 0.86f, 0.9f, {kCx, 215}, 0.5f, {{kCx, 250}, 70, 40}, kSeed + 23);
    auto outward = [](Vec2 p) { return Vec2{(p.x > kCx ? 1.0f : -1.0f), 0.35f + 0.02f * std::fabs(p.x - kCx)}; };
    strands(lum, lip, {1400, {8, 30}, {0.4f, 0.8f}, {0.75f, 1.0f}, 0.5f, 0.8f, 0.0f}, rng, kSeed + 25, outward, lightAcross);
    strands(lum, lip, {600, {8, 26}, {0.5f, 0.9f}, {0.25f, 0.5f}, 0.45f, 0.8f, 0.05f}, rng, kSeed + 24, outward, lightAcross);

}

void eyebrows(Field& lum, Rng& rng)
{
    // Bushy, sweeping outwards.
    for (int side = -1; side <= 1; side += 2) {
        const float s = static_cast<float>(side);
        const Vec2 c{kCx + s * 26, kFaceY - 24};
        const Path brow{{c.x - s * 16, c.y + 3}, {c.x, c.y - 5}, {c.x + s * 18, c.y - 2}, {c.x + s * 22, c.y + 5},
                        {c.x + s * 2, c.y + 2}, {c.x - s * 14, c.y + 7}};
        const Field browMask = maskOf(brow, 1.0f);
        auto sweep = [s](Vec2) { return Vec2{s, -0.1f}; };
        strands(lum, browMask, {90, {5, 12}, {0.6f, 1.0f}, {0.25f, 0.45f}, 0.5f, 1.4f, 0.05f}, rng, kSeed + 26 + side, sweep, lightAcross);
        strands(lum, browMask, {260, {5, 14}, {0.5f, 0.9f}, {0.70f, 1.0f}, 0.7f, 1.4f, 0.0f}, rng, kSeed + 27 + side, sweep, lightAcross);
    }
}

// Ageing of the print: soft lens, vignette, grain, scratches and dust, and a grey-sepia tone.
Image agePrint(Field lum, Rng& rng)
{
    Field soft = lum;
    gaussianBlur(soft, 0.9f);
    Field glow = lum;
    gaussianBlur(glow, 8);
    for (std::size_t i = 0; i < lum.cells().size(); ++i)
        lum.cells()[i] = lerp(lum.cells()[i], soft.cells()[i], 0.6f) + 0.08f * std::max(0.0f, glow.cells()[i] - 0.5f);

    // Film grain clumps over a pixel or two rather than speckling single pixels.
    Field grain(kWidth, kHeight);
    for (float& g : grain.cells())
        g = 0.07f * rng.normal();
    gaussianBlur(grain, 0.6f);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const float dx = (x - kWidth / 2.0f) / (kWidth * 0.62f);
            const float dy = (y - kHeight * 0.45f) / (kHeight * 0.62f);
            const float vignette = 1 - 0.55f * smoothstep(0.45f, 1.15f, std::sqrt(dx * dx + dy * dy));
            const float uneven = 0.06f * (fbm(x / 120.0f, y / 120.0f, kSeed + 30, 4) - 0.5f);
            float& v = lum.at(x, y);
            v = v * vignette + uneven + grain.at(x, y);
        }

    Image print(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            // Blacks lifted and whites dulled, as on a faded albumen print.
            const float v = 0.07f + 0.83f * clamp01(lum.at(x, y));
            print.at(x, y) = {clamp01(v * 1.04f + 0.02f), clamp01(v * 0.99f + 0.01f), clamp01(v * 0.86f), 1};
        }

    Painter paint(print);
    for (int i = 0; i < 9; ++i) {
        // Scratches that crossed the face were retouched out of the plate; the rest remain.
        float x = rng.range(10, kWidth - 110);
        if (x > kCx - 55)
            x += 110;
        const float top = rng.range(-50, kHeight * 0.6f);
        const float bottom = std::min(static_cast<float>(kHeight), top + rng.range(80, 500));
        Path scratch;
        for (float y = top; y <= bottom; y += 8)
            scratch.push_back({x + 12 * (fbm(y / 90.0f, static_cast<float>(i), kSeed + 31, 2) - 0.5f), y});
        const bool bright = rng.uniform() < 0.7f;
        paint.stroke(scratch, rng.range(0.4f, 0.9f), bright ? Color{0.95f, 0.93f, 0.86f, rng.range(0.15f, 0.4f)} : Color{0.1f, 0.08f, 0.06f, 0.25f});
    }
    for (int i = 0; i < 70; ++i) {
        const Vec2 at{rng.range(0, kWidth), rng.range(0, kHeight)};
        const bool bright = rng.uniform() < 0.6f;
        paint.disc(at, rng.range(0.4f, 1.3f), bright ? Color{0.96f, 0.94f, 0.88f, 0.6f} : Color{0.08f, 0.06f, 0.05f, 0.55f});
    }
    for (int i = 0; i < 3; ++i) {
        // Fibres of lint caught on the plate.
        const Vec2 at{rng.range(0, kWidth), rng.range(0, kHeight)};
        const float a = rng.range(0, 6.28f);
        paint.stroke(ellipse(at, rng.range(4, 10), rng.range(2, 6), a, a + 2.2f, 10), 0.6f, Color{0.95f, 0.93f, 0.86f, 0.4f});
    }
    return print;
}

} // namespace

void writePortrait(const Output& out)
{
    Rng rng(kSeed);
    Field lum(kWidth, kHeight, 0.0f);
    background(lum);
    coat(lum);
    hairBehind(lum, rng);
    ears(lum);
    head(lum);
    hairInFront(lum, rng);
    beard(lum, rng);
    mouthAndMoustache(lum, rng);
    eyebrows(lum, rng);
    const Image print = agePrint(lum, rng);

    const std::filesystem::path folder = out.root / "about" / "res";
    std::filesystem::create_directories(folder);
    writeJpeg(folder / "portrait.jpg", print, kJpegQuality);
    if (out.preview)
        writePng(*out.preview / "portrait.png", print);
}

} // namespace picgen
