#!/usr/bin/env bash
# Resident memory of the game in a window under Xvfb (software GL): the title, then each level
# after two minutes of play, one process per level so that no level inherits another's memory.
# usage: bench/memory.sh [BUILD_DIR] [level ...]     (BUILD_DIR defaults to build/release)
set -euo pipefail
BUILD=${1:-build/release}; shift || true
BENCH="$BUILD/bench/memory_bench"
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} ALSOFT_DRIVERS=${ALSOFT_DRIVERS:-null}
levels=("$@")
if [ ${#levels[@]} -eq 0 ]; then
  mapfile -t levels < <(ls content/scenes | sed -n 's/\.json$//p' | grep -vx 'splash\|title-screen\|level-splash\|success-scene')
fi
run() { xvfb-run -a -s "-screen 0 1280x720x24" "$BENCH" "$@"; }
run --seconds 0 "${levels[0]}" | head -1
for l in "${levels[@]}"; do run "$l" | tail -n +2; done
