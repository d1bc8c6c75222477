# The launcher answers --help and --version itself and refuses any other argument with one line and
# status 2, without starting the program: no display is needed. Arguments: the launcher, the version.
set -euo pipefail
launcher=$1
version=$2
out=$(mktemp -d /tmp/vellmark-launcher.XXXXXX)
trap 'rm -rf "$out"' EXIT

status=0
# Arguments; exit status; standard output (a pattern); standard error (a pattern)
while IFS=';' read -r arguments code stdout stderr; do
    read -r -a argv <<<"$arguments"
    got=0
    "$launcher" "${argv[@]}" >"$out/stdout" 2>"$out/stderr" </dev/null || got=$?
    # shellcheck disable=SC2053 # the expectations are patterns
    if [[ $got != "$code" || $(<"$out/stdout") != $stdout || $(<"$out/stderr") != $stderr ]]; then
        echo "FAIL: vellmark $arguments: status $got, stdout <$(<"$out/stdout")>, stderr <$(<"$out/stderr")>" >&2
        status=1
    fi
done <<TABLE
--help;0;Usage: vellmark \[--help | --version\]*--version  show the version*;
--version;0;vellmark $version;
--verbose;2;;vellmark: unexpected argument '--verbose' (see vellmark --help)
target.bin;2;;vellmark: unexpected argument 'target.bin' (see vellmark --help)
--help --version;2;;vellmark: unexpected argument '--version' (see vellmark --help)
--version extra;2;;vellmark: unexpected argument 'extra' (see vellmark --help)
-h;2;;vellmark: unexpected argument '-h' (see vellmark --help)
TABLE
exit $status
