# A work area lower than the main window with its frame: the client keeps its 512 x 747 and scrolls in a
# window as tall as the area allows, centred across, inside the area; the wheel over the grid brings the
# bottom bar up, and its controls work there. Set E2E_SHOTS to a folder to keep the screenshots.
source "$(dirname "$0")/lib.sh" "$@"

# Frame of window $1 as "x y w h", the window manager's extents added to the client area.
frame_of() {
    local gx gy gw gh left=0 right=0 top=0 bottom=0 extents
    read -r gx gy gw gh <<<"$(e2e_geometry "$1")"
    extents=$(e2e_property "$1" _NET_FRAME_EXTENTS | tr -d ,)
    [[ -z $extents ]] || read -r left right top bottom <<<"$extents"
    echo $((gx - left)) $((gy - top)) $((gw + left + right)) $((gh + top + bottom))
}

# The window fills the work area's height ($1 high from the top) and is centred across the screen.
fills_work_area() {
    local fx fy fw fh gx gy gw gh ex
    read -r fx fy fw fh <<<"$(frame_of "$2")"
    read -r gx gy gw gh <<<"$(e2e_geometry "$2")"
    ex=$(((E2E_SCREEN_W - fw) / 2))
    E2E_WHY="frame at $fx,$fy size ${fw}x$fh, client ${gw}x$gh"
    ((fy == 0 && fh == $1 && fx >= ex && fx <= ex + 1 && gw > 512 && gw < 540 && gh < 747))
}

# Stands in for a desktop panel: a window that reserves the bottom $1 pixel rows of the screen.
reserve_bottom() {
    local panel
    xmessage -geometry "${E2E_SCREEN_W}x$1+0+$((E2E_SCREEN_H - $1))" -name panel panel >/dev/null 2>&1 &
    E2E_PIDS+=($!)
    e2e_until "the panel" e2e_windows_found panel '*'
    panel=$E2E_FOUND
    e2e_x xprop -id "$panel" -f _NET_WM_STRUT_PARTIAL 32c -set _NET_WM_STRUT_PARTIAL \
        "0,0,0,$1,0,0,0,0,0,0,0,$((E2E_SCREEN_W - 1))"
}

main_active() { [[ $(e2e_active_window) == "$main" ]]; }

work_area_is() { [[ $(e2e_x xprop -root _NET_WORKAREA) == *"= 0, 0, $E2E_SCREEN_W, $1,"* ]]; }

# A laptop screen with a 27-pixel panel, where the client alone does not fit; a screen without a panel
# where only the frame makes the window too tall.
cases=("1366 768 27" "1280 760 0")
for case in "${cases[@]}"; do
    read -r E2E_SCREEN_W E2E_SCREEN_H panel <<<"$case"
    area=$((E2E_SCREEN_H - panel))
    rm -f "$E2E_TMP/displayfd"
    e2e_start_x
    if ((panel > 0)); then
        reserve_bottom "$panel"
        e2e_until "a work area $area high" work_area_is "$area"
    fi
    e2e_start_program "$E2E_REPO"
    main=$(e2e_wait_window Vellmark '*')
    e2e_until "the main window to fill the work area of ${E2E_SCREEN_W}x$area" fills_work_area "$area" "$main"
    read -r _ _ _ shown <<<"$(e2e_geometry "$main")"
    e2e_screenshot root "$E2E_TMP/top-$E2E_SCREEN_W.png"

    # Three notches over the grid reach the end of the client: its last $shown rows are shown.
    e2e_x xdotool mousemove --window "$main" 200 300 click --repeat 3 --delay 50 5
    offset=$((747 - shown))
    e2e_click "$main" 401 $((737 - offset)) # "Map 2"
    no_overlays=$(printf -- '-%.0s' {1..88})
    e2e_expected_grid map2 "$no_overlays" "$E2E_TMP/map2.png"
    convert "$E2E_TMP/map2.png" -crop "512x$((702 - offset))+0+$offset" +repage "png:$E2E_TMP/map2-shown.png"
    grid_bottom_shows_map2() {
        e2e_screenshot "$main" "$E2E_TMP/shot.png"
        convert "$E2E_TMP/shot.png" -crop "512x$((702 - offset))+0+0" +repage -alpha off "png:$E2E_TMP/shown.png"
        local peak
        peak=$(e2e_peak_difference "$E2E_TMP/shown.png" "$E2E_TMP/map2-shown.png") || return 1
        E2E_WHY="last seen up to $peak per channel off"
        ((peak <= E2E_TOLERANCE))
    }
    e2e_until "the scrolled grid to show map 2 after a click on Map 2" grid_bottom_shows_map2
    e2e_screenshot root "$E2E_TMP/bottom-$E2E_SCREEN_W.png"

    # Open, a cell and Save at their scrolled places: the cell's flag reaches the file, at the offset of
    # the release in force at start.
    target=$E2E_TMP/target-$E2E_SCREEN_W.bin
    truncate -s $((4578464 + 352)) "$target"
    cp "$target" "$E2E_TMP/expected.bin"
    e2e_write_table "$E2E_TMP/expected.bin" 4578464 80=1
    e2e_click "$main" 107 $((714 - offset)) # "Open"
    dialog=$(e2e_wait_window Open '*')
    e2e_key "$dialog" ctrl+a
    e2e_type "$target"
    e2e_key "$dialog" Return
    e2e_wait_unmapped "$dialog"
    # A click that comes before the window manager has given the window back its focus may be lost.
    e2e_until "the main window to be active again" main_active
    e2e_click "$main" 32 $((638 + 31 - offset)) # cell 80, in the last row
    e2e_click "$main" 473 $((714 - offset))     # "Save"
    e2e_wait_file "$target" "$E2E_TMP/expected.bin"
    [[ -z ${E2E_SHOTS:-} ]] || cp "$E2E_TMP"/top-*.png "$E2E_TMP"/bottom-*.png "$E2E_SHOTS/"

    e2e_close "$main"
    e2e_check_exit
done
