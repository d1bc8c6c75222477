#!/usr/bin/env bash
# Installs the Debian packages of the given lists that are missing, as root or through sudo. Without
# arguments: everything the tests need, packages-build.txt and packages.txt.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
(($#)) || set -- "$here/packages-build.txt" "$here/packages.txt"

wanted=()
for list in "$@"; do
    while read -r package; do
        [[ -z "$package" || "$package" == \#* ]] || wanted+=("$package")
    done < "$list"
done

# One query for all: a second run must cost next to nothing.
declare -A installed=()
while read -r package state; do
    if [[ $state == "install ok installed" ]]; then installed[$package]=1; fi
done < <(dpkg-query -W -f='${Package} ${Status}\n' "${wanted[@]}" 2>/dev/null || true)
missing=()
for package in "${wanted[@]}"; do
    [[ -n ${installed[$package]:-} ]] || missing+=("$package")
done

[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing: ${missing[*]}"
sudo=()
[[ $(id -u) -eq 0 ]] || sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -q
"${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}" </dev/null
