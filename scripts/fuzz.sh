#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each for a bounded time; fails on any crash, leak, sanitizer
# report, input slower than a second or allocation above the readers' bounds.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${FUZZ_BUILD_DIR:-$root/build-fuzz}
seconds=${FUZZ_SECONDS:-60}

cmake -S "$root/fuzz" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++-14 >/dev/null
ninja -C "$build"

export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:strict_string_checks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1

status=0
for target in jpeg png flagtable; do
    # New inputs go to the build's own corpus; the committed seeds are only read.
    corpus=$build/corpus/$target
    artifacts=$build/artifacts/$target
    mkdir -p "$corpus" "$artifacts"
    echo "== $target: $seconds s"
    if ! "$build/${target}_fuzzer" "$corpus" "$root/fuzz/corpus/$target" \
        -max_total_time="$seconds" -seed=1 -rss_limit_mb=2048 -malloc_limit_mb=256 -timeout=1 \
        -artifact_prefix="$artifacts/" -print_final_stats=1; then
        echo "== $target failed: the input is in $artifacts" >&2
        status=1
    fi
done
exit $status
