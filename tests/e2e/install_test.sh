# The installed program, started through its launcher from another folder, shows its map and ends cleanly.
source "$(dirname "$0")/lib.sh" "$@"

build=$(dirname "$(dirname "$E2E_PROGRAM")")
prefix="$E2E_TMP/prefix"
cmake --install "$build" --prefix "$prefix" >"$E2E_TMP/install.log" || fail "cmake --install failed"
for file in bin/vellmark share/applications/vellmark.desktop share/vellmark/map/107.jpg share/vellmark/map2/000.jpg \
            share/vellmark/map/0.png share/icons/hicolor/16x16/apps/vellmark.png \
            share/icons/hicolor/256x256/apps/vellmark.png; do
    [[ -e "$prefix/$file" ]] || fail "the installation has no $file"
done
desktop-file-validate "$prefix/share/applications/vellmark.desktop" || fail "the desktop entry is not valid"

# The launcher is what the desktop entry runs; from an unrelated folder, the pictures must still be found.
E2E_PROGRAM="$prefix/bin/vellmark"
mkdir -p "$E2E_TMP/elsewhere"
no_overlays=$(printf -- '-%.0s' {1..88})
e2e_expected_grid map "$no_overlays" "$E2E_TMP/map.png"
e2e_start_x
e2e_start_program "$E2E_TMP/elsewhere"
main=$(e2e_wait_window Vellmark 512x747)
e2e_wait_grid "$main" map "$no_overlays"
e2e_close "$main"
e2e_check_exit
