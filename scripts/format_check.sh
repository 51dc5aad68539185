#!/usr/bin/env bash
# Checks that every C++ source and header of the project is laid out as
# .clang-format says (clang-format 14, as Debian 12 has it). Lists the
# files that are not and exits 1; nothing is changed. With --fix, formats
# them in place instead.
set -euo pipefail
cd "$(dirname "$0")/.."

fmt=clang-format-14
command -v "$fmt" >/dev/null || { echo "format check: $fmt is not installed" >&2; exit 2; }

if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t files < <(git ls-files '*.h' '*.cpp')
else
  mapfile -t files < <(find . -path './build*' -prune -o \( -name '*.h' -o -name '*.cpp' \) -print)
fi

if [ "${1:-}" = "--fix" ]; then
  "$fmt" -i "${files[@]}"
  exit 0
fi

# One run over every file; each place it would change is reported as
# "FILE:LINE:COL: error: ...", so the files come from those lines.
report=$("$fmt" --dry-run --Werror "${files[@]}" 2>&1) && status=0 || status=$?
if [ "$status" -ne 0 ]; then
  echo "Not formatted (run scripts/format_check.sh --fix):"
  grep -oE '^[^:]+:[0-9]+:[0-9]+: error' <<<"$report" | cut -d: -f1 | sort -u | sed 's/^/  /'
  grep -vE '^[^:]+:[0-9]+:[0-9]+: ' <<<"$report" | grep -E 'error|Error' | head -5 || true
  exit 1
fi
echo "format check: ${#files[@]} files formatted"
