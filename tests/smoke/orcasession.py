#!/usr/bin/python3
# SPDX-FileCopyrightText: The Tolvane developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Orca in a session of a test's own: a private bus, speech-dispatcher speaking to no
sound device, and Orca's log read as it writes it. Every process started here dies with
the script that imports this, however it ends."""
import ctypes
import os
import re
import shutil
import signal
import subprocess
import sys
import time

# "SPEECH OUTPUT: 'words'" and, for most lines, the voice after it: "{'established': False}"
# in Orca 43, a voice with nested braces in Orca 48, a list of voices for a review's line.
SPOKEN = re.compile(r"SPEECH OUTPUT: '(.*?)'\s*(\[?\{.*\}\]?)?\s*$")
# What Orca shows on the braille line, logged with no display attached.
BRAILLE = re.compile(r"BRAILLE LINE:  '(.*)'\s*$")
# Orca 48 logs each notification it keeps in its history (Orca 43 keeps the braille text).
# It logs the words with a blank on either side: "Adding ' WORDS '."
HISTORY = re.compile(r"NOTIFICATION PRESENTER: Adding '\s*(.*?)\s*'\.\s*$")
# Orca 43 logs each key it is asked about: when the program sent it (milliseconds, as the
# low 32 bits of the time), when Orca heard it, and how long it took to answer.
KEY_SENT = re.compile(r"^\s+timestamp=(\d+)\s*$")
KEY_HEARD = re.compile(r"^\s+time=(\d+\.\d+)\s*$")
KEY_DONE = re.compile(r"^[\d:.]+ - TOTAL PROCESSING TIME: ([\d.]+)")
# A key Orca takes for a command of its own is answered at once, and its command carried
# out after; the next key waits until it is done.
COMMAND_BEGUN = re.compile(r"^v+ CONSUME ATSPI_KEY_")
COMMAND_DONE = re.compile(r"^\^+ CONSUME ATSPI_KEY_")
# The name Orca 43 was told a key by: "hw_code=104 event_string=(KP_Enter)".
KEY_NAME = re.compile(r"event_string=\((.*?)\)")
# Orca 43 and 48 close each event they handled, whatever they said of it, with this line.
EVENT_DONE = re.compile(r"^\^{5} PROCESS ")
MODES = ("Focus mode", "Browse mode")


def fail(message):
    print("FAILED: " + message)
    sys.exit(1)


def installed_orca_version():
    """43 from Orca 43's "43.1", 48 from Orca 48's "Orca version 48.1, AT-SPI2 ..."."""
    return int(re.search(r"(\d+)\.", subprocess.run(
        ["orca", "--version"], capture_output=True, text=True, timeout=20).stdout).group(1))


class Speech:
    """Orca's spoken lines, its braille lines and the history it keeps, read from its log
    as it writes them."""

    def __init__(self, path, version):
        self.path = path
        self.version = version
        self.lines = []
        self.braille = []
        self.history = []
        self.offset = 0
        self.answers = []  # seconds from the program's asking to Orca's answer, a key each
        self.key_names = []  # the name of each key Orca was told of
        self.in_command = False  # carrying out a command of its own
        self.key_logged = time.time()
        self.log_grew = self.spoke = time.time()
        self.handled = 0  # the lines said by the events Orca has finished with
        self.title_asked = 0.0
        self.title = None  # what Orca says of the window's title
        self._key = None

    def poll(self):
        try:
            with open(self.path, encoding="utf-8", errors="replace") as log:
                log.seek(self.offset)
                text = log.read()
        except FileNotFoundError:
            return
        end = text.rfind("\n") + 1  # a line still being written waits for the next poll
        self.offset += len(text[:end].encode("utf-8"))
        if end:
            self.log_grew = time.time()
        spoken = len(self.lines)
        for line in text[:end].splitlines():
            self.note_key(line)
            if EVENT_DONE.match(line):
                self.handled = len(self.lines)
            for pattern, kept in (SPOKEN, self.lines), (BRAILLE, self.braille), (HISTORY, self.history):
                match = pattern.search(line)
                if match:
                    kept.append(match.group(1))
        if len(self.lines) > spoken:
            self.spoke = time.time()

    def note_key(self, line):
        if COMMAND_BEGUN.match(line) or COMMAND_DONE.match(line):
            self.in_command = bool(COMMAND_BEGUN.match(line))
            self.key_logged = time.time()
        named = KEY_NAME.search(line)
        if named:
            self.key_names.append(named.group(1))
        sent, heard, done = KEY_SENT.match(line), KEY_HEARD.match(line), KEY_DONE.match(line)
        if sent:
            self._key = [int(sent.group(1))]
        elif heard and self._key and len(self._key) == 1:
            self._key.append(float(heard.group(1)))
            self.key_logged = time.time()
        elif done and self._key and len(self._key) == 2:
            waited = (int(self._key[1] * 1000) - self._key[0]) % 2**32 / 1000
            self.answers.append(waited + float(done.group(1)))
            self._key = None

    def wait_answered(self, count, most=10):
        """Until Orca has answered `count` keys in all and carried out their commands, as
        a user waits to hear one command before the next; Orca 48 logs no answers, and
        is given a moment."""
        if self.version >= 48:
            time.sleep(0.15)
            return
        end = time.time() + most
        while True:
            self.poll()
            # Answered, and no command begun or ended for a moment: none is waiting.
            if len(self.answers) >= count and not self.in_command \
                    and time.time() - self.key_logged > 0.1:
                return
            # A quiet log tells that Orca has taken every key it was given, logged or not.
            if time.time() - self.log_grew > 1.0:
                return
            if time.time() > end:
                fail("Orca answered %d keys in %d s, not %d" % (len(self.answers), most, count))
            time.sleep(0.02)

    def wait_quiet(self, seconds=0.7, most=20):
        """Until Orca has logged nothing for `seconds`: it is done with what it was given."""
        end = time.time() + most
        while time.time() < end:
            self.poll()
            # Orca 48 logs on while it waits; there, its speech tells.
            grew = self.spoke if self.version >= 48 else self.log_grew
            if time.time() - grew > seconds:
                return
            time.sleep(0.05)
        fail("Orca was still busy %d s after the last key" % most)

    def wait_handled(self, line, what, seconds=15):
        """Until Orca has finished the event in which it said line `line`, and so has said
        all it had to say of it."""
        end = time.time() + seconds
        while self.handled <= line:
            if time.time() > end:
                fail("Orca did not finish %s in %d s: %s" % (what, seconds, self.lines[line:]))
            time.sleep(0.02)
            self.poll()

    def caught_up(self, press, title, what):
        """Orca's title command, answered after everything Orca was given before it: once
        Orca says the title (`title`), it has said all that the keys before made it say.
        Returns the line of the title."""
        # Two presses within Orca's double-press time would be its status bar command.
        time.sleep(max(0.0, self.title_asked + 0.6 - time.time()))
        since = len(self.lines)
        press("Insert+KP_Enter")
        self.title_asked = time.time()
        return self.wait_for(title, since, "the title after " + what)[1]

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


SCRIPT = os.getpid()


def die_with_parent():
    """In the child before it runs: killed when this script ends, by SIGKILL too. A script
    that ended between the fork and the request sends nothing: then the child ends here."""
    PR_SET_PDEATHSIG = 1
    ctypes.CDLL(None, use_errno=True).prctl(PR_SET_PDEATHSIG, signal.SIGKILL)
    if os.getppid() != SCRIPT:
        os._exit(1)


def start(command, **kwargs):
    return subprocess.Popen(command, start_new_session=True, preexec_fn=die_with_parent, **kwargs)


def stop(process):
    if process.poll() is None:
        os.killpg(process.pid, signal.SIGTERM)
        os.killpg(process.pid, signal.SIGCONT)  # a stopped Orca hears SIGTERM only then
        try:
            process.wait(5)
        except subprocess.TimeoutExpired:
            os.killpg(process.pid, signal.SIGKILL)
            process.wait(5)


def session_bus():
    """A session bus of this script's own, which the accessibility bus is started from."""
    daemon = start(["dbus-daemon", "--session", "--nofork", "--print-address=1"],
                   stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    address = daemon.stdout.readline().strip()
    if not address:
        fail("the session bus did not start")
    return daemon, address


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


def ended(number, frame):
    sys.exit(128 + number)  # through the caller's finally, which stops what was started


def end_on_signals():
    """SIGTERM, SIGHUP and SIGINT end the script by its finally clauses."""
    for ending in signal.SIGTERM, signal.SIGHUP, signal.SIGINT:
        signal.signal(ending, ended)


def speaking_session(home, processes):
    """A session bus and speech-dispatcher of the script's own, added to `processes`: the
    environment that reaches them, with `home` as HOME."""
    bus, os.environ["DBUS_SESSION_BUS_ADDRESS"] = session_bus()
    processes.append(bus)
    speechd, address = quiet_speech_dispatcher(home)
    processes.append(speechd)
    return dict(os.environ, HOME=home, SPEECHD_ADDRESS=address)


def dead_orca_of_ours():
    """Whether an Orca of this user has ended but is not yet reaped: Orca counts every
    process of its name, so one whose parent was killed stands in the next one's way until
    init reaps it, which some inits do only seconds later."""
    for entry in os.listdir("/proc"):
        try:
            with open("/proc/%s/stat" % entry) as stat:
                fields = stat.read().rsplit(")", 1)
            if (fields[0].endswith("(orca") and fields[1].split()[0] == "Z"
                    and os.stat("/proc/" + entry).st_uid == os.getuid()):
                return True
        except (OSError, IndexError):  # not a process, or gone meanwhile
            continue
    return False


def start_orca(home, env, on="Screen reader on."):
    """Orca with its preferences and log in `home`, once it has said that it is on: the
    process and its speech."""
    end = time.time() + 20
    while dead_orca_of_ours() and time.time() < end:
        time.sleep(0.1)
    here = os.path.dirname(os.path.abspath(__file__))
    log = os.path.join(home, "orca.log")
    speech = Speech(log, installed_orca_version())
    said = open(os.path.join(home, "orca.out"), "w+")
    orca = start(["/usr/bin/python3", os.path.join(here, "orca_linebuffered.py"), log,
                  "--user-prefs", os.path.join(home, "orca"), "--disable", "braille-monitor"],
                 env=env, stdout=said, stderr=subprocess.STDOUT)
    end = time.time() + 30
    while on not in speech.lines:
        if orca.poll() is not None:  # another Orca of this user makes it leave at once
            said.seek(0)
            fail("Orca ended before it spoke: %s" % said.read().strip())
        if time.time() > end:
            stop(orca)
            fail("Orca did not say that it is on")
        time.sleep(0.05)
        speech.poll()
    return orca, speech
