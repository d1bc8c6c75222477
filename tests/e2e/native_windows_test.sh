# Only top-level windows are X windows: every control is painted into its window, before and after the
# about window's first showing and a map switch. The about window has neither a taskbar button nor a
# name at any showing.
source "$(dirname "$0")/lib.sh" "$@"

# X children of a window; xwininfo says "N children:", "1 child:" or "0 children.".
child_count() {
    e2e_x xwininfo -children -id "$1" | sed -n 's/^ *\([0-9][0-9]*\) child.*/\1/p'
}

# The program's top-level windows: those the window manager manages for its process, plus the ones seen
# before (a hidden window is no longer managed but keeps its X window).
known=()
check_no_children() {
    local id pid count
    for id in $(e2e_clients); do
        pid=$(e2e_property "$id" _NET_WM_PID)
        [[ $pid == "$E2E_APP_PID" && " ${known[*]} " != *" $id "* ]] && known+=("$id")
    done
    for id in "${known[@]}"; do
        count=$(child_count "$id")
        [[ -n $count ]] || fail "$1: cannot list the children of window $id"
        ((count == 0)) || fail "$1: window $id has $count native child windows"
    done
}

e2e_start_x
e2e_start_program "$E2E_REPO"
main=$(e2e_wait_window Vellmark 512x747)
check_no_children "after start-up"
((${#known[@]} == 1)) || fail "after start-up the program shows ${#known[@]} windows, not only the main window"

# Window managers drop a window's states when it is unmapped: each showing must carry them anew.
show_about() {
    local name
    e2e_click "$main" 471 738 # the credit panel
    about=$(e2e_wait_window '*' 450x525)
    [[ $(e2e_property "$about" _NET_WM_STATE) == *_NET_WM_STATE_SKIP_TASKBAR* ]] ||
        fail "$1: the about window would have a taskbar button"
    name=$(e2e_property "$about" _NET_WM_NAME)
    # xprop shows an empty name as nothing at all, a missing one as "not found."
    [[ -z $name ]] || fail "$1: the about window is named $name, task switchers would show it"
}

show_about "at its first showing"
[[ " ${known[*]} " == *" $about "* ]] || known+=("$about")
check_no_children "with the about window shown"
e2e_key "$about" End
e2e_wait_unmapped "$about"
check_no_children "after the about window was hidden"
show_about "at its second showing"
e2e_key "$about" End
e2e_wait_unmapped "$about"

no_overlays=$(printf -- '-%.0s' {1..88})
e2e_click "$main" 401 737 # "Map 2"
e2e_wait_grid "$main" map2 "$no_overlays"
check_no_children "after a map switch"
((${#known[@]} == 2)) || fail "the program showed ${#known[@]} top-level windows, not the main and the about window"

e2e_close "$main"
e2e_check_exit
