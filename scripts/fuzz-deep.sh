#!/usr/bin/env bash
# A fuzzing campaign that reaches into the decoders: builds libjpeg-turbo and libpng from Debian's source
# packages with the fuzz tree's instrumentation into build-fuzz-deep/decoders/, builds the picture
# targets against them in build-fuzz-deep/, and runs them side by side (nice, one core each) through
# scripts/fuzz.sh. Not part of the test command, whose short runs use the installed libraries.
#   FUZZ_SECONDS  time per target (1500)
#   FUZZ_TIMEOUT  seconds one input may take (5: the instrumented decoders are slow on large pictures)
#   FUZZ_TARGETS  which of them to run ("jpeg png picture")
#   FUZZ_GROW=1   afterwards, minimise what the campaign found into fuzz/corpus/ (see scripts/fuzz.sh)
#   FUZZ_BUILD_ONLY=1  build the libraries and the targets, run nothing
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
tree=$root/build-fuzz-deep
decoders=$tree/decoders
sudo=()
[[ $(id -u) -eq 0 ]] || sudo=(sudo)

"$root/scripts/install-deps.sh"

# apt-get source needs a deb-src entry for the suites the binary packages come from.
sources=/etc/apt/sources.list.d/vellmark-deb-src.sources
if ! apt-get source --print-uris -qq libpng1.6 >/dev/null 2>&1; then
    echo "== adding $sources"
    if [[ -f /etc/apt/sources.list.d/debian.sources ]]; then
        sed -e 's/^Types: deb$/Types: deb-src/' -e '/^#/d' /etc/apt/sources.list.d/debian.sources
    else
        # The one-line form: each deb line becomes a stanza of deb-src.
        sed -n 's/^deb \(\[[^]]*\] \)\?\([^ ]*\) \([^ ]*\) \(.*\)$/Types: deb-src\nURIs: \2\nSuites: \3\nComponents: \4\n/p' \
            /etc/apt/sources.list
    fi | "${sudo[@]}" tee "$sources" >/dev/null
    "${sudo[@]}" apt-get update -q
fi

# Unpacks a source package into the folder given, trying its versions from the newest: the index may
# offer one that the mirror no longer serves.
fetch_source() {
    local package=$1 into=$2 version
    if [[ -d $into ]]; then return; fi
    mkdir -p "$decoders/download"
    for version in $(apt-cache showsrc "$package" | sed -n 's/^Version: //p' | sort -ruV); do
        rm -rf "$decoders/download"/*
        if (cd "$decoders/download" && apt-get source -q --download-only "$package=$version" </dev/null); then
            echo "== $package $version"
            (cd "$decoders/download" && dpkg-source -x ./*.dsc "$into") >/dev/null
            return
        fi
        echo "== $package $version does not download; trying an older one"
    done
    echo "== no version of $package downloads" >&2
    exit 1
}

# The decoders carry the same instrumentation as the fuzz tree: coverage for libFuzzer, AddressSanitizer
# and UndefinedBehaviorSanitizer. libjpeg-turbo without its assembly, which neither is seen through.
flags="-O1 -g -fno-omit-frame-pointer -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all"
build_decoder() {
    local name=$1
    shift
    [[ -f $decoders/$name.done ]] && return
    cmake -S "$decoders/$name" -B "$decoders/build-$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_C_COMPILER=clang-14 -DCMAKE_C_FLAGS="$flags" -DCMAKE_C_FLAGS_RELEASE= \
        -DCMAKE_INSTALL_PREFIX="$decoders/prefix" -DCMAKE_INSTALL_LIBDIR="$decoders/prefix/lib" "$@" >/dev/null
    nice cmake --build "$decoders/build-$name" -j4 >/dev/null
    cmake --install "$decoders/build-$name" >/dev/null
    touch "$decoders/$name.done"
}
fetch_source libjpeg-turbo "$decoders/libjpeg-turbo"
fetch_source libpng1.6 "$decoders/libpng"
build_decoder libjpeg-turbo -DENABLE_SHARED=OFF -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF
build_decoder libpng -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF -DPNG_HARDWARE_OPTIMIZATIONS=OFF

# Only the libraries' cache variables differ from the fuzz preset's tree.
cmake --preset fuzz -B "$tree" -DJPEG_INCLUDE_DIR="$decoders/prefix/include" \
    -DJPEG_LIBRARY="$decoders/prefix/lib/libjpeg.a" -DPNG_PNG_INCLUDE_DIR="$decoders/prefix/include" \
    -DPNG_LIBRARY="$decoders/prefix/lib/libpng16.a" >/dev/null
nice cmake --build "$tree" -j4 --target jpeg_fuzzer png_fuzzer picture_fuzzer
[[ ${FUZZ_BUILD_ONLY:-} == 1 ]] && exit 0

FUZZ_TREE=$tree FUZZ_SIDE_BY_SIDE=1 FUZZ_SECONDS=${FUZZ_SECONDS:-1500} FUZZ_TIMEOUT=${FUZZ_TIMEOUT:-5} \
    FUZZ_TARGETS=${FUZZ_TARGETS:-jpeg png picture} exec "$root/scripts/fuzz.sh"
