// Pictures: the reader is chosen by extension, the file read whole through the file stream.
#include "platform/graphics.h"

#include "picture_readers.h"
#include "platform/resources.h"
#include "platform/sysutils.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace {

// Far above any picture the program shows; a larger file is refused before it is read.
constexpr std::int64_t kMaxPictureFileSize = 64 * 1024 * 1024;

enum class TReader { None, Jpeg, Png };

// The reader the name's extension picks, whatever its letters' case.
TReader ReaderFor(const std::string& name)
{
    const auto dot = name.find_last_of("./");
    if (dot == std::string::npos || name[dot] != '.')
        return TReader::None;
    const std::string_view extension = std::string_view(name).substr(dot + 1);
    const auto is = [extension](std::string_view known) {
        return std::equal(extension.begin(), extension.end(), known.begin(), known.end(), [](char a, char b) {
            return std::tolower(static_cast<unsigned char>(a)) == b;
        });
    };
    if (is("jpg") || is("jpeg"))
        return TReader::Jpeg;
    return is("png") ? TReader::Png : TReader::None;
}

std::string UnknownExtension(const picture_readers::TPictureName& name)
{
    return picture_readers::PictureMessage(name, "has no known extension (.jpg, .jpeg or .png)");
}

picture_readers::TPixels Decode(TReader reader, const picture_readers::TPictureName& name, const std::uint8_t* data,
                                std::size_t size, picture_readers::TExtent shown)
{
    return reader == TReader::Jpeg ? picture_readers::DecodeJpeg(data, size, name, shown)
                                   : picture_readers::DecodePng(data, size, name, shown);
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

void TPicture::Replace(picture_readers::TPixels pixels)
{
    FPixels = std::make_shared<const picture_readers::TPixels>(std::move(pixels));
    if (OnChange)
        OnChange();
}

void TPicture::LoadFromFile(const std::string& FileName)
{
    // The reader is known before the file is opened, so an unknown extension reads nothing.
    const TReader reader = ReaderFor(FileName);
    const picture_readers::TPictureName name(FileName, true);
    if (reader == TReader::None)
        throw Exception(UnknownExtension(name));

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
    Replace(Decode(reader, name, bytes.get(), static_cast<std::size_t>(size), {FShownWidth, FShownHeight}));
}

void TPicture::LoadFromResource(const std::string& ResourceName)
{
    const TResourceData resource = FindResource(ResourceName);
    const TReader reader = ReaderFor(ResourceName);
    if (reader == TReader::None)
        throw Exception(UnknownExtension(ResourceName));
    Replace(Decode(reader, ResourceName, resource.Data, resource.Size, {FShownWidth, FShownHeight}));
}
