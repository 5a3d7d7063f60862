#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Tolvane developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The tool as a user runs it: the default table, CSV, plots, and bad input that exits
# with 2, one line on stderr, and nothing written.
set -uo pipefail
tool=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
check() { # description, then a command that must succeed
    local what=$1
    shift
    if "$@"; then echo "ok: $what"; else echo "FAILED: $what"; failures=$((failures + 1)); fi
}

out=$("$tool")
check "default table has a header and L = 10..60" \
    test "$(printf '%s\n' "$out" | awk 'NR == 1 {print $1} NR > 1 {print $1}' | tr '\n' ' ')" = "length 10 20 30 40 50 60 "
check "L = 60 reads 99.00 %" grep -Eq '^ +60 +99\.00% +99\.61% +1\.0100$' <<<"$out"

csv=$("$tool" --csv --length 20)
check "csv header" test "$(head -n 1 <<<"$csv")" = "length,p_all,p_two,ends"
check "csv full precision" grep -q '^20,0\.5499556046' <<<"$csv"

check "png plot" "$tool" --length 1..200 --plot "$work/odds.png" >/dev/null
check "png is a PNG" test "$(head -c 8 "$work/odds.png" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a
check "svg plot" "$tool" --length 5..60 --sides 10 --plot "$work/odds.svg" >/dev/null
check "svg is an SVG" grep -q '<svg' "$work/odds.svg"

bad() { # description, then arguments that must be refused
    local what=$1
    shift
    "$tool" "$@" >"$work/stdout" 2>"$work/stderr"
    local status=$?
    check "$what: exit 2" test "$status" -eq 2
    check "$what: one line on stderr" test "$(wc -l <"$work/stderr")" -eq 1
    check "$what: nothing on stdout" test ! -s "$work/stdout"
}
bad "not a number" --length abc
bad "range backwards" --length 9..3
bad "sides" --sides 40
bad "unknown option" --fast
bad "plot into a missing folder" --plot "$work/missing/odds.png"
check "no file left behind" test ! -e "$work/missing"
mkdir "$work/locked" && chmod 500 "$work/locked"
if [ "$(id -u)" -ne 0 ]; then
    bad "plot into a read-only folder" --plot "$work/locked/odds.png"
fi
mkdir -p "$work/dir.svg"
bad "plot onto a folder" --plot "$work/dir.svg"

check "--help" "$tool" --help >/dev/null
check "--version" grep -q '^tolvane-odds [0-9]' <<<"$("$tool" --version)"

echo "$failures failed"
[ "$failures" -eq 0 ]
