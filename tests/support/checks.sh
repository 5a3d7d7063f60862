# SPDX-FileCopyrightText: The Tolvane developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the test scripts: a scratch folder $work, removed at exit, and check,
# which runs one command and counts it when it fails; finish says how many did.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
check() { # description, then a command that must succeed
    local what=$1
    shift
    if "$@"; then echo "ok: $what"; else echo "FAILED: $what"; failures=$((failures + 1)); fi
}
finish() {
    echo "$failures failed"
    [ "$failures" -eq 0 ]
}
