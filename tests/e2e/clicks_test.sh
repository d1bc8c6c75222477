# The click with real input, where the file dialog and the window manager take part: a press whose
# release the dialog took arms no later release, and a quick click on a bar control then on a cell is two
# clicks. Checked by the bytes Save writes.
source "$(dirname "$0")/lib.sh" "$@"

target=$E2E_TMP/target.bin
truncate -s $((4578464 + 352 + 16)) "$target"
cp "$target" "$E2E_TMP/expected.bin"
e2e_write_table "$E2E_TMP/expected.bin" 4578464 80=1

main_active() { [[ $(e2e_active_window) == "$main" ]]; }

e2e_start_x
e2e_start_program "$E2E_REPO"
main=$(e2e_wait_window Vellmark 512x747)
e2e_open_file "$main" "$target"

# Held on cell 10 while Ctrl+O opens the dialog, released there; Escape. Then pressed on the gap between
# Open and the path field, dragged onto cell 10 and released: that flips nothing.
e2e_cell_position 10
cell10="$((CELL_X + 32)) $((CELL_Y + 31))"
e2e_x xdotool mousemove --window "$main" $cell10 mousedown 1
# Not through e2e_key, under which the button was let go before the dialog came (a click on the cell).
e2e_x xdotool key ctrl+o
dialog=$(e2e_wait_window Open '*')
e2e_x xdotool mouseup 1
e2e_key "$dialog" Escape
e2e_wait_unmapped "$dialog"
e2e_until "the main window to be active again" main_active
e2e_x xdotool mousemove --window "$main" 145 714 mousedown 1 mousemove --window "$main" $cell10 mouseup 1

# The release field at (30, 704), then at once cell 80 at (30, 700), four pixels above: the cell flips.
e2e_x xdotool mousemove --window "$main" 30 704 click 1 mousemove --window "$main" 30 700 click 1

e2e_save "$main"
e2e_wait_file "$target" "$E2E_TMP/expected.bin"

e2e_close "$main"
e2e_check_exit
