#!/bin/sh
# Builds the picture generator and rewrites every generated picture in the repository:
# map/ and map2/ tiles, the two overlays, the window icons and the about window's portrait.
# Extra arguments go to the generator, e.g. "--preview /tmp/previews" for full-size PNG views.
set -eu
tools=$(cd "$(dirname "$0")" && pwd)
repo=$(dirname "$tools")
build=${PICGEN_BUILD_DIR:-/tmp/vellmark-picgen-build}
cmake -S "$tools" -B "$build" -G Ninja >/dev/null
ninja -C "$build" vellmark-picgen >/dev/null
"$build/vellmark-picgen" "$repo" "$@"
