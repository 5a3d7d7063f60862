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


# A bound only a fault reaches: every wait goes on as soon as what it waits for holds.
BOUND = 30


def wait_for(what, read, ok=bool, saw=repr):
    """Reads until ok(value), and fails at the bound saying what it read last."""
    end = time.monotonic() + BOUND
    while True:
        value = read()
        if ok(value):
            return value
        if time.monotonic() > end:
            fail("waited %d s for %s, and read %s" % (BOUND, what, saw(value)))
        time.sleep(0.05)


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


def red(dice):
    return sorted(n for n, (_, colour) in dice.items() if colour == "rot")


def shown(dice):
    return "%d dice, the red ones %s" % (len(dice), red(dice))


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
    wait_for("60 dice", lambda: board.childCount, lambda n: n == 60, lambda n: "%d dice" % n)
    dice = read_dice(board)
    if any(colour != "gelb" for _, colour in dice.values()):
        fail("a new chain is not all yellow")
    keys(window, "Tab", "Tab", "Return")  # OK, then walk: Enter walks
    wait_for("a walk", lambda: read_dice(board),
             lambda d: any(c == "rot" for _, c in d.values()) or not walk(d, 60), shown)
    check_walk(read_dice(board), 60, "first walk")
    keys(window, "shift+Tab", "Return", "Return", "Return")  # back to OK: three drops
    wait_for("57 dice", lambda: board.childCount, lambda n: n == 57, lambda n: "%d dice" % n)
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
    # The program sends only the events someone listens for, and learns of a listener from
    # the registry, which tells it before it answers the registering: the program's answer
    # to a question asked after that comes once it knows. (No cache yet: the loop is not
    # running, so this is asked of the program.)
    if board.childCount != 57:
        fail("the board changed before the second pass: %d dice" % board.childCount)
    seen = {}
    failed = []

    def then_read(what, ok, key, next_step):
        """Reads the board, kept by libatspi, until ok(dice); then keeps it as seen[key]
        and takes the next step. At the bound the pass ends, saying what it read last."""
        end = time.monotonic() + BOUND

        def tick():
            try:
                dice = read_dice(board)
            except SystemExit:  # fail() has said why; a callback cannot end the program
                failed.append("the kept board could not be read")
                pyatspi.Registry.stop()
                return False
            if ok(dice):
                seen[key] = dice
                next_step()
                return False
            if time.monotonic() > end:
                failed.append("waited %d s for %s on the kept board, and read %s"
                              % (BOUND, what, shown(dice)))
                pyatspi.Registry.stop()
                return False
            return True

        GLib.timeout_add(50, tick)

    def new_chain():
        keys(window, "shift+Tab", "Return")  # from OK back to "Tolvane erzeugen"
        # Read once it holds: now it is kept.
        then_read("a new chain of 60 yellow dice",
                  lambda d: sorted(d) == list(range(1, 61))
                  and all(c == "gelb" for _, c in d.values()), "chain", walk_it)
        return False

    def walk_it():
        keys(window, "Tab", "Tab", "Return")  # walk
        then_read("the walk over the 60 dice read",
                  lambda d: sorted(d) == list(range(1, 61)) and red(d) == walk(d, 60),
                  "walked", pyatspi.Registry.stop)

    GLib.idle_add(new_chain)
    # Only a read that never returns meets this: each wait above has its own bound.
    GLib.timeout_add_seconds(3 * BOUND, lambda: (failed.append("the second pass hung"),
                                                 pyatspi.Registry.stop(), False)[2])
    pyatspi.Registry.start()
    if failed:
        fail(failed[0])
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
