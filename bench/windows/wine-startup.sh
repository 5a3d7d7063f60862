#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Tolvane developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Start-up of tolvane.exe under Wine against a bare Win32 window of the same size, and
# the sizes of what a Windows user downloads: wine-startup.sh WINDOWS_BUILD PREFIX [RUNS]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(realpath "$1")
prefix=$2
runs=${3:-20}

TOLVANE_BUILD=$build TOLVANE_RUNS=$runs "$here/../../scripts/with-wine" "$prefix" sh -c '
    wine "$TOLVANE_BUILD/bench/windows/winstartup.exe" "$TOLVANE_RUNS" \
        "$(winepath -w "$TOLVANE_BUILD/src/windows/tolvane.exe")" \
        "$(winepath -w "$TOLVANE_BUILD/bench/windows/winbare.exe")" 2>/dev/null | tr -d "\r"' \
    | awk '{ print } /tolvane.exe/ { tf = $3; tm = $6 } /winbare.exe/ { bf = $3; bm = $6 }
           END { if (tf == 0 || bf == 0) { print "wine-startup: winstartup.exe gave no times" >"/dev/stderr"; exit 1 }
                 printf "tolvane.exe / bare window: %.2fx fastest, %.2fx median (goal: within 1.1x)\n", tf / bf, tm / bm }'
for file in "$build/src/windows/tolvane.exe" "$build"/tolvane-*-setup.exe "$build"/tolvane-*-windows.zip; do
    printf '%-28s %8d bytes\n' "$(basename "$file")" "$(stat -c %s "$file")"
done
