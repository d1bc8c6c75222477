// The limits the program's paths are held against: the same files read and decoded with nothing in
// between. Qt's own loader is the peer.
#pragma once

#include <QImage>
#include <QRect>
#include <array>
#include <cstdint>
#include <memory>
#include <string>

class QBackingStore;
class QPainter;
class QWindow;

namespace baseline {

constexpr int Cells = 88;
// A cell's side: the part of a tile that the window shows.
constexpr int TileSide = 64;

struct TBitmap {
    int Width = 0;
    int Height = 0;
    int Stride = 0; // values from one row to the next, at least Width
    std::unique_ptr<std::uint32_t[]> Storage;
    std::uint32_t* Pixels = nullptr; // Height rows of Stride values inside Storage
    bool HasAlpha = false;           // premultiplied B, G, R, A; else B, G, R, X
};

// One picture per cell, as the window keeps them; every load replaces the cell's picture with a new one.
// Each file is read whole as a picture load must: a regular file only, under a read lock that keeps writers
// out. Loads raise std::runtime_error for a file they cannot read or decode.
class TDirectPictures {
public:
    // libjpeg straight to B, G, R, X bytes, only the top-left TileSide x TileSide that a cell shows: the
    // columns up to the first block past it (the colour upsampler reads one sample beyond the edge),
    // and no row below it.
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

// Where a cell's picture lies in the window: rows overlap by two pixels, as in the main window.
QRect CellRect(int cell);

// Paints the cells' pictures that meet the region, in one pass: every tile, then every overlay over it.
// Either set may be null.
void PaintCells(QPainter& painter, const QRect& region, const TDirectPictures* tiles, const TDirectPictures* overlays);

// A bare window of the main window's size painted through its backing store, as Qt's repaint does it in
// the end: begin, paint, end, flush.
class TPaintedWindow {
public:
    TPaintedWindow();
    ~TPaintedWindow();
    void Paint(const QRect& region, const TDirectPictures* tiles, const TDirectPictures* overlays);

private:
    std::unique_ptr<QWindow> FWindow;
    std::unique_ptr<QBackingStore> FStore;
};

// The flag table moved with the least an Open or a Save must do: open, fstat to accept only a regular file,
// the whole-file OFD lock that keeps writers out (a read lock to read, a write lock to write), pread or
// pwrite of the 352 bytes, on a Save fsync, close.
void ReadTable(const std::string& fileName, std::int64_t offset);
void WriteTable(const std::string& fileName, std::int64_t offset);

} // namespace baseline
