#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Tolvane developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The installer under Wine: a silent install puts tolvane.exe into Program Files with a
# Start menu entry and an uninstaller that Windows lists; a second install into another
# folder is refused; the program starts from there; while it runs, the installer and the
# uninstaller fail and change nothing; once it is closed, a silent uninstall succeeds and
# leaves nothing behind. tolvane-odds.exe goes beside tolvane.exe, and goes with it. Runs
# inside scripts/with-wine.
# wine-installer.sh SETUP.EXE TOLVANE.EXE TOLVANE-ODDS.EXE
set -euo pipefail
setup=$1
exe=$2
odds=$3
drive=$WINEPREFIX/drive_c
target="$drive/Program Files/Tolvane"
elsewhere="$drive/TolvaneElsewhere"
link="$drive/ProgramData/Microsoft/Windows/Start Menu/Programs/Tolvane.lnk"
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Tolvane'
faults=0
check() { # check WHAT COMMAND...
    local what=$1
    shift
    if "$@"; then echo "ok   $what"; else echo "FAIL $what"; faults=$((faults + 1)); fi
}
entry() { timeout 30 wine reg query "$key" /reg:64 2>/dev/null | tr -d '\r'; }
listed() { timeout 30 wine reg query "$key" /v "$1" /reg:64 2>/dev/null | tr -d '\r' | grep -q "$2"; }
gone() { ! listed DisplayName Tolvane; }
# within SECONDS COMMAND...: runs COMMAND until it succeeds, or fails once the seconds have
# passed. Only for reads: what they wait for is then checked as it is.
within() {
    local deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.05
    done
}

# What the prefix holds outside Wine's own folder, before and after. Removals an earlier run
# left for the next start of Windows are done first.
files() { find "$drive" -path "$drive/windows" -prune -o -print | sort; }
afresh() { # no Tolvane in the prefix, nor its entry in Windows' list
    rm -rf "$target" "$elsewhere" "$link"
    timeout 30 wine reg delete "$key" /f /reg:64 >/dev/null 2>&1 || true
}
afresh
timeout 60 wineboot -r >/dev/null 2>&1
before=$(files)
timeout 60 wine "$setup" /S
check "tolvane.exe installed as built" cmp -s "$exe" "$target/tolvane.exe"
check "tolvane-odds.exe installed beside it as built" cmp -s "$odds" "$target/tolvane-odds.exe"
check "tolvane-odds.exe runs from there" \
    grep -q "^tolvane-odds [0-9]" <<<"$(timeout 30 wine "$target/tolvane-odds.exe" --version)"
check "the licence beside it" test -s "$target/COPYING.txt"
check "the uninstaller beside it" test -s "$target/uninstall.exe"
check "a Start menu entry" test -s "$link"
check "Windows lists Tolvane" listed DisplayName Tolvane
check "with its uninstaller" listed UninstallString 'uninstall.exe'
check "and its version" listed DisplayVersion '1\.0\.0'

# A second install into another folder would leave the first without its entry in Windows'
# list, which names one folder only.
unlisted() { # the folders holding a tolvane.exe that Windows' entry does not name
    local named folder
    named=$(entry | sed -n 's/^ *InstallLocation *REG_SZ *//p')
    find "$drive" -path "$drive/windows" -prune -o -name tolvane.exe -printf '%h\n' |
        while read -r folder; do
            [ "$(winepath -w "$folder" 2>/dev/null | tr -d '\r')" = "$named" ] || echo "$folder"
        done
}
status=0
# (/D= is taken only unquoted, and Wine quotes an argument with a space.)
timeout 60 wine "$setup" /S '/D=C:\TolvaneElsewhere' || status=$?
check "a second install into another folder is refused (exit code $status)" test "$status" -ne 0
check "and puts nothing there" test ! -e "$elsewhere"
left=$(unlisted)
check "no copy is left that Windows does not list" test -z "$left"
[ -z "$left" ] || echo "$left"

# The installed program starts, from an install made afresh whatever the second one did.
afresh
timeout 60 wine "$setup" /S
timeout 120 wine "$target/tolvane.exe" >/dev/null 2>&1 &
app=$!
window() { found=$(xdotool search --name '^Tolvane  nach Quendler' 2>/dev/null | head -n 1); }
found=""
within 30 window || true
check "the installed program shows its window" test -n "$found"

# While it runs, its tolvane.exe can be neither replaced nor removed, so the installer and the
# uninstaller must fail and leave all as it was. The install is made to look older first (a
# licence and a version of its own) so that an installer going on regardless shows.
printf '\r\n' >>"$target/COPYING.txt"
timeout 30 wine reg add "$key" /v DisplayVersion /d 0.9.0 /f /reg:64 >/dev/null 2>&1
kept_files() { find "$target" -type f -printf '%P %s %T@\n' | sort; }
kept_menu() { find "$link" -printf '%s %T@\n'; }
kept_entry() { entry; }
kept=( # what | what the check calls it
    "files|its files"
    "menu|its Start menu entry"
    "entry|its entry in Windows' list"
)
# NSIS's uninstaller may leave its work to a copy of itself, run with _?= naming the folder:
# this prefix's copies are waited for. Read with the shell's builtins alone: a process
# started for each of the machine's processes made one look take seconds.
copies() {
    local p word
    local -a words
    for p in /proc/[0-9]*; do
        mapfile -d '' words 2>/dev/null <"$p/cmdline" || continue
        [[ "${words[*]}" == *'_?='* ]] || continue
        mapfile -d '' words 2>/dev/null <"$p/environ" || continue
        for word in "${words[@]}"; do
            [ "$word" = "WINEPREFIX=$WINEPREFIX" ] && { echo "$p"; break; }
        done
    done
}
no_copies() { left=$(copies) && [ -z "$left" ]; }
while_running=( # what | its program, run with /S
    "the installer|$setup"
    "the uninstaller|$target/uninstall.exe"
)
for row in "${while_running[@]}"; do
    what=${row%%|*}
    program=${row#*|}
    declare -A was=()
    for part in "${kept[@]}"; do was[${part%%|*}]=$(kept_"${part%%|*}" 2>/dev/null) || true; done
    status=0
    timeout 60 wine "$program" /S || status=$?
    within 30 no_copies || true
    check "$what fails while Tolvane runs (exit code $status)" test "$status" -ne 0
    check "and its copy has ended within 30 s" test -z "$left"
    [ -z "$left" ] || for p in $left; do tr '\0' ' ' <"$p/cmdline" || true; echo; done
    for part in "${kept[@]}"; do
        name=${part%%|*}
        now=$(kept_"$name" 2>/dev/null) || true
        check "and leaves ${part#*|} untouched" test "$now" = "${was[$name]}"
        [ "$now" = "${was[$name]}" ] || diff <(echo "${was[$name]}") <(echo "$now") || true
    done
done

# Closed as the task bar closes it: a close message, not a kill.
[ -n "$found" ] && timeout 30 wine taskkill /IM tolvane.exe >/dev/null 2>&1
status=0
wait "$app" || status=$?
check "the program ends with exit code 0 ($status)" test "$status" -eq 0

# The uninstaller waits for its copy in the temporary folder; uninstall.exe and the folder go
# a moment after it has ended.
status=0
timeout 60 wine "$target/uninstall.exe" /S || status=$?
check "once Tolvane is closed, the uninstaller succeeds (exit code $status)" test "$status" -eq 0
within 30 test ! -e "$target" || true
check "the folder is gone" test ! -e "$target"
[ ! -e "$target" ] || find "$target"
check "the Start menu entry is gone" test ! -e "$link"
check "Windows no longer lists Tolvane" gone
# The uninstaller's copy can only be removed at the next start of Windows, as it asks for;
# its folder in the temporary folder goes with it.
timeout 60 wineboot -r >/dev/null 2>&1
after=$(files)
check "nothing else is left behind after a restart" test "$before" = "$after"
[ "$before" = "$after" ] || diff <(echo "$before") <(echo "$after") || true
echo "$faults faults"
[ "$faults" -eq 0 ]
