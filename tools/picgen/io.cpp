// libjpeg and libpng writers; their setjmp error handling stays in the C-only helpers below.
#include "io.h"

#include <cerrno>
#include <cmath>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

extern "C" {
#include <jpeglib.h>
#include <png.h>
}

namespace picgen {

namespace {

std::uint8_t toByte(float v)
{
    // Rounds to nearest after clamping, so 0.5 becomes 127.5 and then 128, and values outside [0,
    // 1] saturate to 0 or 255.
    return static_cast<std::uint8_t>(std::lround(clamp01(v) * 255.0f));
}

// Bytes follow the cells' row-major order, top row first, which is the order both encoders read
// scanlines.
std::vector<std::uint8_t> interleave(const Image& image, bool withAlpha)
{
    std::vector<std::uint8_t> bytes;
    bytes.reserve(image.cells().size() * (withAlpha ? 4 : 3));
    for (const Color& c : image.cells()) {
        bytes.push_back(toByte(c.r));
        bytes.push_back(toByte(c.g));
        bytes.push_back(toByte(c.b));
        if (withAlpha)
            bytes.push_back(toByte(c.a));
    }
    return bytes;
}

struct JpegFailure {
    // The libjpeg error manager must stay the first member: jpegFail reinterprets info->err as the
    // whole JpegFailure to reach the jump buffer and message.
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

// Replaces libjpeg's default error_exit, which would end the process. It formats the message and
// then jumps back to the setjmp in encodeJpeg.
void jpegFail(j_common_ptr info)
{
    auto* failure = reinterpret_cast<JpegFailure*>(info->err);
    info->err->format_message(info, failure->message);
    std::longjmp(failure->jump, 1);
}

// Only plain C data lives between setjmp and longjmp here.
bool encodeJpeg(std::FILE* file, const std::uint8_t* rgb, int width, int height, int quality, char* message)
{
    jpeg_compress_struct info;
    JpegFailure failure;
    // The error manager is installed before setjmp, so any libjpeg failure from
    // jpeg_create_compress onward lands in the branch below.
    info.err = jpeg_std_error(&failure.manager);
    failure.manager.error_exit = jpegFail;
    // Returns nonzero only after a longjmp from jpegFail. The compressor is destroyed and the
    // message copied into the caller's buffer, which must hold JMSG_LENGTH_MAX bytes.
    if (setjmp(failure.jump)) {
        jpeg_destroy_compress(&info);
        std::strcpy(message, failure.message);
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // jpeg_set_defaults reads input_components and in_color_space, so those must be set before it,
    // and the quality must be set after it.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    // Optimised Huffman tables shrink the tiles and stay within baseline sequential coding.
    info.optimize_coding = TRUE;
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        // libjpeg takes non-const row pointers and only reads the samples. Each row starts
        // next_scanline * width * 3 bytes into the interleaved buffer.
        JSAMPROW row = const_cast<JSAMPROW>(rgb + static_cast<std::size_t>(info.next_scanline) * width * 3);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}

struct PngFailure {
    std::jmp_buf jump;
    char message[256];
};

void pngFail(png_structp png, png_const_charp text)
{
    // libpng hands back the &failure pointer given to png_create_write_struct, which the jump and
    // message are reached through.
    auto* failure = static_cast<PngFailure*>(png_get_error_ptr(png));
    std::snprintf(failure->message, sizeof failure->message, "%s", text);
    std::longjmp(failure->jump, 1);
}

// Warnings are ignored; only errors abort the encode.
void pngWarn(png_structp, png_const_charp) {}

bool encodePng(std::FILE* file, const std::uint8_t* rgba, int width, int height, PngFilters filters, char* message,
               std::size_t messageSize)
{
    PngFailure failure{};
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &failure, pngFail, pngWarn);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // A null info covers both failed allocations, since info is only created when png is non-null.
    // No setjmp is armed yet, so the failure is returned directly.
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        std::snprintf(message, messageSize, "out of memory");
        return false;
    }
    // Armed before the first libpng call that can report an error; pngFail's longjmp returns here.
    if (setjmp(failure.jump)) {
        png_destroy_write_struct(&png, &info);
        std::snprintf(message, messageSize, "%s", failure.message);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGBA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, 9);
    // PngFilters::Any keeps libpng's default filter choice; Cheap limits the per-row choice to
    // None, Sub and Up.
    if (filters == PngFilters::Cheap)
        png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE | PNG_FILTER_SUB | PNG_FILTER_UP);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y)
        png_write_row(png, rgba + static_cast<std::size_t>(y) * width * 4);
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

std::FILE* openForWriting(const std::filesystem::path& path)
{
    // The file is opened only after the pixels are interleaved, so conversion work happens before
    // any file is created.
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        throw std::runtime_error("cannot create " + path.string() + ": " + std::strerror(errno));
    return file;
}

void finish(std::FILE* file, bool encoded, const char* message, const std::filesystem::path& path)
{
    // The file is closed in every case before any throw, so the handle never leaks. An encode
    // failure is reported in preference to a close failure.
    const bool closed = std::fclose(file) == 0;
    if (!encoded)
        throw std::runtime_error("cannot encode " + path.string() + ": " + message);
    if (!closed)
        throw std::runtime_error("cannot write " + path.string() + ": " + std::strerror(errno));
}

} // namespace

void writeJpeg(const std::filesystem::path& path, const Image& image, int quality)
{
    const std::vector<std::uint8_t> rgb = interleave(image, false);
    char message[JMSG_LENGTH_MAX] = {};
    // message starts zeroed, so it is an empty string unless an encoder writes into it.
    std::FILE* file = openForWriting(path);
    finish(file, encodeJpeg(file, rgb.data(), image.width(), image.height(), quality, message), message, path);
}

void writePng(const std::filesystem::path& path, const Image& image, PngFilters filters)
{
    const std::vector<std::uint8_t> rgba = interleave(image, true);
    char message[256] = {};
    std::FILE* file = openForWriting(path);
    finish(file, encodePng(file, rgba.data(), image.width(), image.height(), filters, message, sizeof message), message, path);
}

} // namespace picgen
