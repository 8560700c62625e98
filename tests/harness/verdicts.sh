#!/usr/bin/env bash
# What CTest makes of tests whose outcome is known (HarnessProbe.cpp), each
# registered the way every test program is: verdicts.sh CTEST PROBE_FOLDER
# A test that printed "[  SKIPPED ]" and failed must read as failed, one that
# skipped itself as skipped.
set -u
ctest=$1
folder=$2
out=$("$ctest" --test-dir "$folder" --no-tests=error --output-on-failure 2>&1)
echo "$out"
failures=0
while read -r name want; do
  line=$(grep -E "Test +#[0-9]+: HarnessProbe\.$name " <<<"$out")
  grep -qE "HarnessProbe\.$name \.+ *(\*\*\*)?$want( |$)" <<<"$line" ||
    { echo "FAILED: HarnessProbe.$name must read $want: ${line:-it did not run}"; failures=$((failures + 1)); }
done <<'CASES'
PrintsTheSkipTokenThenFails Failed
PrintsTheSkipTokenAndPasses Passed
SkipsItself Skipped
FailsAfterAPartSkipped Failed
CASES
[ $failures = 0 ] || exit 1
echo "passed"
