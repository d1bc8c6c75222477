# What the Orca screen reader says, read from its speech as it would be spoken: a cell holding neither 0
# nor 1 as checked with its value, its flip to 0 as not checked; every Save, the second in a row too.
# (What the file dialog and the error box bring, Orca reads late on a busy machine: the AT-SPI test
# checks those.)
E2E_ATSPI=1
# Orca takes every key and event through its own queue, which is slow on a busy machine.
E2E_TIMEOUT=${E2E_TIMEOUT:-40}
source "$(dirname "$0")/lib.sh" "$@"

offset=4578464 # the table of "1.3.4 (Ru)", the release in force at start
target=$E2E_TMP/target.bin
head -c $((offset + 352 + 64)) /dev/urandom >"$target"
e2e_write_table "$target" "$offset" 14=7

speech=$E2E_TMP/speech.log
: >"$speech"

# What Orca has said since the mark, one utterance a line.
said() { sed -n "$((E2E_MARK + 1)),\$ s/^SPEECH OUTPUT: '\\(.*\\)'\$/\\1/p" "$speech"; }
mark() { E2E_MARK=$(wc -l <"$speech"); }
says() {
    local utterance patterns=()
    for utterance; do patterns+=(-e "$utterance"); done
    E2E_WHY="said: $(said | paste -s -d '|')"
    said | grep -qxF "${patterns[@]}"
}
# Waits until Orca has said one of the utterances given since the mark.
e2e_wait_said() { e2e_until "Orca to say \"$*\"" says "$@"; }
said_something() { [[ -n $(said) ]]; }
# Presses a key that moves the focus and waits until Orca has said something of it: keys that come
# while Orca still reads wait in its queue, and a busy Orca may drop them.
e2e_key_heard() {
    mark
    e2e_key "$main" "$1"
    e2e_until "Orca to say something after $1" said_something
}

e2e_start_x
e2e_start_program "$E2E_REPO"
main=$(e2e_wait_window Vellmark 512x747)
e2e_open_file "$main" "$target"
# Orca starts once the file is open: it takes long over the file dialog's many objects on a busy machine.
timeout -k 5 300 /usr/bin/python3 "$E2E_REPO/tests/e2e/orca_log.py" "$speech" "$E2E_TMP/orca" \
    >"$E2E_TMP/orca.log" 2>&1 &
E2E_PIDS+=($!)
E2E_MARK=0
e2e_wait_said "Screen reader on."

# From Open over the checked map button and Save into the map, then to cell 14, which holds 7: checked,
# since its toggle clears it, with its value.
for key in Tab Tab Tab Down End; do e2e_key_heard "$key"; done
mark
e2e_key "$main" Left
e2e_wait_said "Row 2, column 7 check box checked."
e2e_wait_said "value 7."

# Space clears it, and that is heard.
mark
e2e_key "$main" space
e2e_wait_said "not checked"

# Two Saves in a row: each is heard.
mark
e2e_key "$main" ctrl+s
e2e_wait_said "Saved."
mark
e2e_key "$main" ctrl+s
e2e_wait_said "Saved."

e2e_close "$main"
e2e_check_exit
