#!/usr/bin/python3
# SPDX-FileCopyrightText: The Tolvane developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""What a blind user hears: Orca itself, on the real program, with real keys. Each step
presses keys and waits for what Orca must say, read from Orca's own log of its speech;
what it then says within a moment must not tell of a board that is gone.

Every wait is bounded, and every process started here is ended by its id, or dies with
this script however it ends."""
import hashlib
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

from orcasession import (end_on_signals, fail, installed_orca_version, speaking_session, start,
                         start_orca, stop)

binary = sys.argv[1]
# orca_speech.py BINARY [de]: what Orca says of each command, Orca speaking English or
# German; the window's texts stay German, "walk" included.
# orca_speech.py BINARY keys STATE: Orca's own commands in one state of the window, with
# two busy loops beside them, must never reach the window.
# orca_speech.py BINARY stopped: Orca's keys pressed while Orca is stopped for seconds.
keys_state = sys.argv[3] if len(sys.argv) > 3 and sys.argv[2] == "keys" else None
stopped_test = len(sys.argv) > 2 and sys.argv[2] == "stopped"
ORCA_WORDS = {
    # Orca 43 says "push button", Orca 48 "button".
    "en": {"locale": None, "on": "Screen reader on.", "button": r"(push )?button",
           "notification": "notification"},
    # "Druckknopf" in Orca 43, "Knopf" in Orca 48.
    "de": {"locale": "de_DE.UTF-8", "on": "Bildschirmleser an.", "button": r"(Druck)?[Kk]nopf",
           "notification": "Benachrichtigung"},
}[sys.argv[2] if len(sys.argv) > 2 and not keys_state and not stopped_test else "en"]
here = os.path.dirname(os.path.abspath(__file__))
TITLE = "^Tolvane  nach Quendler"
TITLE_SAID = r"Tolvane\s+nach Quendler.*"  # what Orca says of the title
BUTTON = ORCA_WORDS["button"] + r"\."
NOTIFICATION = ORCA_WORDS["notification"]


def keys(window, *names):
    """The keys 150 ms apart; returns when the last one went out."""
    subprocess.run(["xdotool", "windowfocus", "--sync", window], check=True, timeout=10)
    if len(names) > 1:
        subprocess.run(["xdotool", "key", "--delay", "150", *names[:-1]], check=True, timeout=10)
    last = time.time()
    subprocess.run(["xdotool", "key", "--delay", "0", names[-1]], check=True, timeout=10)
    if "Insert+KP_Enter" in names:
        speech.title_asked = time.time()  # a second press soon after is another command
    return last


def outcome(words):
    """An announcement as Orca speaks it: "notification" and then the words, in one or
    apart, with or without the period."""
    return r"(%s )?(%s)\.?" % (NOTIFICATION, words)


def face_click(window, face):
    """A click on the radio item of `face`: the group lies at (470, 98) of the window,
    its items in three columns of two, filled top to bottom."""
    column, row = (face - 1) // 2, (face - 1) % 2
    subprocess.run(["xdotool", "mousemove", "--window", window, str(500 + 50 * column),
                    str(135 + 25 * row), "click", "1"], check=True, timeout=10)


def step(speech, window, names, pattern, what, stale=None, once=None):
    """Keys (or a callable that acts), then what Orca must say; `stale` must not be said
    in the moment after, and `once` must be said exactly once from the keys on."""
    since = len(speech.lines)
    if callable(names):
        pressed = time.time()
        names()
    else:
        pressed = keys(window, *names)
    match, at = speech.wait_for(pattern, since, what)
    heard = time.time() - pressed
    end = len(speech.lines)
    if stale or once:
        end = speech.caught_up(lambda name: keys(window, name), TITLE_SAID, what)
    for line in speech.lines[at + 1:end] if stale else []:
        if re.search(stale, line):
            fail("after %s Orca said %r, which is no longer true" % (what, line))
    if once:
        said = [line for line in speech.lines[since:end] if re.search(once, line)]
        if len(said) != 1:
            fail("Orca said %s %d times: %s" % (what, len(said), said))
    # How long Orca took to say it after the last key, to within the 50 ms of a poll.
    print("ok: %s: %r, %.2f s after the key" % (what, match.group(0), heard))
    return match


def quick_drops(speech, window, left, presses=10):
    """Enter pressed quickly in the radio group, which drops a die each time: no empty
    notification, the counts in order, and last the true count."""
    since = len(speech.lines)
    subprocess.run(["xdotool", "windowfocus", "--sync", window], check=True, timeout=10)
    subprocess.run(["xdotool", "key", "--delay", "90"] + ["Return"] * (presses - 1), check=True,
                   timeout=10)
    pressed = time.time()
    subprocess.run(["xdotool", "key", "--delay", "0", "Return"], check=True, timeout=10)
    last = r"Noch %d Würfel" % (left - presses)
    speech.wait_for(outcome(last), since, "the count after %d quick drops" % presses)
    heard = time.time() - pressed
    said = speech.lines[since:speech.caught_up(lambda name: keys(window, name), TITLE_SAID,
                                                 "%d quick drops" % presses)]
    counts = [int(m.group(1)) for m in (re.search(r"Noch (\d+) Würfel", s) for s in said) if m]
    if counts != sorted(set(counts), reverse=True) or counts[-1] != left - presses:
        fail("after %d quick drops Orca told the counts %s" % (presses, counts))
    for i, line in enumerate(said):
        if re.fullmatch(NOTIFICATION + r"\.?", line) and not re.match(r"Noch", (said + [""])[i + 1]):
            fail("after %d quick drops Orca said an empty notification: %s" % (presses, said))
    print("ok: %d quick drops: told %s, the last %.2f s after the last key" % (presses, counts, heard))


def told(speech, window, names, words, what, stale=None):
    """Keys whose command's outcome Orca must say exactly once, and show on the braille
    line and keep in its history (Orca 43 keeps what it brailles) in the same words."""
    braille, history = len(speech.braille), len(speech.history)
    match = step(speech, window, names, outcome(words), what, stale=stale, once=words)
    said = re.escape(match.group(2))
    speech.wait_for(said, braille, what + " on the braille line", kept=speech.braille)
    if speech.history or orca_version >= 48:
        speech.wait_for(said, history, what + " in the history", kept=speech.history)
    return match


# Orca's own commands in its desktop layout, Insert as its key; none of them is the
# window's. Each is pressed ten times in a row.
ORCA_COMMANDS = [
    ("where am I", ["KP_Enter"]),
    ("where am I in detail", ["KP_Enter", "KP_Enter"]),
    ("the title", ["Insert+KP_Enter"]),
    ("the status bar", ["Insert+KP_Enter", "Insert+KP_Enter"]),
    ("flat review on and off", ["KP_Subtract"]),
    ("review by line", ["KP_Home", "KP_Up", "KP_Page_Up"]),
    ("review by word", ["KP_Left", "KP_Begin", "KP_Right"]),
    ("review by character", ["KP_End", "KP_Down", "KP_Page_Down"]),
]
# What the window announces after each of its commands.
OUTCOME = r"60 neue Würfel, Würfel 1 zeigt \d|Noch \d+ Würfel|\d+\. Weg: .*|Würfel 1 zeigt \d"


def pixels(window):
    shot = subprocess.run(["import", "-window", window, "rgb:-"], capture_output=True,
                          check=True, timeout=20)
    return hashlib.sha1(shot.stdout).hexdigest()


def seconds(answers):
    return "median %.2f s, slowest %.2f s" % (sorted(answers)[len(answers) // 2], max(answers))


def orca_commands(speech, window, state, delay=0.0):
    """Each of Orca's commands ten times, `delay` seconds after the last step: none of
    them may reach the window, so the window announces nothing and looks the same."""
    since, answered = len(speech.lines), len(speech.answers)
    first_answer = answered
    subprocess.run(["xdotool", "windowfocus", "--sync", window], check=True, timeout=10)
    before = pixels(window) if delay == 0 else None
    time.sleep(delay)
    for name, presses in ORCA_COMMANDS:
        for _ in range(10):
            subprocess.run(["xdotool", "key", "--delay", "40", *presses], check=True, timeout=10)
            # Each key of a chord is pressed and released; the next command waits for
            # Orca's answer to this one, as a user waits to hear it.
            answered += sum(2 * (chord.count("+") + 1) for chord in presses)
            speech.wait_answered(answered)
    speech.wait_quiet()
    # An announcement comes with its role word, said with it or just before it; the same
    # words without it are Orca reading a button's description, which is no command.
    said = ([""] + speech.lines)[since:]  # from the line before the keys
    announced = [line for before, line in zip(said, said[1:])
                 if re.fullmatch(outcome(OUTCOME), line)
                 and (line.startswith(NOTIFICATION) or re.fullmatch(NOTIFICATION + r"\.?", before))]
    allowed = 1 if delay else 0  # the outcome of the step the keys came right after
    if len(announced) > allowed:
        fail("Orca's commands %s reached the window: it announced %s" % (state, announced))
    if before and pixels(window) != before:
        fail("Orca's commands %s changed the window" % state)
    answers = speech.answers[first_answer:]
    if answers:
        print("ok: Orca's commands %s: the window untouched; Orca answered %d keys, %s"
              % (state, len(answers), seconds(answers)))
    else:
        print("ok: Orca's commands %s: the window untouched (Orca %d logs no answer times)"
              % (state, orca_version))
    return answers


def review_board(speech, window):
    """Flat review from the focus line by line up to the window's top: the dice, each
    with its colour, and above them the board's summary."""
    since = len(speech.lines)
    before = pixels(window)
    summary = r".*\d+ Würfel, letzter roter Würfel: \d+.*"
    die = r".*Würfel \d+: [1-6], (gelb|rot).*"
    for key in ["KP_Up"] + ["KP_Home"] * 16:  # the line at the focus, then line by line up
        # Each line read before the next is asked for.
        heard = len(speech.lines)
        subprocess.run(["xdotool", "key", key], check=True, timeout=10)
        speech.wait_for(".+", heard, "a line of flat review", seconds=10)
        speech.wait_quiet(0.3)
        said = speech.lines[since:]
        if any(re.fullmatch(summary, s) for s in said) and any(re.fullmatch(die, s) for s in said):
            break
    said = speech.lines[since:]
    for pattern, what in (summary, "the board's summary"), (die, "a die with its colour"):
        heard = [s for s in said if re.fullmatch(pattern, s)]
        if not heard:
            fail("flat review did not read %s; it read %s" % (what, said))
        print("ok: flat review reads %s: %r" % (what, re.search(pattern[2:-2], heard[0]).group(0)))
    if pixels(window) != before:
        fail("flat review changed the window")


def orca_stopped(speech, window, place, seconds):
    """Orca stopped for `seconds` while keypad Enter (where am I) and keypad 8 (flat review,
    Num Lock off) are pressed in `place`: once Orca resumes, it carries them out as its own,
    and neither reaches the window."""
    subprocess.run(["xdotool", "windowfocus", "--sync", window], check=True, timeout=10)
    speech.wait_quiet()
    before, since, named = pixels(window), len(speech.lines), len(speech.key_names)
    os.kill(orca.pid, signal.SIGSTOP)
    stopped = time.time()
    try:
        subprocess.run(["xdotool", "key", "--delay", "150", "KP_Enter", "KP_Up"], check=True,
                       timeout=10)
        time.sleep(max(0.0, stopped + seconds - time.time()))
    finally:
        os.kill(orca.pid, signal.SIGCONT)
    speech.wait_for(r".*(Tolvane erzeugen|Augenzahl).*", since, "where am I, once Orca resumed")
    speech.wait_quiet()
    leaked = [line for line in speech.lines[since:] if re.fullmatch(outcome(OUTCOME), line)]
    if leaked:
        fail("Orca's keys, Orca stopped %d s %s, reached the window: %s" % (seconds, place, leaked))
    if pixels(window) != before:
        fail("Orca's keys, Orca stopped %d s %s, changed the window" % (seconds, place))
    # Orca 48 reads the keyboard itself and is told no key by the program.
    if orca_version < 48 and "KP_Enter" not in speech.key_names[named:]:
        fail("Orca was told keypad Enter as %s" % speech.key_names[named:])
    print("ok: Orca stopped %d s %s: its keys stayed its own, told as %s"
          % (seconds, place, speech.key_names[named:] or "(Orca 48 reads them itself)"))


def stopped_orca_keys(speech, window):
    """Orca's keys while Orca is stopped, on a button and in the radio group; after each,
    the window still answers its own keys."""
    chain = r"60 neue Würfel, Würfel 1 zeigt [1-6]"
    # Orca+keypad Enter just after Enter is the title; were keypad Enter told as Return,
    # Orca would take it for the second press of a double press, the status bar.
    step(speech, window, ["Return", "Insert+KP_Enter"], TITLE_SAID,
         "the title just after Enter", stale=r"Status bar")
    speech.wait_for(outcome(chain), 0, "the new chain")
    for seconds in 4, 8:
        orca_stopped(speech, window, "on a button", seconds)
    told(speech, window, ["Return"], chain, "a new chain after Orca resumed")
    step(speech, window, ["Tab", "Tab", "Tab"], r"Augenzahl 1\. Würfel.*", "the radio group")
    for seconds in 4, 8:
        orca_stopped(speech, window, "in the radio group", seconds)
    told(speech, window, ["Return"], r"Noch 59 Würfel", "a drop after Orca resumed")
    # A screen reader that has gone gives up the key it was asked about at once: Enter (a
    # drop) waits while Orca is stopped, and drops the die as soon as Orca is killed.
    # Orca 48 reads the keyboard itself and is asked about no key of the program's.
    if orca_version >= 48:
        print("ok: Orca %d is asked about no key: Enter is the window's at once" % orca_version)
        return
    before = pixels(window)
    os.kill(orca.pid, signal.SIGSTOP)
    keys(window, "Return")
    time.sleep(1.0)
    if pixels(window) != before:
        fail("Enter reached the window before the stopped Orca answered")
    os.kill(orca.pid, signal.SIGKILL)
    gone = time.time()
    while pixels(window) == before:
        if time.time() - gone > 3:
            fail("Enter did not reach the window within 3 s of Orca's end")
        time.sleep(0.05)
    print("ok: Orca gone: the held Enter dropped a die %.2f s after" % (time.time() - gone))


def keys_in_state(speech, window, state):
    """Brings the window into `state` with its own keys, then Orca's commands."""
    chain = r"60 neue Würfel, Würfel 1 zeigt [1-6]"
    if state == "fresh":
        orca_commands(speech, window, "in a fresh window")
        return
    if state == "chain":
        # Keypad Enter a moment after Enter, as a user asks what was just done.
        since = len(speech.lines)
        keys(window, "Return")
        answers = orca_commands(speech, window, "right after a new chain", delay=0.15)
        speech.wait_for(outcome(chain), since, "the new chain")
        if answers:
            print("ok: the first key after the new chain answered in %.2f s" % answers[0])
        return
    told(speech, window, ["Return"], chain, "a new chain")
    if state == "walk":
        told(speech, window, ["Tab", "Tab", "Return"],
             r"1\. Weg: landet auf (\d+ Würfeln|einem Würfel) und endet auf Würfel \d+", "a walk")
        orca_commands(speech, window, "after a walk")
    elif state == "drops":
        step(speech, window, ["Tab"], r"Letzten Würfel löschen\? OK " + BUTTON, "OK")
        told(speech, window, ["Return", "Return", "Return"], r"Noch 57 Würfel", "three drops")
        orca_commands(speech, window, "after drops")
    else:
        fail("no such state: %s" % state)


orca_version = installed_orca_version()
home = tempfile.mkdtemp(prefix="tolvane-orca-")
processes = []


end_on_signals()
try:
    env = dict(speaking_session(home, processes), QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    if ORCA_WORDS["locale"]:
        # A locale of the test's own, as a German desktop has it; the window's texts are
        # German whatever the locale.
        env.update(LOCPATH=os.path.join(home, "locales"), LANG=ORCA_WORDS["locale"],
                   LANGUAGE=ORCA_WORDS["locale"].split("_")[0])
        os.mkdir(env["LOCPATH"])
        subprocess.run(["localedef", "-i", "de_DE", "-f", "UTF-8",
                        os.path.join(env["LOCPATH"], ORCA_WORDS["locale"])], check=True, timeout=60)
    env.pop("QT_QPA_PLATFORM", None)
    orca, speech = start_orca(home, env, ORCA_WORDS["on"])
    processes.append(orca)

    program_said = open(os.path.join(home, "program.err"), "w+")
    processes.append(start([binary], env=env, stdout=subprocess.DEVNULL, stderr=program_said))
    window = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", TITLE],
                            capture_output=True, text=True, timeout=20, check=True).stdout.split()[0]
    focus = r"Tolvane erzeugen " + BUTTON
    # On a busy machine the window can be up before Qt has joined the accessibility bus,
    # and Orca misses its first focus; a user then switches windows, as this does.
    if not speech.wait_for(focus, 0, "the focused button at start", seconds=10, fatal=False):
        print("note: Orca missed the first focus; the window is minimised and raised again")
        subprocess.run(["xdotool", "windowminimize", "--sync", window], check=True, timeout=10)
        subprocess.run(["xdotool", "windowactivate", "--sync", window], check=True, timeout=10)
        speech.wait_for(focus, 0, "the focused button at start, the window raised again")

    if stopped_test:
        stopped_orca_keys(speech, window)
    elif keys_state:
        # A busy school computer: two loops beside the program, Orca and the display.
        processes.extend(start(["sh", "-c", "while :; do :; done"]) for _ in range(2))
        keys_in_state(speech, window, keys_state)
    else:
        chain = r"60 neue Würfel, Würfel 1 zeigt [1-6]"
        ok = r"Letzten Würfel löschen\? OK " + BUTTON
        walked = r"1\. Weg: landet auf (\d+ Würfeln|einem Würfel) und endet auf Würfel \d+"
        told(speech, window, ["Return"], chain, "a new chain")
        step(speech, window, ["Tab"], ok, "OK, by its label", stale=r"Noch")
        told(speech, window, ["Return"], r"Noch 59 Würfel", "a drop")
        walk = told(speech, window, ["Tab", "Return"], walked, "a walk").group(2)
        review_board(speech, window)
        # Back on walk while its outcome is true: said with the button, once.
        step(speech, window, ["shift+Tab"], ok, "OK after the walk")
        step(speech, window, ["Tab"], r"walk " + BUTTON + ".*", "walk again", once=re.escape(walk))
        step(speech, window, ["shift+Tab", "shift+Tab"], r"Tolvane erzeugen " + BUTTON,
             "the chain button after a drop", stale=r"neue Würfel")
        face = int(told(speech, window, ["Return"], chain, "a second chain").group(2)[-1])
        step(speech, window, ["Tab"], ok, "OK after the second chain", stale=r"Noch")
        step(speech, window, ["Tab"], r"walk " + BUTTON, "walk after the second chain", stale=r"Weg")
        step(speech, window, ["Tab"], r"Augenzahl 1\. Würfel.*", "the radio group")
        # The same words as the first drop, from Enter in the radio group: spoken again.
        told(speech, window, ["Return"], r"Noch 59 Würfel", "a drop by Enter in the radio group")
        told(speech, window, ["Return"], r"Noch 58 Würfel", "a second drop there")
        # A face chosen with the mouse, which Orca does not follow as a focus move.
        other = face % 6 + 1
        told(speech, window, lambda: face_click(window, other), r"Würfel 1 zeigt %d" % other,
             "a face chosen with the mouse")
        quick_drops(speech, window, 58)
    # Qt's own way to ask Orca about a key gives up after 100 ms and logs it.
    program_said.seek(0)
    if "keyEventError" in program_said.read():
        fail("the program asked Orca about a key and had no answer in time")
finally:
    for process in reversed(processes):
        stop(process)
    shutil.rmtree(home, ignore_errors=True)
