#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each for a bounded time; fails on any crash, leak, sanitizer
# report, input slower than a second or allocation above the readers' bounds.
#   FUZZ_SECONDS  time per target (60)
#   FUZZ_TIMEOUT  seconds one input may take (1; a campaign on a busy machine may allow more)
#   FUZZ_SEED     libFuzzer's seed; a new one each run unless given, printed so a failure can be replayed
#   FUZZ_TARGETS  which of them to run ("jpeg png picture flagtable")
#   FUZZ_GROW=1   afterwards, minimise what the run found together with the committed seeds into
#                 fuzz/corpus/ (a longer campaign that renews the seeds)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build-fuzz
seconds=${FUZZ_SECONDS:-60}
seed=${FUZZ_SEED:-$(od -An -N4 -tu4 /dev/urandom | tr -d ' ')}
# libFuzzer takes 0 as "pick one yourself", which could not be replayed.
((seed != 0)) || seed=1

cd "$root"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz

export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:strict_string_checks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
limits=(-rss_limit_mb=2048 -malloc_limit_mb=256 -timeout="${FUZZ_TIMEOUT:-1}")

echo "== fuzz seed $seed (replay with FUZZ_SEED=$seed)"
status=0
for target in ${FUZZ_TARGETS:-jpeg png picture flagtable}; do
    # New inputs go to the build's own corpus; the committed seeds are only read.
    corpus=$build/corpus/$target
    artifacts=$build/artifacts/$target
    seeds=$root/fuzz/corpus/$target
    mkdir -p "$corpus" "$artifacts"
    echo "== $target: $seconds s"
    if ! "$build/fuzz/${target}_fuzzer" "$corpus" "$seeds" "${limits[@]}" -max_total_time="$seconds" \
        -seed="$seed" -use_value_profile=1 -artifact_prefix="$artifacts/" -print_final_stats=1; then
        echo "== $target failed with seed $seed: the input is in $artifacts" >&2
        status=1
        continue
    fi
    if [[ ${FUZZ_GROW:-} == 1 ]]; then
        merged=$build/merged/$target
        rm -rf "$merged"
        mkdir -p "$merged"
        "$build/fuzz/${target}_fuzzer" -merge=1 -use_value_profile=1 "${limits[@]}" "$merged" "$seeds" "$corpus"
        # The seeds named for what they show stay; the unnamed ones are replaced by the minimised set,
        # which libFuzzer names by content, less what a named seed already holds.
        find "$seeds" -type f -regextype posix-extended -regex '.*/[0-9a-f]{40}' -delete
        named=$(cd "$seeds" && sha1sum -- * | cut -d' ' -f1)
        for file in "$merged"/*; do
            grep -qxF "$(basename "$file")" <<<"$named" || cp "$file" "$seeds/"
        done
    fi
done
exit $status
