# scripts/apt-mirror.sh against apt folders of the shapes Debian 12 machines have: the mirror of the
# first enabled binary source that names bookworm, or a failure when none does.
set -euo pipefail
script=$(dirname "$0")/../../scripts/apt-mirror.sh
work=$(mktemp -d /tmp/vellmark-apt-mirror.XXXXXX)
trap 'rm -rf "$work"' EXIT
status=0

# case name, expected mirror ("" for a failure), then file=content pairs
check() {
    local name=$1 expected=$2 apt=$work/$1 got
    shift 2
    mkdir -p "$apt/sources.list.d"
    for pair in "$@"; do printf '%b' "${pair#*=}" >"$apt/${pair%%=*}"; done
    if got=$(bash "$script" "$apt" 2>/dev/null); then :; else got=; fi
    if [[ $got != "$expected" ]]; then
        echo "FAIL: $name: got '${got}', expected '${expected}'" >&2
        status=1
    fi
}

check deb822 http://mirror.example/debian \
    'sources.list.d/debian.sources=Types: deb\nURIs: http://mirror.example/debian/\nSuites: bookworm bookworm-updates\nComponents: main\n\nTypes: deb\nURIs: http://security.example/debian-security\nSuites: bookworm-security\n'
check deb822-skips-source-and-disabled http://third.example/debian \
    'sources.list.d/a.sources=Types: deb-src\nURIs: http://src.example/debian\nSuites: bookworm\n\n# a note\nTypes: deb\nURIs: http://off.example/debian\nSuites: bookworm\nEnabled: no\n\ntypes: deb\nuris: http://third.example/debian\nsuites: bookworm\n'
check deb822-security-only "" \
    'sources.list.d/a.sources=Types: deb\nURIs: http://security.example/debian-security\nSuites: bookworm-security\n'
check one-line https://ftp.example.de/debian \
    'sources.list=# deb http://old.example/debian bookworm main\ndeb-src http://src.example/debian bookworm main\ndeb [arch=amd64 signed-by=/usr/share/keyrings/k.gpg] https://ftp.example.de/debian/ bookworm main\n'
check one-line-in-folder http://list.example/debian 'sources.list.d/x.list=deb http://list.example/debian bookworm main contrib\n'
check other-release "" 'sources.list=deb http://mirror.example/debian bullseye main\n'
check nothing ""
exit $status
