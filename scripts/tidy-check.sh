#!/usr/bin/env bash
# Runs .clang-tidy's checks over our own translation units (not the asset baker, which holds
# stb's code) and fails on any finding. Reads a configured build's compile commands, less the
# GCC-only options clang does not know.
#   scripts/tidy-check.sh [BUILD_DIR]   (default build/asan)
set -euo pipefail
cd "$(dirname "$0")/.."
root="$(pwd)"
build="${1:-build/asan}"
db="$(mktemp -d)"
trap 'rm -rf "$db"' EXIT
sed -e 's/ -fno-lifetime-dse//g' "$build/compile_commands.json" >"$db/compile_commands.json"
folders='(platform|app|autoplay|web|tests|bench|fuzz|rules|level|hero|enemies|crates|machinery|menus|state)'
set +e
run-clang-tidy-14 -p "$db" -j "${JOBS:-$(nproc)}" -quiet \
  -header-filter="^$root/$folders/" "^$root/$folders/" 2>&1 |
  grep -vE '^[0-9]+ warnings? generated\.$|^Suppressed [0-9]+ warnings|^Use -header-filter|^clang-tidy-14 |^$'
status=${PIPESTATUS[0]}
exit "$status"
