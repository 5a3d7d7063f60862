#!/usr/bin/python3
# SPDX-FileCopyrightText: The Tolvane developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""What a blind user hears of the odds page: Orca itself, through a real Chromium's
accessibility, with real keys. The status region tells each answer once: the engine
ready, a table, a refusal in the tool's words, a long shuffle's progress by tenths, and
its stop.

orca_odds_page.py PAGE, in a virtual display (orca-page.sh)."""
import os
import shutil
import sys
import tempfile

from orcabrowser import (BUTTON, accessible, chromium, focus_mode, keys, listen, step, tab_to,
                         told, typed, wait_page)
from orcasession import (end_on_signals, fail, installed_orca_version, speaking_session, start_orca,
                         stop)

page = os.path.abspath(sys.argv[1])
SIDES = "Faces of a die (--sides)"
SHUFFLES = "Shuffles (--simulate)"
CARDS = "the cards listed below (--deck-cards)"


def deck():
    """Whether the deck's list is open, and the deck chosen, as the browser tells them."""
    import pyatspi
    field = accessible("Deck", (pyatspi.ROLE_COMBO_BOX,))
    if field is None or field.childCount == 0:
        return None, None
    chosen = [item.name for item in field[0] if item.getState().contains(pyatspi.STATE_SELECTED)]
    return field.getState().contains(pyatspi.STATE_EXPANDED), chosen


home = tempfile.mkdtemp(prefix="tolvane-orca-odds-page-")
processes = []
end_on_signals()
try:
    env = speaking_session(home, processes)
    orca, speech = start_orca(home, env)
    processes.append(orca)
    listen(speech)
    processes.append(chromium(home, env, page, "1000,900"))
    # Orca 43 tells the page loaded, Orca 48 what it holds.
    speech.wait_for(r"Finished loading Tolvane odds\.?|Page has .*", 0, "the page loaded",
                    seconds=60)
    speech.title = r"Tolvane odds.*"
    # Orca 48 tells no status while the page loads, which is when the engine is ready.
    ready = 1 if installed_orca_version() < 48 else 0
    if ready:
        speech.wait_for(r"Ready\.", 0, "the engine ready", seconds=30)
    speech.caught_up(keys, speech.title, "the page loaded")
    if speech.lines.count("Ready.") != ready:
        fail("Orca did not say %d time(s) that the engine is ready: %s" % (ready, speech.lines))
    print("ok: the engine ready: %s" % speech.lines)

    compute = r"Compute the table " + BUTTON
    # "... 6 spin button." in Orca 43, "... spin button 6." in Orca 48
    sides = r"Faces of a die \(--sides\) (\d+ )?spin button( \d+)?\."
    tab_to(speech, sides, "the faces of a die")
    typed(speech, SIDES, "13")
    tab_to(speech, compute, "the table's button")
    told(speech, ["Return"], r"Refused: --sides must lie in 2\.\.12, not 13\.?", "a refusal")
    tab_to(speech, sides, "the faces again", backwards=True)
    typed(speech, SIDES, "6")
    tab_to(speech, compute, "the table's button again")
    told(speech, ["Return"], r"The table is ready: 6 lengths\.", "a table", stale=r"Refused")

    # A long shuffle of the deck's own cards, the faces left empty as a deck has none: its
    # progress by tenths, then its stop.
    tab_to(speech, sides, "the faces once more", backwards=True)
    typed(speech, SIDES, "")
    tab_to(speech, r"Deck .*combo box.*", "the deck")
    focus_mode(speech)
    since = len(speech.lines)
    keys("alt+Down")
    wait_page(lambda: deck()[0], True, "the deck's list open", said=lambda: speech.lines[since:])
    keys("End", "Return")
    wait_page(lambda: deck(), (False, [CARDS]), "the deck's own cards chosen",
              said=lambda: speech.lines[since:])
    tab_to(speech, r"Shuffles \(--simulate\) .*", "the shuffles")
    typed(speech, SHUFFLES, "100000000")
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
