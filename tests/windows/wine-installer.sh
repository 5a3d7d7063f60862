#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Tolvane developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The installer under Wine: a silent install puts tolvane.exe into Program Files with a
# Start menu entry and an uninstaller that Windows lists; the program starts from there;
# a silent uninstall leaves nothing behind. Runs inside scripts/with-wine.
# wine-installer.sh SETUP.EXE TOLVANE.EXE
set -euo pipefail
setup=$1
exe=$2
drive=$WINEPREFIX/drive_c
target="$drive/Program Files/Tolvane"
link="$drive/ProgramData/Microsoft/Windows/Start Menu/Programs/Tolvane.lnk"
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Tolvane'
faults=0
check() { # check WHAT COMMAND...
    local what=$1
    shift
    if "$@"; then echo "ok   $what"; else echo "FAIL $what"; faults=$((faults + 1)); fi
}
listed() { timeout 30 wine reg query "$key" /v "$1" /reg:64 2>/dev/null | tr -d '\r' | grep -q "$2"; }
gone() { ! listed DisplayName Tolvane; }

# What the prefix holds outside Wine's own folder, before and after.
files() { find "$drive" -path "$drive/windows" -prune -o -print | sort; }
leftovers() { find "$drive/users" -type d -empty -name '~nsu*.tmp'; }
rm -rf "$target" "$link"
leftovers | xargs -r rm -rf
before=$(files)
timeout 60 wine "$setup" /S
check "tolvane.exe installed as built" cmp -s "$exe" "$target/tolvane.exe"
check "the licence beside it" test -s "$target/COPYING.txt"
check "the uninstaller beside it" test -s "$target/uninstall.exe"
check "a Start menu entry" test -s "$link"
check "Windows lists Tolvane" listed DisplayName Tolvane
check "with its uninstaller" listed UninstallString 'uninstall.exe'
check "and its version" listed DisplayVersion '1\.0\.0'

# The installed program starts and closes.
timeout 60 wine "$target/tolvane.exe" >/dev/null 2>&1 &
app=$!
found=""
for _ in $(seq 100); do
    found=$(xdotool search --name '^Tolvane  nach Quendler' 2>/dev/null | head -n 1) || true
    [ -n "$found" ] && break
    sleep 0.2
done
check "the installed program shows its window" test -n "$found"
# Closed as the task bar closes it: a close message, not a kill.
[ -n "$found" ] && timeout 30 wine taskkill /IM tolvane.exe >/dev/null 2>&1
status=0
wait "$app" || status=$?
check "and ends with exit code 0 ($status)" test "$status" -eq 0

# The uninstaller runs a copy of itself from the temporary folder and returns at once.
timeout 60 wine "$target/uninstall.exe" /S
for _ in $(seq 100); do
    [ -e "$target" ] || break
    sleep 0.2
done
check "the folder is gone" test ! -e "$target"
check "the Start menu entry is gone" test ! -e "$link"
check "Windows no longer lists Tolvane" gone
# Its running copy can only be removed at the next start of Windows, as NSIS asks for;
# the empty folder it ran from stays in the user's temporary folder.
timeout 60 wineboot -r >/dev/null 2>&1
after=$(files | grep -v -x -F "$(leftovers)")
check "nothing else is left behind after a restart" test "$before" = "$after"
[ "$before" = "$after" ] || diff <(echo "$before") <(echo "$after") || true
echo "$faults faults"
[ "$faults" -eq 0 ]
