#!/usr/bin/env bash
# Builds the Debian package vellmark_<version>_amd64.deb in dist/ from a Release tree with Debian's
# hardening flags, and checks it with lintian, which fails the script on any error or warning.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh" "$root/scripts/packages-build.txt" "$root/scripts/packages-package.txt"
tree=$root/build-package
dist=$root/dist

# Reproducible: every time stamp in the package is the last commit's, and no path of this checkout is
# compiled in, so two runs from one commit give the same bytes wherever the checkout lies.
if [[ -z ${SOURCE_DATE_EPOCH:-} ]]; then
    SOURCE_DATE_EPOCH=$(git -C "$root" log -1 --format=%ct 2>/dev/null) || SOURCE_DATE_EPOCH=$(stat -c %Y "$root/desktop/changelog")
fi
export SOURCE_DATE_EPOCH

# Debian's flags with all hardening; the preprocessor's ride on the compiler's, as CMake reads no CPPFLAGS.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cppflags="$(dpkg-buildflags --get CPPFLAGS) -ffile-prefix-map=$root=."
cd "$root"
cmake --preset package \
    -DCMAKE_C_FLAGS="$(dpkg-buildflags --get CFLAGS) $cppflags" \
    -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CXXFLAGS) $cppflags" \
    -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" >/dev/null
cmake --build --preset package
rm -rf "$dist"
cpack --config "$tree/CPackConfig.cmake" -B "$dist" >"$tree/cpack.log" || { cat "$tree/cpack.log" >&2; exit 1; }
rm -rf "$dist/_CPack_Packages"
deb=$(echo "$dist"/vellmark_*_amd64.deb)
lintian --fail-on error,warning --display-info "$deb"
echo "$deb"
