#!/usr/bin/env bash
# Lists the GoogleTest cases that the last CTest run in <build folder> skipped, each with its reason: CTest
# counts a suite with skipped cases as passed and shows nothing of them.
#   scripts/report-skips.sh <build folder>
set -euo pipefail
log=${1:-build}/Testing/Temporary/LastTest.log
[ -f "$log" ] || exit 0
# GoogleTest prints "<file>:<line>: Skipped", the reason lines, then "[  SKIPPED ] Suite.Case (n ms)".
awk '
    /^[0-9]+\/[0-9]+ Test: / { suite = $3 }
    / Skipped$/ { reason = ""; collecting = 1; next }
    collecting && /^\[  SKIPPED \] [^ ]+ \(/ {
        printf "skipped in %s: %s: %s\n", suite, $4, (reason == "" ? "(no reason given)" : reason)
        collecting = 0; next
    }
    collecting && NF { reason = (reason == "" ? $0 : reason " " $0) }
' "$log"
