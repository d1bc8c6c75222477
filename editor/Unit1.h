// Unit1: the main window with the map grid, the map sets, the cell overlays, and Open and Save.
#pragma once

#include "FlagTable.h"
#include "platform/comctrls.h"
#include "platform/dialogs.h"
#include "platform/extctrls.h"
#include "platform/forms.h"
#include "platform/stdctrls.h"

#include <array>
#include <string>

// The tile of a cell in a map set's folder: row as two digits, column as one, e.g. "map//107.jpg".
// The doubled slash is passed to the system as it stands.
std::string TileFileName(const std::string& Folder, int Cell);

// The overlay pictures of a set and of a clear cell.
inline const char* const SetCellPicture = "map//1.png";
inline const char* const ClearCellPicture = "map//0.png";

class TForm1 : public TForm {
public:
    explicit TForm1(TComponent* AOwner);

    // Image1 to Image88 are the tiles, Image89 to Image176 the overlays, in cell order.
    std::array<TImage*, CellCount> Tiles{};
    std::array<TImage*, CellCount> Overlays{};
    TPictureGrid* PictureGrid1;
    TOpenDialog* OpenDialog1;
    TButton* Button1;
    TStatusBar* StatusBar1;
    TPanel* Panel1;
    TComboBox* ComboBox1;
    TButton* Button2;
    TEdit* Edit1;
    TRadioButton* RadioButton1;
    TRadioButton* RadioButton2;

    void Image89Click(TObject* Sender);
    void Image90Click(TObject* Sender);
    void Image91Click(TObject* Sender);
    void Image92Click(TObject* Sender);
    void Image93Click(TObject* Sender);
    void Image94Click(TObject* Sender);
    void Image95Click(TObject* Sender);
    void Image96Click(TObject* Sender);
    void Image97Click(TObject* Sender);
    void Image98Click(TObject* Sender);
    void Image99Click(TObject* Sender);
    void Image100Click(TObject* Sender);
    void Image101Click(TObject* Sender);
    void Image102Click(TObject* Sender);
    void Image103Click(TObject* Sender);
    void Image104Click(TObject* Sender);
    void Image105Click(TObject* Sender);
    void Image106Click(TObject* Sender);
    void Image107Click(TObject* Sender);
    void Image108Click(TObject* Sender);
    void Image109Click(TObject* Sender);
    void Image110Click(TObject* Sender);
    void Image111Click(TObject* Sender);
    void Image112Click(TObject* Sender);
    void Image113Click(TObject* Sender);
    void Image114Click(TObject* Sender);
    void Image115Click(TObject* Sender);
    void Image116Click(TObject* Sender);
    void Image117Click(TObject* Sender);
    void Image118Click(TObject* Sender);
    void Image119Click(TObject* Sender);
    void Image120Click(TObject* Sender);
    void Image121Click(TObject* Sender);
    void Image122Click(TObject* Sender);
    void Image123Click(TObject* Sender);
    void Image124Click(TObject* Sender);
    void Image125Click(TObject* Sender);
    void Image126Click(TObject* Sender);
    void Image127Click(TObject* Sender);
    void Image128Click(TObject* Sender);
    void Image129Click(TObject* Sender);
    void Image130Click(TObject* Sender);
    void Image131Click(TObject* Sender);
    void Image132Click(TObject* Sender);
    void Image133Click(TObject* Sender);
    void Image134Click(TObject* Sender);
    void Image135Click(TObject* Sender);
    void Image136Click(TObject* Sender);
    void Image137Click(TObject* Sender);
    void Image138Click(TObject* Sender);
    void Image139Click(TObject* Sender);
    void Image140Click(TObject* Sender);
    void Image141Click(TObject* Sender);
    void Image142Click(TObject* Sender);
    void Image143Click(TObject* Sender);
    void Image144Click(TObject* Sender);
    void Image145Click(TObject* Sender);
    void Image146Click(TObject* Sender);
    void Image147Click(TObject* Sender);
    void Image148Click(TObject* Sender);
    void Image149Click(TObject* Sender);
    void Image150Click(TObject* Sender);
    void Image151Click(TObject* Sender);
    void Image152Click(TObject* Sender);
    void Image153Click(TObject* Sender);
    void Image154Click(TObject* Sender);
    void Image155Click(TObject* Sender);
    void Image156Click(TObject* Sender);
    void Image157Click(TObject* Sender);
    void Image158Click(TObject* Sender);
    void Image159Click(TObject* Sender);
    void Image160Click(TObject* Sender);
    void Image161Click(TObject* Sender);
    void Image162Click(TObject* Sender);
    void Image163Click(TObject* Sender);
    void Image164Click(TObject* Sender);
    void Image165Click(TObject* Sender);
    void Image166Click(TObject* Sender);
    void Image167Click(TObject* Sender);
    void Image168Click(TObject* Sender);
    void Image169Click(TObject* Sender);
    void Image170Click(TObject* Sender);
    void Image171Click(TObject* Sender);
    void Image172Click(TObject* Sender);
    void Image173Click(TObject* Sender);
    void Image174Click(TObject* Sender);
    void Image175Click(TObject* Sender);
    void Image176Click(TObject* Sender);
    void Button1Click(TObject* Sender);
    void Panel1Click(TObject* Sender);
    void Button2Click(TObject* Sender);
    void ComboBox1Change(TObject* Sender);
    void RadioButton2Click(TObject* Sender);
    void RadioButton1Click(TObject* Sender);
    // Ctrl+O and Ctrl+S run Open and Save from anywhere in the window.
    void FormKeyDown(TObject* Sender, std::uint16_t& Key, TShiftState Shift);

    // Loads the 88 tiles of a map set in cell order; the first failing load stops it.
    void LoadMapSet(const std::string& Folder);
    // Flips a cell's flag, then shows its picture.
    void ToggleCell(int Cell);
    // Shows every cell's picture from its flag, in cell order; the first failing load stops it.
    void RefreshOverlays();
};

extern TForm1* Form1;
