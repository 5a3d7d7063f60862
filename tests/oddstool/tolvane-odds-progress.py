#!/usr/bin/env python3
# SPDX-FileCopyrightText: The Tolvane developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The progress line on a terminal: shown from the start of a deal's set-up, and wiped
when the run is stopped by Ctrl-C or SIGTERM, the program dying of that signal."""
import os
import pty
import re
import select
import signal
import sys
import time

WIPE = b"\r\033[K"
# A whole progress line of a simulation: its percentage, then the time left once known.
SHUFFLING = re.compile(rb"shuffling +[0-9.]+%(, about [0-9]+ (s|min|h|days|years) left)?$")
# Bounds on waiting for the tool, never a measure of it.
PATIENCE = 60


def start(args, ignored=()):
    pid, fd = pty.fork()
    if pid == 0:
        for sig in ignored:
            signal.signal(sig, signal.SIG_IGN)
        os.execv(args[0], args)
    return pid, fd


def read_until(fd, pid, done):
    """Everything the terminal shows until done(output) holds or the tool closes it."""
    output = b""
    deadline = time.monotonic() + PATIENCE
    while not done(output):
        if time.monotonic() > deadline:
            os.kill(pid, signal.SIGKILL)
            raise TimeoutError(f"waited {PATIENCE} s; the terminal showed {output[-200:]!r}")
        ready, _, _ = select.select([fd], [], [], 1)
        if not ready:
            continue
        try:
            chunk = os.read(fd, 4096)
        except OSError:  # the tool has closed the terminal
            break
        if not chunk:
            break
        output += chunk
    return output


def reap(pid):
    deadline = time.monotonic() + PATIENCE
    while time.monotonic() < deadline:
        done, status = os.waitpid(pid, os.WNOHANG)
        if done:
            return status
        time.sleep(0.05)
    os.kill(pid, signal.SIGKILL)
    os.waitpid(pid, 0)
    raise TimeoutError("the tool did not end")


failures = 0


def check(what, ok, detail=""):
    global failures
    print(("ok: " if ok else "FAILED: ") + what + ("" if ok else f": {detail}"))
    failures += 0 if ok else 1


tool = sys.argv[1]

# A small deck dealt exactly: too quick for any percentage, yet its set-up is shown,
# then wiped before the table.
pid, fd = start([tool, "--deck-cards", "A A 2 3 3 5 K 10 4", "--starts", "4", "--exact"])
output = read_until(fd, pid, lambda out: False)
status = reap(pid)
os.close(fd)
check("a deal exactly: exits 0", os.waitstatus_to_exitcode(status) == 0, status)
setup = output.find(b"dealing (setting up)")
table = output.find(b"length")
check("a deal exactly: its set-up shown before the table", 0 <= setup < table, output)
check("a deal exactly: the set-up wiped before the table",
      output[setup:table].endswith(WIPE), output[setup:table])

# Long runs stopped while their progress shows.
LONG = [tool, "--cards", "--deck", "1", "--simulate", "1000000000", "--seed", "1"]
for sig in (signal.SIGINT, signal.SIGTERM):
    name = signal.Signals(sig).name
    pid, fd = start(LONG)
    shown = read_until(fd, pid, lambda out: SHUFFLING.search(out))
    os.kill(pid, sig)
    rest = read_until(fd, pid, lambda out: False)
    status = reap(pid)
    check(f"{name}: the tool dies of it",
          os.WIFSIGNALED(status) and os.WTERMSIG(status) == sig, status)
    check(f"{name}: the progress line wiped", (shown + rest).endswith(WIPE), (shown + rest)[-80:])
    os.close(fd)

# Started to ignore Ctrl-C, as a background job is: the meter leaves that as it is.
pid, fd = start(LONG, ignored=(signal.SIGINT,))
read_until(fd, pid, lambda out: SHUFFLING.search(out))
os.kill(pid, signal.SIGINT)
# The output goes on while the run is alive.
read_until(fd, pid, lambda out: out.count(b"shuffling") >= 3)
os.kill(pid, signal.SIGTERM)
status = reap(pid)
check("SIGINT ignored: still ignored, SIGTERM ends the run",
      os.WIFSIGNALED(status) and os.WTERMSIG(status) == signal.SIGTERM, status)
os.close(fd)

# Rows whose walks never meet, a billion of them: years of work, and the line tells the
# time left after a trial or two, not only after its first batch of a thousand.
pid, fd = start([tool, "--weights", "0,1", "--starts", "2", "--length", "10000000",
                 "--simulate", "1000000000"])
shown = read_until(fd, pid, lambda out: b" left" in out)
os.kill(pid, signal.SIGTERM)
reap(pid)
os.close(fd)
check("a run of years: its time left shown",
      re.search(rb"simulating +[0-9.]+%, about [0-9]+ (s|min|h|days|years) left", shown),
      shown[-80:])

print(f"{failures} failed")
sys.exit(1 if failures else 0)
