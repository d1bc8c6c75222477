#!/usr/bin/env bash
# Installs the package with apt-get into a fresh Debian 12 root (debootstrap minbase: none of the build
# packages), then starts the editor there from its menu entry's Exec line, with a bare PATH from the home
# folder, on an X display of this machine, and checks that the main window shows. Needs root and the
# network; not part of the tests. Usage: scripts/fresh-root-check.sh PACKAGE.deb [SCREENSHOT.png]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
deb=$(realpath "$1")
shot=${2:-}
[[ $(id -u) -eq 0 ]] || { echo "fresh-root-check.sh: needs root (debootstrap, chroot)" >&2; exit 1; }
"$root/scripts/install-deps.sh" "$root/scripts/packages-fresh-root.txt"

fresh=$(mktemp -d /var/tmp/vellmark-fresh-root.XXXXXX)
pids=()
cleanup() {
    local i
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null || true; done
    umount "$fresh/tmp/.X11-unix" "$fresh/proc" 2>/dev/null || true
    rm -rf --one-file-system "$fresh"
}
trap cleanup EXIT

echo "== a fresh root in $fresh"
mirror=$("$root/scripts/apt-mirror.sh")
echo "== a fresh root from $mirror"
debootstrap --variant=minbase bookworm "$fresh" "$mirror" >"$fresh.log" 2>&1 \
    || { tail -n 20 "$fresh.log" >&2; exit 1; }
rm -f "$fresh.log"
mount -t proc proc "$fresh/proc"
cp "$deb" "$fresh/tmp/"
echo "== apt-get install ./$(basename "$deb")"
chroot "$fresh" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q "./tmp/$(basename "$deb")" </dev/null \
    | tail -n 3
chroot "$fresh" /usr/bin/vellmark --version

echo "== the editor from its menu entry"
fifo=$fresh/displayfd
mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fifo" 2>/dev/null &
pids+=($!)
read -r -t 15 display <"$fifo"
export DISPLAY=:$display
mkdir -p "$fresh/tmp/.X11-unix"
mount --bind /tmp/.X11-unix "$fresh/tmp/.X11-unix"
openbox >/dev/null 2>&1 &
pids+=($!)
command=$(sed -n 's/^Exec=//p' "$fresh/usr/share/applications/vellmark.desktop")
chroot "$fresh" env -i PATH=/usr/bin:/bin HOME=/root DISPLAY="$DISPLAY" sh -c "cd /root && exec $command" \
    >"$fresh/program.log" 2>&1 </dev/null &
pids+=($!)
for ((i = 0; i < 150; i++)); do
    for id in $(xdotool search --name '^Vellmark$' 2>/dev/null); do
        if [[ $(xwininfo -id "$id") == *"Width: 512"*"Height: 747"*"IsViewable"* ]]; then
            echo "the main window shows (512 x 747)"
            [[ -z $shot ]] || { sleep 1; import -window root "$shot"; echo "screenshot: $shot"; }
            exit 0
        fi
    done
    sleep 0.1
done
echo "FAIL: no main window within 15 s; the program said:" >&2
cat "$fresh/program.log" >&2
exit 1
