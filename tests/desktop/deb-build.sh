#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Tolvane developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the .deb from the build tree into OUT/tolvane.deb, for the tests that look at it.
set -uo pipefail
build=$1
out=$2
rm -rf "$out"
mkdir -p "$out"
if ! cpack -G DEB --config "$build/CPackConfig.cmake" -B "$out/cpack" >"$out/cpack.log" 2>&1; then
    cat "$out/cpack.log"
    exit 1
fi
deb=$(ls "$out"/cpack/tolvane_*.deb 2>/dev/null | head -n 1)
[ -n "$deb" ] || { echo "no tolvane_*.deb was made"; exit 1; }
mv "$deb" "$out/tolvane.deb"
rm -rf "$out/cpack"
echo "built $out/tolvane.deb from $(basename "$deb")"
