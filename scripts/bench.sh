#!/usr/bin/env bash
# Builds the Release tree build-bench/ and prints one table of medians and ratios: the program's paths
# against their limits, start-up against a bare Qt program, and callgrind's instruction counts.
# vellmark-bench interleaves 25 repetitions of every benchmark at random and runs 21 start-up rounds;
# extra arguments go to it (e.g. --startup-rounds=31, --no-callgrind, --benchmark_filter=switch).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" "$root/build-bench" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF

# The pictures are found relative to the current folder.
cd "$root"
details="$root/build-bench/bench-details.txt"
if ! QT_QPA_PLATFORM=offscreen "$root/build-bench/bench/vellmark-bench" "$@" 2>"$details"; then
    tail -n 20 "$details" >&2
    exit 1
fi
echo "Google Benchmark's own report: $details"
