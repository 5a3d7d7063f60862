#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Tolvane developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The tool as a user runs it: the default table, CSV, plots, cards, one chain checked,
# and bad input that exits with 2, one line on stderr, and nothing written.
set -uo pipefail
tool=$1
fixtures=$(cd "$(dirname "$0")" && pwd)/fixtures
source "$(dirname "$0")/../support/checks.sh"

out=$("$tool")
check "default table has a header and L = 10..60" \
    test "$(printf '%s\n' "$out" | awk 'NR == 1 {print $1} NR > 1 {print $1}' | tr '\n' ' ')" = "length 10 20 30 40 50 60 "
check "L = 60 reads 99.00 %" grep -Eq '^ +60 +99\.00% +99\.61% +1\.0100 ' <<<"$out"

# The fixtures hold the first columns of each table: each line printed must begin with
# the fixture's line, the columns after it (p_first, the spread) free to follow.
same_start() { # fixture, then the arguments that made it
    local fixture=$fixtures/$1
    shift
    "$tool" "$@" >"$work/now" || return 1
    [ "$(wc -l <"$work/now")" -eq "$(wc -l <"$fixture")" ] || return 1
    local then now
    while IFS= read -r then <&3 && IFS= read -r now <&4; do
        [ "${now#"$then"}" != "$now" ] || [ "$now" = "$then" ] || { echo "was: $then"; echo "now: $now"; return 1; }
    done 3<"$fixture" 4<"$work/now"
}
check "dice table unchanged" same_start dice-default.txt
check "12-sided dice unchanged" same_start dice-sides12.txt --sides 12 --length 1..40
check "settled two-sided dice unchanged to the last digit" \
    same_start dice-sides2-settled.csv --sides 2 --length 1000..1400 --csv
check "settled 12-sided dice unchanged to the last digit" \
    same_start dice-sides12-settled.csv --sides 12 --length 1800..1900 --csv
check "settled cards as computed to the end of their range" \
    same_start cards-settled.csv --cards --length 1250..1350 --csv
check "simulated dice unchanged" same_start dice-simulated.txt --sides 10 --length 5..40 --simulate 3000 --seed 20261216
check "simulated dice CSV unchanged" same_start dice-simulated.csv --sides 4 --length 1..30 --simulate 2000 --seed 7 --csv

cards=$("$tool" --cards)
check "cards table: 26, 52, 78, 104 cards" \
    test "$(awk 'NR > 1 {print $1}' <<<"$cards" | tr '\n' ' ')" = "26 52 78 104 "
check "one deck, court 5: p_first 84.73 %" grep -Eq '^ +52 +57\.16% +83\.53% +1\.4570 +84\.73%$' <<<"$cards"
check "spread columns in CSV" \
    test "$("$tool" --cards --spread --csv --length 52 | head -n 1)" = "length,p_all,p_two,ends,p_first$(printf ',spread_%d' 1 2 3 4 5 6 7 8 9 10)"
deck=$("$tool" --cards --deck 1 --simulate 2000 --seed 5)
check "a dealt deck: estimates beside the exact values" grep -Eq '^ +52 +57\.16% +[0-9.]+% \[ *[0-9.]+, +[0-9.]+\]' <<<"$deck"
check "a dealt deck says what it did" grep -q '^dealt 2000 shuffles of 1 deck; .*, seed 5$' <<<"$deck"
check "a dealt deck replays from its seed" test "$deck" = "$("$tool" --cards --deck 1 --simulate 2000 --seed 5)"

chain=$("$tool" --chain 2111 --sides 2)
while IFS='|' read -r first args; do
    eval "check \"one of a row: \$first\" test \"\$(\"\$tool\" $args | head -n 1)\" = \"\$first\""
done <<'ROWS'
A chain of 1 6-sided die, die 1 showing 3.|--chain 3
A row of 1 card, court cards 5.|--cards --chain A
A row of 1 position, weights 1,1, 2 starts.|--weights 1,1 --chain 1
ROWS
check "one chain checked" test "$chain" = "A chain of 4 2-sided dice, die 1 showing 2.
face 1: dice 2 3 4, ends on die 4
face 2: dice 3 4, ends on die 4  <- die 1's face
All 2 walks end on die 4."
check "a deck laid out checked" grep -q '^start 10: cards 10, ends on card 10$' \
    <<<"$("$tool" --cards --chain 'A 2 3 4 5 6 7 8 9 10')"

exact=$("$tool" --deck-cards 'A A 2 3 3 5 K 10 4' --starts 4 --exact --csv --spread)
check "a small deck dealt exactly" test "$(head -n 1 <<<"$exact")" = "length,p_first,p_two,p_first_drawn,p_two_drawn,p_all,ends,p_all_drawn,ends_drawn,spread_1,spread_2,spread_3,spread_4"
check "a small deck dealt exactly: one row of 9 cards" grep -q '^9,0\.60649' <<<"$exact"
# p_all is spread_1, and the spread sums to 1 and gives ends.
check "a small deck dealt exactly: the spread agrees with p_all and ends" awk -F, 'NR == 2 {
    s = $10 + $11 + $12 + $13; e = $10 + 2 * $11 + 3 * $12 + 4 * $13
    exit !($6 == $10 && s > 1 - 1e-12 && s < 1 + 1e-12 && e - $7 < 1e-12 && $7 - e < 1e-12) }' <<<"$exact"
pairs=$("$tool" --deck-cards 'A A 2 3 3 5 K 10 4' --starts 4 --exact --pairs --csv --length 1..9)
check "p_first and p_two alone, the same to the last digit" \
    test "$(cut -d, -f1-5 <<<"$exact")" = "$(sed -n '1p;$p' <<<"$pairs")"

# The figures of a deck dealt exactly, and of a seed, are the same to the bit on one core,
# two or all of them: under taskset the tool deals on that many threads.
on_fewer_cores() { # arguments
    "$tool" "$@" >"$work/all" || return 1
    local set
    for set in "${fewer[@]}"; do
        taskset -c "$set" "$tool" "$@" >"$work/fewer" && cmp -s "$work/all" "$work/fewer" ||
            { echo "on CPUs $set:"; diff "$work/all" "$work/fewer" | head -5; return 1; }
    done
}
suit='A 2 3 4 5 6 7 8 9 10 J Q K'
while IFS= read -r args; do
    eval "check \"the same on CPUs \${fewer[*]} as on all: \${args:0:60}\" on_fewer_cores $args"
done <<ROWS
--deck-cards '$suit' --exact --csv
--deck-cards 'A A 2 3 3 5 K 10 4' --starts 4 --exact --pairs --csv --length 1..9
--deck-cards 'A A 2 3 3 5 K 10 4' --starts 4 --exact --csv --spread
--deck-cards '$suit $suit' --exact --pairs --csv --length 1..26
--deck-cards '$suit $suit' --exact --csv --length 20
--cards --deck 1 --simulate 20000 --seed 5 --csv --spread --length 40..52
ROWS

# A full disk: one line and exit 1, not a silent failure. Only the device fills up: a
# /dev/full that is an ordinary file takes anything.
if [ -c /dev/full ]; then
    "$tool" --length 1..2000 >/dev/full 2>"$work/stderr"
    status=$?
    check "full disk: exit 1" test "$status" -eq 1
    check "full disk: one line on stderr" test "$(wc -l <"$work/stderr")" -eq 1
    check "full disk: says so" grep -q 'cannot write the output' "$work/stderr"
fi

# A closed standard stream: the plot's file never takes its place, and a table nobody
# receives is no success.
"$tool" --length 5 >&- 2>"$work/stderr"
check "stdout closed: exit 1" test "$?" -eq 1
check "stdout closed: one line says so" grep -qx 'tolvane-odds: cannot write the output: Bad file descriptor' "$work/stderr"
"$tool" --length 5 --plot "$work/closed.png" >&- 2>"$work/stderr"
check "stdout closed, with a plot: exit 1" test "$?" -eq 1
check "stdout closed, with a plot: one line says so" grep -qx 'tolvane-odds: cannot write the output: Bad file descriptor' "$work/stderr"
check "stdout closed, with a plot: no file holds the table" test ! -e "$work/closed.png"
for stream in '<&-' '2>&-'; do
    eval "\"\$tool\" --length 5 --plot \"\$work/open.png\" >\"\$work/stdout\" $stream"
    check "$stream: exit 0" test "$?" -eq 0
    check "$stream: the table on stdout" grep -q '^ *5 ' "$work/stdout"
    check "$stream: the plot is a PNG" test "$(head -c 8 "$work/open.png" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a
    rm -f "$work/open.png"
done

# Drawing a chart needs no runtime folder: none is made, and Qt's word on it is not shown.
mkdir "$work/tmp"
env -u XDG_RUNTIME_DIR TMPDIR="$work/tmp" "$tool" --length 5 --plot "$work/runtime.svg" >/dev/null 2>"$work/stderr"
check "no runtime folder: the plot drawn" grep -q '<svg' "$work/runtime.svg"
check "no runtime folder: none made in TMPDIR" test -z "$(ls -A "$work/tmp")"
check "no runtime folder: nothing on stderr" test ! -s "$work/stderr"

# Runs started together draw their own seeds: a clock's milliseconds would repeat. Each
# run waits to open a fifo, and all of them go at once when it is opened for writing.
mkfifo "$work/gate"
for i in $(seq 60); do
    "$tool" --length 5 --simulate 1 <"$work/gate" >"$work/seed.$i" &
done
exec 3>"$work/gate"
wait
exec 3>&-
check "60 runs at once: 60 seeds" test "$(cat "$work"/seed.* | grep -o 'seed [0-9]*$' | sort -u | wc -l)" -eq 60
drawn=$(cat "$work/seed.1")
seed=$(grep -o '[0-9]*$' <<<"$drawn")
check "a drawn seed replays with --seed" test "$drawn" = "$("$tool" --length 5 --simulate 1 --seed "$seed")"
check "one trial: 'simulated 1 chain'" grep -q '^simulated 1 chain, seed 3$' <<<"$("$tool" --length 5 --simulate 1 --seed 3)"
check "one shuffle: 'dealt 1 shuffle of 1 deck'" grep -q '^dealt 1 shuffle of 1 deck; ' <<<"$("$tool" --cards --deck 1 --simulate 1 --seed 3)"

csv=$("$tool" --csv --length 20)
check "csv header: length and the first three figures, then p_first" test "$(head -n 1 <<<"$csv")" = "length,p_all,p_two,ends,p_first"
check "csv full precision" grep -q '^20,0\.5499556046' <<<"$csv"

# Long rows whose sums stray a few 1e-16 past their ranges: every CSV row printed holds
# 0 <= p_all <= p_two, p_first <= 1 and ends >= 1.
in_ranges() { # arguments of a CSV table
    "$tool" --csv "$@" | awk -F, 'NR > 1 && !($2 >= 0 && $2 <= $3 && $2 <= $5 && $3 <= 1 && $5 <= 1 && $4 >= 1) { print "out of range: " $0; bad = 1 } END { exit bad }'
}
check "cards, court 10, 1400..1410 cards: p_first at most 1" in_ranges --cards --court 10 --length 1400..1410
check "six-sided dice, 10,000,000 dice: ends at least 1" in_ranges --length 10000000
check "12-sided dice, 100,000 dice: p_all at most p_two" in_ranges --sides 12 --length 100000

check "png plot" "$tool" --length 1..200 --plot "$work/odds.png" >/dev/null
check "png is a PNG" test "$(head -c 8 "$work/odds.png" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a
check "svg plot" "$tool" --length 5..60 --sides 10 --plot "$work/odds.svg" >/dev/null
check "svg is an SVG" grep -q '<svg' "$work/odds.svg"
check "card plot" "$tool" --cards --length 1..104 --plot "$work/cards.png" >/dev/null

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
bad "weight not a number" --weights 1,two
bad "all weights zero" --weights 0,0
bad "one start" --weights 1,1 --starts 1
bad "court without cards" --court 4
bad "deck without cards" --deck 1
bad "chain value off the die" --chain 1237
bad "empty chain" --chain ''
bad "bad card" --cards --chain 'A,Z,3'
bad "chain with a length" --chain 123 --length 4
bad "two decks exactly" --cards --deck 2 --exact
bad "two decks, p_first and p_two alone" --cards --deck 2 --exact --pairs
# Under an address-space limit the memory available is what the limit leaves: a deck of
# 39 cards needs 2.4 GB for p_all, refused before it starts. AddressSanitizer cannot start
# under such a limit at all.
# The libraries read whole first: grep -q ending the pipe early makes ldd fail under pipefail.
libraries=$(ldd "$tool" 2>/dev/null || true)
big="$(printf 'A 2 3 4 5 6 7 8 9 10 J Q K %.0s' 1 2 3)"
if command -v prlimit >/dev/null && [[ $libraries != *libasan* ]]; then
    prlimit --as=1500000000 "$tool" --deck-cards "$big" --exact >"$work/stdout" 2>"$work/stderr"
    check "a deck too large for the memory: exit 2" test "$?" -eq 2
    check "a deck too large for the memory: one line, nothing printed" \
        test "$(wc -l <"$work/stderr")" -eq 1 -a ! -s "$work/stdout"
    check "a deck too large for the memory: says what it needs" \
        grep -q 'would need about 2\.[0-9] GB for p_all and ends .* available now: use --simulate' "$work/stderr"
fi
# Under a control group's memory limit (a container's, or systemd's MemoryMax) the same
# deck is refused, not ended by the kernel: in a group of its own, made under the script's
# where this user may make one (v1's memory hierarchy, or v2's with its controller).
memory_group() { # prints the new group's folder
    local mount path limit=memory.limit_in_bytes
    mount=$(awk '$(NF-2) == "cgroup" && $NF ~ /(^|,)memory(,|$)/ { print $5; exit }' /proc/self/mountinfo)
    path=$(awk -F: '$2 ~ /(^|,)memory(,|$)/ { print $3; exit }' /proc/self/cgroup)
    if [ -z "$mount" ] || [ -z "$path" ]; then
        mount=$(awk '$(NF-2) == "cgroup2" { print $5; exit }' /proc/self/mountinfo)
        path=$(awk -F: '$1 == 0 && $2 == "" { print $3; exit }' /proc/self/cgroup)
        limit=memory.max
    fi
    [ -n "$mount" ] && [ -n "$path" ] || return 1
    local group=$mount${path%/}/tolvane-odds-test.$$
    mkdir "$group" 2>/dev/null || return 1
    echo 1500000000 2>/dev/null >"$group/$limit" || { rmdir "$group"; return 1; }
    echo "$group"
}
if [[ $libraries != *libasan* ]] && group=$(memory_group); then
    sh -c 'echo $$ >"$1/cgroup.procs" && exec "$2" --deck-cards "$3" --exact' sh "$group" "$tool" "$big" \
        >"$work/stdout" 2>"$work/stderr"
    status=$?
    rmdir "$group"
    check "a deck too large for the control group: exit 2, not killed" test "$status" -eq 2
    check "a deck too large for the control group: one line, nothing printed" \
        test "$(wc -l <"$work/stderr")" -eq 1 -a ! -s "$work/stdout"
    check "a deck too large for the control group: says what it has" \
        grep -q 'would need about [0-9.]* GB for p_all and ends .* than the 1\.[0-5] GB available now' "$work/stderr"
else
    echo "skipped: a deck under a control group's memory limit needs a group this user may make and limit, and no AddressSanitizer"
fi
# The memory running out is no bad command line: its own status, one line, and what to give up.
if [[ $libraries != *libasan* ]]; then
    (ulimit -v 1500000 && exec "$tool" --length 1..10000000 --simulate 1 --seed 1) >"$work/stdout" 2>"$work/stderr"
    check "out of memory: exit 3" test "$?" -eq 3
    check "out of memory: one line" test "$(wc -l <"$work/stderr")" -eq 1
    check "out of memory: says so, and what to give up" \
        grep -qx 'tolvane-odds: the memory ran out: .*give a shorter --length or fewer lengths' "$work/stderr"
    # One deck's two levels of pairs, 1.4 GB each, under a data limit between one and two:
    # the advice names no option already given.
    while IFS='|' read -r message args; do
        eval "prlimit --data=1500000000 \"\$tool\" $args" >"$work/stdout" 2>"$work/stderr"
        check "out of memory, $args: exit 3" test "$?" -eq 3
        check "out of memory, $args: says '$message'" test "$(cat "$work/stderr")" = "tolvane-odds: $message"
    done <<'ROWS'
the memory ran out dealing the deck exactly: use --simulate|--cards --deck 1 --exact --pairs
ROWS
fi
# Under a limit a run ends with its table, with a refusal before it starts, or with exit 3
# and one line naming what ran out (a thread that would not start, memory gone mid-run);
# never with an abort.
ended_well() { # the statuses it may end with, then the command
    local allowed=" $1 "
    shift
    "$@" >"$work/stdout" 2>"$work/stderr"
    local status=$?
    local said
    said="exit $status: $(head -c 300 "$work/stderr")"
    [[ $allowed == *" $status "* ]] || { echo "$said"; return 1; }
    case $status in
    0) test -s "$work/stdout" -a ! -s "$work/stderr" ;;
    2) test "$(wc -l <"$work/stderr")" -eq 1 &&
        grep -q '^tolvane-odds: --exact would need about .* available now: use --simulate' "$work/stderr" ;;
    3) test "$(wc -l <"$work/stderr")" -eq 1 &&
        grep -Eq '^tolvane-odds: the (threads|memory) ran out' "$work/stderr" ;;
    esac || { echo "$said"; return 1; }
}
cores=${#cpus[@]}
# RLIMIT_NPROC counts a user's every task and binds no root: a user of its own, with none,
# and by this script's process id none that a copy of it run meanwhile takes too.
# LeakSanitizer needs a task of its own at the end, which such a limit may not leave.
lonely=$((4000000 + $$))
if [ "$(id -u)" -eq 0 ] && command -v setpriv >/dev/null && ! ps -U "$lonely" >/dev/null &&
    [[ $libraries != *libasan* ]]; then
    # A copy where that user may run it: the build tree can lie under a private folder, as
    # a clone in /root does.
    reachable=$(mktemp -d)
    chmod 755 "$reachable"
    cp "$tool" "$reachable/tolvane-odds"
    # The figures under the limit are those without it, to the bit, where a run ends well.
    same_under_limit() { # tasks, then the arguments
        local tasks=$1
        shift
        "$tool" "$@" >"$work/unlimited" || return 1
        setpriv --reuid=$lonely --regid=$lonely --clear-groups prlimit --nproc="$tasks" \
            "$reachable/tolvane-odds" "$@" >"$work/limited" 2>"$work/stderr"
        local status=$?
        test "$status" -eq 0 && cmp -s "$work/unlimited" "$work/limited" && test ! -s "$work/stderr" ||
            { echo "exit $status: $(head -c 300 "$work/stderr")"; diff "$work/unlimited" "$work/limited" | head -3; return 1; }
    }
    while read -r tasks args; do
        # The tool alone, with no task left for a thread: exit 3 where it would deal on
        # more than one. With a task or two for threads, fewer than the cores, the run
        # deals on those and gives the figures of all.
        if [ "$tasks" -gt 1 ]; then
            eval "check \"at most \$tasks tasks: \$args\" same_under_limit \$tasks $args"
            continue
        fi
        if [ "$cores" -gt 1 ]; then allowed=3; else allowed=0; fi
        eval "check \"at most \$tasks task: \$args\" ended_well \"\$allowed\" \
            setpriv --reuid=$lonely --regid=$lonely --clear-groups prlimit --nproc=$tasks \
            \"\$reachable/tolvane-odds\" $args"
    done <<ROWS
1 --deck-cards '$suit $suit' --exact --pairs
1 --cards --deck 1 --simulate 100000 --seed 1
2 --deck-cards '$suit $suit' --exact --pairs --csv
2 --deck-cards '$suit $suit' --exact --csv
3 --deck-cards '$suit $suit' --exact --csv --spread --length 26
3 --cards --deck 1 --simulate 100000 --seed 1 --csv --spread
ROWS
    rm -rf "$reachable"
else
    echo "skipped: the limits on tasks, which bind a user other than root (setpriv, as root), without AddressSanitizer"
fi
if [[ $libraries != *libasan* ]]; then
    check "50 MB of data: every walk of 26 cards" \
        ended_well "0 3" prlimit --data=50000000 "$tool" --deck-cards "$suit $suit" --exact
    # Past the levels come the threads' stacks and arenas: every limit from the least the
    # tool starts under to 640 MB above it, in steps of 8 MB.
    least=40
    until prlimit --as=$((least * 1000000)) "$tool" --version >/dev/null 2>&1 || [ "$least" -gt 1000 ]; do
        least=$((least + 4))
    done
    as_limits() { # arguments
        local mb
        for mb in $(seq "$least" 8 $((least + 640))); do
            ended_well "0 2 3" prlimit --as=$((mb * 1000000)) "$tool" "$@" || { echo "at $mb MB"; return 1; }
        done
    }
    # Little left: the figures in a unit that shows them, not as 0.0 GB.
    prlimit --as=$(((least + 16) * 1000000)) "$tool" --deck-cards "$suit $suit" --exact 2>"$work/stderr"
    check "little memory left: both figures shown" grep -Eq \
        'would need about [1-9][0-9.]* [kMG]B for .*this deck, more than the [1-9][0-9.]* [kMG]B available now' "$work/stderr"
    check "every address-space limit: 13 cards' pairs" as_limits --deck-cards "$suit" --exact --pairs
    check "every address-space limit: 26 cards' every walk" as_limits --deck-cards "$suit $suit" --exact
fi
bad "exact with nothing to deal" --cards --exact
bad "a deck of no cards" --deck-cards 'A,Z'
bad "a deck smaller than its starts" --deck-cards 'A 2 3'
refused_saying() { # message, then arguments
    local message=$1
    shift
    local shown="$*"
    shown=${shown//$'\n'/\\n}
    [ "${#shown}" -le 60 ] || shown="${shown:0:60}..."
    bad "refused: $shown" "$@"
    check "refused: $shown: says '$message'" grep -qxF "tolvane-odds: $message (see --help)" "$work/stderr"
}
# Rules the options leave to the engine: its refusal reaches the top of the program,
# which says it in the options' words.
refused_saying "--weights needs at least one weight above 0" --weights 0,0,0
refused_saying "--weights takes at most 16 weights, not 17" --weights "$(printf '1,%.0s' {1..16})1"
# Each message names what is really wrong, and a mix that once printed a row under a
# label it did not have is refused.
deck='A 2 3 4 5 6 7 8 9 10'
while IFS='|' read -r message args; do
    eval "refused_saying \"\$message\" $args"
done <<'MESSAGES'
--weights: their sum is too large for a double; give smaller weights in the same ratio|--weights 1e308,1e308
--weights: their sum is too large for a double; give smaller weights in the same ratio|--weights 1e308,1e308 --chain 12
--weights: 1e-400 is too small to tell from 0: give 0 or a larger weight|--weights 1e-400,1
--exact shuffles nothing: it takes no --seed|--cards --deck 1 --exact --seed 4
--exact prints exact figures alone: it takes no --simulate|--cards --deck 1 --exact --simulate 9
--exact --spread gives the spread of one row: give --length N|--cards --deck 1 --exact --spread --length 1..52
--pairs goes with --exact|--cards --deck 1 --pairs
--deck-cards holds 1 card: a deck needs at least 2|--deck-cards A
unknown option '--bogus'|--bogus
--deck-cards: '02' is not a card: use A, 2..10, J, Q or K|--deck-cards "02 $deck"
--deck-cards deals a deck of cards: it takes no --weights|--weights 1,1 --deck-cards "$deck"
--deck-cards deals a deck of cards: it takes no --sides|--sides 6 --deck-cards "$deck" --exact
--length is given more than once: give it once|--length 5 --length 7
--length wants a whole number, not '5\n6'|--length "$(printf '5\n6')"
--plot writes a .png or an .svg file, not 'a\tb\x1b[31m.pdf'|--plot "$(printf 'a\tb\033[31m.pdf')"
--length must lie in 1..10000000, not 9999999999999999999999999999999999999999...|--length "$(printf '9%.0s' {1..5000})"
unknown option '--xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx...'|"--$(printf 'x%.0s' {1..5000})"
--seed must lie in 0..4294967295, not -1|--simulate 5 --seed -1
--seed must lie in 0..4294967295, not 4294967296|--simulate 5 --seed 4294967296
--seed goes with --simulate, --deck or --deck-cards|--seed 5
--length 1.. wants a whole number after '..'|--length 1..
--deck-cards: 'i' is not a card: use A, 2..10, J, Q or K|--deck-cards 'i 2'
--plot '.png' names no file: give it a name before .png|--plot .png
missing value after '--plot'|--csv=1 --plot
unexpected value after '--csv'|--plot=a.svg --csv=1
unexpected value after '-hh'|-hh=1
unknown option '-'|-=h
unknown option '--'|--=5
unknown option '-e'|--length -e5 -e
unexpected argument '--csv'|--length 5 -- --csv
--length wants a whole number, not '--csv'|--length --csv
--length wants a whole number, not '�'|--length $'\xff'
MESSAGES
check "two decks exactly: says why" grep -q 'would need about [0-9]* GB .* use --simulate' <<<"$("$tool" --cards --deck 2 --exact 2>&1)"
bad "plot into a missing folder" --plot "$work/missing/odds.png"
check "no file left behind" test ! -e "$work/missing"
mkdir "$work/locked" && chmod 500 "$work/locked"
if [ "$(id -u)" -ne 0 ]; then
    bad "plot into a read-only folder" --plot "$work/locked/odds.png"
fi
# Folders where no file can be made, though access() tells root it may write there.
for folder in /proc /sys; do
    [ -d "$folder" ] || continue
    bad "plot into $folder" --length 5 --plot "$folder/tolvane-odds-plot.svg"
    check "plot into $folder: refused in the words of the file system" \
        grep -Eq ": (No such file or directory|Permission denied|Read-only file system)$" "$work/stderr"
done
mkdir -p "$work/dir.svg"
bad "plot onto a folder" --plot "$work/dir.svg"

check "--help" "$tool" --help >/dev/null
check "--version" grep -q '^tolvane-odds [0-9]' <<<"$("$tool" --version)"

# Every option, switches among them, in a run that succeeds: output on stdout and not a
# byte on stderr (a switch asked for its value makes Qt 6.8 print a line there).
quiet_success() { # arguments
    "$tool" "$@" >"$work/stdout" 2>"$work/stderr" && test -s "$work/stdout" && test ! -s "$work/stderr" ||
        { cat "$work/stderr"; return 1; }
}
while IFS= read -r args; do
    eval "check \"every option, quietly: \$args\" quiet_success $args"
done <<MESSAGES
--sides 4 --length 12
--cards --court 3 --spread --csv
--weights 1,2,1 --starts 2 --length 1..5
--cards --deck 1 --simulate 500 --seed 3
--deck-cards '$deck' --starts 3 --exact
--deck-cards '$deck' --starts 3 --exact --pairs
--length 5..9 --plot '$work/quiet.svg'
--chain 2111 --sides 2
--cards --chain 'A 2 3 4 5 6 7 8 9 10'
--csv --length=5 --
--h
-h
--help
--version
MESSAGES

finish
