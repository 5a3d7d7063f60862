#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Tolvane developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The README's tolvane-odds section, and the docs/*.md files it links to, against the tool:
# each indented block that opens with "$ tolvane-odds ..." must read as that command prints
# it. With "all", so must each table by court value whose command the line above it names,
# "(`--cards --court V ...`):", row V from that command with V in its place: slow
# (shuffles, the exact deck), for make bench. Neither may stand anywhere else in the README
# or in docs/, where nothing would check it.
# usage: tolvane-odds-readme.sh TOOL README [all]
set -uo pipefail
tool=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
readme=$2
tables=${3:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin" && ln -s "$tool" "$work/bin/tolvane-odds"
failures=0
checked=0
fail() {
    echo "FAILED: $*"
    failures=$((failures + 1))
}

# The section, from its heading to the next of its rank.
awk '/^## How likely is "mostly"\? `tolvane-odds`/ { on = 1; print; next }
     on && /^## / { exit }
     on' "$readme" >"$work/section"
[ -s "$work/section" ] || { echo "FAILED: no tolvane-odds section in $readme"; exit 1; }
# The figures the section leaves to docs/ are checked where they now live.
grep -o '](docs/[^)#]*\.md' "$work/section" | cut -c 3- | sort -u >"$work/linked"
while IFS= read -r linked; do
    [ -f "$(dirname "$readme")/$linked" ] || { fail "the section links to a missing $linked"; continue; }
    { echo; cat "$(dirname "$readme")/$linked"; } >>"$work/section"
done <"$work/linked"
# An example or a table by court value anywhere else would go unchecked: in the README
# outside the section, or in a page of docs/ that the section does not link.
awk '/^## How likely is "mostly"\? `tolvane-odds`/ { on = 1; next }
     on && /^## / { on = 0 }
     !on && /^    \$ tolvane-odds|\(`--cards --court V[^`]*`\):$/ { print }' "$readme" |
    while IFS= read -r line; do echo "outside the section: $line"; done >"$work/outside"
for page in "$(dirname "$readme")"/docs/*.md; do
    [ -f "$page" ] || continue
    grep -qxF "docs/$(basename "$page")" "$work/linked" && continue
    # shellcheck disable=SC2016 # the backquotes are the Markdown's, not the shell's
    grep -E '^    \$ tolvane-odds|\(`--cards --court V[^`]*`\):$' "$page" |
        while IFS= read -r line; do
            echo "in docs/$(basename "$page"), which the section does not link: $line"
        done
done >>"$work/outside"
while IFS= read -r line; do fail "$line"; done <"$work/outside"

# Blocks: each "$ " line of a block starts a command, the indented lines after it its output.
# A block that names no command cannot be checked, and is a fault of its own.
awk -v dir="$work" '
    function close_block() { if (n > 0) close(out); n = 0 }
    /^    \$ tolvane-odds/ { close_block(); n = 1; count++; out = dir "/block" count
                            print substr($0, 7) >(dir "/command" count); next }
    /^    / && n > 0 { print substr($0, 5) >out; next }
    /^    / && n == 0 { print "a block without its command: " substr($0, 5); n = -1 }
    /^    / { next }
    { close_block() }' "$work/section" >"$work/unnamed"
while IFS= read -r line; do fail "$line"; done <"$work/unnamed"
for command in "$work"/command*; do
    [ -e "$command" ] || { fail "no \$ tolvane-odds block in the section"; break; }
    line=$(cat "$command")
    PATH="$work/bin:$PATH" bash -c "$line" >"$work/printed" 2>&1
    checked=$((checked + 1))
    if cmp -s "${command/command/block}" "$work/printed"; then
        echo "ok: $line"
    else
        fail "$line"
        diff "${command/command/block}" "$work/printed" | sed 's/^/    /'
    fi
done

# One cell of a table row from the tool's table at the deck's last length.
cell() { # column title, file with the tool's output
    awk -v title="$1" '
        /dealt \(95 %\)/ { simulated = 1 }
        $1 ~ /^[0-9]+$/ { row = $0 }
        END {
            gsub(/[][,%]/, " ", row)
            split(row, f, " ")
            if (simulated) {
                # length, then each figure: exact, estimate, low, high
                if (title == "p_first, drawn") print f[14] " %"
                else if (title == "p_first, dealt (95 %)") print f[15] " % [" f[16] ", " f[17] "]"
                else if (title == "p_all, drawn") print f[2] " %"
                else if (title == "p_all, dealt (95 %)") print f[3] " % [" f[4] ", " f[5] "]"
                else print "?"
            } else {
                # length, p_first dealt, drawn, p_two dealt, drawn, then without --pairs
                # p_all dealt, drawn, ends dealt, drawn, and with --spread j ends from 1 on
                if (title == "p_first, dealt (exact)") print f[2] " %"
                else if (title == "p_first, drawn") print f[3] " %"
                else if (title == "p_two, dealt (exact)") print f[4] " %"
                else if (title == "p_two, drawn") print f[5] " %"
                else if (title == "p_all, dealt (exact)") print f[6] " %"
                else if (title == "p_all, drawn") print f[7] " %"
                else if (title == "ends, dealt (exact)") print f[8]
                else if (title == "ends, drawn") print f[9]
                else if (title ~ /^[0-9]+ ends, dealt \(exact\)$/) print f[9 + title] " %"
                else print "?"
            }
        }' "$2"
}

check_table() { # arguments with V, then the file holding the table
    local args=$1 table=$2 titles row court text expected
    IFS='|' read -ra titles <<<"$(head -n 1 "$table")"
    while IFS= read -r row; do
        court=$(awk -F'|' '{ gsub(/ /, "", $2); print $2 }' <<<"$row")
        # shellcheck disable=SC2086 # the README's arguments, word by word
        "$tool" ${args//V/$court} >"$work/printed" 2>&1
        expected="| $court |"
        for ((i = 2; i < ${#titles[@]}; ++i)); do
            text=${titles[i]# }
            expected+=" $(cell "${text% }" "$work/printed") |"
        done
        checked=$((checked + 1))
        if [ "$row" = "$expected" ]; then
            echo "ok: $args, V = $court"
        else
            fail "$args, V = $court"
            echo "    README: $row"
            echo "    prints: $expected"
        fi
    done < <(tail -n +3 "$table")
}

if [ "$tables" = all ]; then
    # A table by court value with no command above it is a fault too.
    awk -v dir="$work" '
        /\(`--cards --court V[^`]*`\):$/ { match($0, /\(`[^`]*`\):$/)
                                            args = substr($0, RSTART + 2, RLENGTH - 5); next }
        /^\| court value \|/ && args == "" { print "a table without its command: " $0 }
        /^\|/ && args != "" { if (!open) { count++; print args >(dir "/args" count); open = 1 }
                              print >(dir "/table" count); next }
        /^$/ && open { args = ""; open = 0 }
        /[^ ]/ && !/^\|/ { args = ""; open = 0 }' "$work/section" >"$work/unnamed"
    while IFS= read -r line; do fail "$line"; done <"$work/unnamed"
    for args in "$work"/args*; do
        [ -e "$args" ] || { fail "no table by court value in the section"; break; }
        check_table "$(cat "$args")" "${args/args/table}"
    done
fi

echo "$checked checked, $failures failed"
[ "$failures" -eq 0 ]
