// Writes pictures as baseline JPEG through libjpeg and RGBA PNG through libpng.
#pragma once

#include "image.h"

#include <filesystem>

namespace picgen {

// Drops alpha; throws std::runtime_error on any failure.
void writeJpeg(const std::filesystem::path& path, const Image& image, int quality);
// Colour type 6 (RGBA, 8 bits); throws std::runtime_error on any failure.
void writePng(const std::filesystem::path& path, const Image& image);

} // namespace picgen
