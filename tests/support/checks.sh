# SPDX-FileCopyrightText: The Tolvane developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the test scripts: a scratch folder $work, removed at exit, and check,
# which runs one command and counts it when it fails; finish says how many did.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
check() { # description, then a command that must succeed
    local what=$1
    shift
    if "$@"; then echo "ok: $what"; else echo "FAILED: $what"; failures=$((failures + 1)); fi
}
finish() {
    echo "$failures failed"
    [ "$failures" -eq 0 ]
}
# The CPUs this script may run on, one a line, and `fewer`: the first of them, and the first
# two where there are two, for the tests that deal on fewer cores than all.
allowed_cpus() {
    local range
    for range in $(awk '/^Cpus_allowed_list:/ { gsub(",", " ", $2); print $2 }' /proc/self/status); do
        seq "${range%-*}" "${range#*-}"
    done
}
mapfile -t cpus < <(allowed_cpus)
fewer=("${cpus[0]}")
[ "${#cpus[@]}" -lt 2 ] || fewer+=("${cpus[0]},${cpus[1]}")
