#!/usr/bin/env bash
# Configures and builds one tree from its preset (CMakePresets.json; `cmake --list-presets` lists them):
#   scripts/build.sh [PRESET] [extra cmake arguments...]     PRESET defaults to "default" (build/)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
preset=${1:-default}
shift || true
cd "$root"
cmake --preset "$preset" "$@" >/dev/null
cmake --build --preset "$preset"
