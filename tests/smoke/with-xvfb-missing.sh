#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Tolvane developers
# SPDX-License-Identifier: GPL-3.0-or-later
# On a machine without Xvfb, openbox or xprop, scripts/with-xvfb names the packages that
# bring them, in one line, and exits 1 before it starts anything.
set -uo pipefail
script=$(cd "$(dirname "$0")/../.." && pwd)/scripts/with-xvfb
err=$(mktemp)
trap 'rm -f "$err"' EXIT

PATH=/nonexistent /bin/bash "$script" /bin/true 2>"$err"
status=$?
echo "exit code $status; stderr:"
cat "$err"
[ "$status" -eq 1 ] || { echo "expected exit code 1"; exit 1; }
[ "$(wc -l <"$err")" -eq 1 ] || { echo "expected exactly one line on stderr"; exit 1; }
for package in xvfb openbox x11-utils; do
    grep -q "$package" "$err" || { echo "the line does not name $package"; exit 1; }
done
