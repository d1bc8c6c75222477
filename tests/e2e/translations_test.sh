# Under a German LANG Qt's own texts are German (the file dialog's caption reads "Öffnen"), while the
# program's own stay as they are: the windows' captions and the error box's text.
E2E_ATSPI=1
source "$(dirname "$0")/lib.sh" "$@"

e2e_start_x
export LANG=de_DE.UTF-8
unset LC_ALL LC_MESSAGES LANGUAGE
e2e_start_program "$E2E_REPO"
main=$(e2e_wait_window Vellmark 512x747)

e2e_click "$main" 107 714
dialog=$(e2e_wait_window "Öffnen" '*')
e2e_key "$dialog" Escape
e2e_wait_unmapped "$dialog"

# Save before any Open: the program's own message.
e2e_save "$main"
e2e_answer_box "Cannot open file \"\". No such file or directory."

e2e_close "$main"
e2e_check_exit
