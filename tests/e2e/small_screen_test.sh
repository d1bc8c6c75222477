# A screen lower than the main window with its frame: centred across, its title bar at the work area's top.
source "$(dirname "$0")/lib.sh" "$@"

E2E_SCREEN_H=700

# Frame of window $1 as "x y w h", the window manager's extents added to the client area.
frame_of() {
    local gx gy gw gh left=0 right=0 top=0 bottom=0 extents
    read -r gx gy gw gh <<<"$(e2e_geometry "$1")"
    extents=$(e2e_property "$1" _NET_FRAME_EXTENTS | tr -d ,)
    [[ -z $extents ]] || read -r left right top bottom <<<"$extents"
    echo $((gx - left)) $((gy - top)) $((gw + left + right)) $((gh + top + bottom))
}

# openbox reserves no part of the screen, so the work area is all of it.
placed_at_top() {
    local fx fy fw fh ex
    read -r fx fy fw fh <<<"$(frame_of "$1")"
    ex=$(((E2E_SCREEN_W - fw) / 2))
    E2E_WHY="frame at $fx,$fy size ${fw}x$fh"
    ((fh > E2E_SCREEN_H && fy == 0 && fx >= ex && fx <= ex + 1))
}

e2e_start_x
e2e_start_program "$E2E_REPO"
main=$(e2e_wait_window Vellmark 512x747)
e2e_until "the main window's frame at the top of the screen, centred across" placed_at_top "$main"

e2e_close "$main"
e2e_check_exit
