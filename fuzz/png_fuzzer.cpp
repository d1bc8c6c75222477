// Feeds arbitrary bytes to the PNG reader: it must return a whole picture or raise, within the bounds.
#include "picture_readers.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    try {
        const picture_readers::TPixels picture = picture_readers::DecodePng(data, size);
        if (picture.Width <= 0 || picture.Height <= 0 ||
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
