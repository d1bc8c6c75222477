# The main window on a real display: its size and place, the tiles of both map sets, closing with Alt+F4.
source "$(dirname "$0")/lib.sh" "$@"

no_overlays=$(printf -- '-%.0s' {1..88})
e2e_expected_grid map "$no_overlays" "$E2E_TMP/map.png"
e2e_expected_grid map2 "$no_overlays" "$E2E_TMP/map2.png"
difference=$(e2e_peak_difference "$E2E_TMP/map.png" "$E2E_TMP/map2.png")
((difference > 40)) || fail "the two map sets look alike, so the switch between them cannot be seen"

e2e_start_x
e2e_start_program "$E2E_REPO"
main=$(e2e_wait_window Vellmark 512x747)
e2e_check_centred "$main"
e2e_wait_grid "$main" map "$no_overlays"

e2e_click "$main" 401 737 # "Map 2"
e2e_wait_grid "$main" map2 "$no_overlays"
e2e_click "$main" 347 737 # "Map 1"
e2e_wait_grid "$main" map "$no_overlays"

e2e_close "$main"
e2e_check_exit
