# Pictures are read anew at every load: tile files replaced while the program runs show at the next switch
# to their set, an overlay file replaced shows at the next toggle, and a tile smaller than its cell leaves
# the window's colour around it.
source "$(dirname "$0")/lib.sh" "$@"

dir=$(e2e_picture_folder pictures)
E2E_PICTURES=$dir
no_overlays=$(printf -- '-%.0s' {1..88})

# The grid as the files in the folder make it now; $1 is the map set, $2 the overlays, $3 what it shows.
wait_files_shown() {
    local expected=$E2E_TMP/files-$((++shown)).png
    e2e_expected_grid "$1" "$2" "$expected"
    e2e_wait_picture "$main" "$expected" "$3"
}
shown=0

e2e_start_x
e2e_start_program "$dir"
main=$(e2e_wait_window Vellmark 512x747)
e2e_click "$main" 401 737 # "Map 2"
wait_files_shown map2 "$no_overlays" "map set 2"

# The strip between the grid and the path field shows nothing but the window.
e2e_screenshot "$main" "$E2E_TMP/window.png"
colours=$(convert "$E2E_TMP/window.png" -crop 288x1+146+702 +repage -unique-colors -format '%w' info:)
((colours == 1)) || fail "below the grid the window shows $colours colours"
E2E_GRID_BACKGROUND=$(convert "$E2E_TMP/window.png" -crop 1x1+200+702 -format '%[pixel:p{0,0}]' info:)

# Both sets have been read, set 1 before the window showed. A tile of each is replaced, the one of set 2 by
# a 40 x 30 picture.
cp "$dir/map/107.jpg" "$dir/map/000.jpg"
convert "$E2E_REPO/map2/107.jpg" -crop 40x30+10+20 +repage "$dir/map2/052.jpg"
e2e_click "$main" 347 737 # "Map 1"
wait_files_shown map "$no_overlays" "map set 1 with the tile of cell 0 replaced"
e2e_click "$main" 401 737
wait_files_shown map2 "$no_overlays" "map set 2 with a small tile in cell 42, the window's colour around it"

# Cell 5 shows map/1.png once and is cleared; set again after the file was replaced by its mirror image,
# it shows the new picture.
e2e_click_cell "$main" 5
wait_files_shown map2 "-----1${no_overlays:6}" "cell 5's overlay"
e2e_click_cell "$main" 5
convert "$E2E_REPO/map/1.png" -flop "$dir/map/1.png"
e2e_click_cell "$main" 5
wait_files_shown map2 "-----1${no_overlays:6}" "cell 5's overlay read from the replaced file"

e2e_close "$main"
e2e_check_exit
