# A whole edit from the keyboard alone: Open reached by Shift+Tab and run by Space, the path typed, Tab into
# the map, the cursor moved by every kind of key and cells toggled by Space, Return and keypad Enter, the
# cursor drawn on the screen, then Save reached by Shift+Tab and run by Space.
source "$(dirname "$0")/lib.sh" "$@"

offset=4578464 # the table of "1.3.4 (Ru)", the release in force at start
target=$E2E_TMP/target.bin
head -c $((offset + 352 + 100)) /dev/urandom >"$target"
e2e_write_table "$target" "$offset" 0=1 7=1 15=7 40=1
cp "$target" "$E2E_TMP/expected.bin"

e2e_start_x
e2e_start_program "$E2E_REPO"
main=$(e2e_wait_window Vellmark 512x747)

# Save has the focus at start; backwards over the checked map button to Open.
e2e_key "$main" shift+Tab shift+Tab space
dialog=$(e2e_wait_window Open '*')
e2e_key "$dialog" ctrl+a
e2e_type "$target"
e2e_key "$dialog" Return
e2e_wait_unmapped "$dialog"
e2e_until "the focus back from the file dialog" e2e_focus_left "$dialog"
opened=$(printf '0%.0s' {1..88})
for cell in 0 7 40; do opened=${opened:0:cell}1${opened:cell+1}; done
e2e_wait_grid "$main" map "$opened"

# Whether the cursor is drawn on cell $1: dark at its edge, light two pixels in.
cursor_on() {
    e2e_cell_position "$1"
    e2e_screenshot "$main" "$E2E_TMP/cursor.png"
    local outer inner
    outer=$(convert "$E2E_TMP/cursor.png" -format "%[hex:p{$CELL_X,$CELL_Y}]" info:)
    inner=$(convert "$E2E_TMP/cursor.png" -format "%[hex:p{$((CELL_X + 2)),$((CELL_Y + 2))}]" info:)
    E2E_WHY="edge $outer, inside $inner"
    [[ $outer == 000000* && $inner == FFFFFF* ]]
}

# From Open over the checked map button and Save into the map: the cursor on cell 0.
e2e_key "$main" Tab Tab Tab
e2e_until "the cursor on cell 0" cursor_on 0
# key, the cell the cursor is then on, and the new flag when the key toggles it.
steps="
space     0  0
Right     1  -
Right     2  -
Down      10 -
Return    10 1
End       15 -
KP_Enter  15 0
ctrl+End  87 -
space     87 1
Prior     7  -
space     7  0
Next      87 -
ctrl+Home 0  -
Left      0  -
Up        0  -
space     0  1
Home      0  -
Next      80 -
Down      80 -
Right     81 -
Up        73 -
space     73 1"
toggled=()
while read -r key cell flag; do
    [[ -n $key ]] || continue
    e2e_key "$main" "$key"
    [[ $flag == - ]] || toggled+=("$cell=$flag")
done <<<"$steps"
e2e_until "the cursor on cell 73" cursor_on 73

# Back to Save, and the table written with every toggle; the cursor is gone with the focus.
e2e_key "$main" shift+Tab space
declare -A flags=([0]=1 [7]=1 [15]=7 [40]=1)
for pair in "${toggled[@]}"; do flags[${pair%=*}]=${pair#*=}; done
written=()
for cell in "${!flags[@]}"; do written+=("$cell=${flags[$cell]}"); done
e2e_write_table "$E2E_TMP/expected.bin" "$offset" "${written[@]}"
e2e_wait_file "$target" "$E2E_TMP/expected.bin"
cursor_on 73 && fail "the cursor is still drawn without the focus"
e2e_close "$main"
e2e_check_exit
e2e_check_file "$target" "$E2E_TMP/expected.bin"
