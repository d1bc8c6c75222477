// Unit1: the main window's handlers.
#include "Unit1.h"

#include "Unit2.h"
#include "platform/sysutils.h"

#include <vector>

// Starts null; nothing in this file assigns it.
TForm1* Form1 = nullptr;

namespace {

// LoadDesign binds each event name the design uses to the member function listed beside it. A new
// handler therefore needs both a declaration in TForm1 and an entry here, spelled as the design
// spells it. Image89Click to Image176Click are the overlay clicks for cells 0 to 87.
const THandlerEntry<TForm1> kHandlers[] = {
    {"Image89Click", &TForm1::Image89Click},
    {"Image90Click", &TForm1::Image90Click},
    {"Image91Click", &TForm1::Image91Click},
    {"Image92Click", &TForm1::Image92Click},
    {"Image93Click", &TForm1::Image93Click},
    {"Image94Click", &TForm1::Image94Click},
    {"Image95Click", &TForm1::Image95Click},
    {"Image96Click", &TForm1::Image96Click},
    {"Image97Click", &TForm1::Image97Click},
    {"Image98Click", &TForm1::Image98Click},
    {"Image99Click", &TForm1::Image99Click},
    {"Image100Click", &TForm1::Image100Click},
    {"Image101Click", &TForm1::Image101Click},
    {"Image102Click", &TForm1::Image102Click},
    {"Image103Click", &TForm1::Image103Click},
    {"Image104Click", &TForm1::Image104Click},
    {"Image105Click", &TForm1::Image105Click},
    {"Image106Click", &TForm1::Image106Click},
    {"Image107Click", &TForm1::Image107Click},
    {"Image108Click", &TForm1::Image108Click},
    {"Image109Click", &TForm1::Image109Click},
    {"Image110Click", &TForm1::Image110Click},
    {"Image111Click", &TForm1::Image111Click},
    {"Image112Click", &TForm1::Image112Click},
    {"Image113Click", &TForm1::Image113Click},
    {"Image114Click", &TForm1::Image114Click},
    {"Image115Click", &TForm1::Image115Click},
    {"Image116Click", &TForm1::Image116Click},
    {"Image117Click", &TForm1::Image117Click},
    {"Image118Click", &TForm1::Image118Click},
    {"Image119Click", &TForm1::Image119Click},
    {"Image120Click", &TForm1::Image120Click},
    {"Image121Click", &TForm1::Image121Click},
    {"Image122Click", &TForm1::Image122Click},
    {"Image123Click", &TForm1::Image123Click},
    {"Image124Click", &TForm1::Image124Click},
    {"Image125Click", &TForm1::Image125Click},
    {"Image126Click", &TForm1::Image126Click},
    {"Image127Click", &TForm1::Image127Click},
    {"Image128Click", &TForm1::Image128Click},
    {"Image129Click", &TForm1::Image129Click},
    {"Image130Click", &TForm1::Image130Click},
    {"Image131Click", &TForm1::Image131Click},
    {"Image132Click", &TForm1::Image132Click},
    {"Image133Click", &TForm1::Image133Click},
    {"Image134Click", &TForm1::Image134Click},
    {"Image135Click", &TForm1::Image135Click},
    {"Image136Click", &TForm1::Image136Click},
    {"Image137Click", &TForm1::Image137Click},
    {"Image138Click", &TForm1::Image138Click},
    {"Image139Click", &TForm1::Image139Click},
    {"Image140Click", &TForm1::Image140Click},
    {"Image141Click", &TForm1::Image141Click},
    {"Image142Click", &TForm1::Image142Click},
    {"Image143Click", &TForm1::Image143Click},
    {"Image144Click", &TForm1::Image144Click},
    {"Image145Click", &TForm1::Image145Click},
    {"Image146Click", &TForm1::Image146Click},
    {"Image147Click", &TForm1::Image147Click},
    {"Image148Click", &TForm1::Image148Click},
    {"Image149Click", &TForm1::Image149Click},
    {"Image150Click", &TForm1::Image150Click},
    {"Image151Click", &TForm1::Image151Click},
    {"Image152Click", &TForm1::Image152Click},
    {"Image153Click", &TForm1::Image153Click},
    {"Image154Click", &TForm1::Image154Click},
    {"Image155Click", &TForm1::Image155Click},
    {"Image156Click", &TForm1::Image156Click},
    {"Image157Click", &TForm1::Image157Click},
    {"Image158Click", &TForm1::Image158Click},
    {"Image159Click", &TForm1::Image159Click},
    {"Image160Click", &TForm1::Image160Click},
    {"Image161Click", &TForm1::Image161Click},
    {"Image162Click", &TForm1::Image162Click},
    {"Image163Click", &TForm1::Image163Click},
    {"Image164Click", &TForm1::Image164Click},
    {"Image165Click", &TForm1::Image165Click},
    {"Image166Click", &TForm1::Image166Click},
    {"Image167Click", &TForm1::Image167Click},
    {"Image168Click", &TForm1::Image168Click},
    {"Image169Click", &TForm1::Image169Click},
    {"Image170Click", &TForm1::Image170Click},
    {"Image171Click", &TForm1::Image171Click},
    {"Image172Click", &TForm1::Image172Click},
    {"Image173Click", &TForm1::Image173Click},
    {"Image174Click", &TForm1::Image174Click},
    {"Image175Click", &TForm1::Image175Click},
    {"Image176Click", &TForm1::Image176Click},
    {"Button1Click", &TForm1::Button1Click},
    {"Panel1Click", &TForm1::Panel1Click},
    {"Button2Click", &TForm1::Button2Click},
    {"ComboBox1Change", &TForm1::ComboBox1Change},
    {"RadioButton2Click", &TForm1::RadioButton2Click},
    {"RadioButton1Click", &TForm1::RadioButton1Click},
};

} // namespace

// Row is Cell / 8 and column is Cell % 8, so cell 87 gives row 10, column 7 and the name
// "map//107.jpg", while cell 9 gives "map//011.jpg". Two row digits cover the 11 rows, and one
// column digit always suffices because GridColumns is 8.
std::string TileFileName(const std::string& Folder, int Cell)
{
    const int row = Cell / GridColumns;
    const int column = Cell % GridColumns;
    return Folder + "//" + static_cast<char>('0' + row / 10) + static_cast<char>('0' + row % 10)
           + static_cast<char>('0' + column) + ".jpg";
}

namespace {

// Named before the loads, so that the system fetches the tiles side by side while the window is made.
void AnnounceMapSet(const std::string& Folder)
{
    // Names come from TileFileName in cell order, the same names LoadMapSet later opens, so what
    // is announced matches what is read.
    std::vector<std::string> names;
    names.reserve(CellCount);
    for (int cell = 0; cell < CellCount; ++cell)
        names.push_back(TileFileName(Folder, cell));
    FilesWillBeRead(names);
}

} // namespace

// Order matters here. The tiles are announced before the design loads, and the design must be
// loaded before any Find looks up its components. LoadMapSet runs last because it needs every
// entry of Tiles filled.
TForm1::TForm1(TComponent* AOwner) : TForm(AOwner)
{
    AnnounceMapSet("map");
    LoadDesign("Unit1.design", Handlers(this, kHandlers));
    for (int cell = 0; cell < CellCount; ++cell) {
        // Cell n takes Image(1 + n) as its tile and Image(89 + n) as its overlay, so cell 0 pairs
        // Image1 with Image89. This matches Image89Click toggling cell 0.
        Tiles[static_cast<std::size_t>(cell)] = Find<TImage>("Image" + std::to_string(1 + cell));
        TImage* overlay = Find<TImage>("Image" + std::to_string(89 + cell));
        Overlays[static_cast<std::size_t>(cell)] = overlay;
        // What assistive tools read: the cell's place, counted from 1, and whether its flag is set.
        overlay->SetAccessibleName("Row " + std::to_string(cell / GridColumns + 1) + ", column "
                                   + std::to_string(cell % GridColumns + 1));
        // A flag that is neither 0 nor 1 shows the clear picture but is not clear: told as neither.
        overlay->SetCheckedQuery([cell]() -> TCheckedState {
            // The flag is read each time the query runs, not when it is built, so the state
            // follows later toggles and reads without any refresh. For example, flag 1 reads as
            // checked and flag 5 as grayed with "value 5".
            const unsigned flag = CellFlags[static_cast<std::size_t>(cell)];
            if (flag <= 1)
                return {flag ? cbChecked : cbUnchecked, {}};
            return {cbGrayed, "value " + std::to_string(flag)};
        });
    }
    PictureGrid1 = Find<TPictureGrid>("PictureGrid1");
    // Only the overlays go to the grid, 8 to a row, so the 88 cells fill 11 rows.
    PictureGrid1->SetCells({Overlays.begin(), Overlays.end()}, GridColumns);
    OpenDialog1 = Find<TOpenDialog>("OpenDialog1");
    Button1 = Find<TButton>("Button1");
    StatusBar1 = Find<TStatusBar>("StatusBar1");
    Panel1 = Find<TPanel>("Panel1");
    ComboBox1 = Find<TComboBox>("ComboBox1");
    Button2 = Find<TButton>("Button2");
    Edit1 = Find<TEdit>("Edit1");
    RadioButton1 = Find<TRadioButton>("RadioButton1");
    RadioButton2 = Find<TRadioButton>("RadioButton2");
    // The design turns KeyPreview on; its handler takes a key and a shift state, not only a sender.
    OnKeyDown = [this](TObject* Sender, std::uint16_t& Key, TShiftState Shift) { FormKeyDown(Sender, Key, Shift); };

    // The initial set is "map", the same folder RadioButton2 selects.
    LoadMapSet("map");
}

void TForm1::LoadMapSet(const std::string& Folder)
{
    // Tiles load one by one with no rollback. If one load fails, the earlier tiles already show
    // the new folder and the later ones keep their old pictures.
    for (int cell = 0; cell < CellCount; ++cell)
        Tiles[static_cast<std::size_t>(cell)]->Picture()->LoadFromFile(TileFileName(Folder, cell));
}

// Any nonzero flag becomes 0 and 0 becomes 1; a flag of 5 from a read turns into 0 and shows the
// clear picture. The flag changes before the picture loads, so a failing load leaves the flag
// flipped while the overlay still shows the old picture.
void TForm1::ToggleCell(int Cell)
{
    std::uint8_t& flag = CellFlags[static_cast<std::size_t>(Cell)];
    flag = flag == 0 ? 1 : 0;
    // After the flip the flag is only ever 0 or 1, so the comparison picks exactly one of the two
    // pictures.
    Overlays[static_cast<std::size_t>(Cell)]->Picture()->LoadFromFile(flag == 1 ? SetCellPicture : ClearCellPicture);
}

void TForm1::RefreshOverlays()
{
    // The choice for every cell is made from the flags as they stand before the first load.
    const auto flags = CellFlags;
    // Only a flag of exactly 1 shows the set picture. Values such as 5 show the clear one, which
    // is why the checked query reports them as grayed rather than unchecked.
    for (int cell = 0; cell < CellCount; ++cell)
        Overlays[static_cast<std::size_t>(cell)]->Picture()->LoadFromFile(
            flags[static_cast<std::size_t>(cell)] == 1 ? SetCellPicture : ClearCellPicture);
}

// Each overlay handler passes its image number minus 89 as the cell, so Image176 toggles cell 87.
void TForm1::Image89Click(TObject*) { ToggleCell(0); }
void TForm1::Image90Click(TObject*) { ToggleCell(1); }
void TForm1::Image91Click(TObject*) { ToggleCell(2); }
void TForm1::Image92Click(TObject*) { ToggleCell(3); }
void TForm1::Image93Click(TObject*) { ToggleCell(4); }
void TForm1::Image94Click(TObject*) { ToggleCell(5); }
void TForm1::Image95Click(TObject*) { ToggleCell(6); }
void TForm1::Image96Click(TObject*) { ToggleCell(7); }
void TForm1::Image97Click(TObject*) { ToggleCell(8); }
void TForm1::Image98Click(TObject*) { ToggleCell(9); }
void TForm1::Image99Click(TObject*) { ToggleCell(10); }
void TForm1::Image100Click(TObject*) { ToggleCell(11); }
void TForm1::Image101Click(TObject*) { ToggleCell(12); }
void TForm1::Image102Click(TObject*) { ToggleCell(13); }
void TForm1::Image103Click(TObject*) { ToggleCell(14); }
void TForm1::Image104Click(TObject*) { ToggleCell(15); }
void TForm1::Image105Click(TObject*) { ToggleCell(16); }
void TForm1::Image106Click(TObject*) { ToggleCell(17); }
void TForm1::Image107Click(TObject*) { ToggleCell(18); }
void TForm1::Image108Click(TObject*) { ToggleCell(19); }
void TForm1::Image109Click(TObject*) { ToggleCell(20); }
void TForm1::Image110Click(TObject*) { ToggleCell(21); }
void TForm1::Image111Click(TObject*) { ToggleCell(22); }
void TForm1::Image112Click(TObject*) { ToggleCell(23); }
void TForm1::Image113Click(TObject*) { ToggleCell(24); }
void TForm1::Image114Click(TObject*) { ToggleCell(25); }
void TForm1::Image115Click(TObject*) { ToggleCell(26); }
void TForm1::Image116Click(TObject*) { ToggleCell(27); }
void TForm1::Image117Click(TObject*) { ToggleCell(28); }
void TForm1::Image118Click(TObject*) { ToggleCell(29); }
void TForm1::Image119Click(TObject*) { ToggleCell(30); }
void TForm1::Image120Click(TObject*) { ToggleCell(31); }
void TForm1::Image121Click(TObject*) { ToggleCell(32); }
void TForm1::Image122Click(TObject*) { ToggleCell(33); }
void TForm1::Image123Click(TObject*) { ToggleCell(34); }
void TForm1::Image124Click(TObject*) { ToggleCell(35); }
void TForm1::Image125Click(TObject*) { ToggleCell(36); }
void TForm1::Image126Click(TObject*) { ToggleCell(37); }
void TForm1::Image127Click(TObject*) { ToggleCell(38); }
void TForm1::Image128Click(TObject*) { ToggleCell(39); }
void TForm1::Image129Click(TObject*) { ToggleCell(40); }
void TForm1::Image130Click(TObject*) { ToggleCell(41); }
void TForm1::Image131Click(TObject*) { ToggleCell(42); }
void TForm1::Image132Click(TObject*) { ToggleCell(43); }
void TForm1::Image133Click(TObject*) { ToggleCell(44); }
void TForm1::Image134Click(TObject*) { ToggleCell(45); }
void TForm1::Image135Click(TObject*) { ToggleCell(46); }
void TForm1::Image136Click(TObject*) { ToggleCell(47); }
void TForm1::Image137Click(TObject*) { ToggleCell(48); }
void TForm1::Image138Click(TObject*) { ToggleCell(49); }
void TForm1::Image139Click(TObject*) { ToggleCell(50); }
void TForm1::Image140Click(TObject*) { ToggleCell(51); }
void TForm1::Image141Click(TObject*) { ToggleCell(52); }
void TForm1::Image142Click(TObject*) { ToggleCell(53); }
void TForm1::Image143Click(TObject*) { ToggleCell(54); }
void TForm1::Image144Click(TObject*) { ToggleCell(55); }
void TForm1::Image145Click(TObject*) { ToggleCell(56); }
void TForm1::Image146Click(TObject*) { ToggleCell(57); }
void TForm1::Image147Click(TObject*) { ToggleCell(58); }
void TForm1::Image148Click(TObject*) { ToggleCell(59); }
void TForm1::Image149Click(TObject*) { ToggleCell(60); }
void TForm1::Image150Click(TObject*) { ToggleCell(61); }
void TForm1::Image151Click(TObject*) { ToggleCell(62); }
void TForm1::Image152Click(TObject*) { ToggleCell(63); }
void TForm1::Image153Click(TObject*) { ToggleCell(64); }
void TForm1::Image154Click(TObject*) { ToggleCell(65); }
void TForm1::Image155Click(TObject*) { ToggleCell(66); }
void TForm1::Image156Click(TObject*) { ToggleCell(67); }
void TForm1::Image157Click(TObject*) { ToggleCell(68); }
void TForm1::Image158Click(TObject*) { ToggleCell(69); }
void TForm1::Image159Click(TObject*) { ToggleCell(70); }
void TForm1::Image160Click(TObject*) { ToggleCell(71); }
void TForm1::Image161Click(TObject*) { ToggleCell(72); }
void TForm1::Image162Click(TObject*) { ToggleCell(73); }
void TForm1::Image163Click(TObject*) { ToggleCell(74); }
void TForm1::Image164Click(TObject*) { ToggleCell(75); }
void TForm1::Image165Click(TObject*) { ToggleCell(76); }
void TForm1::Image166Click(TObject*) { ToggleCell(77); }
void TForm1::Image167Click(TObject*) { ToggleCell(78); }
void TForm1::Image168Click(TObject*) { ToggleCell(79); }
void TForm1::Image169Click(TObject*) { ToggleCell(80); }
void TForm1::Image170Click(TObject*) { ToggleCell(81); }
void TForm1::Image171Click(TObject*) { ToggleCell(82); }
void TForm1::Image172Click(TObject*) { ToggleCell(83); }
void TForm1::Image173Click(TObject*) { ToggleCell(84); }
void TForm1::Image174Click(TObject*) { ToggleCell(85); }
void TForm1::Image175Click(TObject*) { ToggleCell(86); }
void TForm1::Image176Click(TObject*) { ToggleCell(87); }

void TForm1::Button2Click(TObject*)
{
    // A cancelled dialog returns with the flags, Edit1 and the overlays all left untouched.
    if (!OpenDialog1->Execute())
        return;
    {
        // Closed before the window shows anything of it.
        TFileStream target(OpenDialog1->FileName(), fmOpenRead | fmShareDenyWrite);
        // This reads at whatever TableOffset ComboBox1 has chosen right now; picking another
        // version afterwards does not reread the file. If the read raises, no flag changes and
        // Edit1 and the overlays stay as they were. In a file too short for the table, cells whose
        // values lie past its end keep the flags they already had, possibly from a previous file.
        ReadFlagTable(target);
    }
    // Named before the refresh, which may fail: a Save must go to the file these flags came from.
    Edit1->SetText(OpenDialog1->FileName());
    RefreshOverlays();
    // This is reported only after every overlay has loaded without raising.
    StatusBar1->SetPanelText(0, "Loaded.");
}

void TForm1::Button1Click(TObject*)
{
    // The target is whatever path Edit1 holds, normally the file last opened, and writing happens
    // at the current TableOffset. If the version was changed after Open, the table is written at
    // the new release's offset.
    TFileStream target(Edit1->Text(), fmOpenWrite | fmShareDenyWrite);
    // Each flag becomes four little-endian bytes, so a flag of 5 is written as 05 00 00 00. A file
    // ending before the table's end is grown to reach it.
    WriteFlagTable(target);
    // On stable storage and closed without error before the user is told so.
    target.Commit();
    // The status text changes only if the write and the Commit both return without raising.
    StatusBar1->SetPanelText(0, "Saved.");
}

void TForm1::FormKeyDown(TObject*, std::uint16_t& Key, TShiftState Shift)
{
    // The shift state must be exactly Ctrl, so Ctrl+Shift+O or Ctrl+Alt+S does nothing.
    if (Shift != ssCtrl)
        return;
    if (Key == 'O') {
        // The key is cleared before the handler runs, so the focused control never receives it,
        // even if Open then raises.
        Key = 0;
        // The button is passed only as the sender, and the handler ignores it.
        Button2Click(Button2);
    } else if (Key == 'S') {
        Key = 0;
        Button1Click(Button1);
    }
}

void TForm1::ComboBox1Change(TObject*)
{
    // An index of -1 (nothing selected) leaves TableOffset unchanged. Either way, neither the
    // flags nor the overlays change; only later Opens and Saves use the new offset.
    ChooseVersion(ComboBox1->ItemIndex());
}

void TForm1::RadioButton2Click(TObject*)
{
    // RadioButton2 selects the same "map" set the constructor loads.
    LoadMapSet("map");
}

void TForm1::RadioButton1Click(TObject*)
{
    // RadioButton1 selects the "map2" tiles. The overlay pictures still come from the "map"
    // folder.
    LoadMapSet("map2");
}

void TForm1::Panel1Click(TObject*)
{
    // Form2 comes from Unit2 and must already exist when the panel is clicked.
    Form2->SetVisible(true);
}
