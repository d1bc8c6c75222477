// Seeded random numbers and value noise, so every run draws the same pictures.
#pragma once

#include <cstdint>

namespace picgen {

// SplitMix64: tiny, fast and identical on every platform, unlike the std distributions.
class Rng {
public:
    explicit Rng(std::uint64_t seed) : state_(seed) {}

    std::uint64_t next();
    float uniform();                        // [0, 1)
    float range(float lo, float hi);        // [lo, hi)
    int below(int n);                       // [0, n)
    float normal();                         // mean 0, deviation 1

private:
    std::uint64_t state_;
};

// Smooth value noise in [0, 1] on a unit lattice; different seeds give unrelated fields.
float valueNoise(float x, float y, std::uint32_t seed);

// Fractal sum of value noise, normalised back to [0, 1].
float fbm(float x, float y, std::uint32_t seed, int octaves, float lacunarity = 2.0f, float gain = 0.5f);

// Ridged fractal noise in [0, 1]: sharp crests where the noise crosses its middle.
float ridged(float x, float y, std::uint32_t seed, int octaves);

// Hash of a lattice point to [0, 1), for per-cell random choices.
float hash01(int x, int y, std::uint32_t seed);

} // namespace picgen
