#!/usr/bin/python3
# SPDX-FileCopyrightText: The Tolvane developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Orca as it is, but with its debug log written line by line, so that what it speaks
can be read while it runs: orca_linebuffered.py LOG [ORCA OPTIONS...]"""
import builtins
import runpy
import sys

log = sys.argv[1]
plain_open = builtins.open


def open_line_buffered(file, mode="r", buffering=-1, *args, **kwargs):
    if file == log and "w" in mode:
        buffering = 1
    return plain_open(file, mode, buffering, *args, **kwargs)


builtins.open = open_line_buffered
sys.argv = ["orca", "--debug-file", log] + sys.argv[2:]
runpy.run_path("/usr/bin/orca", run_name="__main__")
