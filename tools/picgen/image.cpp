// Pixel compositing and resampling.
#include "image.h"

namespace picgen {

void blendPixel(Color& dst, Color src, float coverage)
{
    // Coverage scales the source's own alpha, and the clamp keeps a coverage above 1 from applying
    // more than the full colour.
    const float sa = clamp01(src.a * coverage);
    if (sa <= 0)
        return;
    const float da = dst.a * (1 - sa);
    const float outA = sa + da;
    // With straight alpha, each channel is an alpha-weighted sum divided by the new alpha. For
    // example, sa 0.25 over an opaque pixel gives da 0.75 and outA 1. outA is positive here
    // because sa > 0.
    dst.r = (src.r * sa + dst.r * da) / outA;
    dst.g = (src.g * sa + dst.g * da) / outA;
    dst.b = (src.b * sa + dst.b * da) / outA;
    dst.a = outA;
}

Image downsample(const Image& source, int factor)
{
    Image out(source.width() / factor, source.height() / factor, Color{0, 0, 0, 0});
    const float n = static_cast<float>(factor * factor);
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x) {
            Color sum{0, 0, 0, 0};
            for (int j = 0; j < factor; ++j)
                for (int i = 0; i < factor; ++i) {
                    // The output size rounds down, so source columns and rows past the last whole
                    // multiple of factor are never read.
                    const Color& p = source.at(x * factor + i, y * factor + j);
                    sum = sum + Color{p.r * p.a, p.g * p.a, p.b * p.a, p.a};
                }
            // Averaging premultiplied colour keeps transparent pixels from darkening the edges.
            if (sum.a > 0)
                out.at(x, y) = {sum.r / sum.a, sum.g / sum.a, sum.b / sum.a, sum.a / n};
        }
    return out;
}

Image crop(const Image& source, int x, int y, int w, int h)
{
    // Source pixels outside the image repeat the nearest edge pixel through clamped, so any x, y,
    // w or h reads in range.
    Image out(w, h);
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i)
            out.at(i, j) = source.clamped(x + i, y + j);
    return out;
}

} // namespace picgen
