#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Tolvane developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Started on a display that is named but cannot be opened, or at a scale that leaves the
# window no size, the program says why in one line naming it and exits 1, instead of
# letting Qt abort over it or running with no window. Each run is cut off after 10 s:
# a window with no size would run on unseen.
set -uo pipefail
binary=$(realpath "$1")
work=$(mktemp -d)
xvfb=
trap '[ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null; rm -rf "$work"' EXIT
mkdir -p "$work/bin" "$work/with-xvfb" "$work/runtime"
chmod 700 "$work/runtime"
ln -s "$binary" "$work/bin/tolvane"
printf '#!/bin/sh\nexit 0\n' >"$work/with-xvfb/xvfb-run"
chmod +x "$work/with-xvfb/xvfb-run"

# A display number no X server holds: neither its socket nor its lock file is there.
free=139
while [ -e "/tmp/.X11-unix/X$free" ] || [ -e "/tmp/.X$free-lock" ]; do
    free=$((free + 1))
done
# A live X server that lets in only the holders of its cookie.
cookie=$work/cookie
: >"$cookie"
key=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')
# The server takes every cookie in the file; the program looks for its display's own.
xauth -q -f "$cookie" add :0 . "$key"
mkfifo "$work/number"
setpriv --pdeathsig KILL -- Xvfb -displayfd 3 -auth "$cookie" -nolisten tcp \
    3>"$work/number" >/dev/null 2>&1 &
xvfb=$!
read -r -t 20 live <"$work/number" || { echo "Xvfb did not start"; exit 1; }
xauth -q -f "$cookie" add ":$live" . "$key"
# A socket file that nothing listens on any longer, as a compositor that died leaves it.
python3 -c 'import socket, sys; socket.socket(socket.AF_UNIX).bind(sys.argv[1])' "$work/stale"

why="tolvane: cannot open the window on the display"
advice=": start it from a desktop session, or on a virtual display with 'xvfb-run $work/bin/tolvane'"
no_x="DISPLAY=:$free: no X server answers there"
no_socket="WAYLAND_DISPLAY=wayland-9: no socket at $work/runtime/wayland-9"
scale="is no scale to show the window at: unset it, or set it to a number above 0, such as 1"

# env's arguments for the run | the line expected, * standing for the X server's words
cases=(
    "DISPLAY=:$free|$why named ($no_x)$advice"
    "QT_QPA_PLATFORM=xcb DISPLAY=:$free|$why named ($no_x)$advice"
    "DISPLAY=nonsense|$why named (DISPLAY=nonsense: not the name of an X display)$advice"
    "DISPLAY=:$live XAUTHORITY=$work/none|$why named (DISPLAY=:$live: the X server refused the connection: *)$advice"
    "DISPLAY=:$live.5 XAUTHORITY=$cookie|$why named (DISPLAY=:$live.5: the X server there has no screen 5)$advice"
    "WAYLAND_DISPLAY=wayland-9|$why named ($no_socket)$advice"
    "-u XDG_RUNTIME_DIR WAYLAND_DISPLAY=wayland-9|$why named (WAYLAND_DISPLAY=wayland-9: XDG_RUNTIME_DIR, which holds its socket, is unset)$advice"
    "WAYLAND_DISPLAY=$work/stale|$why named (WAYLAND_DISPLAY=$work/stale: nothing listens on $work/stale)$advice"
    "WAYLAND_DISPLAY=wayland-9 DISPLAY=:$free|${why}s named ($no_socket; $no_x)$advice"
    "DISPLAY=:$live XAUTHORITY=$cookie QT_SCALE_FACTOR=0|tolvane: QT_SCALE_FACTOR=0 $scale"
    "DISPLAY=:$live XAUTHORITY=$cookie QT_SCALE_FACTOR=-2|tolvane: QT_SCALE_FACTOR=-2 $scale"
    "DISPLAY=:$live XAUTHORITY=$cookie QT_SCALE_FACTOR=inf|tolvane: QT_SCALE_FACTOR=inf $scale"
)
failed=0
for row in "${cases[@]}"; do
    IFS='|' read -r settings expected <<<"$row"
    # shellcheck disable=SC2086 # the settings are env's words
    said=$(cd "$work" && timeout 10 env -u DISPLAY -u WAYLAND_DISPLAY -u WAYLAND_SOCKET \
        -u QT_QPA_PLATFORM -u QT_SCALE_FACTOR -u XDG_SESSION_TYPE XDG_RUNTIME_DIR="$work/runtime" \
        env $settings PATH="$work/bin:$work/with-xvfb" "$work/bin/tolvane" 2>&1)
    status=$?
    # shellcheck disable=SC2053 # the expected line is a pattern
    if [ "$status" -ne 1 ] || [[ $said != $expected ]] || [ "$(wc -l <<<"$said")" -ne 1 ]; then
        echo "with $settings: exit $status, said:"
        sed 's/^/  /' <<<"$said"
        echo "expected exit 1 and the one line:"
        echo "  $expected"
        failed=1
    fi
done
exit "$failed"
