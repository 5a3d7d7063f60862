#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Tolvane developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The board read over AT-SPI by a real client, on a virtual display and a private bus.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
if [ -z "${TOLVANE_IN_XVFB:-}" ]; then
    TOLVANE_IN_XVFB=1 exec "$here/../../scripts/with-xvfb" "$0" "$@"
fi
unset QT_QPA_PLATFORM
exec dbus-run-session -- /usr/bin/python3 "$here/atspi_board.py" "$1"
