# Start-up failures: a missing tile gives one error box naming the file and no main window; no display gives
# one line on standard error. Both end with exit code 0.
E2E_ATSPI=1
source "$(dirname "$0")/lib.sh" "$@"

# Polled while the program runs: no window of size $1 ("*" for any) may be mapped; then runs the rest.
none_of_size_then() {
    [[ -z $(e2e_windows '*' "$1") ]] || fail "a window of size $1 was mapped"
    shift
    "$@"
}

e2e_start_x
for tile in 000 107; do
    dir=$(e2e_picture_folder "without-$tile")
    rm "$dir/map/$tile.jpg"
    e2e_start_program "$dir"

    # Until the box shows, and while it does, no window of the main window's size may be mapped.
    e2e_until "the error box" none_of_size_then 512x747 e2e_windows_found Vellmark '*'
    [[ $E2E_FOUND != *$'\n'* ]] || fail "more than one error box"
    box=$E2E_FOUND
    text=$(e2e_read_box "$box")
    expected="Cannot open file \"$dir/map/$tile.jpg\". No such file or directory."
    [[ $text == "$expected" ]] || fail "without $tile.jpg the box reads \"$text\", expected \"$expected\""

    e2e_key "$box" Return
    e2e_wait_unmapped "$box"
    e2e_until "the program to end after the box" none_of_size_then '*' e2e_program_ended
    e2e_check_exit
done

# No display: Qt would print its plugins and abort (exit code 134, a core). One line on standard error
# names what was tried, and the program ends with exit code 0. $1 says what is expected in the line; the
# rest are the environment's changes for the run.
no_display() {
    local expected=$1 code=0 said
    shift
    local with="with ${*:-neither set}"
    (cd "$dir" && exec env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@" timeout 15 "$E2E_PROGRAM") \
        >"$E2E_TMP/out.log" 2>"$E2E_TMP/err.log" </dev/null || code=$?
    said=$(cat "$E2E_TMP/err.log")
    ((code == 0)) || fail "$with the program ended with exit code $code: $said"
    [[ -s $E2E_TMP/err.log && $(wc -l <"$E2E_TMP/err.log") -eq 1 ]] || fail "$with standard error reads: $said"
    [[ $said == "Vellmark: Cannot open a display: $expected." ]] || fail "$with the line reads: $said"
    [[ ! -s $E2E_TMP/out.log ]] || fail "$with standard output reads: $(cat "$E2E_TMP/out.log")"
}

dir=$(e2e_picture_folder no-display)
absent=1000
while [[ -e /tmp/.X11-unix/X$absent ]]; do absent=$((absent + 1)); done
no_display "DISPLAY is not set, and WAYLAND_DISPLAY is not set"
no_display "no X server answers at DISPLAY=:$absent, and WAYLAND_DISPLAY is not set" DISPLAY=:$absent
no_display "DISPLAY is not set, and no Wayland compositor answers at WAYLAND_DISPLAY=wayland-none" \
    WAYLAND_DISPLAY=wayland-none
# A platform the user chose is the only one tried, though an X server answers.
no_display "WAYLAND_DISPLAY is not set" QT_QPA_PLATFORM=wayland DISPLAY="$DISPLAY"
no_display "DISPLAY is not set" QT_QPA_PLATFORM=xcb
