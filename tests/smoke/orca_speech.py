#!/usr/bin/python3
# SPDX-FileCopyrightText: The Tolvane developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""What a blind user hears: Orca itself, on the real program, with real keys. Each step
presses keys and waits for what Orca must say, read from Orca's own log of its speech;
what it then says within a moment must not tell of a board that is gone.

Every wait is bounded, and every process started here is ended by its id."""
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

binary = sys.argv[1]
# Orca's own words in the language it speaks (orca_speech.py BINARY [de]); the window's
# texts stay German, "walk" included.
ORCA_WORDS = {
    # Orca 43 says "push button", Orca 48 "button".
    "en": {"locale": None, "on": "Screen reader on.", "button": r"(push )?button",
           "notification": "notification"},
    # "Druckknopf" in Orca 43, "Knopf" in Orca 48.
    "de": {"locale": "de_DE.UTF-8", "on": "Bildschirmleser an.", "button": r"(Druck)?[Kk]nopf",
           "notification": "Benachrichtigung"},
}[sys.argv[2] if len(sys.argv) > 2 else "en"]
here = os.path.dirname(os.path.abspath(__file__))
TITLE = "^Tolvane  nach Quendler"
# "SPEECH OUTPUT: 'words'" and, for most lines, the voice after it: "{'established': False}"
# in Orca 43, a voice with nested braces in Orca 48.
SPOKEN = re.compile(r"SPEECH OUTPUT: '(.*?)'\s*(\{.*\})?\s*$")
BUTTON = ORCA_WORDS["button"] + r"\."
NOTIFICATION = ORCA_WORDS["notification"]
# What Orca shows on the braille line, logged with no display attached.
BRAILLE = re.compile(r"BRAILLE LINE:  '(.*)'\s*$")
# Orca 48 logs each notification it keeps in its history (Orca 43 keeps the braille text).
# It logs the words with a blank on either side: "Adding ' WORDS '."
HISTORY = re.compile(r"NOTIFICATION PRESENTER: Adding '\s*(.*?)\s*'\.\s*$")
SETTLE = 1.0  # seconds in which a stale outcome would follow what is awaited


def fail(message):
    print("FAILED: " + message)
    sys.exit(1)


class Speech:
    """Orca's spoken lines, its braille lines and the history it keeps, read from its log
    as it writes them."""

    def __init__(self, path):
        self.path = path
        self.lines = []
        self.braille = []
        self.history = []
        self.offset = 0

    def poll(self):
        try:
            with open(self.path, encoding="utf-8", errors="replace") as log:
                log.seek(self.offset)
                text = log.read()
        except FileNotFoundError:
            return
        end = text.rfind("\n") + 1  # a line still being written waits for the next poll
        self.offset += len(text[:end].encode("utf-8"))
        for line in text[:end].splitlines():
            for pattern, kept in (SPOKEN, self.lines), (BRAILLE, self.braille), (HISTORY, self.history):
                match = pattern.search(line)
                if match:
                    kept.append(match.group(1))

    def wait_for(self, pattern, since, what, seconds=15, kept=None, fatal=True):
        """The first line after `since` that matches, and its index: spoken, or of the
        list `kept` (the braille lines or the history). None when not `fatal`."""
        lines = self.lines if kept is None else kept
        end = time.time() + seconds
        while time.time() < end:
            self.poll()
            for i in range(since, len(lines)):
                match = re.fullmatch(pattern, lines[i])
                if match:
                    return match, i
            time.sleep(0.05)
        if not fatal:
            return None
        fail("Orca did not show %s (%r); it showed %s" % (what, pattern, lines[since:]))


def start(command, **kwargs):
    return subprocess.Popen(command, start_new_session=True, **kwargs)


def stop(process):
    if process.poll() is None:
        os.killpg(process.pid, signal.SIGTERM)
        try:
            process.wait(5)
        except subprocess.TimeoutExpired:
            os.killpg(process.pid, signal.SIGKILL)
            process.wait(5)


def quiet_speech_dispatcher(home):
    """speech-dispatcher with espeak-ng, writing its sound to ALSA's null device."""
    config = os.path.join(home, "speech-dispatcher")
    shutil.copytree("/etc/speech-dispatcher", config)
    with open(os.path.join(config, "speechd.conf"), "a") as conf:
        conf.write('AudioOutputMethod "alsa"\nAudioALSADevice "null"\n'
                   'AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"\nDefaultModule espeak-ng\n')
    socket = os.path.join(home, "speechd.sock")
    process = start(["speech-dispatcher", "--run-single", "--timeout", "0",
                     "--communication-method", "unix_socket", "--socket-path", socket,
                     "--config-dir", config, "--log-dir", home],
                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    end = time.time() + 10
    while not os.path.exists(socket):
        if time.time() > end or process.poll() is not None:
            fail("speech-dispatcher did not start")
        time.sleep(0.05)
    return process, "unix_socket:" + socket


def keys(window, *names):
    subprocess.run(["xdotool", "windowfocus", "--sync", window], check=True, timeout=10)
    subprocess.run(["xdotool", "key", "--delay", "150", *names], check=True, timeout=10)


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
        names()
    else:
        keys(window, *names)
    pressed = time.time()
    match, at = speech.wait_for(pattern, since, what)
    heard = time.time() - pressed
    if stale or once:
        time.sleep(SETTLE)
        speech.poll()
    for line in speech.lines[at + 1:] if stale else []:
        if re.search(stale, line):
            fail("after %s Orca said %r, which is no longer true" % (what, line))
    if once:
        said = [line for line in speech.lines[since:] if re.search(once, line)]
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
    subprocess.run(["xdotool", "key", "--delay", "90"] + ["Return"] * presses, check=True,
                   timeout=10)
    pressed = time.time()
    last = r"Noch %d Würfel" % (left - presses)
    speech.wait_for(outcome(last), since, "the count after %d quick drops" % presses)
    heard = time.time() - pressed
    time.sleep(SETTLE)
    speech.poll()
    said = speech.lines[since:]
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


# "43.1" from Orca 43, "Orca version 48.1, AT-SPI2 version: 2.56.2" from Orca 48
orca_version = int(re.search(r"(\d+)\.", subprocess.run(
    ["orca", "--version"], capture_output=True, text=True, timeout=20).stdout).group(1))
home = tempfile.mkdtemp(prefix="tolvane-orca-")
processes = []
try:
    speechd, address = quiet_speech_dispatcher(home)
    processes.append(speechd)
    env = dict(os.environ, HOME=home, SPEECHD_ADDRESS=address, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    if ORCA_WORDS["locale"]:
        # A locale of the test's own, as a German desktop has it; the window's texts are
        # German whatever the locale.
        env.update(LOCPATH=os.path.join(home, "locales"), LANG=ORCA_WORDS["locale"],
                   LANGUAGE=ORCA_WORDS["locale"].split("_")[0])
        os.mkdir(env["LOCPATH"])
        subprocess.run(["localedef", "-i", "de_DE", "-f", "UTF-8",
                        os.path.join(env["LOCPATH"], ORCA_WORDS["locale"])], check=True, timeout=60)
    env.pop("QT_QPA_PLATFORM", None)
    log = os.path.join(home, "orca.log")
    speech = Speech(log)
    orca_said = open(os.path.join(home, "orca.out"), "w+")
    orca = start(["/usr/bin/python3", os.path.join(here, "orca_linebuffered.py"), log,
                  "--user-prefs", os.path.join(home, "orca"),
                  "--disable", "braille-monitor"],
                 env=env, stdout=orca_said, stderr=subprocess.STDOUT)
    processes.append(orca)
    end = time.time() + 30
    while ORCA_WORDS["on"] not in speech.lines:
        if orca.poll() is not None:  # another Orca of this user makes it leave at once
            orca_said.seek(0)
            fail("Orca ended before it spoke: %s" % orca_said.read().strip())
        if time.time() > end:
            fail("Orca did not say that it is on")
        time.sleep(0.05)
        speech.poll()

    processes.append(start([binary], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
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

    chain = r"60 neue Würfel, Würfel 1 zeigt [1-6]"
    ok = r"Letzten Würfel löschen\? OK " + BUTTON
    walked = r"1\. Weg: landet auf (\d+ Würfeln|einem Würfel) und endet auf Würfel \d+"
    told(speech, window, ["Return"], chain, "a new chain")
    step(speech, window, ["Tab"], ok, "OK, by its label", stale=r"Noch")
    told(speech, window, ["Return"], r"Noch 59 Würfel", "a drop")
    walk = told(speech, window, ["Tab", "Return"], walked, "a walk").group(2)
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
finally:
    for process in reversed(processes):
        stop(process)
    shutil.rmtree(home, ignore_errors=True)
