#!/usr/bin/env bash
# Configures and builds one tree: scripts/build.sh [build-dir] [extra cmake arguments...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
tree=${1:-$root/build}
shift || true
cmake -S "$root" -B "$tree" -G Ninja "$@" >/dev/null
cmake --build "$tree"
