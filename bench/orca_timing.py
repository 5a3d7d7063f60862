#!/usr/bin/python3
# SPDX-FileCopyrightText: The Tolvane developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""How soon Orca speaks each command's outcome: the Orca test run RUNS times (10 unless
told), each step's time from its key to Orca's words, median and worst. The goals: every
outcome within 0.5 s, and after ten quick drops Orca done within 1.5 s.

    orca_timing.py TOLVANE [RUNS]"""
import os
import re
import statistics
import subprocess
import sys

binary = sys.argv[1]
runs = int(sys.argv[2]) if len(sys.argv) > 2 else 10
test = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "smoke", "orca-speech.sh")
STEP = re.compile(r"^ok: (.*?): .*?, (\d+\.\d+) s after the key$")
DROPS = re.compile(r"^ok: (\d+ quick drops): .*the last (\d+\.\d+) s after the last key$")

times = {}
for run in range(runs):
    result = subprocess.run([test, binary], capture_output=True, text=True, timeout=300)
    if result.returncode != 0:
        print("run %d failed:\n%s" % (run + 1, result.stdout[-2000:]))
        sys.exit(1)
    for line in result.stdout.splitlines():
        match = STEP.match(line) or DROPS.match(line)
        if match:
            times.setdefault(match.group(1), []).append(float(match.group(2)))

print("Orca's words after the key, %d runs: median, worst (goal)" % runs)
for what, seconds in times.items():
    goal = 1.5 if "quick drops" in what else 0.5
    mark = "" if max(seconds) <= goal else "  over the goal"
    print("  %-46s %5.2f s  %5.2f s  (%.1f s)%s"
          % (what, statistics.median(seconds), max(seconds), goal, mark))
