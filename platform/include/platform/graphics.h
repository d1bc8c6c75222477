// Colours, fonts and pictures loaded from files.
#pragma once

#include "platform/classes.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <string>

namespace picture_readers {
struct TPixels;
}

// 0x00BBGGRR for a plain colour; the system colours are resolved by the toolkit when drawn.
using TColor = std::uint32_t;
constexpr TColor clBlack = 0x000000;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clBtnFace = 0xFF00000F;
constexpr TColor clWindowText = 0xFF000008;
constexpr TColor clDefault = 0xFFFFFFFF;

struct TFont {
    std::string Name;     // empty: the toolkit's default face
    int Height = 0;       // character height in pixels; 0: the default size
    bool Bold = false;
    TColor Color = clWindowText;

    bool operator==(const TFont&) const = default;
};

// A rectangle by its edges; Right and Bottom lie just outside it.
struct TRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
    bool Empty() const { return Right <= Left || Bottom <= Top; }
    bool Contains(int X, int Y) const { return X >= Left && X < Right && Y >= Top && Y < Bottom; }
    bool Intersects(const TRect& Other) const
    {
        return !Empty() && !Other.Empty() && Left < Other.Right && Other.Left < Right && Top < Other.Bottom
               && Other.Top < Bottom;
    }
    bool operator==(const TRect&) const = default;
};

inline TRect Bounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    return {ALeft, ATop, ALeft + AWidth, ATop + AHeight};
}

// A decoded picture, chosen by the file name's extension; JPEG and PNG. Nothing is cached.
class TPicture : public TObject {
public:
    TPicture();
    ~TPicture() override;

    // Reads the whole file (shared for reading, denied to writers), decodes it, and only then replaces
    // the picture and runs OnChange. On any failure raises and keeps the previous picture.
    void LoadFromFile(const std::string& FileName);
    // The same for a picture stored with the program, named by its file name.
    void LoadFromResource(const std::string& ResourceName);

    // Later loads decode and keep only the top-left Width x Height part, which is what the control
    // showing the picture can show; by default the whole picture.
    void SetShownExtent(int Width, int Height);

    // The whole picture's size; Pixels() holds the part kept.
    int Width() const;
    int Height() const;
    bool Empty() const { return !FPixels; }
    const picture_readers::TPixels* Pixels() const { return FPixels.get(); }

    std::function<void()> OnChange;

private:
    // Takes newly decoded pixels in place of the picture's and runs OnChange.
    void Replace(picture_readers::TPixels pixels);

    std::shared_ptr<const picture_readers::TPixels> FPixels;
    int FShownWidth = std::numeric_limits<int>::max();
    int FShownHeight = std::numeric_limits<int>::max();
};
