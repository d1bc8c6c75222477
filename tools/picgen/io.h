// Writes pictures as baseline JPEG through libjpeg and RGBA PNG through libpng.
#pragma once

#include "image.h"

#include <filesystem>

namespace picgen {

// Drops alpha; throws std::runtime_error on any failure.
void writeJpeg(const std::filesystem::path& path, const Image& image, int quality);
// Which row filters the encoder may choose from. Cheap leaves out Average and Paeth, which cost the most to
// undo: for pictures decoded at every start, such as the window icon.
enum class PngFilters { Any, Cheap };

// Colour type 6 (RGBA, 8 bits); throws std::runtime_error on any failure.
void writePng(const std::filesystem::path& path, const Image& image, PngFilters filters = PngFilters::Any);

} // namespace picgen
