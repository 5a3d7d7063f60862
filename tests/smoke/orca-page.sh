#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Tolvane developers
# SPDX-License-Identifier: GPL-3.0-or-later
# What Orca speaks of a page in a real Chromium, in a virtual display of its own:
#   orca-page.sh SCRIPT PAGE    (SCRIPT orca_page.py or orca_odds_page.py, beside this one)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
if [ -z "${TOLVANE_IN_XVFB:-}" ]; then
    TOLVANE_IN_XVFB=1 exec "$here/../../scripts/with-xvfb" "$0" "$@"
fi
script=$1
shift
exec /usr/bin/python3 "$here/$script" "$@"
