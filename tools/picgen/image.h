// Pixel buffers, colours and the small maths shared by every picture.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cmath>
#include <vector>

namespace picgen {

struct Vec2 {
    float x = 0;
    float y = 0;
};

inline Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
inline Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
inline Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
inline float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
inline float length(Vec2 a) { return std::sqrt(dot(a, a)); }

// Straight (not premultiplied) alpha; channels nominally in [0, 1].
struct Color {
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 1;
};

inline Color operator+(Color p, Color q) { return {p.r + q.r, p.g + q.g, p.b + q.b, p.a + q.a}; }
inline Color operator*(Color p, float s) { return {p.r * s, p.g * s, p.b * s, p.a * s}; }

inline float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
inline float lerp(float a, float b, float t) { return a + (b - a) * t; }
inline float smoothstep(float e0, float e1, float v)
{
    const float t = clamp01((v - e0) / (e1 - e0));
    return t * t * (3.0f - 2.0f * t);
}

// Blends the colour channels only; alpha comes from the first colour.
inline Color mixRgb(Color p, Color q, float t)
{
    return {lerp(p.r, q.r, t), lerp(p.g, q.g, t), lerp(p.b, q.b, t), p.a};
}

inline Color gray(float v, float a = 1) { return {v, v, v, a}; }
inline Color withAlpha(Color c, float a) { return {c.r, c.g, c.b, a}; }
inline Color scaled(Color c, float s) { return {c.r * s, c.g * s, c.b * s, c.a}; }

// A rectangular grid of values of any type that can be summed and scaled.
template <typename T>
class Grid {
public:
    Grid() = default;
    Grid(int width, int height, T fill = T{}) : width_(width), height_(height), cells_(static_cast<std::size_t>(width) * height, fill) {}

    int width() const { return width_; }
    int height() const { return height_; }
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

    T& at(int x, int y) { return cells_[static_cast<std::size_t>(y) * width_ + x]; }
    const T& at(int x, int y) const { return cells_[static_cast<std::size_t>(y) * width_ + x]; }
    const T& clamped(int x, int y) const { return at(std::clamp(x, 0, width_ - 1), std::clamp(y, 0, height_ - 1)); }

    // Bilinear sample with pixel centres at integer coordinates; edges repeat.
    T sample(float x, float y) const
    {
        const float fx = std::floor(x);
        const float fy = std::floor(y);
        const int ix = static_cast<int>(fx);
        const int iy = static_cast<int>(fy);
        const float tx = x - fx;
        const float ty = y - fy;
        const T top = clamped(ix, iy) * (1 - tx) + clamped(ix + 1, iy) * tx;
        const T bottom = clamped(ix, iy + 1) * (1 - tx) + clamped(ix + 1, iy + 1) * tx;
        return top * (1 - ty) + bottom * ty;
    }

    std::vector<T>& cells() { return cells_; }
    const std::vector<T>& cells() const { return cells_; }

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<T> cells_;
};

using Field = Grid<float>;
using Image = Grid<Color>;
using Mask = Grid<std::uint8_t>; // not Grid<bool>: vector<bool> hands out no references

// Separable Gaussian blur with clamped edges.
template <typename T>
void gaussianBlur(Grid<T>& grid, float sigma)
{
    if (sigma <= 0)
        return;
    const int radius = static_cast<int>(std::ceil(sigma * 3));
    std::vector<float> kernel(2 * radius + 1);
    float total = 0;
    for (int i = -radius; i <= radius; ++i)
        total += kernel[i + radius] = std::exp(-0.5f * i * i / (sigma * sigma));
    for (float& k : kernel)
        k /= total;

    Grid<T> pass(grid.width(), grid.height());
    for (int y = 0; y < grid.height(); ++y)
        for (int x = 0; x < grid.width(); ++x) {
            T sum = T{} * 0.0f;
            for (int i = -radius; i <= radius; ++i)
                sum = sum + grid.clamped(x + i, y) * kernel[i + radius];
            pass.at(x, y) = sum;
        }
    for (int y = 0; y < grid.height(); ++y)
        for (int x = 0; x < grid.width(); ++x) {
            T sum = T{} * 0.0f;
            for (int i = -radius; i <= radius; ++i)
                sum = sum + pass.clamped(x, y + i) * kernel[i + radius];
            grid.at(x, y) = sum;
        }
}

// Composites a colour over a pixel with the given coverage ("over" operator).
void blendPixel(Color& dst, Color src, float coverage);

// Box-filters an image down by an integer factor, averaging premultiplied colour.
Image downsample(const Image& source, int factor);

// A copy of the w x h block whose top-left corner is (x, y).
Image crop(const Image& source, int x, int y, int w, int h);

} // namespace picgen
