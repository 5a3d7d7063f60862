#!/usr/bin/python3
# SPDX-FileCopyrightText: The Tolvane developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""What a blind user hears of the odds page: Orca itself, through a real Chromium's
accessibility, with real keys. The status region tells each answer once: the engine
ready, a table, a refusal in the tool's words, a long shuffle's progress by tenths, and
its stop.

orca_odds_page.py PAGE, in a virtual display (orca-page.sh)."""
import os
import re
import shutil
import sys
import tempfile
import time

from orcabrowser import BUTTON, SETTLE, chromium, keys, step, told
from orcasession import (end_on_signals, fail, installed_orca_version, speaking_session, start_orca,
                         stop)

page = os.path.abspath(sys.argv[1])
MOST_TABS = 30
KEY_ECHOES = ("tab", "left shift")


def tab_to(speech, pattern, what, backwards=False):
    """Tab, or Shift+Tab, until Orca says `pattern`."""
    first = len(speech.lines)
    for _ in range(MOST_TABS):
        since = len(speech.lines)
        keys("shift+Tab" if backwards else "Tab")
        # What Orca says of the control Tab reached, beside its echo of the keys.
        end = time.time() + 3
        while time.time() < end and not [line for line in speech.lines[since:]
                                          if line.strip() not in KEY_ECHOES]:
            time.sleep(0.05)
            speech.poll()
        time.sleep(0.4)
        speech.poll()
        if any(re.fullmatch(pattern, line) for line in speech.lines[since:]):
            return
    fail("Tab never reached %s: %s" % (what, speech.lines[first:]))


def typed(speech, text):
    """`text` in place of the focused field's, in focus mode: Orca 48 leaves Tab into a
    spin button in browse mode, where digits are its own keys; Orca+A turns focus mode on."""
    time.sleep(SETTLE)  # Orca tells the mode it turned to after the field
    speech.poll()
    modes = [line for line in speech.lines if line in ("Focus mode", "Browse mode")]
    if not modes or modes[-1] != "Focus mode":
        since = len(speech.lines)
        keys("Insert+a")
        speech.wait_for(r"Focus mode", since, "focus mode")
        time.sleep(SETTLE)
    keys("ctrl+a", *list(text) if text else ["BackSpace"])
    time.sleep(SETTLE)


home = tempfile.mkdtemp(prefix="tolvane-orca-odds-page-")
processes = []
end_on_signals()
try:
    env = speaking_session(home, processes)
    orca, speech = start_orca(home, env)
    processes.append(orca)
    processes.append(chromium(home, env, page, "1000,900"))
    # Orca 43 tells the page loaded, Orca 48 what it holds.
    speech.wait_for(r"Finished loading Tolvane odds\.?|Page has .*", 0, "the page loaded",
                    seconds=60)
    # Orca 48 tells no status while the page loads, which is when the engine is ready.
    ready = 1 if installed_orca_version() < 48 else 0
    if ready:
        speech.wait_for(r"Ready\.", 0, "the engine ready", seconds=30)
    time.sleep(3 * SETTLE)
    speech.poll()
    if speech.lines.count("Ready.") != ready:
        fail("Orca did not say %d time(s) that the engine is ready: %s" % (ready, speech.lines))
    print("ok: the engine ready: %s" % speech.lines)

    compute = r"Compute the table " + BUTTON
    # "... 6 spin button." in Orca 43, "... spin button 6." in Orca 48
    sides = r"Faces of a die \(--sides\) (\d+ )?spin button( \d+)?\."
    tab_to(speech, sides, "the faces of a die")
    typed(speech, "13")
    tab_to(speech, compute, "the table's button")
    told(speech, ["Return"], r"Refused: --sides must lie in 2\.\.12, not 13\.?", "a refusal")
    tab_to(speech, sides, "the faces again", backwards=True)
    typed(speech, "6")
    tab_to(speech, compute, "the table's button again")
    told(speech, ["Return"], r"The table is ready: 6 lengths\.", "a table", stale=r"Refused")

    # A long shuffle of the deck's own cards, the faces left empty as a deck has none: its
    # progress by tenths, then its stop.
    tab_to(speech, sides, "the faces once more", backwards=True)
    typed(speech, "")
    tab_to(speech, r"Deck .*combo box.*", "the deck")
    keys("alt+Down")
    time.sleep(SETTLE)
    keys("End", "Return")
    tab_to(speech, r"Shuffles \(--simulate\) .*", "the shuffles")
    typed(speech, "1000000000")
    tab_to(speech, r"Shuffle or deal " + BUTTON, "the deal's button")
    step(speech, ["Return"], r"Shuffling: 10 % done\.", "a shuffle's first tenth", seconds=120)
    step(speech, [], r"Shuffling: 20 % done\.", "its second tenth", seconds=120,
         once=r"Shuffling: 20 % done\.", stale=r"Shuffling: 10 % done\.")
    tab_to(speech, r"Stop " + BUTTON, "Stop")
    told(speech, ["Return"], r"Stopped\.", "the stop")
finally:
    for process in reversed(processes):
        stop(process)
    shutil.rmtree(home, ignore_errors=True)
