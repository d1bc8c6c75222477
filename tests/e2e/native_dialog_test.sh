# Where the platform theme gives the desktop's file dialog (GTK's here, as on Xfce and GNOME), Open runs
# it, titled "Open": it starts in the home folder, the file named in it is the one read, and the next Open
# offers that file again. The desktop's list of recently used files gets no entry from it, as there is no
# command that would open one, and keeps those of other programs.
source "$(dirname "$0")/lib.sh" "$@"

offset=4578464 # the table of the release selected at start
# The flags of cells 0, 9 and 87, in the form e2e_wait_grid takes.
flags() { echo "$1$(printf '0%.0s' {1..8})$2$(printf '0%.0s' {1..77})$3"; }

e2e_start_x
export QT_QPA_PLATFORMTHEME=gtk3
target=$HOME/target.bin
head -c $((offset + 352)) /dev/zero >"$target"
e2e_write_table "$target" "$offset" 0=1 9=1
recent=$HOME/.local/share/recently-used.xbel
mkdir -p "$(dirname "$recent")"
# Of today: GTK drops entries older than its maximum age when it writes the list.
now=$(date -u +%Y-%m-%dT%H:%M:%SZ)
cat >"$recent" <<XBEL
<?xml version="1.0" encoding="UTF-8"?>
<xbel version="1.0" xmlns:bookmark="http://www.freedesktop.org/standards/desktop-bookmarks"
      xmlns:mime="http://www.freedesktop.org/standards/shared-mime-info">
  <bookmark href="file:///srv/notes.txt" added="$now" modified="$now"
            visited="$now">
    <info>
      <metadata owner="http://freedesktop.org">
        <mime:mime-type type="text/plain"/>
        <bookmark:applications>
          <bookmark:application name="Other" exec="&apos;other %u&apos;" modified="$now" count="1"/>
        </bookmark:applications>
      </metadata>
    </info>
  </bookmark>
</xbel>
XBEL
e2e_start_program "$E2E_REPO"
main=$(e2e_wait_window Vellmark 512x747)

# GTK marks its windows with this property; Qt never sets it.
gtk_dialog() {
    local id
    for id in $(e2e_clients); do
        e2e_viewable "$id" && [[ $(e2e_x xprop -id "$id" _GTK_THEME_VARIANT 2>/dev/null) == *=* ]] &&
            E2E_FOUND=$id && return 0
    done
    return 1
}
e2e_is_active() { E2E_WHY="active: $(e2e_active_window)"; [[ $(e2e_active_window) == "$1" ]]; }
# GTK drops a Return that comes while it still reads the folder typed: it is given again until it counts.
accepted() {
    e2e_unmapped "$dialog" && return 0
    e2e_x xdotool key --clearmodifiers Return
    sleep 1
    e2e_unmapped "$dialog"
}
# Runs Open in GTK's dialog, typing $1 into its location field first unless it is empty.
open_in_gtk() {
    e2e_click "$main" 107 714
    e2e_until "GTK's file dialog" gtk_dialog
    dialog=$E2E_FOUND
    [[ $(e2e_property "$dialog" _NET_WM_NAME) == '"Open"' ]] ||
        fail "GTK's dialog is titled $(e2e_property "$dialog" _NET_WM_NAME), not \"Open\""
    e2e_until "GTK's dialog to take the keys" e2e_is_active "$dialog"
    if [[ -n $1 ]]; then
        e2e_x xdotool key --clearmodifiers ctrl+l
        e2e_type "$1"
    fi
    e2e_until "GTK's dialog to accept" accepted
}

# A name alone is found in the folder the dialog starts in.
open_in_gtk target.bin
e2e_wait_grid "$main" map "$(flags 1 1 0)"
# The name offered again is the file last read, now holding other flags.
e2e_write_table "$target" "$offset" 9=1 87=1
open_in_gtk ""
e2e_wait_grid "$main" map "$(flags 0 1 1)"

sleep 1 # lets GTK write the list of recent files, which it does a moment after each accepted file
e2e_close "$main"
e2e_check_exit
! grep -q target.bin "$recent" || fail "the list of recent files holds the file read: $(cat "$recent")"
grep -q 'href="file:///srv/notes.txt"' "$recent" || fail "another program's recent file is gone: $(cat "$recent")"
