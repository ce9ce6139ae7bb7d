#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# check-format.sh <clang-format> <source folder>: every C and C++ file git tracks is formatted
# as .clang-format says, by clang-format 14, the version the files are formatted with (others
# break lines differently). Names each file that is not; skips (77) without git or version 14.
set -u
clang_format=$1
cd "$2" || exit 1
version=$("$clang_format" --version 2>/dev/null)
[[ $version == *"version 14."* ]] || { echo "SKIP: clang-format 14 is needed, found: $version"; exit 77; }
git rev-parse --is-inside-work-tree >/dev/null 2>&1 || { echo "SKIP: not a git checkout"; exit 77; }
# One clang-format for all the files; it names each place it would change as "<file>:<line>:...".
unformatted=$(git ls-files -z -- '*.cpp' '*.h' '*.c' |
    xargs -0 "$clang_format" --dry-run -Werror 2>&1 >/dev/null |
    sed -n 's/^\([^: ]*\):[0-9]*:[0-9]*: error: .*/\1/p' | sort -u)
if [ -n "$unformatted" ]; then
    printf 'not formatted (clang-format -i <file>): %s\n' $unformatted
    exit 1
fi
