# The about window: shown by the credit panel, frameless, owned by the main window (minimised with it, not
# in the way of its clicks and commands), hidden by its slider and by Alt+F4.
E2E_ATSPI=1
source "$(dirname "$0")/lib.sh" "$@"

portrait=$E2E_REPO/about/res/portrait.jpg

# Largest channel difference between the same region ("WxH+X+Y") of the screenshot and of the portrait.
region_peak() {
    convert "$E2E_TMP/about.png" -crop "$1" +repage -alpha off "png:$E2E_TMP/shown.png"
    convert "$portrait" -crop "$1" +repage -alpha off "png:$E2E_TMP/portrait.png"
    e2e_peak_difference "$E2E_TMP/shown.png" "$E2E_TMP/portrait.png"
}

# Pixels of a region that are white or nearly so.
white_pixels() {
    convert "$1" -crop "$2" +repage -alpha off -fuzz 15% -fill black +opaque white \
        -format '%[fx:round(mean * w * h)]' info:
}

is_active() { [[ $(e2e_active_window) == "$1" ]]; }

# What goes before a check that something did not happen. The program answers a question through
# AT-SPI after what it was sent before, and openbox grants a request after those the program made
# meanwhile: one more desktop, then the old number. A click would not do: openbox activates the window
# clicked.
settle() {
    e2e_atspi dump >/dev/null
    local desktops
    desktops=$(desktops)
    e2e_x xdotool set_num_desktops $((desktops + 1))
    e2e_until "openbox to add a desktop" desktops_are $((desktops + 1))
    e2e_x xdotool set_num_desktops "$desktops"
    e2e_until "openbox to remove the desktop again" desktops_are "$desktops"
}

desktops() { e2e_x xprop -root _NET_NUMBER_OF_DESKTOPS | sed -n 's/^.*= *//p'; }

desktops_are() { [[ $(desktops) == "$1" ]]; }

# openbox animates a restore: the frame grows from its title bar, and clicks land beside it until it has
# its size again.
frame_restored() {
    local frame
    frame=$(e2e_x xwininfo -tree -id "$main" | awk '/Parent window id/ {print $4}')
    [[ $(e2e_geometry "$frame" | awk '{print $3 "x" $4}') == "$frame_size" ]]
}

offset=4578464 # the table of "1.3.4 (Ru)", in force at start
target=$E2E_TMP/target.bin
head -c $((offset + 352)) /dev/urandom >"$target"
e2e_write_table "$target" "$offset" 1=1 4=1
no_overlays=$(printf -- '-%.0s' {1..88})
cleared=$(printf '0%.0s' {1..88})

e2e_start_x
e2e_start_program "$E2E_REPO"
main=$(e2e_wait_window Vellmark 512x747)

e2e_click "$main" 471 738 # the credit panel
about=$(e2e_wait_window '*' 450x525)
extents=$(e2e_property "$about" _NET_FRAME_EXTENTS)
[[ -z $extents || $extents == "0, 0, 0, 0" ]] || fail "the about window has a frame: $extents"
owner=$(e2e_property "$about" WM_TRANSIENT_FOR | grep -o '0x[0-9a-f]*' || true)
if [[ -z $owner ]] || ((owner != main)); then
    fail "the about window is transient for \"$owner\", not for the main window"
fi
# Out of the task bar and out of pagers, at every showing: window managers drop the states on unmapping.
check_skipped() {
    local state
    state=$(e2e_property "$about" _NET_WM_STATE)
    [[ $state == *_NET_WM_STATE_SKIP_TASKBAR* ]] || fail "$1 the about window would have a taskbar button"
    [[ $state == *_NET_WM_STATE_SKIP_PAGER* ]] || fail "$1 the about window would be drawn by pagers"
}
check_skipped "shown first,"
e2e_check_centred "$about"
e2e_until "the about window to become active" is_active "$about"
place=$(e2e_geometry "$about")

# What the window shows: the portrait below the slider, cut one column short so that the window colour
# shows there, and the white name over the portrait's lower left corner, no wider than the name.
e2e_screenshot "$about" "$E2E_TMP/about.png"
peak=$(region_peak 449x466+0+17)
((peak <= E2E_TOLERANCE)) || fail "below the slider the window differs from the portrait by up to $peak"
peak=$(region_peak 289x42+160+483)
((peak <= E2E_TOLERANCE)) || fail "right of the name the window differs from the portrait by up to $peak"
colours=$(convert "$E2E_TMP/about.png" -crop 1x508+449+17 -unique-colors -format '%w' info:)
((colours == 1)) || fail "the rightmost column shows $colours colours, not only the window's colour"
name=$(white_pixels "$E2E_TMP/about.png" 160x42+0+483)
behind=$(white_pixels "$portrait" 160x42+0+483)
((name - behind >= 300)) || fail "no white name at the lower left ($name white pixels, $behind in the portrait)"

# A second click on the panel neither moves nor activates the shown window.
e2e_click "$main" 471 738
e2e_until "the main window to become active on the click" is_active "$main"
settle
is_active "$main" || fail "the second click on the panel activated the about window"
e2e_viewable "$about" || fail "the second click hid the about window"
[[ $(e2e_geometry "$about") == "$place" ]] || fail "the second click moved the about window"

# End brings the slider to 1000 and hides the window; the main window is active again.
hide_with_end() {
    e2e_key "$about" End
    e2e_wait_unmapped "$about"
    e2e_until "the main window to become active after End" is_active "$main"
}

# Shown again, the window comes back where it was.
show_again() {
    e2e_click "$main" 471 738
    about=$(e2e_wait_window '*' 450x525)
    [[ $(e2e_geometry "$about") == "$place" ]] || fail "shown again $1 at $(e2e_geometry "$about"), not at $place"
    e2e_until "the about window to become active when shown again $1" is_active "$about"
    check_skipped "shown again $1,"
}

hide_with_end
show_again "after End"

# Away to another program and back with the window manager's switcher, which lists only the main window:
# the about window, active before, is active again and its slider takes the keys.
e2e_other_program
other=$E2E_OTHER
e2e_until "the other program to become active" is_active "$other"
e2e_switch
e2e_until "the about window to become active again after switching back" is_active "$about"
e2e_x xdotool key End
e2e_wait_unmapped "$about"
show_again "after switching away and back"
# A click on the main window from the other program leaves the activation with the main window.
e2e_x xdotool windowactivate --sync "$other"
e2e_click "$main" 250 738 # the status bar
e2e_until "the main window to become active on a click from another program" is_active "$main"
sleep 0.5 # lets a wrong activation arrive before it is looked for
is_active "$main" || fail "the click on the main window from another program activated the about window"

# Minimised with the main window, and back with it.
frame_size=$(e2e_frame "$main" | awk '{print $3 "x" $4}')
e2e_x xdotool windowminimize "$main"
e2e_wait_unmapped "$main"
e2e_wait_unmapped "$about"
settle
e2e_unmapped "$about" || fail "the about window is shown while the main window is minimised"
e2e_x xdotool windowactivate "$main"
e2e_until "the main window's frame to come back whole" frame_restored
e2e_until "the about window to come back with the main window" e2e_viewable "$about"
[[ $(e2e_geometry "$about") == "$place" ]] || fail "back at $(e2e_geometry "$about"), not at $place"

# While it is shown, cells and Open work. It lies over the middle of the grid: only the top row is compared.
top_row=512x62+0+0
e2e_click_cell "$main" 2
e2e_wait_grid "$main" map "--1${no_overlays:3}" "$top_row"
e2e_open_file "$main" "$target"
e2e_wait_grid "$main" map "01001${cleared:5}" "$top_row"
e2e_viewable "$about" || fail "the about window went with the Open command"

# Alt+F4 hides it; the program goes on, the main window active again and taking clicks.
e2e_key "$about" alt+F4
e2e_wait_unmapped "$about"
e2e_until "the main window to become active after Alt+F4" is_active "$main"
e2e_click_cell "$main" 4 # handled after the window's close
e2e_wait_grid "$main" map "01000${cleared:5}"
! e2e_program_ended || fail "Alt+F4 on the about window ended the program"

# End hides it although the slider stayed at 1000.
show_again "after Alt+F4"
hide_with_end

e2e_close "$main"
e2e_check_exit
