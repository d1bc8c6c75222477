# Under kwin_x11, the window manager of KDE Plasma, which activates a window on a click even while a modal
# box blocks it: a click on the main window brings the error box back active, the click changing nothing,
# and the box's Return then gives the main window back.
E2E_WM=kwin_x11
source "$(dirname "$0")/lib.sh" "$@"

is_active() { E2E_WHY="active: $(e2e_active_window)"; [[ $(e2e_active_window) == "$1" ]]; }

no_overlays=$(printf -- '-%.0s' {1..88})
e2e_start_x
e2e_start_program "$E2E_REPO"
main=$(e2e_wait_window Vellmark 512x747)

e2e_save "$main" # no file yet: the error box
box=$(e2e_wait_window Vellmark '!(512x747)')
e2e_until "the error box to become active" is_active "$box"
e2e_click_cell "$main" 3
e2e_until "the error box to become active again after a click on the main window" is_active "$box"
sleep 0.5 # lets a wrong activation arrive before it is looked for
is_active "$box" || fail "after a click on the main window the active window is $(e2e_active_window), not the error box"
e2e_wait_grid "$main" map "$no_overlays" 512x62+0+0 # the top row, which the box leaves in sight

e2e_x xdotool key Return
e2e_wait_unmapped "$box"
e2e_until "the main window to become active after the box" is_active "$main"
e2e_click_cell "$main" 3
e2e_wait_grid "$main" map "---1${no_overlays:4}"

e2e_close "$main"
e2e_check_exit
