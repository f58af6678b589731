#!/usr/bin/env bash
# Checks that every tracked C and C++ source and header is laid out as .clang-format says, and
# fails naming the files that are not. Fix one with: clang-format -i FILE
set -euo pipefail
cd "$(dirname "$0")/.."

if ! command -v clang-format >/dev/null; then
    echo "check-format: clang-format is missing; scripts/setup.sh installs it" >&2
    exit 1
fi

# One clang-format for all files; each place it would change is reported as
# "FILE:LINE:COLUMN: error: code should be clang-formatted".
if report=$(git ls-files -z -- '*.c' '*.cc' '*.cpp' '*.h' '*.hpp' |
    xargs -0 clang-format --dry-run --Werror 2>&1); then
    echo "check-format: every C and C++ file is formatted"
    exit 0
fi
files=$(sed -n 's/^\(.*\):[0-9]*:[0-9]*: error: code should be clang-formatted.*/\1/p' \
    <<<"$report" | sort -u)
if [ -z "$files" ]; then
    echo "check-format: clang-format failed:" >&2
    echo "$report" >&2
else
    echo "check-format: these files are not formatted (clang-format -i FILE fixes one):" >&2
    sed 's/^/  /' <<<"$files" >&2
fi
exit 1
