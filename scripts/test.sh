#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: a sanitizer build with all its tests, the end-to-end
# ones too, the fuzz targets for a bounded time, then the normal build (the benchmarks built, not run) with
# all its tests, whose ctest summary ends the output.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"

jobs=$(nproc)
export ASAN_OPTIONS=halt_on_error=1:abort_on_error=0:detect_leaks=1:strict_string_checks=1
ASAN_OPTIONS+=:suppressions=$root/tests/asan.supp
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export LSAN_OPTIONS=suppressions=$root/tests/lsan.supp:print_suppressions=0

echo "== sanitizer build (AddressSanitizer, UndefinedBehaviorSanitizer)"
"$root/scripts/build.sh" sanitize
(cd "$root" && ctest --preset sanitize -j "$jobs")

echo "== fuzzing the readers and the flag table"
"$root/scripts/fuzz.sh"

echo "== normal build"
"$root/scripts/build.sh" default
cd "$root"
ctest --preset default -j "$jobs"
