// The limits the program's paths are held against: the same files read and decoded with nothing in
// between. Qt's own loader is the peer.
#pragma once

#include <QImage>
#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace baseline {

constexpr int Cells = 88;

struct TBitmap {
    int Width = 0;
    int Height = 0;
    std::unique_ptr<std::uint32_t[]> Storage;
    std::uint32_t* Pixels = nullptr; // Width x Height values inside Storage
};

// One picture per cell, as the window keeps them; every load replaces the cell's picture with a new one.
// Loads raise std::runtime_error for a file they cannot read or decode.
class TDirectPictures {
public:
    // libjpeg straight to B, G, R, X bytes.
    void LoadJpeg(int cell, const std::string& fileName);
    // libpng to B, G, R, A bytes, premultiplied when the file has alpha.
    void LoadPng(int cell, const std::string& fileName);

    const TBitmap& Cell(int cell) const { return FCells[static_cast<std::size_t>(cell)]; }

private:
    std::array<TBitmap, Cells> FCells;
};

// QImage::load, as a plain Qt program would load its pictures.
class TQtPictures {
public:
    void Load(int cell, const std::string& fileName);

private:
    std::array<QImage, Cells> FCells;
};

// The flag table moved with one system call each way: open, pread or pwrite of the 352 bytes, close;
// with sync, fsync before the close.
void ReadTable(const std::string& fileName, std::int64_t offset);
void WriteTable(const std::string& fileName, std::int64_t offset, bool sync);

} // namespace baseline
