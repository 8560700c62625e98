#!/usr/bin/env bash
# Checks that the lines a change touches are formatted as .clang-format says:
#   scripts/check-format.sh [BASE]    (default: where this branch left main)
# Only changed lines are looked at, so the tables aligned by hand stay as they
# are. Prints what clang-format would change and fails when it would change
# anything; `git clang-format BASE` makes those changes.
set -euo pipefail
cd "$(dirname "$0")/.."
base="${1:-$(git merge-base HEAD main 2>/dev/null || git rev-parse HEAD)}"
changes="$(git clang-format --diff --extensions c,cpp,h "$base" -- 2>&1)"
case "$changes" in
  "" | "no modified files to format" | "clang-format did not modify any files") echo "formatted as .clang-format says" ;;
  *) echo "$changes"; echo "check-format: the lines above are not formatted as .clang-format says (git clang-format $base)" >&2; exit 1 ;;
esac
