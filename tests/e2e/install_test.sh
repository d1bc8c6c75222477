# The installed program, started as the menu starts it: the entry's Exec line run with a bare PATH from the
# home folder. It shows its map, names its window after the entry, installs every icon size, carries those
# the desktop draws, ends the launch feedback and ends cleanly.
source "$(dirname "$0")/lib.sh" "$@"

build=$(dirname "$(dirname "$E2E_PROGRAM")")
prefix="$E2E_TMP/prefix"
cmake --install "$build" --prefix "$prefix" >"$E2E_TMP/install.log" || fail "cmake --install failed"
sizes=(16 22 24 32 48 64 128 256)
for file in bin/vellmark libexec/vellmark/Vellmark share/applications/vellmark.desktop share/vellmark/map/107.jpg \
            share/vellmark/map2/000.jpg share/vellmark/map/0.png share/metainfo/vellmark.metainfo.xml \
            share/man/man1/vellmark.1.gz "${sizes[@]/#/share/icons/hicolor/}"; do
    [[ $file != share/icons/* ]] || file=$file"x${file##*/}/apps/vellmark.png"
    [[ -e "$prefix/$file" ]] || fail "the installation has no $file"
done
entry=$prefix/share/applications/vellmark.desktop
desktop-file-validate "$entry" || fail "the desktop entry is not valid"
command=$(sed -n 's/^Exec=//p' "$entry")
[[ $command == "$prefix/bin/vellmark" ]] || fail "Exec is \"$command\", not the installed launcher"
grep -qx 'StartupNotify=true' "$entry" || fail "the desktop entry asks for no launch feedback"

no_overlays=$(printf -- '-%.0s' {1..88})
e2e_expected_grid map "$no_overlays" "$E2E_TMP/map.png"
e2e_start_x
# The launch feedback that the entry asks for ends with a message to the root window (Qt sends only
# the one that ends it); xev shows each message the root is sent, once it shows a change made here.
xev -root -event property >"$E2E_TMP/root-events.log" 2>&1 &
E2E_PIDS+=($!)
root_watched() {
    e2e_x xprop -root -f _VELLMARK_E2E 8s -set _VELLMARK_E2E ready
    grep -q '(_VELLMARK_E2E)' "$E2E_TMP/root-events.log"
}
e2e_until "xev to watch the root window" root_watched
# What a menu passes on: no PATH entry for the prefix, the home folder as the current directory, the
# launch's id, and no platform chosen, so the program picks X11 itself. A sanitizer build keeps the
# sanitizers' settings.
sanitizers=()
for name in ASAN_OPTIONS UBSAN_OPTIONS LSAN_OPTIONS; do
    [[ -z ${!name:-} ]] || sanitizers+=("$name=${!name}")
done
(cd "$HOME" && exec env -i PATH=/usr/bin:/bin HOME="$HOME" DISPLAY="$DISPLAY" XDG_RUNTIME_DIR="$XDG_RUNTIME_DIR" \
    "${sanitizers[@]}" DESKTOP_STARTUP_ID=vellmark-e2e_TIME0 $command) >"$E2E_TMP/program.log" 2>&1 </dev/null &
E2E_APP_PID=$!
E2E_PIDS+=("$E2E_APP_PID")
main=$(e2e_wait_window Vellmark 512x747)
e2e_wait_grid "$main" map "$no_overlays"

[[ $(e2e_property "$main" WM_CLASS) == *'"vellmark"'* ]] || fail "WM_CLASS $(e2e_property "$main" WM_CLASS) is not vellmark"
icons=$(e2e_x xprop -len 4000000 -id "$main" _NET_WM_ICON | grep -o 'Icon ([0-9]* x [0-9]*)' | tr -dc '0-9 \n' | awk '{print $1}' | sort -n)
[[ $(echo $icons) == "16 22 32 48" ]] || fail "the window icon has the sizes $(echo $icons), not 16 22 32 48"

launch_completed() { grep -q '(_NET_STARTUP_INFO_BEGIN)' "$E2E_TMP/root-events.log"; }
e2e_until "the program to end the launch feedback" launch_completed

e2e_close "$main"
e2e_check_exit
