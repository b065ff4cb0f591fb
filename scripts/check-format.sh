#!/usr/bin/env bash
# Fails when a C++ file of the repository differs from what .clang-format makes of it.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files '*.cpp' '*.h')
[ ${#files[@]} -eq 0 ] && exit 0
if ! clang-format --dry-run --Werror "${files[@]}" 2>/tmp/ferrumo-format.$$; then
  grep -E '^[^ ].*: (warning|error):' /tmp/ferrumo-format.$$ | cut -d: -f1 | sort -u | sed 's/^/format: /' >&2
  rm -f /tmp/ferrumo-format.$$
  echo "format: run clang-format -i on the files above" >&2
  exit 1
fi
rm -f /tmp/ferrumo-format.$$
