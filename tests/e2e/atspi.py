"""Reads and drives the running program through AT-SPI, as a screen reader would.

Run with Debian's /usr/bin/python3 (python3-pyatspi is built for it), on the session bus the program uses.

    atspi.py dump              prints the application's tree, one object a line
    atspi.py check             checks the roles and names of the main window's objects
    atspi.py press NAME        runs the first action of the object named NAME in the main window
    atspi.py checked NAME      prints 1 if the object named NAME is checked, else 0
    atspi.py changes NAME [press]
                               waits for a change of the checked state of the object named NAME, after
                               pressing its action when asked to (otherwise someone else acts: "listening"
                               is printed once the listener is in place); fails after 10 s
    atspi.py told NAME [press] waits for a change of both the checked state and the description of the object
                               named NAME, after pressing its action when asked to (otherwise "listening"
                               is printed once the listener is in place), and prints "checked=N
                               description=TEXT" as the object then reads; fails after 10 s
    atspi.py box               prints what the one shown message box shows: a line "role<TAB>name" for
                               the box, "description<TAB>text" if it has a description, then a line
                               for each object in it that is on the screen
    atspi.py announced TEXT press NAME [again]
                               runs the action of NAME in the main window, then waits until the status
                               bar has told its new text TEXT as inserted text, as its new name and by
                               showing its notification so named; with "again", TEXT is what it held
                               already, and only the notification is waited for; fails after 10 s
    atspi.py focused WINDOW    prints the name of the focused object in the window named WINDOW, and its
                               description after a tab if it has one
    atspi.py set-value WINDOW NAME VALUE
                               sets the value of the object named NAME in the window named WINDOW
    atspi.py table             checks the map's table: its size, the cell at a row and column, each cell's
                               row and column
    atspi.py state NAME        prints the check state of the object named NAME ("checked", "indeterminate",
                               both, or "clear") and its description
    atspi.py focuses COUNT     prints "listening" once the listener is in place, then the names of the
                               next COUNT cells that take the focus, one a line; fails after 10 s
"""

import sys
import time

import pyatspi
from gi.repository import GLib


def application():
    # The registry may take a moment to list a program that has just started.
    for _ in range(100):
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            if app is not None and app.name == "vellmark":
                return app
        time.sleep(0.1)
    sys.exit("no application named vellmark on the accessibility bus")


def windows(app):
    return {child.name: child for child in app if child is not None}


def main_window(app):
    for _ in range(100):
        window = windows(app).get("Vellmark")
        if window is not None:
            return window
        time.sleep(0.1)
    sys.exit("no window named Vellmark")


def describe(obj):
    states = obj.getState()
    marks = [name for name, state in (("checked", pyatspi.STATE_CHECKED), ("focusable", pyatspi.STATE_FOCUSABLE))
             if states.contains(state)]
    if not states.contains(pyatspi.STATE_ENABLED):
        marks.append("disabled")
    line = f"{obj.getRoleName()} \"{obj.name}\""
    if obj.description:
        line += f" ({obj.description})"
    value = value_of(obj)
    if value is not None:
        line += f" = {value}"
    actions = action_names(obj)
    if actions:
        line += " [" + ", ".join(actions) + "]"
    if marks:
        line += " {" + ", ".join(marks) + "}"
    return line


def value_of(obj):
    try:
        value = obj.queryValue()
        return f"{value.currentValue:g} of {value.minimumValue:g}..{value.maximumValue:g}"
    except NotImplementedError:
        pass
    try:
        text = obj.queryText()
        return repr(text.getText(0, -1))
    except NotImplementedError:
        return None


def action_names(obj):
    try:
        action = obj.queryAction()
    except NotImplementedError:
        return []
    return [action.getName(i) for i in range(action.nActions)]


def dump(obj, depth=0):
    print("  " * depth + describe(obj))
    for child in obj:
        if child is not None:
            dump(child, depth + 1)


def find(window, name):
    # Depth first: the cells lie in the map's table.
    for child in window:
        if child is None:
            continue
        if child.name == name:
            return child
        if child.childCount:
            try:
                return find(child, name)
            except SystemExit:
                pass
    sys.exit(f"no object named {name!r} in {window.name!r}")


CELLS = [("check box", f"Row {r}, column {c}") for r in range(1, 12) for c in range(1, 9)]

# The main window's objects in reading order: the map, then the bar from the left; the map's are every
# cell by rows.
EXPECTED = [
    ("table", "Map"),
    ("combo box", "Release"),
    ("push button", "Open"),
    ("text", "Target file"),
    ("push button", "Save"),
    ("status bar", "Loaded."),  # named by its text: the test checks after Open
    ("radio button", "Map 1"),
    ("radio button", "Map 2"),
    ("push button", "© Tavik, 2026"),  # named by the text it shows
]


def check(window):
    seen = [(child.getRoleName(), child.name) for child in window]
    if window.getRoleName() != "frame":
        sys.exit(f"the main window is a {window.getRoleName()}")
    for parent, objects, expected in ((window, seen, EXPECTED),
                                      (find(window, "Map"), [(c.getRoleName(), c.name) for c in find(window, "Map")], CELLS)):
        if objects != expected:
            wrong = [f"{i}: {s} instead of {e}" for i, (s, e) in enumerate(zip(objects, expected)) if s != e]
            sys.exit(f"{parent.name}: {len(objects)} objects, {len(expected)} expected; " + "; ".join(wrong[:5]))
    cell = find(window, "Row 1, column 1")
    if action_names(cell) != ["Toggle"]:
        sys.exit(f"a cell's actions are {action_names(cell)}")


def listen(target, press):
    # Runs the registry's loop for at most 10 s, from pressing the target's action or, when someone else
    # acts, from saying that the listener is in place.
    def act():
        if press:
            target.queryAction().doAction(0)
        else:
            print("listening", flush=True)
        return False

    GLib.idle_add(act)
    GLib.timeout_add_seconds(10, lambda: pyatspi.Registry.stop() or False)
    pyatspi.Registry.start()


def changes(window, name, press):
    target = find(window, name)
    seen = []

    def on_event(event):
        if event.source is not None and event.source.name == name:
            seen.append(event.detail1)
            pyatspi.Registry.stop()

    pyatspi.Registry.registerEventListener(on_event, "object:state-changed:checked")

    listen(target, press)
    if not seen:
        sys.exit(f"no change of the checked state of {name!r}")
    print(seen[0])


def told(window, name, press):
    target = find(window, name)
    heard = set()

    def on_event(event):
        if event.source is not None and event.source.name == name:
            heard.add(event.type.split(":")[1])
            if heard == {"state-changed", "property-change"}:
                pyatspi.Registry.stop()

    pyatspi.Registry.registerEventListener(on_event, "object:state-changed:checked",
                                           "object:property-change:accessible-description")

    listen(target, press)
    if heard != {"state-changed", "property-change"}:
        sys.exit(f"{name!r} told only {sorted(heard) or 'nothing'} of its checked state and description")
    checked = 1 if target.getState().contains(pyatspi.STATE_CHECKED) else 0
    print(f"checked={checked} description={target.description}")


def announced(window, text, press, again=False):
    bar = next((child for child in window if child is not None and child.getRole() == pyatspi.ROLE_STATUS_BAR),
               None)
    if bar is None:
        sys.exit("no status bar in the main window")
    heard = set()
    every = {"notification"} if again else {"text", "name", "notification"}

    def on_event(event):
        if event.source is None:
            return
        role = event.source.getRole()
        if role == pyatspi.ROLE_NOTIFICATION and event.type.startswith("object:state-changed:showing") \
                and event.detail1 == 1 and event.source.name == text and event.source.parent.name == text:
            heard.add("notification")
        if role != pyatspi.ROLE_STATUS_BAR:
            return
        if event.type.startswith("object:text-changed:insert") and event.any_data == text:
            heard.add("text")
        if event.type == "object:property-change:accessible-name" and event.source.name == text:
            heard.add("name")
        if heard == every:
            pyatspi.Registry.stop()

    pyatspi.Registry.registerEventListener(on_event, "object:text-changed:insert",
                                           "object:property-change:accessible-name",
                                           "object:state-changed:showing")
    GLib.idle_add(lambda: find(window, press).queryAction().doAction(0) and False)
    GLib.timeout_add_seconds(10, lambda: pyatspi.Registry.stop() or False)
    pyatspi.Registry.start()
    if heard != every:
        sys.exit(f"the status bar told {sorted(heard) or 'nothing'} of {text!r}, not {sorted(every)}")


def window_named(app, name):
    for _ in range(100):
        window = windows(app).get(name)
        if window is not None:
            return window
        time.sleep(0.1)
    sys.exit(f"no window named {name!r}")


def focused(window):
    for child in window:
        if child is not None and child.getState().contains(pyatspi.STATE_FOCUSED):
            return f"{child.name}\t{child.description}" if child.description else child.name
    return ""


def check_table(window):
    table = find(window, "Map")
    cells = table.queryTable()
    if (cells.nRows, cells.nColumns) != (11, 8):
        sys.exit(f"the map has {cells.nRows} rows and {cells.nColumns} columns")
    for row, column in ((0, 0), (1, 7), (2, 7), (6, 4), (10, 0), (10, 7)):
        name = f"Row {row + 1}, column {column + 1}"
        cell = cells.getAccessibleAt(row, column)
        if cell is None or cell.name != name:
            sys.exit(f"the cell at {row}, {column} is {cell and cell.name!r}, not {name!r}")
        index = cell.getIndexInParent()
        if index != row * 8 + column or cells.getIndexAt(row, column) != index:
            sys.exit(f"{name} is child {index}, cell index {cells.getIndexAt(row, column)}")
        if (cells.getRowAtIndex(index), cells.getColumnAtIndex(index)) != (row, column):
            sys.exit(f"{name} says it is at {cells.getRowAtIndex(index)}, {cells.getColumnAtIndex(index)}")
        if not cell.getState().contains(pyatspi.STATE_FOCUSABLE):
            sys.exit(f"{name} cannot take the focus")


def check_state(obj):
    states = obj.getState()
    marks = [name for name, state in (("checked", pyatspi.STATE_CHECKED), ("indeterminate", pyatspi.STATE_INDETERMINATE))
             if states.contains(state)]
    print(f"{' '.join(marks) or 'clear'} {obj.description}".rstrip())


def focuses(count):
    seen = []

    def on_event(event):
        source = event.source
        if event.detail1 == 1 and source is not None and source.name.startswith("Row "):
            seen.append(source.name)
            if len(seen) == count:
                pyatspi.Registry.stop()

    pyatspi.Registry.registerEventListener(on_event, "object:state-changed:focused")

    def ready():
        print("listening", flush=True)
        return False

    GLib.idle_add(ready)
    GLib.timeout_add_seconds(10, lambda: pyatspi.Registry.stop() or False)
    pyatspi.Registry.start()
    print("\n".join(seen))
    if len(seen) < count:
        sys.exit(f"{len(seen)} cells took the focus, {count} expected")


def showing(obj):
    return obj.getState().contains(pyatspi.STATE_SHOWING)


def shown_box(app):
    # A box that has just been mapped may take a moment to reach the bus.
    for _ in range(100):
        boxes = [child for child in app if child is not None and child.getRole() == pyatspi.ROLE_ALERT
                 and showing(child)]
        if len(boxes) > 1:
            sys.exit(f"{len(boxes)} message boxes shown")
        if boxes:
            return boxes[0]
        time.sleep(0.1)
    sys.exit("no message box shown")


def print_shown(obj):
    print(f"{obj.getRoleName()}\t{obj.name}")
    if obj.getRole() == pyatspi.ROLE_ALERT and obj.description:
        print(f"description\t{obj.description}")
    for child in obj:
        if child is not None and showing(child):
            print_shown(child)


def main():
    app = application()
    command = sys.argv[1]
    if command == "dump":
        dump(app)
        return
    if command == "box":
        print_shown(shown_box(app))
        return
    if command == "focused":
        print(focused(window_named(app, sys.argv[2])))
        return
    if command == "set-value":
        find(window_named(app, sys.argv[2]), sys.argv[3]).queryValue().currentValue = float(sys.argv[4])
        return
    if command == "focuses":
        focuses(int(sys.argv[2]))
        return
    window = main_window(app)
    if command == "check":
        check(window)
    elif command == "press":
        find(window, sys.argv[2]).queryAction().doAction(0)
    elif command == "changes":
        changes(window, sys.argv[2], sys.argv[3:] == ["press"])
    elif command == "told":
        told(window, sys.argv[2], sys.argv[3:] == ["press"])
    elif command == "announced" and sys.argv[3:4] == ["press"]:
        announced(window, sys.argv[2], sys.argv[4], sys.argv[5:] == ["again"])
    elif command == "table":
        check_table(window)
    elif command == "state":
        check_state(find(window, sys.argv[2]))
    elif command == "checked":
        print(1 if find(window, sys.argv[2]).getState().contains(pyatspi.STATE_CHECKED) else 0)
    else:
        sys.exit(f"unknown command {command}")


if __name__ == "__main__":
    main()
