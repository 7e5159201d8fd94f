#!/usr/bin/env bash
# Resident memory of the game in a window under Xvfb (software GL): the title, then each level
# after two minutes of play, one process per level so that no level inherits another's memory;
# then the same levels headless (no window, no sound: the autoplay for two minutes, peak resident).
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
ZANTELO="$BUILD/app/zantelo"
if [ -x "$ZANTELO" ] && command -v /usr/bin/time >/dev/null; then
  data=$(mktemp -d)
  for l in title-screen "${levels[@]}"; do
    kb=$(SDL_VIDEODRIVER=dummy /usr/bin/time -f %M "$ZANTELO" --headless --autoplay --scene "$l" --frames 7200 \
           --seed 1 --data-dir "$data/$l" 2>&1 >/dev/null | tail -1)
    printf "%-16s %6.1f MB headless, peak\n" "$l" "$(echo "$kb * 1024 / 1000000" | bc -l)"
  done
  rm -rf "$data"
fi
