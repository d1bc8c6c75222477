// Picture controls and panels.
#pragma once

#include "platform/controls.h"
#include "platform/graphics.h"

#include <functional>
#include <vector>

struct TImageNative;
struct TPanelNative;
struct TPictureGridNative;

// The state of a check box: checked, not, or neither (grayed), as for a value that is not one of the two.
enum TCheckBoxState { cbUnchecked, cbChecked, cbGrayed };

// What a picture that takes clicks tells assistive tools of itself: its state and, if it has more to
// say, a description.
struct TCheckedState {
    TCheckBoxState State = cbUnchecked;
    std::string Description;
};

// Draws its picture unscaled from its top-left corner, cut off at its rectangle, with no background of
// its own. A click is a left press and release over it; it never takes the keyboard focus.
class TImage : public TGraphicControl {
public:
    explicit TImage(TComponent* AOwner);
    ~TImage() override;

    TPicture* Picture() const { return FPicture.get(); }

    // Also tells the picture how much of it the control can show, which is all that later loads keep.
    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;

    // Assistive tools see a picture that takes clicks as a check box once the program says how to tell
    // its state; a picture with neither that nor an accessible name is left out as decoration.
    void SetCheckedQuery(std::function<TCheckedState()> Query);
    bool Checkable() const { return static_cast<bool>(FCheckedQuery); }
    TCheckedState CheckedState() const { return FCheckedQuery ? FCheckedQuery() : TCheckedState{}; }
    bool Checked() const { return CheckedState().State == cbChecked; }
    // A picture with neither a state nor a name says nothing: it only lies behind others.
    bool Decoration() const;

    void SetDesignProperty(const std::string& Name, const TDesignValue& Value) override;

private:
    template <class>
    friend struct TWidgetsetAccess;
    // Decodes the picture the design stores, once, when the control is first shown.
    void LoadStoredPicture();

    TImageNative* FNativeImage;
    std::unique_ptr<TPicture> FPicture;
    std::string FStoredPicture;
    std::function<TCheckedState()> FCheckedQuery;
};

// Pictures of its parent that the keyboard works as one control, a grid of them: one tab stop, a cursor
// that the keys move and that is drawn only while the grid has the focus, and Space or Return on a
// picture doing what a click on it does. The mouse still goes to the pictures, and a click never moves the
// focus. Assistive tools see a table whose cells are the pictures.
class TPictureGrid : public TWinControl {
public:
    explicit TPictureGrid(TComponent* AOwner);
    ~TPictureGrid() override;

    // The pictures in rows from the top, each row from the left, ColCount to a row; the grid takes the
    // rectangle they cover.
    void SetCells(const std::vector<TImage*>& Cells, int ColCount);
    int ColCount() const { return FColCount; }
    int RowCount() const;
    int CellCount() const { return static_cast<int>(FCells.size()); }
    TImage* Cells(int Index) const { return FCells.at(static_cast<std::size_t>(Index)); }

    // The cell under the cursor; it stays there while the focus is elsewhere.
    int CursorCell() const { return FCursor; }
    void SetCursorCell(int Value);

    // Where the mouse clicks a cell while the grid has the focus, the cursor goes too.
    void CellClicking(TGraphicControl* Cell) override;
    int CellIndex(const TGraphicControl* Cell) const override;
    int CellColumns() const override { return FColCount; }
    bool CellFocused(const TGraphicControl* Cell) const override;

protected:
    void CellGone(TGraphicControl* Cell) override;

private:
    TPictureGridNative* FNativeGrid;
    std::vector<TImage*> FCells;
    int FColCount = 1;
    int FCursor = 0;
};

// A flat panel with a centred caption and a click event. As a tab stop it takes the focus from the
// keyboard only, shows the style's focus rectangle while it has it, and Space, Return and Enter click it.
class TPanel : public TWinControl {
public:
    explicit TPanel(TComponent* AOwner);

    const std::string& Caption() const { return FCaption; }
    void SetCaption(const std::string& Value);
    bool TabStop() const { return FTabStop; }
    void SetTabStop(bool Value);

    void SetDesignProperty(const std::string& Name, const TDesignValue& Value) override;

private:
    TPanelNative* FNativePanel;
    std::string FCaption;
    bool FTabStop = false;
};
