# A whole edit: choose a release, open a target file, cancel a second Open, flip cells with the pointer,
# save; closing without saving keeps the file.
source "$(dirname "$0")/lib.sh" "$@"

offset=6172020 # the table of "1.4.4 (PWI)"
target=$E2E_TMP/target.bin
head -c $((offset + 352 + 100)) /dev/urandom >"$target"

# cell, value stored in the file, what the pointer does ("-" nothing, "click", "double" click, "twice" two
# separate clicks), its overlay after Open and after the pointer, the value Save writes.
cases="
0   1          -      1 1 1
9   1          click  1 0 0
15  0          click  0 1 1
23  1          -      1 1 1
30  0          double 0 1 1
40  257        -      1 1 1
44  0          twice  0 0 0
50  4294967295 -      0 0 255
60  2          click  0 0 0
70  256        -      0 0 0
87  1          -      1 1 1"

stored=() opened=$(printf '0%.0s' {1..88}) edited=$opened saved=()
while read -r cell value pointer after_open after_pointer written; do
    [[ -n $cell ]] || continue
    stored+=("$cell=$value")
    opened=${opened:0:cell}$after_open${opened:cell+1}
    edited=${edited:0:cell}$after_pointer${edited:cell+1}
    saved+=("$cell=$written")
done <<<"$cases"

e2e_write_table "$target" "$offset" "${stored[@]}"
cp "$target" "$E2E_TMP/expected.bin"
e2e_write_table "$E2E_TMP/expected.bin" "$offset" "${saved[@]}"

e2e_start_x
e2e_start_program "$E2E_REPO"
main=$(e2e_wait_window Vellmark 512x747)

e2e_click "$main" 30 713 # the version selector's text
e2e_key "$main" ctrl+a
e2e_type "1.4.4 (PWI)"
e2e_open_file "$main" "$target"
e2e_wait_grid "$main" map "$opened"

# Open cancelled: the grid, the path field and the status panel stay as they were, and the Save below
# still writes into the file opened before.
e2e_screenshot "$main" "$E2E_TMP/before-cancel.png"
e2e_click "$main" 107 714
dialog=$(e2e_wait_window Open '*')
e2e_key "$dialog" Escape
e2e_wait_unmapped "$dialog"
e2e_settle "$main" 0
e2e_wait_grid "$main" map "$opened"
e2e_screenshot "$main" "$E2E_TMP/after-cancel.png"
for part in "path field 288x21+146+703" "status panel 50x19+0+728"; do
    for shot in before after; do
        convert "$E2E_TMP/$shot-cancel.png" -crop "${part##* }" +repage "png:$E2E_TMP/$shot-part.png"
    done
    peak=$(e2e_peak_difference "$E2E_TMP/before-part.png" "$E2E_TMP/after-part.png")
    ((peak == 0)) || fail "after a cancelled Open the ${part% *} differs by up to $peak"
done

while read -r cell value pointer _; do
    case $pointer in
    click) e2e_click_cell "$main" "$cell" ;;
    double) e2e_double_click_cell "$main" "$cell" ;;
    twice) e2e_click_cell "$main" "$cell" && e2e_click_cell "$main" "$cell" ;;
    esac
done <<<"$cases"
e2e_wait_grid "$main" map "$edited"

e2e_save "$main"
e2e_wait_file "$target" "$E2E_TMP/expected.bin"

e2e_click_cell "$main" 0
e2e_wait_grid "$main" map "0${edited:1}"
e2e_close "$main"
e2e_check_exit
e2e_check_file "$target" "$E2E_TMP/expected.bin"
