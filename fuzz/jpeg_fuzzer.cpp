// Feeds arbitrary bytes to the JPEG reader: it must return a whole picture, or the part kept, or raise,
// within the bounds.
#include "picture_readers.h"

#include <algorithm>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Half the inputs keep a tile's part, as a picture control does: the cropped decoding is fuzzed too.
    const picture_readers::TExtent kept = size % 2 ? picture_readers::TExtent{} : picture_readers::TExtent{64, 64};
    try {
        const picture_readers::TPixels picture = picture_readers::DecodeJpeg(data, size, std::string("fuzz.jpg"), kept);
        if ((size > 0 && (picture.Width <= 0 || picture.Height <= 0)) || picture.HasAlpha ||
            picture.Width != std::min(kept.Width, picture.PictureWidth) ||
            picture.Height != std::min(kept.Height, picture.PictureHeight) ||
            picture.Data.size() != std::size_t(picture.Width) * std::size_t(picture.Height))
            std::abort();
        // Opaque: the first and last pixel of every row, which keeps a picture of the largest size fast.
        for (std::size_t row = 0; row < std::size_t(picture.Height); ++row) {
            const std::size_t first = row * std::size_t(picture.Width);
            if (picture.Data[first] >> 24 != 0xFF || picture.Data[first + std::size_t(picture.Width) - 1] >> 24 != 0xFF)
                std::abort();
        }
    } catch (const Exception&) {
    }
    return 0;
}
