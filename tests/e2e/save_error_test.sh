# Save into a file that became read-only after Open: one error box naming it, the file untouched, and the
# program goes on working.
E2E_ATSPI=1
source "$(dirname "$0")/lib.sh" "$@"

offset=4578464 # the table of "1.3.4 (Ru)", in force at start
target=$E2E_TMP/read-only.bin
head -c $((offset + 352)) /dev/urandom >"$target"
e2e_write_table "$target" "$offset" 3=1
cp "$target" "$E2E_TMP/before.bin"
cp "$target" "$E2E_TMP/after.bin"
e2e_write_table "$E2E_TMP/after.bin" "$offset" 3=1 5=1 6=1

no_flags=$(printf '0%.0s' {1..88})
e2e_start_x
e2e_start_program "$E2E_REPO"
main=$(e2e_wait_window Vellmark 512x747)
e2e_open_file "$main" "$target"
e2e_wait_grid "$main" map "0001${no_flags:4}"

chmod 444 "$target"
e2e_click_cell "$main" 5
e2e_save "$main"
e2e_answer_box "Cannot open file \"$target\". Permission denied."
e2e_check_file "$target" "$E2E_TMP/before.bin"

# After the box the window takes clicks again, and a Save into the file, writable again, keeps every flip.
e2e_click_cell "$main" 6
e2e_wait_grid "$main" map "0001011${no_flags:7}"
chmod 644 "$target"
e2e_save "$main"
e2e_wait_file "$target" "$E2E_TMP/after.bin"

e2e_close "$main"
e2e_check_exit
