#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Tolvane developers
# SPDX-License-Identifier: GPL-3.0-or-later
# scripts/with-xvfb runs its command only once the window manager has taken the display,
# however long a busy machine makes it take; one that never does is a failure in one line,
# and the command does not run.
set -uo pipefail
script=$(cd "$(dirname "$0")/../.." && pwd)/scripts/with-xvfb
stubs=$(mktemp -d)
trap 'rm -rf "$stubs"' EXIT
failures=0

# openbox as a loaded machine starts it: seconds late.
mkdir "$stubs/late" "$stubs/never"
printf '#!/bin/sh\nsleep 8\nexec %s "$@"\n' "$(command -v openbox)" >"$stubs/late/openbox"
printf '#!/bin/sh\nexec sleep 600\n' >"$stubs/never/openbox"
chmod +x "$stubs/late/openbox" "$stubs/never/openbox"

if PATH="$stubs/late:$PATH" "$script" sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK' \
    | grep -q 'window id'; then
    echo "ok: a late window manager is waited for"
else
    echo "FAILED: the command ran before the window manager had taken the display"
    failures=$((failures + 1))
fi

# The bound made short, so that the test does not wait the full minute.
TOLVANE_WM_SECONDS=10 PATH="$stubs/never:$PATH" "$script" touch "$stubs/ran" 2>"$stubs/err"
status=$?
if [ "$status" -eq 1 ] && [ "$(wc -l <"$stubs/err")" -eq 1 ] && [ ! -e "$stubs/ran" ]; then
    echo "ok: no window manager: $(cat "$stubs/err")"
else
    echo "FAILED: no window manager gave exit $status, the command ran: $([ -e "$stubs/ran" ] && echo yes || echo no), stderr:"
    cat "$stubs/err"
    failures=$((failures + 1))
fi
[ "$failures" -eq 0 ]
