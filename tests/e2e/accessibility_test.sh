# What a screen reader sees through AT-SPI: the window's objects by role and name in reading order, a
# cell's state-change events after its action and after a click; the map as a table, a flag neither 0
# nor 1 as checked with its value, told as it comes and goes, and the focus moving from cell to cell;
# Save writing what the action set and the status bar telling its new text, a second Save too; and the
# about window shown by the credit line's action, active with its slider focused, and hidden by setting
# the slider's value.
E2E_ATSPI=1
source "$(dirname "$0")/lib.sh" "$@"

offset=4578464 # the table of "1.3.4 (Ru)", the release in force at start
target=$E2E_TMP/target.bin
head -c $((offset + 352 + 64)) /dev/urandom >"$target"
e2e_write_table "$target" "$offset" 5=1 14=7
cp "$target" "$E2E_TMP/expected.bin"
# Cell 11 set through its action, cell 20 set and cleared by the pointer, cells 5 and 14 as they were.
e2e_write_table "$E2E_TMP/expected.bin" "$offset" 5=1 11=1 14=7

# The map is a table of the cells; cell 14 holds 7, which is neither set nor clear: checked, as its toggle
# clears it, with its value as the description.
check_map_table() {
    e2e_atspi table || fail "the map's table"
    local state
    state=$(e2e_atspi state "Row 2, column 7")
    [[ $state == "checked value 7" ]] || fail "cell 14 holding 7 reads \"$state\""
    state=$(e2e_atspi state "Row 1, column 6")
    [[ $state == checked ]] || fail "cell 5 holding 1 reads \"$state\""
}

# Cell 14's value told both ways: its action clears it, an Open brings 7 back; each is a change of the
# checked state and of the description, so that no tool keeps what it read before.
check_value_told() {
    local told heard=$E2E_TMP/told listener
    told=$(e2e_atspi told "Row 2, column 7" press) || fail "cell 14's flip from 7 was not told"
    [[ $told == "checked=0 description=" ]] || fail "cell 14 cleared from 7 reads \"$told\""
    e2e_atspi told "Row 2, column 7" >"$heard" &
    listener=$!
    e2e_until "the listener" grep -q listening "$heard"
    e2e_open_file "$main" "$target"
    wait "$listener" || fail "an Open that brought 7 to cell 14 was not told: $(tail -n 1 "$heard")"
    [[ $(tail -n 1 "$heard") == "checked=1 description=value 7" ]] ||
        fail "cell 14 opened with 7 reads \"$(tail -n 1 "$heard")\""
}

# From Open, which the pointer left the focus on, by Tab over the checked map button to Save, then into
# the map, then the arrows: each cell the cursor reaches takes the focus.
check_focus_moves() {
    local heard=$E2E_TMP/focused listener
    e2e_key "$main" Tab Tab
    e2e_atspi focuses 3 >"$heard" &
    listener=$!
    e2e_until "the focus listener" grep -q listening "$heard"
    e2e_key "$main" Tab
    e2e_key "$main" Right
    e2e_key "$main" Down
    wait "$listener" || fail "the focus did not follow the cursor: $(tail -n +2 "$heard" | paste -s -d ';')"
    [[ $(tail -n +2 "$heard" | paste -s -d ';') == "Row 1, column 1;Row 1, column 2;Row 2, column 2" ]] ||
        fail "the focus went to $(tail -n +2 "$heard" | paste -s -d ';')"
}

# Save through its action; unasked, the status bar tells "Saved." as new text, as its name and by showing
# its notification, which is what a screen reader speaks of a control without the focus.
check_status_announced() {
    e2e_atspi announced Saved. press Save || fail "the status bar did not tell its new text"
    e2e_wait_file "$target" "$E2E_TMP/expected.bin"
    # The same text again is a second Save: its notification shows anew.
    e2e_atspi announced Saved. press Save again || fail "the status bar did not tell a second Save"
}

is_active() { [[ $(e2e_active_window) == "$1" ]]; }

# The credit line is named by the text it shows, which speech control users say.
credit='© Tavik, 2026'


# The credit line's action shows the about window active, with its slider focused, although no input
# reached the program; setting the slider's value is a move of the user's: at 1000 the window hides.
check_about_through_actions() {
    local about focused focus
    e2e_atspi press "$credit"
    about=$(e2e_wait_window '*' 450x525)
    e2e_until "the about window to become active after the credit line's action" is_active "$about"
    # A short name; what to do with it is its description.
    focused=$(e2e_atspi focused "About Vellmark")
    [[ $focused == "Close"$'\t'"Move to the end to close" ]] ||
        fail "the about window's focus is on \"$focused\", not on the slider named Close with its description"
    e2e_atspi set-value "About Vellmark" Close 999
    # A second question, which the program answers only after it has handled the first.
    focus=$(e2e_atspi focused "About Vellmark") || true
    e2e_viewable "$about" || fail "the slider set to 999 hid the about window"
    [[ $focus == "$focused" ]] || fail "the slider set to 999 lost the focus"
    e2e_atspi set-value "About Vellmark" Close 1000
    e2e_wait_unmapped "$about"
    e2e_until "the main window to become active after the slider hid the about window" is_active "$main"
}

e2e_start_x
e2e_start_program "$E2E_REPO"
main=$(e2e_wait_window Vellmark 512x747)
e2e_open_file "$main" "$target"

e2e_atspi check || fail "the main window's objects"
check_map_table
[[ $(e2e_atspi checked "Row 1, column 6") == 1 ]] || fail "cell 5 is not checked after Open"
[[ $(e2e_atspi checked "Row 2, column 4") == 0 ]] || fail "cell 11 is checked before its action"

[[ $(e2e_atspi changes "Row 2, column 4" press) == 1 ]] || fail "no change to checked after the action"
[[ $(e2e_atspi checked "Row 2, column 4") == 1 ]] || fail "cell 11 is not checked after its action"

# A click: the listener is in place before the pointer moves.
heard=$E2E_TMP/heard
e2e_atspi changes "Row 3, column 5" >"$heard" &
listener=$!
e2e_until "the listener" grep -q listening "$heard"
e2e_click_cell "$main" 20
wait "$listener" || fail "no change of cell 20's state after a click"
[[ $(tail -n 1 "$heard") == 1 ]] || fail "cell 20 is not checked after a click"
e2e_click_cell "$main" 20
e2e_until "cell 20 to be clear again" eval '[[ $(e2e_atspi checked "Row 3, column 5") == 0 ]]'

check_status_announced
check_focus_moves
check_value_told
check_about_through_actions
e2e_close "$main"
e2e_check_exit
