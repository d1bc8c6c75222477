// Pictures: the reader is chosen by extension, the file read whole through the file stream.
#include "platform/graphics.h"

#include "picture_readers.h"
#include "platform/resources.h"
#include "platform/sysutils.h"

#include <algorithm>
#include <cctype>

namespace {

// Far above any picture the program shows; a larger file is refused before it is read.
constexpr std::int64_t kMaxPictureFileSize = 64 * 1024 * 1024;

std::string LowerExtension(const std::string& name)
{
    const auto dot = name.find_last_of("./");
    if (dot == std::string::npos || name[dot] != '.')
        return {};
    std::string extension = name.substr(dot + 1);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

std::string UnknownExtension(const picture_readers::TPictureName& name)
{
    return picture_readers::PictureMessage(name, "has no known extension (.jpg, .jpeg or .png)");
}

} // namespace

TPicture::TPicture() = default;
TPicture::~TPicture() = default;

int TPicture::Width() const { return FPixels ? FPixels->PictureWidth : 0; }
int TPicture::Height() const { return FPixels ? FPixels->PictureHeight : 0; }

void TPicture::SetShownExtent(int Width, int Height)
{
    FShownWidth = Width;
    FShownHeight = Height;
}

void TPicture::Decode(const std::string& name, bool isFile, const std::uint8_t* data, std::size_t size)
{
    const std::string extension = LowerExtension(name);
    const picture_readers::TPictureName shownName(name, isFile);
    const picture_readers::TExtent shown{FShownWidth, FShownHeight};
    picture_readers::TPixels pixels;
    if (extension == "jpg" || extension == "jpeg")
        pixels = picture_readers::DecodeJpeg(data, size, shownName, shown);
    else if (extension == "png")
        pixels = picture_readers::DecodePng(data, size, shownName, shown);
    else
        throw Exception(UnknownExtension(shownName));
    FPixels = std::make_shared<const picture_readers::TPixels>(std::move(pixels));
    if (OnChange)
        OnChange();
}

void TPicture::LoadFromFile(const std::string& FileName)
{
    // The reader is known before the file is opened, so an unknown extension reads nothing.
    const std::string extension = LowerExtension(FileName);
    if (extension != "jpg" && extension != "jpeg" && extension != "png")
        throw Exception(UnknownExtension({FileName, true}));

    std::unique_ptr<std::uint8_t[]> bytes;
    std::int64_t size = 0;
    {
        TFileStream stream(FileName, fmOpenRead | fmShareDenyWrite);
        const std::int64_t expected = stream.FSizeAtOpen;
        if (expected > kMaxPictureFileSize)
            throw Exception("The picture file \"" + ExpandFileName(FileName) + "\" is too large.");
        // Not zero-filled: every byte used is one that was read.
        bytes.reset(new std::uint8_t[static_cast<std::size_t>(expected)]);
        size = stream.Read(bytes.get(), expected);
    }
    Decode(FileName, true, bytes.get(), static_cast<std::size_t>(size));
}

void TPicture::LoadFromResource(const std::string& ResourceName)
{
    const TResourceData resource = FindResource(ResourceName);
    Decode(ResourceName, false, resource.Data, resource.Size);
}
