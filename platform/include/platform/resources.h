// Files stored with the program (form designs, the icon, the portrait), found by their file name.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

struct TResourceData {
    const unsigned char* Data;
    std::size_t Size;
};

// One per stored file, made by the build; registers the bytes before main runs.
class TResourceRegistration {
public:
    TResourceRegistration(const char* name, const unsigned char* data, std::size_t size);
};

// Raises Exception when no file of that name is stored.
TResourceData FindResource(const std::string& name);

// A stored PNG picture as the build decoded it, so that nothing decodes it again at run time: Width*Height
// values of 0xAARRGGBB, row-major, alpha not premultiplied (QImage::Format_ARGB32, the form X takes a
// window icon in).
struct TReadyPixels {
    int Width;
    int Height;
    const std::uint32_t* Data;
};

// One per stored PNG picture, made by the build beside the picture's own registration.
class TReadyPixelsRegistration {
public:
    TReadyPixelsRegistration(const char* name, int width, int height, const std::uint32_t* data);
};

// The ready pixels of a stored file; null when the build made none, as for anything but a PNG picture.
const TReadyPixels* FindReadyPixels(const std::string& name);
