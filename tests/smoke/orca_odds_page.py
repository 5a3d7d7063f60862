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
from orcasession import end_on_signals, fail, speaking_session, start_orca, stop

page = os.path.abspath(sys.argv[1])
MOST_TABS = 30


def tab_to(speech, pattern, what, backwards=False):
    """Tab, or Shift+Tab, until Orca says `pattern`."""
    for _ in range(MOST_TABS):
        since = len(speech.lines)
        keys("shift+Tab" if backwards else "Tab")
        time.sleep(0.3)
        if speech.wait_for(pattern, since, what, seconds=3, fatal=False):
            return
    fail("Tab never reached %s" % what)


def typed(text):
    keys("ctrl+a", *list(text))


home = tempfile.mkdtemp(prefix="tolvane-orca-odds-page-")
processes = []
end_on_signals()
try:
    env = speaking_session(home, processes)
    orca, speech = start_orca(home, env)
    processes.append(orca)
    processes.append(chromium(home, env, page, "1000,900"))
    speech.wait_for(r"Finished loading Tolvane odds\.?|.*" + BUTTON, 0, "the page loaded",
                    seconds=60)
    speech.wait_for(r"Ready\.", 0, "the engine ready", seconds=30)
    time.sleep(3 * SETTLE)
    speech.poll()
    if speech.lines.count("Ready.") != 1:
        fail("Orca did not say once that the engine is ready: %s" % speech.lines)
    print("ok: the engine ready, once: %s" % speech.lines)

    compute = r"Compute the table " + BUTTON
    sides = r"Faces of a die \(--sides\) \d+ spin button\."
    tab_to(speech, sides, "the faces of a die")
    typed("13")
    tab_to(speech, compute, "the table's button")
    told(speech, ["Return"], r"Refused: --sides must lie in 2\.\.12, not 13\.?", "a refusal")
    tab_to(speech, sides, "the faces again", backwards=True)
    typed("6")
    tab_to(speech, compute, "the table's button again")
    told(speech, ["Return"], r"The table is ready: 6 lengths\.", "a table", stale=r"Refused")

    # A long shuffle of the deck's own cards, the faces left empty as a deck has none: its
    # progress by tenths, then its stop.
    tab_to(speech, sides, "the faces once more", backwards=True)
    keys("ctrl+a", "BackSpace")
    tab_to(speech, r"Deck .*combo box\.?", "the deck")
    keys("alt+Down")
    time.sleep(SETTLE)
    keys("End", "Return")
    tab_to(speech, r"Shuffles \(--simulate\) .*", "the shuffles")
    typed("1000000000")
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
