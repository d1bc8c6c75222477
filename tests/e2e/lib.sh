# Shared helpers of the end-to-end tests: a private X server with a window manager, the program, real input,
# effects.
# Sourced by each *_test.sh as: source lib.sh "$program" "$repo_root". Set E2E_KEEP=1 to keep the files of
# a failed run (screenshots, logs). A test that reads the program's windows through AT-SPI, as every test
# that reads an error box does, sets E2E_ATSPI=1 before it sources this.
set -euo pipefail
shopt -s extglob inherit_errexit

if [[ -n ${E2E_ATSPI:-} && -z ${E2E_SESSION_BUS:-} ]]; then
    # A private session bus, on which the accessibility bus starts on demand. Its socket goes into the
    # runtime folder the bus starts with, else into the home's: a private one keeps tests that run side
    # by side off each other's bus.
    E2E_BUS_RUNTIME=$(mktemp -d /tmp/vellmark-e2e-bus.XXXXXX)
    export E2E_BUS_RUNTIME
    XDG_RUNTIME_DIR=$E2E_BUS_RUNTIME E2E_SESSION_BUS=1 exec dbus-run-session -- bash "$0" "$@"
fi

E2E_PROGRAM=$(realpath "$1")
E2E_REPO=$(realpath "$2")
E2E_TMP=$(mktemp -d /tmp/vellmark-e2e.XXXXXX)
E2E_TMP=$(cd "$E2E_TMP" && pwd -P)
E2E_PIDS=()
E2E_APP_PID=
E2E_TIMEOUT=${E2E_TIMEOUT:-15}
# The folder whose map and map2 the expected pictures are made from: the program's, if a test changes them.
E2E_PICTURES=$E2E_REPO

# The window manager: openbox, or xfwm4 or kwin_x11 where a test sets E2E_WM before it sources this.
E2E_WM=${E2E_WM:-openbox}

# The screen's size, against which the windows must be centred (neither window manager reserves any of it).
E2E_SCREEN_W=1280
E2E_SCREEN_H=1024

e2e_cleanup() {
    local status=$? i
    for ((i = ${#E2E_PIDS[@]} - 1; i >= 0; i--)); do
        kill "${E2E_PIDS[i]}" 2>/dev/null || true
        wait "${E2E_PIDS[i]}" 2>/dev/null || true
    done
    if ((status != 0)) && [[ -n ${E2E_KEEP:-} ]]; then
        echo "kept $E2E_TMP" >&2
    else
        rm -rf "$E2E_TMP"
    fi
    [[ -z ${E2E_BUS_RUNTIME:-} ]] || rm -rf "$E2E_BUS_RUNTIME"
}
trap e2e_cleanup EXIT
trap 'exit 143' TERM INT HUP

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Runs a command until it succeeds; the timeout only guards against a hang. The command may leave in
# E2E_WHY what it saw last, for the report.
e2e_until() {
    local what=$1 deadline=$((SECONDS + E2E_TIMEOUT))
    shift
    E2E_WHY=
    until "$@"; do
        ((SECONDS < deadline)) || fail "timed out waiting for $what${E2E_WHY:+ ($E2E_WHY)}"
        sleep 0.1
    done
}

# X clients block forever on a server that stopped answering, so each call is bounded.
e2e_x() {
    local status=0
    timeout 10 "$@" || status=$?
    ((status != 124)) || echo "no answer within 10 s: $*" >&2
    return "$status"
}

e2e_start_x() {
    local fifo=$E2E_TMP/displayfd display
    mkfifo "$fifo"
    Xvfb -displayfd 3 -screen 0 "${E2E_SCREEN_W}x${E2E_SCREEN_H}x24" -noreset -nolisten tcp \
        3>"$fifo" 2>"$E2E_TMP/xvfb.log" &
    E2E_PIDS+=($!)
    read -r -t "$E2E_TIMEOUT" display <"$fifo" || fail "Xvfb did not start: $(cat "$E2E_TMP/xvfb.log")"
    export DISPLAY=:$display
    # A private home keeps the window manager on its stock settings and Qt away from anyone's.
    export HOME=$E2E_TMP/home XDG_CONFIG_HOME=$E2E_TMP/home/.config XDG_RUNTIME_DIR=$E2E_TMP/run
    mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
    chmod 700 "$XDG_RUNTIME_DIR"
    export QT_QPA_PLATFORM=xcb
    # Nor the desktop's session bus: a test that reads AT-SPI has a bus of its own, the others none.
    [[ -n ${E2E_SESSION_BUS:-} ]] || unset DBUS_SESSION_BUS_ADDRESS
    # No desktop's platform theme either (a test asks for one): Qt's own dialog and style.
    unset QT_QPA_PLATFORMTHEME QT_STYLE_OVERRIDE XDG_CURRENT_DESKTOP XDG_SESSION_DESKTOP DESKTOP_SESSION
    case $E2E_WM in
    openbox)
        openbox >"$E2E_TMP/openbox.log" 2>&1 &
        E2E_PIDS+=($!)
        # openbox announces itself before it manages windows; this property comes once it does.
        e2e_until "openbox" e2e_openbox_ready
        ;;
    xfwm4)
        # Without a compositor: Xvfb has no GL, and the pictures are compared pixel by pixel.
        xfwm4 --compositor=off --sm-client-disable >"$E2E_TMP/xfwm4.log" 2>&1 &
        E2E_PIDS+=($!)
        e2e_until "xfwm4" e2e_wm_named Xfwm4
        ;;
    kwin_x11)
        # Without compositing, for the same reason.
        KWIN_COMPOSE=N kwin_x11 >"$E2E_TMP/kwin.log" 2>&1 &
        E2E_PIDS+=($!)
        e2e_until "kwin_x11" e2e_wm_named KWin
        ;;
    *) fail "no window manager \"$E2E_WM\" in the tests" ;;
    esac
}

e2e_openbox_ready() { [[ $(e2e_x xprop -root _OB_VERSION 2>/dev/null) == *=* ]]; }

# Whether the window manager that has announced itself bears the name $1.
e2e_wm_named() {
    local check
    check=$(e2e_x xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -o '0x[0-9a-f]*') || return 1
    [[ $(e2e_property "$check" _NET_WM_NAME) == "\"$1\"" ]]
}

# A working folder holding copies of the pictures the program reads; prints its path.
e2e_picture_folder() {
    local dir=$E2E_TMP/$1
    mkdir -p "$dir"
    cp -r "$E2E_REPO/map" "$E2E_REPO/map2" "$dir/"
    echo "$dir"
}

e2e_start_program() {
    [[ -z ${E2E_ATSPI:-} ]] || export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
    (cd "$1" && exec "$E2E_PROGRAM") >"$E2E_TMP/program.log" 2>&1 </dev/null &
    E2E_APP_PID=$!
    E2E_PIDS+=("$E2E_APP_PID")
}

e2e_program_ended() { ! kill -0 "$E2E_APP_PID" 2>/dev/null; }

# Waits until the program has ended by itself and checks that its exit code is 0.
e2e_check_exit() {
    e2e_until "the program to end" e2e_program_ended
    local code=0
    wait "$E2E_APP_PID" || code=$?
    ((code == 0)) || fail "the program ended with exit code $code"
}

# The top-level windows the window manager manages.
e2e_clients() {
    e2e_x xprop -root _NET_CLIENT_LIST 2>/dev/null | grep -o '0x[0-9a-f]*' | while read -r id; do
        echo $((id))
    done
}

# Absolute position and size of a window's client area: "x y w h".
e2e_geometry() {
    e2e_x xwininfo -id "$1" | awk '/Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF}
                                   /^ *Width:/ {w = $NF} /^ *Height:/ {h = $NF} END {print x, y, w, h}'
}

e2e_viewable() { [[ $(e2e_x xwininfo -id "$1" 2>/dev/null) == *"Map State: IsViewable"* ]]; }

# Mapped top-level windows whose name matches the pattern $1 and whose size ("WxH") matches $2.
e2e_windows() {
    local id name size
    for id in $(e2e_clients); do
        e2e_viewable "$id" || continue
        name=$(e2e_x xdotool getwindowname "$id" 2>/dev/null) || continue
        size=$(e2e_geometry "$id" | awk '{print $3 "x" $4}') || continue
        # shellcheck disable=SC2053 # the arguments are patterns
        [[ $name == $1 && $size == $2 ]] && echo "$id"
    done
    return 0
}

e2e_windows_found() {
    E2E_FOUND=$(e2e_windows "$@")
    [[ -n $E2E_FOUND ]]
}

# Waits for a window as e2e_windows selects it, which must be the only one; prints its id.
e2e_wait_window() {
    e2e_until "a window named \"$1\" of size $2" e2e_windows_found "$@"
    [[ $E2E_FOUND != *$'\n'* ]] || fail "more than one window named \"$1\" of size $2"
    echo "$E2E_FOUND"
}

e2e_unmapped() { ! e2e_viewable "$1"; }

e2e_wait_unmapped() { e2e_until "window $1 to go" e2e_unmapped "$1"; }

e2e_active_window() { e2e_x xdotool getactivewindow 2>/dev/null || true; }

e2e_property() { e2e_x xprop -id "$1" "$2" 2>/dev/null | sed -n 's/^[^=:]*[=:] *//p'; }

# The window manager's frame extents of a window: "left right top bottom".
e2e_frame_extents() {
    local extents
    extents=$(e2e_property "$1" _NET_FRAME_EXTENTS | tr -d ,)
    echo "${extents:-0 0 0 0}"
}

# Absolute position and size of a window with its frame: "x y w h".
e2e_frame() {
    local gx gy gw gh left right top bottom
    read -r gx gy gw gh <<<"$(e2e_geometry "$1")"
    read -r left right top bottom <<<"$(e2e_frame_extents "$1")"
    echo $((gx - left)) $((gy - top)) $((gw + left + right)) $((gh + top + bottom))
}

# The window with its frame must sit centred on the screen, to the pixel (odd remainders round either way).
e2e_check_centred() {
    local id=$1 fx fy fw fh
    read -r fx fy fw fh <<<"$(e2e_frame "$id")"
    local ex=$(((E2E_SCREEN_W - fw) / 2)) ey=$(((E2E_SCREEN_H - fh) / 2))
    ((fx >= ex && fx <= ex + 1 && fy >= ey && fy <= ey + 1)) ||
        fail "window $id with its frame at $fx,$fy size ${fw}x$fh, not centred (expected $ex,$ey)"
}

# Clicks a button of a window's title bar, counted from the right: 1 close, 2 maximise.
# openbox's stock theme puts the close button's middle 11 pixels left of the frame's right edge, halfway
# down the title bar, and the buttons 16 pixels apart.
e2e_click_frame_button() {
    local fx fy fw fh top
    read -r fx fy fw fh <<<"$(e2e_frame "$1")"
    read -r _ _ top _ <<<"$(e2e_frame_extents "$1")"
    e2e_x xdotool mousemove $((fx + fw - 11 - 16 * ($2 - 1))) $((fy + top / 2)) click 1
}

# openbox's menus are mapped children of the root, of the pop-up menu type.
e2e_menu_shown() {
    local id
    for id in $(e2e_x xwininfo -root -children | grep -o '^ *0x[0-9a-f]*'); do
        e2e_viewable "$id" && [[ $(e2e_property "$id" _NET_WM_WINDOW_TYPE) == *_NET_WM_WINDOW_TYPE_POPUP_MENU* ]] &&
            return 0
    done
    return 1
}

# Runs an entry of openbox's window menu, opened with its stock key Alt+Space, by the entry's key letter.
e2e_window_menu() {
    e2e_key "$1" alt+space
    e2e_until "openbox's window menu" e2e_menu_shown
    e2e_x xdotool key "$2"
}

E2E_LAST_CLICK=
# Left click at client coordinates. A second click on the same spot first waits out Qt's double-click
# interval (400 ms), so that it counts as a click of its own.
e2e_click() {
    local spot="$1 $2 $3" now elapsed
    now=$(date +%s%N)
    if [[ $E2E_LAST_CLICK == "$spot "* ]]; then
        elapsed=$(((now - ${E2E_LAST_CLICK##* }) / 1000000))
        ((elapsed >= 500)) || sleep "$(printf '0.%03d' $((500 - elapsed)))"
    fi
    e2e_x xdotool mousemove --window "$1" "$2" "$3" click 1
    E2E_LAST_CLICK="$spot $(date +%s%N)"
}

e2e_double_click() {
    e2e_x xdotool mousemove --window "$1" "$2" "$3" click --repeat 2 --delay 60 1
    E2E_LAST_CLICK="$1 $2 $3 $(date +%s%N)"
}

# Keys go through XTEST to the focused window, so the target is activated first.
e2e_key() {
    local id=$1
    shift
    e2e_x xdotool windowactivate --sync "$id"
    e2e_x xdotool key --clearmodifiers "$@"
}

e2e_type() { e2e_x xdotool type --delay 20 "$1"; }

e2e_clipboard() { e2e_x xclip -o -selection clipboard 2>/dev/null || true; }

e2e_clipboard_holds_box() {
    E2E_COPIED=$(e2e_clipboard)
    [[ $E2E_COPIED == -* ]]
}

# python3-pyatspi is built for Debian's own interpreter, which need not be the first on PATH.
e2e_atspi() {
    [[ -n ${E2E_SESSION_BUS:-} ]] || fail "AT-SPI is read only by a test that sets E2E_ATSPI"
    timeout 30 /usr/bin/python3 "$E2E_REPO/tests/e2e/atspi.py" "$@"
}

# The error box that a command brought up must read exactly the text given; it is answered with Return.
e2e_answer_box() {
    local expected=$1 box text
    box=$(e2e_wait_window Vellmark '!(512x747)')
    text=$(e2e_read_box "$box")
    [[ $text == "$expected" ]] || fail "the box reads \"$text\", expected \"$expected\""
    e2e_key "$box" Return
    e2e_wait_unmapped "$box"
}

# Checks the error box $1 as it shows on the screen: modal, captioned "Vellmark", an icon, one OK button;
# prints its text. Ctrl+C must copy what it shows, "caption / text / buttons" between dashed lines.
e2e_read_box() {
    local shown caption text buttons icons copied
    [[ $(e2e_property "$1" _NET_WM_STATE) == *_NET_WM_STATE_MODAL* ]] || fail "the error box is not modal"
    caption=$(e2e_x xdotool getwindowname "$1")
    [[ $caption == Vellmark ]] || fail "error box caption \"$caption\""
    # Each object on the screen as "role<TAB>name", the box first.
    shown=$(e2e_atspi box) || fail "cannot read the error box through AT-SPI"
    text=$(sed -n 's/^label\t//p' <<<"$shown")
    buttons=$(sed -n 's/^push button\t//p' <<<"$shown" | tr -d '&' | paste -s -d ' ')
    icons=$(grep -c '^image'$'\t' <<<"$shown" || true)
    # A screen reader reads the box's description after its text: the same again would be heard twice.
    [[ $(sed -n 's/^description\t//p' <<<"$shown") != *"$text"* || -z $text ]] ||
        fail "the error box's description repeats its text"
    [[ $buttons == OK ]] || fail "the error box shows the buttons \"$buttons\", not one OK"
    ((icons == 1)) || fail "the error box shows $icons icons"
    e2e_key "$1" ctrl+c
    E2E_TIMEOUT=5 e2e_until "the error box to copy its text on Ctrl+C" e2e_clipboard_holds_box
    copied=$(awk '/^-+$/ {n++; next} {print n ": " $0}' <<<"$E2E_COPIED" | sed 's/ *$//')
    [[ $copied == "1: $caption"$'\n'"2: $text"$'\n'"3: $buttons" ]] ||
        fail "Ctrl+C copied \"$E2E_COPIED\" from a box that shows \"$caption\", \"$text\", \"$buttons\""
    echo "$text"
}

e2e_screenshot() { e2e_x import -window "$1" "png:$2"; }

# Top-left corner of cell $1's tile in the client area, into CELL_X and CELL_Y.
e2e_cell_position() {
    local r=$(($1 / 8))
    CELL_X=$((64 * ($1 % 8)))
    CELL_Y=$((r ? 64 * r - 2 : 0))
}

# Clicks the middle of a cell's visible part (row 0 shows only its top 62 pixel rows).
e2e_click_cell() {
    e2e_cell_position "$2"
    e2e_click "$1" $((CELL_X + 32)) $((CELL_Y + 31))
}

e2e_double_click_cell() {
    e2e_cell_position "$2"
    e2e_double_click "$1" $((CELL_X + 32)) $((CELL_Y + 31))
}

# What goes before a check that something did not happen: flips cell $2 of main window $1 and back,
# waiting for each flip on the screen. A click passes openbox's grab before the program sees it, so once
# both flips show, openbox and the program have each handled whatever they were asked before, and what
# they asked of each other in turn. A flag of 0 or 1 ends as it was (a cell that showed no picture shows
# the clear one); the cell must lie where no other window covers it.
e2e_settle() {
    local flip
    e2e_cell_position "$2"
    E2E_SETTLE_REGION=48x48+$((CELL_X + 8))+$((CELL_Y + 8))
    for flip in 1 2; do
        e2e_cell_region "$1" "$E2E_TMP/settle-before.png"
        e2e_click_cell "$1" "$2"
        e2e_until "cell $2 to show flip $flip" e2e_cell_changed "$1"
    done
}

e2e_cell_region() {
    e2e_screenshot "$1" "$E2E_TMP/settle.png"
    convert "$E2E_TMP/settle.png" -crop "$E2E_SETTLE_REGION" +repage -alpha off "png:$2"
}

e2e_cell_changed() {
    local peak
    e2e_cell_region "$1" "$E2E_TMP/settle-after.png"
    peak=$(e2e_peak_difference "$E2E_TMP/settle-before.png" "$E2E_TMP/settle-after.png") || return 1
    ((peak > E2E_TOLERANCE))
}

# Where a tile is smaller than its cell the window's colour must show; a test that has such a tile sets it.
E2E_GRID_BACKGROUND=black

# Writes the picture of the 512 x 702 grid as it must look: every tile of map set $1 at its place, then
# the overlays over them. $2 names each cell's overlay in index order: "-" none, "0" or "1" map/<n>.png.
e2e_expected_grid() {
    local set=$1 overlays=$2 out=$3 args=() i name
    for ((i = 0; i < 88; i++)); do
        e2e_cell_position "$i"
        printf -v name '%s/%s/%02d%d.jpg' "$E2E_PICTURES" "$set" $((i / 8)) $((i % 8))
        args+=("$name" -geometry "+$CELL_X+$CELL_Y" -composite)
    done
    for ((i = 0; i < 88; i++)); do
        [[ ${overlays:i:1} != - ]] || continue
        e2e_cell_position "$i"
        # The overlays of cells 15 and 23 sit one pixel off their tiles.
        ((i != 15)) || CELL_Y=63
        ((i != 23)) || CELL_X=447
        args+=("$E2E_PICTURES/map/${overlays:i:1}.png" -geometry "+$CELL_X+$CELL_Y" -composite)
    done
    convert -size 512x702 "xc:$E2E_GRID_BACKGROUND" "${args[@]}" -alpha off "png:$out"
}

# Largest difference of one colour channel, 0 to 255, between two pictures of the same size.
e2e_peak_difference() {
    local normalised
    # compare exits with 1 when the pictures differ: only its report counts.
    normalised=$(compare -metric PAE "$1" "$2" null: 2>&1 | sed -n 's/^[0-9.]* (\([0-9.e-]*\))$/\1/p' || true)
    [[ -n $normalised ]] || fail "cannot compare $1 with $2"
    awk -v n="$normalised" 'BEGIN {printf "%d\n", n * 255 + 0.5}'
}

# JPEG decoders may round a little differently from ImageMagick's.
E2E_TOLERANCE=3

# Whether the grid of window $1 shows the picture $2 in the region $3 ("WxH+X+Y" of both).
e2e_grid_shows() {
    e2e_screenshot "$1" "$E2E_TMP/shot.png"
    convert "$E2E_TMP/shot.png" -crop "$3" +repage -alpha off "png:$E2E_TMP/grid.png"
    local expected=$2 peak
    if [[ $3 != 512x702+0+0 ]]; then
        expected=$E2E_TMP/part.png
        convert "$2" -crop "$3" +repage -alpha off "png:$expected"
    fi
    peak=$(e2e_peak_difference "$E2E_TMP/grid.png" "$expected") || return 1
    E2E_WHY="last seen up to $peak per channel off"
    ((peak <= E2E_TOLERANCE))
}

# Waits until the grid of main window $1 shows the picture $2 (a file as e2e_expected_grid writes), in the
# region $4 if given; $3 says what it shows.
e2e_wait_picture() {
    e2e_until "the grid to show $3" e2e_grid_shows "$1" "$2" "${4:-512x702+0+0}"
}

# Waits until the grid of main window $1 shows map set $2 with the overlays $3 (as e2e_expected_grid), in
# the region $4 if given.
e2e_wait_grid() {
    local expected=$E2E_TMP/expected-$2-$3.png
    [[ -e $expected ]] || e2e_expected_grid "$2" "$3" "$expected"
    e2e_wait_picture "$1" "$expected" "$2 with overlays $3" "${4:-}"
}

# Runs the Open command: clicks "Open", types the full path into the file dialog and accepts it.
e2e_open_file() {
    local main=$1 path=$2 dialog
    e2e_click "$main" 107 714
    dialog=$(e2e_wait_window Open '*')
    e2e_key "$dialog" ctrl+a
    e2e_type "$path"
    e2e_key "$dialog" Return
    e2e_wait_unmapped "$dialog"
    # A click before the window manager hands the focus back (to the main window, or to an error box) may
    # be lost.
    e2e_until "the focus back from the file dialog" e2e_focus_left "$dialog"
}

e2e_focus_left() {
    local active
    active=$(e2e_active_window)
    E2E_WHY="active: ${active:-none}"
    [[ -n $active && $active != 0 && $active != "$1" ]]
}

e2e_save() { e2e_click "$1" 473 714; }

# Closes the main window as the user would, through the window manager.
e2e_close() { e2e_key "$1" alt+F4; }

# Writes the flag table at byte $2 of file $1: "cell=value" pairs for 32-bit values, every other cell 0.
e2e_write_table() {
    local file=$1 offset=$2 values=() pair k v bytes=
    shift 2
    for pair in "$@"; do values[${pair%=*}]=${pair#*=}; done
    for ((k = 0; k < 88; k++)); do
        v=${values[k]:-0}
        printf -v bytes '%s\\x%02x\\x%02x\\x%02x\\x%02x' "$bytes" \
            $((v & 255)) $((v >> 8 & 255)) $((v >> 16 & 255)) $((v >> 24 & 255))
    done
    printf %b "$bytes" | dd of="$file" bs=352 seek="$offset" oflag=seek_bytes conv=notrunc status=none
}

e2e_same_file() {
    E2E_WHY=$(cmp "$1" "$2" 2>&1 | head -n 1) || true
    [[ -z $E2E_WHY ]]
}

# Waits until file $1 holds exactly the bytes of file $2.
e2e_wait_file() { e2e_until "$1 to hold the bytes of $2" e2e_same_file "$1" "$2"; }

e2e_check_file() { e2e_same_file "$1" "$2" || fail "$1 differs from $2: $E2E_WHY"; }

# Another program's window, placed where it hides none of the program's; its id into E2E_OTHER.
e2e_other_program() {
    xmessage -title Other -geometry 200x60+0+0 "another program" >/dev/null 2>&1 </dev/null &
    E2E_PIDS+=($!)
    E2E_OTHER=$(e2e_wait_window Other '*')
}

# The window manager's switcher, from the keyboard, as the user goes from one program to the next.
e2e_switch() { e2e_x xdotool key --clearmodifiers alt+Tab; }
