# Save past the file-size limit of the user's shell: one error box naming the file, the file untouched, the
# flip kept, and once the limit is lifted a Save writes it.
E2E_ATSPI=1
source "$(dirname "$0")/lib.sh" "$@"

offset=4578464 # the table of "1.3.4 (Ru)", in force at start
target=$E2E_TMP/short.bin
head -c 1000 /dev/urandom >"$target"
cp "$target" "$E2E_TMP/before.bin"
cp "$target" "$E2E_TMP/after.bin"
e2e_write_table "$E2E_TMP/after.bin" "$offset" 5=1

# As from a shell after "ulimit -f 4000": 4000 KiB, below the table's offset.
limited=$E2E_TMP/limited.sh
printf '#!/bin/bash\nulimit -S -f 4000 && exec %q\n' "$E2E_PROGRAM" >"$limited"
chmod +x "$limited"
E2E_PROGRAM=$limited

no_flags=$(printf '0%.0s' {1..88})
e2e_start_x
e2e_start_program "$E2E_REPO"
main=$(e2e_wait_window Vellmark 512x747)
e2e_open_file "$main" "$target"
e2e_click_cell "$main" 5
e2e_wait_grid "$main" map "000001${no_flags:6}"

e2e_save "$main"
e2e_answer_box "Cannot write file \"$target\". File too large."
e2e_check_file "$target" "$E2E_TMP/before.bin"

prlimit --pid "$E2E_APP_PID" --fsize=unlimited
e2e_save "$main"
e2e_wait_file "$target" "$E2E_TMP/after.bin"

e2e_close "$main"
e2e_check_exit
