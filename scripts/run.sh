#!/usr/bin/env bash
# Installs what is missing, builds, and starts the editor from the folder that holds its pictures.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" "$root/build"
cd "$root"
exec "$root/build/app/Vellmark"
