#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Tolvane developers
# SPDX-License-Identifier: GPL-3.0-or-later
# What Orca speaks for each command of the real program: a virtual display, a private
# bus, speech-dispatcher with espeak-ng writing to no sound device. The script starts the
# bus itself, so that everything it starts dies with it.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
if [ -z "${TOLVANE_IN_XVFB:-}" ]; then
    TOLVANE_IN_XVFB=1 exec "$here/../../scripts/with-xvfb" "$0" "$@"
fi
unset QT_QPA_PLATFORM
exec /usr/bin/python3 "$here/orca_speech.py" "$@"
