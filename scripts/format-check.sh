#!/usr/bin/env bash
# Fails when a tracked C/C++ file of ours differs from what .clang-format asks for, and lists
# each difference. Fix them all with:  clang-format-14 -i $(scripts/format-check.sh --files)
set -euo pipefail
cd "$(dirname "$0")/.."
files() { git ls-files -- '*.c' '*.h' '*.cc' '*.cpp' '*.hpp'; }
if [ "${1:-}" = "--files" ]; then
  files
  exit 0
fi
files | xargs -r -P "$(nproc)" -n 50 clang-format-14 --dry-run --Werror
