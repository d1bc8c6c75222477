// Seeded random numbers and value noise.
#include "noise.h"

#include <cmath>

namespace picgen {

std::uint64_t Rng::next()
{
    // The state advances by a fixed odd constant on each call, and the xor-shift-multiply steps
    // scramble it into the output.
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

float Rng::uniform()
{
    // The top 24 bits fit a float's mantissa exactly, so the largest result is 16777215 /
    // 16777216, below 1.
    return static_cast<float>(next() >> 40) * (1.0f / 16777216.0f);
}

float Rng::range(float lo, float hi)
{
    return lo + (hi - lo) * uniform();
}

int Rng::below(int n)
{
    // Truncation of a value below n gives [0, n-1]; n of 0 yields 0.
    return static_cast<int>(uniform() * static_cast<float>(n));
}

float Rng::normal()
{
    // 1 - uniform lies in (0, 1], so the log is always finite. This Box–Muller step uses two
    // uniforms per call and keeps only the cosine result.
    const float u = 1.0f - uniform();
    const float v = uniform();
    return std::sqrt(-2.0f * std::log(u)) * std::cos(6.2831853f * v);
}

namespace {

std::uint32_t mix(std::uint32_t h)
{
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    return h;
}

// Turning each octave hides the lattice's horizontal and vertical grain.
void rotate(float& x, float& y, float scale)
{
    // c and s have squares summing to 1, so this is a pure rotation times scale. Each octave
    // therefore multiplies the frequency by lacunarity.
    const float c = 0.7986f * scale;
    const float s = 0.6018f * scale;
    const float rx = c * x - s * y;
    y = s * x + c * y;
    x = rx;
}

float fade(float t)
{
    // The quintic 6t^5 - 15t^4 + 10t^3 maps 0 to 0 and 1 to 1 with flat first and second
    // derivatives there, hiding cell seams.
    return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f);
}

} // namespace

float hash01(int x, int y, std::uint32_t seed)
{
    // y is mixed with the seed first and x folded in after, so swapping x and y gives an unrelated
    // value. The top 24 bits scale to [0, 1).
    const std::uint32_t h = mix(static_cast<std::uint32_t>(x) * 0x8DA6B343u ^ mix(static_cast<std::uint32_t>(y) * 0xD8163841u ^ seed));
    return static_cast<float>(h >> 8) * (1.0f / 16777216.0f);
}

float valueNoise(float x, float y, std::uint32_t seed)
{
    const float fx = std::floor(x);
    const float fy = std::floor(y);
    const int ix = static_cast<int>(fx);
    const int iy = static_cast<int>(fy);
    // floor handles negative coordinates. For example, x = -0.25 gives ix = -1 and a fraction of
    // 0.75 before fading.
    const float tx = fade(x - fx);
    const float ty = fade(y - fy);
    const float a = hash01(ix, iy, seed);
    const float b = hash01(ix + 1, iy, seed);
    const float c = hash01(ix, iy + 1, seed);
    const float d = hash01(ix + 1, iy + 1, seed);
    const float top = a + (b - a) * tx;
    const float bottom = c + (d - c) * tx;
    return top + (bottom - top) * ty;
}

float fbm(float x, float y, std::uint32_t seed, int octaves, float lacunarity, float gain)
{
    float sum = 0.0f;
    float amplitude = 1.0f;
    float total = 0.0f;
    for (int i = 0; i < octaves; ++i) {
        // Each octave gets its own seed and a shifted lattice so grid lines never align.
        sum += amplitude * valueNoise(x + 17.31f * static_cast<float>(i), y - 9.77f * static_cast<float>(i), seed + 101u * static_cast<std::uint32_t>(i));
        total += amplitude;
        amplitude *= gain;
        rotate(x, y, lacunarity);
    }
    // Dividing by the summed amplitudes keeps the result in [0, 1]; with gain 0.5 and three
    // octaves, total is 1.75.
    return sum / total;
}

float ridged(float x, float y, std::uint32_t seed, int octaves)
{
    float sum = 0.0f;
    float amplitude = 1.0f;
    float total = 0.0f;
    for (int i = 0; i < octaves; ++i) {
        const float n = valueNoise(x + 5.13f * static_cast<float>(i), y + 3.71f * static_cast<float>(i), seed + 211u * static_cast<std::uint32_t>(i));
        // crest is 1 where the noise is 0.5 and 0 at either extreme; squaring it narrows the
        // ridges.
        const float crest = 1.0f - std::fabs(2.0f * n - 1.0f);
        sum += amplitude * crest * crest;
        total += amplitude;
        amplitude *= 0.5f;
        rotate(x, y, 2.0f);
    }
    return sum / total;
}

} // namespace picgen
