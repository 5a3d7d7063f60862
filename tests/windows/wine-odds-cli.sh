#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Tolvane developers
# SPDX-License-Identifier: GPL-3.0-or-later
# wine-odds-cli.sh EXE LINUX_TOOL: tolvane-odds.exe under Wine as a user runs it. Every
# table, CSV, chain, deck dealt and refusal of the Linux tool's command-line test is the
# Linux tool's, byte for byte but for Windows' CR LF, with the same exit status; its plots
# are SVG text, and a PNG is refused.
set -uo pipefail
exe=$1
linux=$2
source "$(dirname "$0")/../support/checks.sh"
cd "$work"

# Both tools, the same words; the exit status after the output.
same_as_linux() { # arguments
    "$linux" "$@" >linux.out 2>linux.err
    echo "exit $?" >>linux.out
    wine "$exe" "$@" >exe.out 2>exe.err
    echo "exit $?" >>exe.out
    tr -d '\r' <exe.out >exe.out.lf
    tr -d '\r' <exe.err >exe.err.lf
    cmp -s linux.out exe.out.lf && cmp -s linux.err exe.err.lf ||
        { diff linux.out exe.out.lf | head -5; diff linux.err exe.err.lf | head -5; return 1; }
}

deck='A 2 3 4 5 6 7 8 9 10'
suit='A 2 3 4 5 6 7 8 9 10 J Q K'
while IFS= read -r args; do
    eval "check \"as on Linux: \${args:0:70}\" same_as_linux $args"
done <<ROWS

--version
--sides 12 --length 1..40
--sides 2 --length 1000..1400 --csv
--sides 12 --length 1800..1900 --csv
--cards --length 1250..1350 --csv
--sides 10 --length 5..40 --simulate 3000 --seed 20261216
--sides 4 --length 1..30 --simulate 2000 --seed 7 --csv
--cards
--cards --spread --csv --length 52
--cards --court 10 --length 1400..1410 --csv
--length 10000000 --csv
--sides 12 --length 100000 --csv
--weights 1,2,1 --starts 2 --length 1..5 --spread --csv
--cards --deck 1 --simulate 2000 --seed 5
--cards --deck 2 --simulate 500 --seed 5 --csv --spread --length 50..52
--deck-cards '$deck' --starts 3 --simulate 300 --seed 9 --csv
--length 5 --simulate 1 --seed 3
--cards --deck 1 --simulate 1 --seed 3
--chain 2111 --sides 2
--chain 3
--cards --chain A
--weights 1,1 --chain 1
--cards --chain '$deck'
--deck-cards 'A A 2 3 3 5 K 10 4' --starts 4 --exact --csv --spread
--deck-cards 'A A 2 3 3 5 K 10 4' --starts 4 --exact --pairs --csv --length 1..9
--deck-cards '$suit' --exact --csv
--deck-cards '$deck' --starts 3 --exact
--length abc
--length 9..3
--sides 40
--fast
--weights 1,two
--weights 0,0
--weights 1,1 --starts 1
--court 4
--deck 1
--chain 1237
--chain ''
--cards --chain 'A,Z,3'
--chain 123 --length 4
--cards --deck 2 --exact
--cards --deck 2 --exact --pairs
--cards --exact
--deck-cards 'A,Z'
--deck-cards 'A 2 3'
--weights 0,0,0
--weights 1e308,1e308
--weights 1e-400,1
--cards --deck 1 --exact --seed 4
--cards --deck 1 --exact --spread --length 1..52
--cards --deck 1 --pairs
--deck-cards A
--bogus
--deck-cards "02 $deck"
--weights 1,1 --deck-cards '$deck'
--length 5 --length 7
--length "\$(printf '5\n6')"
--plot "\$(printf 'a\tb.pdf')"
--length "\$(printf '9%.0s' {1..5000})"
--simulate 5 --seed -1
--seed 5
--length 1..
--plot .png
--plot odds.pdf
--plot
--csv=1 --plot
--plot=a.svg --csv=1
-hh=1
-=h
--=5
-x
--length 5 -- --csv
--length --csv
--length 5 60
--length caf\$'\xc3\xa9'
--length 5 --plot "\$(printf 'a%.0s' {1..300}).svg"
--length 5 --plot "\$(printf 'b%.0s' {1..300})/odds.svg"
--length 5 --plot "missing/\$(printf 'c%.0s' {1..300}).svg"
ROWS

# A pipe whose reader has gone, its SIGPIPE ignored on Linux as Windows has none: the same
# line and status. The table is longer than a pipe holds, so its writer meets the end.
closed_pipe() { # arguments
    (trap '' PIPE && "$linux" "$@" 2>linux.err | head -c 1 >/dev/null; echo "exit ${PIPESTATUS[0]}" >>linux.err)
    (wine "$exe" "$@" 2>exe.err | head -c 1 >/dev/null; echo "exit ${PIPESTATUS[0]}" >>exe.err)
    tr -d '\r' <exe.err >exe.err.lf
    cmp -s linux.err exe.err.lf || { diff linux.err exe.err.lf | head -5; return 1; }
}
check "a closed pipe told as on Linux" closed_pipe --length 1..5000 --csv

# A plot: SVG text with its three curves, each through every length; the old file
# replaced and nothing left beside it.
echo old >odds.svg
check "svg plot" wine "$exe" --length 1..20 --plot odds.svg >/dev/null
check "svg plot: an SVG document" grep -q '^<svg xmlns="http://www.w3.org/2000/svg"' odds.svg
check "svg plot: three curves of 20 lengths" test \
    "$(grep -o 'points="[^"]*"' odds.svg | awk -F' ' '{print NF}' | tr '\n' ' ')" = "20 20 20 "
check "svg plot: nothing left beside it" test "$(ls)" = "$(printf '%s\n' exe.err exe.err.lf exe.out exe.out.lf linux.err linux.out odds.svg)"
check "card plot" wine "$exe" --cards --length 1..104 --plot cards.SVG >/dev/null
check "card plot: says what it is of" grep -q '<text[^>]*>Kruskal count with cards' cards.SVG

png() { # arguments
    wine "$exe" "$@" >stdout 2>stderr
    local status=$?
    test "$status" -eq 2 && test ! -s stdout && test ! -e odds.png &&
        test "$(tr -d '\r' <stderr)" = "tolvane-odds: --plot draws no PNG in the Windows build, only SVG: give a file ending in .svg (see --help)"
}
# --help as on Linux but for --plot's lines, which name SVG alone.
help_for_windows() { # arguments
    "$linux" "$@" | awk '/^  --plot/ { skip = 1; next } /^$/ { skip = 0 } !skip' >linux.help
    wine "$exe" "$@" | tr -d '\r' >exe.help
    grep -q '^  --plot FILE      draw .*$' exe.help && grep -q 'FILE (.svg): a new file' exe.help &&
        ! grep -qi 'png' exe.help &&
        awk '/^  --plot/ { skip = 1; next } /^$/ { skip = 0 } !skip' exe.help | cmp -s linux.help -
}
check "--help names the plots it draws" help_for_windows --help
check "-h names the plots it draws" help_for_windows -h
rm -f linux.help exe.help
check "a PNG refused in one line" png --length 5 --plot odds.png
check "a PNG refused, in any case" png --length 5 --plot odds.PNG
missing() {
    wine "$exe" --length 5 --plot missing/odds.svg >stdout 2>stderr
    test $? -eq 2 && test ! -s stdout && test ! -e missing &&
        test "$(tr -d '\r' <stderr)" = "tolvane-odds: cannot write missing/odds.svg: No such file or directory"
}
check "a plot into a missing folder refused" missing
mkdir folder.svg
check "a plot onto a folder refused" test "$(wine "$exe" --plot folder.svg 2>&1 | tr -d '\r')" = \
    "tolvane-odds: cannot write folder.svg: a folder, not a regular file"

# Under taskset Wine counts only the CPUs left, and the tool deals on a thread for each: on
# one CPU or two, a deck dealt exactly and a seed give the Linux tool's figures on them all.
on_fewer_cores() { # arguments
    "$linux" "$@" >linux.out || return 1
    local set
    for set in "${fewer[@]}"; do
        taskset -c "$set" wine "$exe" "$@" | tr -d '\r' >exe.out.lf && cmp -s linux.out exe.out.lf ||
            { echo "on CPUs $set:"; diff linux.out exe.out.lf | head -5; return 1; }
    done
}
while IFS= read -r args; do
    eval "check \"on CPUs \${fewer[*]} as on Linux: \${args:0:60}\" on_fewer_cores $args"
done <<ROWS
--deck-cards '$suit' --exact --csv
--deck-cards 'A A 2 3 3 5 K 10 4' --starts 4 --exact --pairs --csv --length 1..9
--deck-cards 'A A 2 3 3 5 K 10 4' --starts 4 --exact --csv --spread
--deck-cards '$suit $suit' --exact --pairs --csv --length 1..26
--cards --deck 1 --simulate 20000 --seed 5 --csv --spread --length 40..52
ROWS

finish
