#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each for a bounded time; fails on any crash, leak, sanitizer
# report, input slower than a second or allocation above the readers' bounds.
#   FUZZ_SECONDS  time per target (60)
#   FUZZ_TIMEOUT  seconds one input may take (1; a campaign on a busy machine may allow more)
#   FUZZ_SEED     libFuzzer's seed; a new one each run unless given, printed so a failure can be replayed
#   FUZZ_TARGETS  which of them to run ("jpeg png picture flagtable")
#   FUZZ_GROW=1   afterwards, minimise what the run found together with the committed seeds into
#                 fuzz/corpus/ (a longer campaign that renews the seeds)
#   FUZZ_TREE     a tree already built with the targets, instead of the fuzz preset's (scripts/fuzz-deep.sh)
#   FUZZ_SIDE_BY_SIDE=1  run the targets at once, one core each, under nice
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${FUZZ_TREE:-$root/build-fuzz}
seconds=${FUZZ_SECONDS:-60}
seed=${FUZZ_SEED:-$(od -An -N4 -tu4 /dev/urandom | tr -d ' ')}
# libFuzzer takes 0 as "pick one yourself", which could not be replayed.
((seed != 0)) || seed=1

cd "$root"
if [[ -z ${FUZZ_TREE:-} ]]; then
    cmake --preset fuzz >/dev/null
    cmake --build --preset fuzz
fi

export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:strict_string_checks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
limits=(-rss_limit_mb=2048 -malloc_limit_mb=256 -timeout="${FUZZ_TIMEOUT:-1}")

echo "== fuzz seed $seed (replay with FUZZ_SEED=$seed)"

# One target's run, then its corpus merged into the seeds when asked; fails on any finding.
fuzz_target() {
    local target=$1
    # New inputs go to the build's own corpus; the committed seeds are only read.
    local corpus=$build/corpus/$target artifacts=$build/artifacts/$target seeds=$root/fuzz/corpus/$target
    # The picture target reads both formats: its words and those of both readers.
    local words=("$root/fuzz/$target.dict")
    [[ $target == picture ]] && words+=("$root/fuzz/jpeg.dict" "$root/fuzz/png.dict")
    local dict=()
    if [[ -f ${words[0]} ]]; then
        cat "${words[@]}" >"$build/$target.dict"
        dict=(-dict="$build/$target.dict")
    fi
    mkdir -p "$corpus" "$artifacts"
    echo "== $target: $seconds s"
    if ! "$build/fuzz/${target}_fuzzer" "$corpus" "$seeds" "${limits[@]}" "${dict[@]}" -max_total_time="$seconds" \
        -seed="$seed" -use_value_profile=1 -artifact_prefix="$artifacts/" -print_final_stats=1; then
        echo "== $target failed with seed $seed: the input is in $artifacts" >&2
        return 1
    fi
    if [[ ${FUZZ_GROW:-} == 1 ]]; then
        local merged=$build/merged/$target named file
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
}

status=0
if [[ ${FUZZ_SIDE_BY_SIDE:-} == 1 ]]; then
    pids=()
    for target in ${FUZZ_TARGETS:-jpeg png picture flagtable}; do
        nice -n 10 bash -c "$(declare -p root build seconds seed limits); $(declare -f fuzz_target); fuzz_target $target" \
            >"$build/$target.log" 2>&1 &
        pids+=($!)
        echo "== $target started, its output in $build/$target.log"
    done
    for pid in "${pids[@]}"; do
        wait "$pid" || status=1
    done
    for target in ${FUZZ_TARGETS:-jpeg png picture flagtable}; do
        grep -E '^(==|stat::|Done|#[0-9]+ *DONE)' "$build/$target.log" || true
    done
else
    for target in ${FUZZ_TARGETS:-jpeg png picture flagtable}; do
        fuzz_target "$target" || status=1
    done
fi
exit $status
