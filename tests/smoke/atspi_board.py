#!/usr/bin/python3
# SPDX-FileCopyrightText: The Tolvane developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The real program as a screen reader sees it over AT-SPI: real keys make a chain, a
walk and three drops, and the board read through pyatspi must tell each of them.

A first pass reads the tree afresh each time. A second pass runs a GLib main loop with
event listeners, so libatspi keeps what it has read and updates it only from the
program's events: a change that was painted but never announced shows up there."""
import os
import re
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

binary = sys.argv[1]
TITLE = "^Tolvane  nach Quendler"
DIE = re.compile(r"^Würfel (\d+): (\d)$")


def fail(message):
    print("FAILED: " + message)
    sys.exit(1)


def wait_for(what, check, seconds=20):
    end = time.time() + seconds
    while time.time() < end:
        value = check()
        if value:
            return value
        time.sleep(0.1)
    fail("timed out waiting for " + what)


def find_board():
    for app in pyatspi.Registry.getDesktop(0):
        if app is None:
            continue
        try:
            board = pyatspi.findDescendant(app, lambda a: a is not None and a.name == "Würfelkette")
        except Exception:
            board = None
        if board is not None:
            return app, board
    return None


def read_dice(board):
    """Die number -> (face, colour) for every child of the board."""
    dice = {}
    for child in board:
        match = DIE.match(child.name or "")
        if not match:
            fail("a child of the board is named %r" % child.name)
        dice[int(match.group(1))] = (int(match.group(2)), child.description)
    return dice


def walk(dice, length):
    """The landings of the walk from die 1 over the faces read from the board."""
    landings, d = [], 1
    while d < length:
        b = d + dice[d][0]
        if b > length:
            break
        landings.append(b)
        d = b
    return landings


def check_walk(dice, length, where):
    landings = walk(dice, length)
    red = sorted(n for n, (_, colour) in dice.items() if colour == "rot")
    if red != landings:
        fail("%s: the red dice are %s, the faces read give the walk %s" % (where, red, landings))
    yellow = sorted(n for n, (_, colour) in dice.items() if colour == "gelb")
    if sorted(red + yellow) != list(range(1, length + 1)):
        fail("%s: dice other than 1..%d or colours other than gelb and rot" % (where, length))
    print("ok: %s: %d dice, walk lands on %d and ends on %s" % (where, length, len(landings), landings[-1:]))


def keys(window, *names):
    subprocess.run(["xdotool", "windowfocus", "--sync", window], check=True)
    subprocess.run(["xdotool", "key", "--delay", "100", *names], check=True)


env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
env.pop("QT_QPA_PLATFORM", None)
app_process = subprocess.Popen([binary], env=env, stderr=subprocess.DEVNULL)
try:
    window = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", TITLE],
                            capture_output=True, text=True, timeout=20, check=True).stdout.split()[0]
    app, board = wait_for("the board on the accessibility bus", find_board)
    frame = app[0]
    if frame.getRole() != pyatspi.ROLE_FRAME or not frame.name.startswith("Tolvane  nach Quendler"):
        fail("the window is a %s named %r" % (frame.getRoleName(), frame.name))
    print("ok: the window is a frame named %r" % frame.name)
    if board.childCount != 0:
        fail("the fresh board has %d children" % board.childCount)

    # Pass 1: read everything afresh after each step.
    keys(window, "Return")  # the focus is on "Tolvane erzeugen"
    wait_for("60 dice", lambda: board.childCount == 60)
    dice = read_dice(board)
    if any(colour != "gelb" for _, colour in dice.values()):
        fail("a new chain is not all yellow")
    keys(window, "Tab", "Tab", "Return")  # OK, then walk: Enter walks
    wait_for("a walk", lambda: any(c.description == "rot" for c in board) or not walk(read_dice(board), 60))
    check_walk(read_dice(board), 60, "first walk")
    keys(window, "shift+Tab", "Return", "Return", "Return")  # back to OK: three drops
    wait_for("57 dice", lambda: board.childCount == 57)
    dice = read_dice(board)
    if sorted(dice) != list(range(1, 58)):
        fail("after three drops the board shows dice %s" % sorted(dice))
    print("ok: three drops leave 57 dice")

    # Pass 2: a screen reader's way. With listeners registered and libatspi's own event
    # loop running, what has been read once is kept and changed only by events.
    heard = []
    pyatspi.Registry.registerEventListener(
        lambda e: heard.append(e.type), "object:children-changed",
        "object:property-change:accessible-description", "object:property-change:accessible-name")
    seen = {}
    steps = [
        lambda: keys(window, "shift+Tab", "Return"),  # from OK back to "Tolvane erzeugen"
        lambda: seen.update(chain=read_dice(board)),  # read once: now it is cached
        lambda: keys(window, "Tab", "Tab", "Return"),  # walk
        lambda: seen.update(walked=read_dice(board)),
        pyatspi.Registry.stop,
    ]

    def next_step():
        steps.pop(0)()
        return bool(steps)

    GLib.timeout_add(1500, next_step)
    GLib.timeout_add_seconds(40, lambda: (pyatspi.Registry.stop(), False)[1])
    pyatspi.Registry.start()
    if "walked" not in seen:
        fail("the second pass did not finish")
    if not heard:
        fail("no events came from the board")
    if len(seen["chain"]) != 60 or any(c != "gelb" for _, c in seen["chain"].values()):
        fail("the cached board after a new chain is not 60 yellow dice: %s" % sorted(seen["chain"].items()))
    check_walk(seen["walked"], 60, "cached walk after a new chain")
    print("ok: %d events heard" % len(heard))
finally:
    app_process.terminate()
    app_process.wait(10)
