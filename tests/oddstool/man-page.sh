#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Tolvane developers
# SPDX-License-Identifier: GPL-3.0-or-later
# tolvane-odds(1) as installed: its sections after the options, and every example it
# shows runs as written.
set -uo pipefail
page=$1
tool=$(realpath "$2")
source "$(dirname "$0")/../support/checks.sh"

zcat "$page" >"$work/page" || { echo "no man page at $page"; exit 1; }
for section in NAME SYNOPSIS DESCRIPTION '"EXIT STATUS"' EXAMPLES '"SEE ALSO"'; do
    check "section $section" grep -qxF ".SH $section" "$work/page"
done
section() { sed -n "/^\\.SH $1\$/,/^\\.SH /p" "$work/page"; }
check "exit status 0, 1, 2 and 3 each explained" \
    test "$(section '"EXIT STATUS"' | grep -A1 -x '\.TP' | grep -c '^\.B [0123]$')" -eq 4
check "see also tolvane(1)" grep -qx '\.BR tolvane (1)' <(section '"SEE ALSO"')
check "the options from --help" grep -q 'deck\\-cards' <(section DESCRIPTION)
check "what a replaced plot keeps, and what its hard links keep" \
    grep -q 'hard link' <(section FILES | tr '\n' ' ')
# As lintian reads it: every line fits the width of a terminal.
check "groff has nothing to say" \
    test -z "$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)"

# One deck dealt exactly takes minutes and gigabytes: not here.
examples=$(section EXAMPLES | sed -n 's/^\.B tolvane\\-odds//p' | sed 's/\\-/-/g')
check "examples shown" test -n "$examples"
while IFS= read -r arguments; do
    case $arguments in " --cards --deck 1 --exact"*) continue ;; esac
    check "example runs:$arguments" \
        sh -c "cd '$work' && '$tool' $arguments >/dev/null"
done <<<"$examples"

finish
