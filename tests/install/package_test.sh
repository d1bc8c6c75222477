# The Debian package built from this tree with CPack, unpacked into an empty root: its files, its menu
# entry and metadata, and the runtime packages its Depends line brings. Arguments: the build tree, the version.
set -euo pipefail
build=$1
version=$2
work=$(mktemp -d /tmp/vellmark-package.XXXXXX)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Packed with the time scripts/package.sh gives every file: the last commit's.
export SOURCE_DATE_EPOCH=$(git -C "$(dirname "$0")" log -1 --format=%ct 2>/dev/null || echo 1700000000)
pack() {
    cpack -G DEB --config "$build/CPackConfig.cmake" -B "$1" >"$work/cpack.log" 2>&1 \
        || fail "cpack failed: $(tail -n 20 "$work/cpack.log")"
}
pack "$work/out"
deb=$work/out/vellmark_${version}_amd64.deb
[[ -f $deb ]] || fail "no $(basename "$deb") among: $(ls "$work/out")"
root=$work/root
dpkg-deb -x "$deb" "$root"

# Everything lies under /usr, in the layout the launcher and the menu entry rely on.
outside=$(cd "$root" && find . -mindepth 1 -maxdepth 1 ! -name usr)
[[ -z $outside ]] || fail "files outside /usr: $outside"
for file in bin/vellmark libexec/vellmark/Vellmark share/vellmark/map/000.jpg share/vellmark/map/107.jpg \
            share/vellmark/map/0.png share/vellmark/map/1.png share/vellmark/map2/107.jpg \
            share/applications/vellmark.desktop share/metainfo/vellmark.metainfo.xml \
            share/man/man1/vellmark.1.gz share/doc/vellmark/copyright share/doc/vellmark/changelog.gz; do
    [[ -f $root/usr/$file ]] || fail "the package has no /usr/$file"
done
[[ -x $root/usr/bin/vellmark ]] || fail "the launcher is not executable"
[[ $(file -b "$root/usr/libexec/vellmark/Vellmark") == *ELF*", stripped"* ]] || fail "the program is not stripped"
for size in 16 22 24 32 48 64 128 256; do
    icon=$root/usr/share/icons/hicolor/${size}x${size}/apps/vellmark.png
    [[ $(file -b "$icon" 2>&1) == "PNG image data, $size x $size,"* ]] || fail "no $size-pixel icon: $(file -b "$icon")"
done
[[ $(file -b "$root/usr/share/icons/hicolor/scalable/apps/vellmark.svg") == "SVG Scalable Vector Graphics image" ]] \
    || fail "no scalable icon"
[[ $(zcat "$root/usr/share/doc/vellmark/changelog.gz" | head -n 1) == "vellmark ($version) "* ]] \
    || fail "the changelog does not begin with this version"
[[ $("$root/usr/bin/vellmark" --version) == "vellmark $version" ]] || fail "the unpacked launcher's version"

# The menu entry starts the installed launcher without relying on PATH.
entry=$root/usr/share/applications/vellmark.desktop
desktop-file-validate "$entry" || fail "the menu entry is not valid"
grep -qx 'Exec=/usr/bin/vellmark' "$entry" || fail "Exec is not /usr/bin/vellmark"
grep -qx 'TryExec=/usr/bin/vellmark' "$entry" || fail "TryExec is not /usr/bin/vellmark"
# The menu shows the launch until the window comes (Qt completes the notification on X).
grep -qx 'StartupNotify=true' "$entry" || fail "the menu entry asks for no launch feedback"
appstreamcli validate --no-net --pedantic "$root/usr/share/metainfo/vellmark.metainfo.xml" \
    || fail "the AppStream metadata is not valid"

# Qt Widgets, libjpeg and libpng through dpkg-shlibdeps; the X11 platform plugin and the fonts by name.
depends=$(dpkg-deb -f "$deb" Depends)
for package in libqt6widgets6 libqt6gui6 libjpeg62-turbo libpng16-16 libc6 fonts-liberation qt6-qpa-plugins; do
    [[ ", $depends," == *", $package"[\ ,]* ]] || fail "Depends does not name $package: $depends"
done

# Reproducible: packed again a second later, the package has the same bytes.
sleep 1.1
pack "$work/again"
cmp "$deb" "$work/again/$(basename "$deb")" || fail "a second packing of the same tree differs"
