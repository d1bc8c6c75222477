# Under xfwm4, the window manager of Xfce: the about window behaves as under openbox, and the requests to
# maximise or to fill the screen, which task bars and window menus send, leave both windows as they were.
E2E_WM=xfwm4 bash "$(dirname "$0")/about_test.sh" "$@" || exit

E2E_WM=xfwm4
source "$(dirname "$0")/lib.sh" "$@"

# Sends the window $1 each request and checks that it keeps its place and size; $2 names it.
check_requests() {
    local place state request
    place=$(e2e_geometry "$1")
    for request in maximized_vert,maximized_horz fullscreen; do
        e2e_x wmctrl -i -r "$1" -b "add,$request"
        sleep 0.5 # lets a wrong resize arrive before it is looked for
        e2e_viewable "$1" || fail "after a request for $request the $2 is not shown"
        [[ $(e2e_geometry "$1") == "$place" ]] ||
            fail "after a request for $request the $2 is at $(e2e_geometry "$1"), not $place"
        state=$(e2e_property "$1" _NET_WM_STATE)
        [[ $state != *MAXIMIZED* && $state != *FULLSCREEN* ]] || fail "after a request for $request the $2 is $state"
    done
}

e2e_start_x
e2e_start_program "$E2E_REPO"
main=$(e2e_wait_window Vellmark 512x747)
check_requests "$main" "main window"
e2e_click "$main" 471 738 # the credit panel
about=$(e2e_wait_window '*' 450x525)
check_requests "$about" "about window"
e2e_close "$main"
e2e_check_exit
