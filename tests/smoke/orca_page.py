#!/usr/bin/python3
# SPDX-FileCopyrightText: The Tolvane developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""What a blind user hears of the page: Orca itself, through a real Chromium's
accessibility, with real keys. Each command's outcome is spoken once and shown on the
braille line; in the radio group Orca lets the arrows through, and they choose the face;
the board reads as a list of dice.

orca_page.py PAGE, in a virtual display (orca-page.sh)."""
import os
import shutil
import sys
import tempfile

from orcabrowser import BUTTON, chromium, keys, listen, step, told
from orcasession import end_on_signals, speaking_session, start_orca, stop

page = os.path.abspath(sys.argv[1])

home = tempfile.mkdtemp(prefix="tolvane-orca-page-")
processes = []
end_on_signals()
try:
    env = speaking_session(home, processes)
    orca, speech = start_orca(home, env)
    processes.append(orca)
    listen(speech)
    processes.append(chromium(home, env, page, "800,650"))
    # Orca 43 tells the page loaded, Orca 48 its focused button. The page's title collapses
    # the caption's double blanks, as HTML titles do.
    speech.wait_for(r"Finished loading Tolvane nach Quendler \(vom Tolvane-Team\)\.?|"
                    r"Tolvane erzeugen " + BUTTON, 0, "the page loaded", seconds=60)
    speech.title = r"Tolvane nach Quendler.*"
    speech.caught_up(keys, speech.title, "the page loaded")
    chain = r"60 neue Würfel, Würfel 1 zeigt ([1-6])"
    walked = r"%d\. Weg: landet auf (\d+ Würfeln|einem Würfel) und endet auf Würfel (\d+)"
    ok = r"Letzten Würfel löschen\? OK " + BUTTON
    face = int(told(speech, ["Return"], chain, "a new chain").group(1))
    step(speech, ["Tab"], ok, "OK, by its question")
    told(speech, ["Return"], r"Noch 59 Würfel", "a drop")
    step(speech, ["Tab"], r"walk " + BUTTON, "walk", stale=r"Weg")
    end = int(told(speech, ["Return"], walked % 1, "a walk").group(2))
    # The radio group: focus mode, so that the arrows reach it and choose the face.
    step(speech, ["Tab"], r"Focus mode", "focus mode in the radio group")
    following = face % 6 + 1
    # "4." in Orca 43, "4 selected radio button." in Orca 48
    step(speech, ["Down"], r"%d(\.| selected radio button\.)" % following,
         "the next face, chosen by an arrow")
    told(speech, ["Return"], r"Noch 58 Würfel", "a drop by Enter in the radio group")
    # The face changed: the walk's outcome is no longer true, and not said with walk.
    step(speech, ["shift+Tab"], r"walk " + BUTTON, "walk after a face change", stale=r"Weg")
    step(speech, ["shift+Tab"], ok, "OK with its outcome kept", once=r"Noch 58 Würfel\.?")
    second = told(speech, ["Tab", "Return"], walked % 2, "a second walk").group(2)
    # The board, in browse mode: a list of dice by number, face and colour.
    step(speech, ["shift+Tab", "shift+Tab"], r"Tolvane erzeugen " + BUTTON,
         "the chain button")
    # Read by line, row by row of the board, each die with its face and colour.
    step(speech, ["shift+l"], r"(Würfelkette )?List with 58 items", "the board as a list",
         once=r"Würfel 1: %d, gelb\.?" % following)
    step(speech, ["Up"], r"58 Würfel, letzter roter Würfel: %s\.?" % second, "the board's summary")
    print("ok: the first walk ended on die %d" % end)
finally:
    for process in reversed(processes):
        stop(process)
    shutil.rmtree(home, ignore_errors=True)
