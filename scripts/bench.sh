#!/usr/bin/env bash
# Builds the Release tree build-bench/ and prints one table of medians and ratios: the program's paths
# against their limits, start-up on the offscreen platform and on a private Xvfb with openbox against the
# limit and the bare Qt programs, callgrind's instruction counts and the start-up's phases.
# vellmark-bench interleaves 25 repetitions of every benchmark at random and runs 21 start-up rounds and
# 21 cold start-up rounds per platform; extra arguments go to it (e.g. --startup-rounds=31, --cold-rounds=0,
# --no-callgrind, --benchmark_filter=switch, --platforms=offscreen). On a quiet 8-core machine the whole run takes about 6 minutes after the build.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" bench

work=$(mktemp -d /tmp/vellmark-bench.XXXXXX)
pids=()
cleanup() {
    local i
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        kill "${pids[i]}" 2>/dev/null || true
        wait "${pids[i]}" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap cleanup EXIT

# The X server the xcb rounds draw on, with the window manager the desktop has; a private home keeps
# anyone's settings out.
mkfifo "$work/displayfd"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -noreset -nolisten tcp 3>"$work/displayfd" 2>"$work/xvfb.log" &
pids+=($!)
read -r -t 15 display <"$work/displayfd" || { cat "$work/xvfb.log" >&2; exit 1; }
export DISPLAY=:$display HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_RUNTIME_DIR=$work/run
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORMTHEME QT_STYLE_OVERRIDE
openbox >"$work/openbox.log" 2>&1 &
pids+=($!)
# openbox announces itself before it manages windows; this property comes once it does.
for ((i = 0; i < 150; i++)); do
    [[ $(timeout 5 xprop -root _OB_VERSION 2>/dev/null) == *=* ]] && break
    sleep 0.1
done
((i < 150)) || { echo "openbox did not start" >&2; exit 1; }

# The pictures are found relative to the current folder.
cd "$root"
details="$root/build-bench/bench-details.txt"
start=$SECONDS
if ! QT_QPA_PLATFORM=offscreen "$root/build-bench/bench/vellmark-bench" --platforms=offscreen,xcb "$@" 2>"$details"; then
    tail -n 20 "$details" >&2
    exit 1
fi
echo "Measured in $((SECONDS - start)) s. Google Benchmark's own report: $details"
