#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Tolvane developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Started where there is no display, the program says so in one line and exits 1,
# instead of letting Qt abort.
set -uo pipefail
binary=$1
err=$(mktemp)
trap 'rm -f "$err"' EXIT

env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$binary" 2>"$err" >/dev/null
status=$?
echo "exit code $status; stderr:"
cat "$err"
[ "$status" -eq 1 ] || { echo "expected exit code 1"; exit 1; }
[ "$(wc -l <"$err")" -eq 1 ] || { echo "expected exactly one line on stderr"; exit 1; }
grep -q 'DISPLAY' "$err" || { echo "the line does not name the display"; exit 1; }
# The advice must work where it is given: Debian's xvfb-run, for the installed program.
grep -q "xvfb-run tolvane" "$err" || { echo "the line does not advise xvfb-run"; exit 1; }
