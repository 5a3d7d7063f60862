#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Tolvane developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program in a real window: it appears at its place and size, and closing
# it from the window manager ends it with exit code 0.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
binary=$1

if [ -z "${TOLVANE_IN_XVFB:-}" ]; then
    TOLVANE_IN_XVFB=1 exec "$here/../../scripts/with-xvfb" "$0" "$@"
fi

unset QT_QPA_PLATFORM
"$binary" 2>"${TOLVANE_SMOKE_LOG:-/dev/null}" &
app=$!

wid=$(timeout 20 xdotool search --sync --onlyvisible --name '^Tolvane  nach Quendler' | head -n 1)
[ -n "$wid" ] || { echo "no window appeared"; exit 1; }

# Outer size: the client plus the frame the window manager put around it. The manager sets
# the frame's extents and then moves the frame into place: both are read until the window
# stands at its place and size, for 30 s at most, and the check below says what was seen.
place() {
    local extents info left right top bottom X Y WIDTH HEIGHT
    extents=$(xprop -id "$wid" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= //p' | tr -d ' ')
    [ -n "$extents" ] || { echo "no-frame-extents"; return; }
    IFS=, read -r left right top bottom <<<"$extents"
    info=$(xwininfo -id "$wid")
    X=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")
    Y=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")
    WIDTH=$(sed -n 's/^ *Width: *//p' <<<"$info")
    HEIGHT=$(sed -n 's/^ *Height: *//p' <<<"$info")
    echo "$((WIDTH + left + right))x$((HEIGHT + top + bottom)) $((X - left)),$((Y - top))"
}
deadline=$((SECONDS + 30))
until seen=$(place) && [ "$seen" = "685x579 212,141" ] || [ "$SECONDS" -ge "$deadline" ]; do
    sleep 0.05
done
read -r outer frame <<<"$seen"
[ -n "$frame" ] || { echo "the window manager framed no window in 30 s: $seen"; exit 1; }
echo "outer size $outer at $frame"
[ "$outer" = 685x579 ] || { echo "expected an outer size of 685x579"; exit 1; }
[ "$frame" = 212,141 ] || { echo "expected the window at 212,141"; exit 1; }

# The task bar's icon: the window carries the program's own at 48 and 64 pixels.
icons=$(xprop -id "$wid" _NET_WM_ICON | grep -o 'Icon ([0-9]* x [0-9]*)' | tr '\n' ' ')
echo "window icons: $icons"
grep -q 'Icon (48 x 48)' <<<"$icons" || { echo "the window shows no 48-pixel icon"; exit 1; }

wmctrl -i -c "$wid"
status=0
timeout 20 tail --pid="$app" -f /dev/null || { echo "the program did not end"; kill "$app"; exit 1; }
wait "$app" || status=$?
echo "exit code $status"
[ "$status" -eq 0 ]
