#!/usr/bin/env bash
# Installs what building and running need and is missing, builds the program alone in build-run/, and
# starts it from the folder that holds its pictures. A second run finds nothing to install or build.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
tree=$root/build-run
"$root/scripts/install-deps.sh" "$root/scripts/packages-build.txt"
cd "$root"
# Configured once; later builds reconfigure by themselves when a CMake file changed.
[[ -f $tree/build.ninja ]] || cmake --preset release >/dev/null
cmake --build --preset release
exec "$tree/app/Vellmark"
