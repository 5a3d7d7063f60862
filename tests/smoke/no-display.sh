#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Tolvane developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Started where there is no display, the program says so in one line and exits 1,
# instead of letting Qt abort. The line's advice must work where it is given: it names
# the program as it was started (a path made absolute, a name found on the PATH as it is)
# and Debian's package xvfb only when xvfb-run is not on the PATH.
set -uo pipefail
binary=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/bin" "$work/with-xvfb" "$work/a dir" "$work/cwd/sub"
ln -s "$binary" "$work/bin/tolvane"
ln -s "$binary" "$work/a dir/tolvane"
printf '#!/bin/sh\nexit 0\n' >"$work/with-xvfb/xvfb-run"
chmod +x "$work/with-xvfb/xvfb-run"

why="tolvane: no display to open the window on (DISPLAY and WAYLAND_DISPLAY are unset, and \
QT_QPA_PLATFORM chooses no platform): start it from a desktop session, or on a virtual \
display with"
package=" (Debian's package xvfb)"

# folder started in | PATH | the program as started | the advice, then what follows it
cases=(
    "$work|$work/bin|$binary|'xvfb-run $binary'$package"
    "$work/cwd/sub|$work/bin|../../bin/tolvane|'xvfb-run $work/bin/tolvane'$package"
    "$work|$work/bin|./bin//tolvane|'xvfb-run $work/bin/tolvane'$package"
    "$work|$work/bin|tolvane|'xvfb-run tolvane'$package"
    "$work|$work/bin:$work/with-xvfb|tolvane|'xvfb-run tolvane'"
    "$work|$work/with-xvfb|$work/bin/tolvane|'xvfb-run $work/bin/tolvane'"
    "$work|$work/bin|a dir/tolvane|'xvfb-run \"$work/a dir/tolvane\"'$package"
)
failed=0
for row in "${cases[@]}"; do
    IFS='|' read -r dir path started advice <<<"$row"
    err=$(cd "$dir" && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM PATH="$path" \
        "$started" 2>&1 >/dev/null)
    status=$?
    if [ "$status" -ne 1 ] || [ "$err" != "$why $advice" ]; then
        echo "started as '$started' in $dir with PATH=$path: exit $status, said:"
        echo "  $err"
        echo "expected exit 1 and:"
        echo "  $why $advice"
        failed=1
    fi
done
exit "$failed"
