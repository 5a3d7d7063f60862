#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Tolvane developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Unpacks the built .deb into a scratch root and checks that every file lands where a
# desktop expects it, and that Depends was worked out.
set -uo pipefail
deb=$1/tolvane.deb
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

[ -f "$deb" ] || { echo "no package at $deb"; exit 1; }
dpkg -x "$deb" "$work/root"

failures=0
expect() { if [ -e "$work/root/$1" ]; then echo "ok: /$1"; else echo "MISSING: /$1"; failures=$((failures + 1)); fi; }
expect usr/bin/tolvane
expect usr/bin/tolvane-odds
expect usr/share/applications/org.tolvane.Tolvane.desktop
expect usr/share/metainfo/org.tolvane.Tolvane.metainfo.xml
expect usr/share/icons/hicolor/scalable/apps/org.tolvane.Tolvane.svg
for size in 48 64 128 256; do
    expect "usr/share/icons/hicolor/${size}x${size}/apps/org.tolvane.Tolvane.png"
    actual=$(file -b "$work/root/usr/share/icons/hicolor/${size}x${size}/apps/org.tolvane.Tolvane.png" 2>/dev/null)
    case "$actual" in
        *"PNG image data, $size x $size"*) ;;
        *) echo "WRONG: the ${size} px icon is: $actual"; failures=$((failures + 1)) ;;
    esac
done
expect usr/share/man/man1/tolvane-odds.1.gz
expect usr/share/man/man1/tolvane.1.gz
expect usr/share/doc/tolvane/copyright
expect usr/share/doc/tolvane/changelog.gz
[ -x "$work/root/usr/bin/tolvane" ] || { echo "tolvane is not executable"; failures=$((failures + 1)); }

# Nothing outside /usr, nothing from the build tree.
stray=$(cd "$work/root" && find . -mindepth 1 -maxdepth 1 ! -name usr)
[ -z "$stray" ] || { echo "files outside /usr: $stray"; failures=$((failures + 1)); }

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
# Debian 13 renamed the Qt libraries for its 64-bit time_t (libqt6core6t64).
for lib in libc6 libqt6widgets6 libqt6gui6 libqt6core6 libqt6svg6; do
    grep -Eq "\b$lib(t64)?\b" <<<"$depends" || { echo "Depends lacks $lib"; failures=$((failures + 1)); }
done

echo "$failures failed"
[ "$failures" -eq 0 ]
