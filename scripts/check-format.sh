#!/usr/bin/env bash
# check-format.sh — fails when a C++ file of the repository differs from what the checked-in .clang-format
# makes of it; with --fix, formats them in place instead. Fails too when it finds no file to check, so that a
# checkout it cannot list never passes unread.
set -euo pipefail
cd "$(dirname "$0")/.."
command -v clang-format >/dev/null && command -v git >/dev/null || bash scripts/deps.sh ci
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t files < <(git ls-files '*.cpp' '*.h')
else
  # A copy without its history (an unpacked archive): every C++ file outside the build folders.
  mapfile -t files < <(find . \( -path './build*' -o -path './.git' -o -path './.cache' \) -prune -o \
    -type f \( -name '*.cpp' -o -name '*.h' \) -print | sort)
fi
if [ ${#files[@]} -eq 0 ]; then
  echo "format: no C++ file found to check" >&2
  exit 1
fi
if [ "${1:-}" = --fix ]; then
  clang-format -i "${files[@]}"
else
  clang-format --dry-run -Werror "${files[@]}"
  echo "format: ${#files[@]} files as .clang-format makes them"
fi
