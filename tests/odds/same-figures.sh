#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Tolvane developers
# SPDX-License-Identifier: GPL-3.0-or-later
# same-figures.sh LINUX_FIGURES COMMAND...: the figures COMMAND prints (another platform's
# odds_figures, under its runner) are the Linux build's, line by line and bit by bit.
set -euo pipefail
linux=$1
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$linux" >"$work/linux"
# Windows ends its lines in CR LF.
"$@" | tr -d '\r' >"$work/other"

lines=$(wc -l <"$work/linux")
# A run that printed too little would compare nothing.
if [ "$lines" -lt 1000 ]; then
    echo "same-figures: the Linux build printed only $lines figures" >&2
    exit 1
fi
if ! cmp -s "$work/linux" "$work/other"; then
    echo "same-figures: the figures differ from the Linux build's (< Linux, > $1):" >&2
    diff "$work/linux" "$work/other" | head -20 >&2
    echo "same-figures: $(diff "$work/linux" "$work/other" | grep -c '^[<>]') lines differ of $lines" >&2
    exit 1
fi
echo "same-figures: all $lines figures the same as the Linux build's"
