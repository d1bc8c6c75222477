# In a Wayland session that has an X server too, the program asks for X11 first when no platform was
# chosen: its window is managed, centred, on the X server, although Qt alone would pick Wayland. On
# Wayland alone the compositor is told one size as both the least and the largest the window may have.
source "$(dirname "$0")/lib.sh" "$@"

e2e_start_x
# A headless Wayland compositor beside the X server, as GNOME and KDE sessions run XWayland.
weston --backend=headless-backend.so --socket=vellmark-e2e --use-pixman --width=640 --height=480 \
    >"$E2E_TMP/weston.log" 2>&1 &
E2E_PIDS+=($!)
wayland_ready() { [[ -S $XDG_RUNTIME_DIR/vellmark-e2e ]]; }
e2e_until "weston" wayland_ready
export WAYLAND_DISPLAY=vellmark-e2e
unset QT_QPA_PLATFORM

e2e_start_program "$E2E_REPO"
main=$(e2e_wait_window Vellmark 512x747)
e2e_check_centred "$main"
e2e_close "$main"
e2e_check_exit

# Without an X server the program starts on the compositor: its window gets a title there.
(cd "$E2E_REPO" && exec env -u DISPLAY WAYLAND_DEBUG=client "$E2E_PROGRAM") >"$E2E_TMP/wayland.log" 2>&1 </dev/null &
E2E_PIDS+=($!)
wayland_window() { grep -q 'xdg_toplevel@[0-9]*\.set_title("Vellmark' "$E2E_TMP/wayland.log"; }
e2e_until "a window on the compositor" wayland_window

# The requests the program sent, as Wayland's own debugging output shows them: "min" or "max".
told_size() {
    sed -n "s/.* -> xdg_toplevel@[0-9]*\.set_$1_size(\(.*\))$/\1/p" "$E2E_TMP/program.log" | tail -n 1
}
# The window is fitted to the output after its first hints, so they come again, each time the least size
# first: waited for until the two agree.
sizes_told() {
    local least largest
    least=$(told_size min) largest=$(told_size max)
    E2E_WHY="least $least, largest $largest"
    [[ -n $least && $least == "$largest" ]]
}
unset DISPLAY
export QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=1
e2e_start_program "$E2E_REPO"
e2e_until "the window's size hints on Wayland" sizes_told
# (The output is lower than the window, so that size is the one made to fit it.)
[[ $(told_size min) != 0,* ]] || fail "the compositor may resize or maximise the window: $E2E_WHY"
