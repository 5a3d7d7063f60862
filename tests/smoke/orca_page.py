#!/usr/bin/python3
# SPDX-FileCopyrightText: The Tolvane developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""What a blind user hears of the page: Orca itself, through a real Chromium's
accessibility, with real keys. Each command's outcome is spoken once and shown on the
braille line; in the radio group Orca lets the arrows through, and they choose the face;
the board reads as a list of dice.

orca_page.py PAGE, in a virtual display (orca-page.sh)."""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

from orcasession import end_on_signals, fail, speaking_session, start, start_orca, stop

page = os.path.abspath(sys.argv[1])
SETTLE = 1.0  # seconds in which a repeat or a stale outcome would follow
BUTTON = r"(push )?button\."  # Orca 43 says "push button", Orca 48 "button"


def keys(*names):
    subprocess.run(["xdotool", "key", "--delay", "150", *names], check=True, timeout=20)


def step(speech, names, pattern, what, once=None, stale=None):
    """Keys, then the line Orca must say; `once` must be said exactly once from the keys
    on, and `stale` not at all."""
    since = len(speech.lines)
    keys(*names)
    match, _ = speech.wait_for(pattern, since, what)
    time.sleep(SETTLE)
    speech.poll()
    said = speech.lines[since:]
    if once and len([line for line in said if re.fullmatch(once, line)]) != 1:
        fail("Orca did not say %s once: %s" % (what, said))
    if stale and any(re.search(stale, line) for line in said):
        fail("after %s Orca said what is no longer true: %s" % (what, said))
    print("ok: %s: %s" % (what, said))
    return match


def told(speech, names, words, what, stale=None):
    """A command's outcome: spoken once, and on the braille line in the same words."""
    braille = len(speech.braille)
    match = step(speech, names, words, what, once=words, stale=stale)
    speech.wait_for(r"\s*" + re.escape(match.group(0)) + ".*", braille, what + " on the braille line",
                    kept=speech.braille)
    return match


def chromium(home, env):
    command = ["/usr/bin/chromium", "--force-renderer-accessibility", "--no-first-run",
               "--disable-background-networking", "--disable-component-update",
               "--disable-sync", "--disable-gpu", "--user-data-dir=" + os.path.join(home, "chromium"),
               "--window-position=0,0", "--window-size=800,650", "file://" + page]
    if os.geteuid() == 0:
        # Chromium will not start as root without it; --test-type keeps its warning bar
        # out of the page's tab order.
        command[1:1] = ["--no-sandbox", "--test-type"]
    return start(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


home = tempfile.mkdtemp(prefix="tolvane-orca-page-")
processes = []
end_on_signals()
try:
    env = speaking_session(home, processes)
    orca, speech = start_orca(home, env)
    processes.append(orca)
    processes.append(chromium(home, env))
    # Orca 43 tells the page loaded, Orca 48 its focused button. The page's title collapses
    # the caption's double blanks, as HTML titles do.
    speech.wait_for(r"Finished loading Tolvane nach Quendler \(vom Tolvane-Team\)\.?|"
                    r"Tolvane erzeugen " + BUTTON, 0, "the page loaded", seconds=60)
    time.sleep(SETTLE)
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
