#!/usr/bin/env bash
# Prints the address of the Debian 12 (bookworm) package mirror this machine's apt uses, read from its
# sources (deb822 *.sources first, then the one-line sources.list files); fails when none names bookworm.
# Usage: scripts/apt-mirror.sh [APT_DIR]   (APT_DIR defaults to /etc/apt)
set -euo pipefail
apt=${1:-/etc/apt}
suite=bookworm

shopt -s nullglob
for file in "$apt"/sources.list.d/*.sources; do
    # Stanzas are separated by blank lines; keys are case-insensitive. The first enabled binary stanza
    # with the suite wins.
    mirror=$(awk -v suite="$suite" '
        function flush() {
            if (types ~ /(^| )deb( |$)/ && suites ~ ("(^| )" suite "( |$)") && enabled !~ /^no$/ && uris != "") {
                split(uris, u, " "); print u[1]; found = 1; exit
            }
            types = ""; suites = ""; uris = ""; enabled = ""
        }
        /^[ \t]*#/ { next }
        /^[ \t]*$/ { flush(); next }
        {
            key = tolower($1); sub(/:$/, "", key); $1 = ""; sub(/^ +/, ""); value = $0
            if (key == "types") types = value
            else if (key == "suites") suites = value
            else if (key == "uris") uris = value
            else if (key == "enabled") enabled = tolower(value)
        }
        END { if (!found) flush() }' "$file")
    [[ -z $mirror ]] || { echo "${mirror%/}"; exit 0; }
done
for file in "$apt"/sources.list "$apt"/sources.list.d/*.list; do
    [[ -f $file ]] || continue
    # deb [options] URI SUITE COMPONENT...
    mirror=$(awk -v suite="$suite" '
        $1 != "deb" { next }
        { i = 2; if ($i ~ /^\[/) { while ($i !~ /\]$/) i++; i++ } }
        $(i + 1) == suite { print $i; exit }' "$file")
    [[ -z $mirror ]] || { echo "${mirror%/}"; exit 0; }
done
echo "apt-mirror.sh: no source in $apt names $suite" >&2
exit 1
