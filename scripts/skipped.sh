#!/usr/bin/env bash
# Prints why each test of the last ctest run in BUILD_DIR was skipped: the
# line of a shell test that says so ("SKIP: ...") or the message of a
# GoogleTest case's GTEST_SKIP, one line a test. Prints nothing when none was.
# Usage: scripts/skipped.sh BUILD_DIR CTEST_OUTPUT
# CTEST_OUTPUT is what ctest printed, where it marks the skipped tests.
set -euo pipefail
log=${1:?usage: $0 BUILD_DIR CTEST_OUTPUT}/Testing/Temporary/LastTest.log
names=$(sed -n 's/^.*Test *#[0-9]*: \([^ ]*\) .*\*\*\*Skipped.*$/\1/p' "${2:?usage: $0 BUILD_DIR CTEST_OUTPUT}")
[ -n "$names" ] || exit 0
[ -f "$log" ] || exit 0
echo "Skipped tests and why (the README's \"Tests that cannot run here\" says how to run them):"
for name in $names; do
  awk -v name="$name" '
    $0 ~ "^[0-9]+/[0-9]+ Testing: " && $3 == name { inside = 1; next }
    inside && /^<end of output>/ { exit }
    inside && /^SKIP: / { sub(/^SKIP: /, ""); print "  " name ": " $0; found = 1; exit }
    inside && /: Skipped$/ { skip = 1; next }
    inside && skip && (/^\[/ || /^$/) { exit }
    inside && skip { print "  " name ": " $0; found = 1 }
    END { if (!found) print "  " name ": (no reason given)" }
  ' "$log"
done
