"""Runs the Orca screen reader on the session's accessibility bus with its speech written to a file, one
utterance a line, instead of spoken: no speech server is started.

    orca_log.py LOG PREFS      LOG: the file of what Orca says; PREFS: a folder for Orca's settings

Run with Debian's /usr/bin/python3, for which Orca is installed. Orca itself refuses to start beside
another Orca of the same user; this starts its main loop directly, so tests running side by side, each on
a bus of its own, do not stop each other.
"""

import logging
import sys

from orca import orca, speech

log_path, prefs = sys.argv[1], sys.argv[2]

# Orca logs each utterance to its "speech" logger before it hands it to the speech server.
handler = logging.FileHandler(log_path)
handler.setFormatter(logging.Formatter("%(message)s"))
logging.getLogger("speech").addHandler(handler)
speech.init = lambda: None

orca.getSettingsManager().activate(prefs, {"enableBraille": False, "enableSound": False, "enableKeyEcho": False})
sys.exit(orca.main())
