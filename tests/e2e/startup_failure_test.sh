# A missing tile at start-up: one error box naming the file, no main window ever, then exit code 0.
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
