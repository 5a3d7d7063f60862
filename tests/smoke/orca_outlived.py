#!/usr/bin/python3
# SPDX-FileCopyrightText: The Tolvane developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""An Orca test killed from outside leaves nothing running: orca_outlived.py BINARY.

Orca's keys test, with its two busy loops, is started and killed once it runs, in each way
a test run ends early; then no process that it started may be left. Its processes are
told by a mark in their environment, which every child inherits."""
import os
import signal
import subprocess
import sys
import time
import uuid

binary = sys.argv[1]
test = os.path.join(os.path.dirname(os.path.abspath(__file__)), "orca-speech.sh")

# Who is killed, and how: the test's script (ctest's time-out kills that one first), the
# test's first process, and its whole process group, as a runner killed from outside
# takes its group with it.
ENDINGS = [
    ("the test script, SIGKILL", "script", signal.SIGKILL),
    ("the test script, SIGTERM", "script", signal.SIGTERM),
    ("the test's first process, SIGKILL", "first", signal.SIGKILL),
    ("the test's first process, SIGTERM", "first", signal.SIGTERM),
    ("the test's process group, SIGKILL", "group", signal.SIGKILL),
]


def fail(message):
    print("FAILED: " + message)
    sys.exit(1)


def marked(mark):
    """The processes with `mark` in their environment: {pid: command line}."""
    found = {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open("/proc/%s/environ" % entry, "rb") as environ:
                if mark.encode() not in environ.read().split(b"\0"):
                    continue
            with open("/proc/%s/cmdline" % entry, "rb") as cmdline:
                found[int(entry)] = cmdline.read().replace(b"\0", b" ").decode(errors="replace")
        except OSError:  # gone meanwhile, or not ours to read
            continue
    return found


def running(mark, what, seconds=60):
    """The marked processes once one of them runs `what`."""
    end = time.time() + seconds
    while time.time() < end:
        found = marked(mark)
        if any(what in command for command in found.values()):
            return found
        time.sleep(0.2)
    fail("the Orca test did not come to %r within %d s" % (what, seconds))


def end_early(what, whom, how):
    mark = "TOLVANE_OUTLIVED=" + uuid.uuid4().hex
    name, value = mark.split("=")
    first = subprocess.Popen([test, binary, "keys", "fresh"], env=dict(os.environ, **{name: value}),
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                             start_new_session=True)
    try:
        found = running(mark, "while :")
        script = [pid for pid, command in found.items() if "orca_speech.py" in command]
        if whom == "script":
            os.kill(script[0], how)
        elif whom == "first":
            os.kill(first.pid, how)
        else:
            os.killpg(first.pid, how)
        end = time.time() + 15
        while marked(mark) and time.time() < end:
            time.sleep(0.2)
        left = marked(mark)
        if left:
            fail("after %s, %d of %d processes were left: %s"
                 % (what, len(left), len(found), sorted(left.values())))
        print("ok: %s: all %d processes gone" % (what, len(found)))
    finally:
        # What a failed case left is not left for the next case, nor for the machine.
        for pid in marked(mark):
            try:
                os.kill(pid, signal.SIGKILL)
            except OSError:
                pass
        first.wait(10)


for what, whom, how in ENDINGS:
    end_early(what, whom, how)
