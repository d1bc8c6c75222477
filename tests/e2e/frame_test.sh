# The main window's frame under openbox: no drag on its edges and no way of maximising or of going full
# screen changes its size or place, and both its close button and the window menu's Close end the program
# with exit code 0.
source "$(dirname "$0")/lib.sh" "$@"

# Presses a button at the screen point $2,$3 and drags by $4,$5 in steps, as a hand does: openbox starts a
# resize only once the pointer has moved past its threshold. $1 is the button, "alt+" before it for
# openbox's Alt+drag.
drag() {
    local button=${1#alt+} keys=()
    [[ $1 == alt+* ]] && keys=(keydown alt)
    e2e_x xdotool mousemove "$2" "$3" "${keys[@]}" mousedown "$button" \
        mousemove_relative -- $(($4 / 4)) $(($5 / 4)) sleep 0.05 mousemove_relative -- $(($4 / 4)) $(($5 / 4)) \
        sleep 0.05 mousemove_relative -- $(($4 / 2)) $(($5 / 2)) sleep 0.1 mouseup "$button"
    [[ $1 != alt+* ]] || e2e_x xdotool keyup alt
}

e2e_start_x
e2e_start_program "$E2E_REPO"
main=$(e2e_wait_window Vellmark 512x747)
e2e_check_centred "$main"
place=$(e2e_geometry "$main")
read -r fx fy fw fh <<<"$(e2e_frame "$main")"
read -r _ _ title _ <<<"$(e2e_frame_extents "$main")"

# What the user tries, each from where openbox's stock bindings take it: the frame's corner and edges, an
# Alt+right-drag inside the window (in the window's lower right part: from its middle openbox moves it), the
# maximise button, a double click on the title bar, and the requests that task bars, tiling keys and window
# menus send.
attempts=(
    "the bottom right corner dragged outwards|drag 1 $((fx + fw - 1)) $((fy + fh - 1)) 80 80"
    "the left edge dragged outwards|drag 1 $fx $((fy + fh / 2)) -80 0"
    "the bottom edge dragged inwards|drag 1 $((fx + fw / 2)) $((fy + fh - 1)) 0 -80"
    "an Alt+right-drag|drag alt+3 $((fx + fw * 5 / 6)) $((fy + fh * 5 / 6)) 80 80"
    "the maximise button|e2e_click_frame_button $main 2"
    "a double click on the title bar|e2e_x xdotool mousemove $((fx + fw / 2)) $((fy + title / 2)) click --repeat 2 --delay 80 1"
    "a request to maximise|e2e_x wmctrl -i -r $main -b add,maximized_vert,maximized_horz"
    "a request for full screen|e2e_x wmctrl -i -r $main -b add,fullscreen"
)
for attempt in "${attempts[@]}"; do
    what=${attempt%%|*}
    e2e_x xdotool windowactivate --sync "$main"
    ${attempt#*|} # the table's commands take no quoted arguments
    e2e_settle "$main" 0
    e2e_viewable "$main" || fail "after $what the main window is not shown"
    [[ $(e2e_geometry "$main") == "$place" ]] || fail "after $what the main window is at $(e2e_geometry "$main"), not $place"
    [[ $(e2e_property "$main" _NET_WM_STATE) != *MAXIMIZED* ]] || fail "after $what the main window is maximised"
    [[ $(e2e_property "$main" _NET_WM_STATE) != *FULLSCREEN* ]] || fail "after $what the main window is full screen"
done
e2e_click_frame_button "$main" 1
e2e_check_exit

e2e_start_program "$E2E_REPO"
main=$(e2e_wait_window Vellmark 512x747)
e2e_window_menu "$main" c
e2e_check_exit
