#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Tolvane developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Where --plot may write and what it leaves: a regular file or a link to one, never a
# device, a fifo or a folder; on a full disk one line, exit 1 and the old file kept; and
# the same figures, plot or no plot, on a German desktop.
set -uo pipefail
tool=$1
source "$(dirname "$0")/../support/checks.sh"
is_png() { test "$(head -c 8 "$1" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a; }
listed() { LC_ALL=C ls -A "$1" | tr '\n' ' '; }
one_line() { test "$(wc -l <"$1")" -eq 1; }

# What a name is, and what it leads to through links: unchanged by a refusal.
what_is() { stat -c '%F' "$1" 2>/dev/null || echo missing; stat -L -c '%F' "$1" 2>/dev/null; readlink "$1"; }

mkdir "$work/dir" "$work/folder"
mkfifo "$work/dir/fifo.png"
ln -s "$work/dir/fifo.png" "$work/dir/to-fifo.png"
ln -s "$work/folder" "$work/dir/to-folder.png"
ln -s "$work/nowhere.png" "$work/dir/to-nothing.png"
ln -s to-nothing.png "$work/dir/to-link-to-nothing.png"
# A device of our own, never one the system uses: a faulty tool would replace it.
if mknod "$work/dir/device.png" c 1 3 2>/dev/null; then
    ln -s device.png "$work/dir/to-device.png"
else
    echo "skipped: the device cases, as no device node can be made here (mknod needs root)"
fi

listing=$(listed "$work/dir")
refused() { # name in $work/dir, then the word the message must hold
    local name=$work/dir/$1 before
    before=$(what_is "$name")
    "$tool" --length 1..20 --plot "$name" >"$work/stdout" 2>"$work/stderr"
    local status=$?
    check "$1 refused: exit 2" test "$status" -eq 2
    check "$1 refused: one line" one_line "$work/stderr"
    check "$1 refused: says why" grep -q "^tolvane-odds: cannot write $name: .*$2" "$work/stderr"
    check "$1 refused: nothing on stdout" test ! -s "$work/stdout"
    check "$1 refused: left as it was" test "$(what_is "$name")" = "$before"
}
refused fifo.png 'a fifo, not a regular file'
refused to-fifo.png 'a fifo, not a regular file'
refused to-folder.png 'a folder, not a regular file'
refused to-nothing.png 'a link to a file that does not exist'
refused to-link-to-nothing.png 'a link to a file that does not exist'
if [ -c "$work/dir/device.png" ]; then
    refused device.png 'a device, not a regular file'
    refused to-device.png 'a device, not a regular file'
fi
check "nothing made where the link points" test ! -e "$work/nowhere.png"
check "no file left in the folder" test "$(listed "$work/dir")" = "$listing"

# Written: a new name, an old plot replaced, and regular files reached through links,
# which stay links.
plots=$work/plots
mkdir "$plots"
printf 'old plot\n' >"$plots/old.png"
printf 'old plot\n' >"$plots/target.png"
ln -s "$plots/target.png" "$plots/link.png"
printf 'old plot\n' >"$plots/second.png"
ln -s second.png "$plots/link-to-second.png"
ln -s "$plots/link-to-second.png" "$plots/chain.png"
for name in new.png old.png link.png chain.png; do
    check "$name written" "$tool" --length 1..20 --plot "$plots/$name" >/dev/null
done
check "new.png is a PNG" is_png "$plots/new.png"
check "old.png replaced by a PNG" is_png "$plots/old.png"
check "link.png is still a link" test "$(readlink "$plots/link.png")" = "$plots/target.png"
check "the file link.png names holds the plot" is_png "$plots/target.png"
check "chain.png is still a link" test -L "$plots/chain.png" -a -L "$plots/link-to-second.png"
check "the file at the end of the links holds the plot" is_png "$plots/second.png"
check "no file left beside them" test "$(listed "$plots")" = \
    "chain.png link-to-second.png link.png new.png old.png second.png target.png "

# A replaced plot keeps its mode, set-group-ID bit among it, and its owner and group, as an
# editor's save keeps them; only root may give a file to another user.
if [ "$(id -u)" -eq 0 ]; then
    kept=$work/kept
    mkdir "$kept"
    while read -r mode owner; do
        rm -f "$kept/plot.png" && printf 'old plot\n' >"$kept/plot.png"
        chown "$owner" "$kept/plot.png" && chmod "$mode" "$kept/plot.png"
        check "mode $mode, owner $owner: replaced" "$tool" --length 1..20 --plot "$kept/plot.png" >/dev/null
        check "mode $mode, owner $owner: a PNG" is_png "$kept/plot.png"
        check "mode $mode, owner $owner: kept" test "$(stat -c '%a %u:%g' "$kept/plot.png")" = "$mode $owner"
    done <<'ROWS'
444 0:0
400 0:0
640 12345:12345
2664 0:12345
ROWS
    check "no file left beside the kept plot" test "$(listed "$kept")" = "plot.png "
else
    echo "skipped: a replaced plot's owner, which only root may give to another user"
fi

# A file's name is bytes, not text: the plot goes under the name given, byte for byte, and
# the file named as if its bytes that are no UTF-8 were replaced keeps what it holds.
names=$work/names
while IFS='|' read -r given other; do
    given=$(printf '%b' "$given") other=$(printf '%b' "$other")
    rm -rf "$names" && mkdir "$names" && printf 'my data\n' >"$names/$other"
    shown=$(printf '%q' "$given")
    check "$shown: written" "$tool" --length 1..20 --plot "$names/$given" >/dev/null
    check "$shown: under that name" test -f "$names/$given" -a "$(grep -c '' <(ls -A "$names"))" -eq 2
    check "$shown: the other file kept" cmp -s "$names/$other" <(printf 'my data\n')
done <<'ROWS'
caf\xe9.svg|caf\xef\xbf\xbd.svg
\xfe.svg|\xef\xbf\xbd.svg
\xff\xfe.png|\xef\xbf\xbd\xef\xbf\xbd.png
ROWS

# A full disk, made with a small file system of our own where we may mount one.
full=$work/full
mkdir "$full"
on_full_disk() { # what the folder holds first ("" or an old plot's name), then the plot's name
    unshare -m sh -c '
        mount -t tmpfs -o size=16k tmpfs "$1" || exit 99
        [ -z "$2" ] || printf "old plot\n" >"$1/$2"
        "$4" --length 1..2000 --plot "$1/$3" >/dev/null 2>"$5/stderr"
        echo $? >"$5/status"
        ls -A "$1" >"$5/left"
        [ -z "$2" ] || cat "$1/$2" >"$5/old"' sh "$full" "$1" "$2" "$tool" "$work"
}
if ! unshare -m sh -c 'mount -t tmpfs -o size=16k tmpfs "$0"' "$full" 2>/dev/null; then
    echo "skipped: the full-disk plots need a small tmpfs, and mounting one (unshare -m, as root) is not allowed here"
else
    for case in 'x.svg:' 'x.png:' 'x.svg:x.svg' 'x.png:x.png'; do
        name=${case%%:*} old=${case#*:}
        on_full_disk "$old" "$name"
        what="full disk, ${old:+over an old }$name"
        check "$what: exit 1" test "$(cat "$work/status")" -eq 1
        check "$what: one line" one_line "$work/stderr"
        check "$what: says why" grep -qxF "tolvane-odds: cannot write $full/$name: No space left on device" "$work/stderr"
        check "$what: no file left but the old" test "$(cat "$work/left")" = "$old"
        [ -z "$old" ] || check "$what: the old plot kept" test "$(cat "$work/old")" = "old plot"
    done
fi

# A long run stopped by a signal leaves nothing beside the old plot. Without /proc no file
# made with O_TMPFILE can be given a name, so the plot takes the way it takes on FAT, NFS
# or CIFS: a file of its own name beside the old one.
ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat" 2>/dev/null || echo 0; }
stopped_without_tmpfile() { # signal
    local folder=$work/stopped
    rm -rf "$folder" && mkdir "$folder" && printf 'old plot\n' >"$folder/old.png"
    # A job started with & ignores SIGINT: env gives the tool the default back.
    env --default-signal=INT,TERM,HUP unshare -m sh -c 'mount -t tmpfs none /proc && exec "$0" \
        --cards --deck 1 --simulate 1000000000 --seed 1 --plot "$1/old.png"' "$tool" "$folder" \
        >/dev/null 2>&1 &
    local pid=$! waited=0
    # Half a second of processor time: past the start, into the shuffles.
    while [ "$(ticks "$pid")" -lt $(($(getconf CLK_TCK) / 2)) ] && [ "$waited" -lt 600 ]; do
        sleep 0.1
        waited=$((waited + 1))
    done
    kill -s "$1" "$pid"
    wait "$pid"
    local status=$?
    test "$status" -eq $((128 + $(kill -l "$1"))) || { echo "exit $status, not the signal"; return 1; }
    test "$(listed "$folder")" = "old.png " -a "$(cat "$folder/old.png")" = "old plot" ||
        { echo "left: $(listed "$folder")"; return 1; }
}
if ! unshare -m sh -c 'mount -t tmpfs none /proc' 2>/dev/null; then
    echo "skipped: a plot stopped without O_TMPFILE needs /proc hidden (unshare -m, as root)"
else
    for signal in INT TERM HUP; do
        check "SIG$signal without O_TMPFILE: nothing left beside the old plot" stopped_without_tmpfile "$signal"
    done
fi

# A German desktop: the C library's decimal comma must reach neither the CSV nor the table.
german=de_DE.UTF-8
export LOCPATH=$work/locales
mkdir "$LOCPATH"
localedef -i de_DE -f UTF-8 "$LOCPATH/$german" 2>/dev/null
if [ "$(LC_ALL=$german /usr/bin/printf '%.1f' 0.5 2>/dev/null)" != "0,5" ]; then
    echo "skipped: no German locale could be made here (localedef and the locales package)"
else
    for args in "--csv --length 20" "--length 20" "--length 5..30 --spread" "--cards --csv --length 52"; do
        # shellcheck disable=SC2086 # the arguments are words
        LC_ALL=C "$tool" $args >"$work/c.txt"
        # shellcheck disable=SC2086
        LC_ALL=$german "$tool" $args --plot "$work/de.png" >"$work/de.txt"
        check "German locale, $args --plot: as in C" cmp -s "$work/c.txt" "$work/de.txt"
    done
fi

finish
