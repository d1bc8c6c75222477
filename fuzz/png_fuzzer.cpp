// Feeds arbitrary bytes to the PNG reader: it must return a whole picture, or the part kept, or raise,
// within the bounds.
#include "picture_readers.h"

#include <algorithm>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Half the inputs keep a tile's part, as a picture control does: the cut rows are fuzzed too.
    const picture_readers::TExtent kept = size % 2 ? picture_readers::TExtent{} : picture_readers::TExtent{64, 64};
    try {
        const picture_readers::TPixels picture = picture_readers::DecodePng(data, size, std::string("fuzz.png"), kept);
        if (picture.Width <= 0 || picture.Height <= 0 ||
            picture.Width != std::min(kept.Width, picture.PictureWidth) ||
            picture.Height != std::min(kept.Height, picture.PictureHeight) ||
            picture.Data.size() != std::size_t(picture.Width) * std::size_t(picture.Height))
            std::abort();
        // Premultiplied: no colour channel may exceed its alpha.
        for (const std::uint32_t pixel : picture.Data) {
            const std::uint32_t alpha = pixel >> 24;
            if (((pixel >> 16) & 0xFF) > alpha || ((pixel >> 8) & 0xFF) > alpha || (pixel & 0xFF) > alpha ||
                (!picture.HasAlpha && alpha != 0xFF))
                std::abort();
        }
    } catch (const Exception&) {
    }
    return 0;
}
