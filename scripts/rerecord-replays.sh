#!/usr/bin/env bash
# Re-records the committed replays in tests/replays/records/ and their digests: one run per level
# and one from the title through the tutorial into the first level. Run it after a deliberate
# change of the game's behaviour (a level's layout, a rule, a timing) and say why in the commit;
# the replay tests then compare with the new runs.
#   scripts/rerecord-replays.sh [NAME ...]     (default: all of them)
# When the game has --autoplay, the runs are the autoplay's; until then they are scripted taps and
# swipes (tests/replays/scripted_play.py) fed through --input.
set -euo pipefail
cd "$(dirname "$0")/.."
JOBS=${JOBS:-4}
OUT=tests/replays/records
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null

cmake --preset release >/dev/null
cmake --build --preset release -j "$JOBS" --target zantelo replay_check >/dev/null
GAME=build/release/app/zantelo
CHECK=build/release/tests/replays/replay_check
AUTOPLAY=0
"$GAME" --help | grep -q -- '--autoplay' && AUTOPLAY=1

# name, first scene, frames. A few thousand frames each keeps the tests quick under the sanitizers.
RUNS="
tutorial-level tutorial-level 3000
factory factory 3000
freight-yard freight-yard 3000
whaves whaves 3000
loading-dock loading-dock 3000
shipyard shipyard 3000
warehouse warehouse 3000
road-train road-train 3000
semi-trucks semi-trucks 3000
freight-train freight-train 3000
cargo-ship cargo-ship 3000
bonus-level bonus-level 3000
title-tutorial-factory title-screen 4200
"
CLOCK=2026-03-01T12:00:00Z
SEED=1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$OUT"

echo "$RUNS" | while read -r name scene frames; do
  [ -n "$name" ] || continue
  if [ $# -gt 0 ] && ! printf '%s\n' "$@" | grep -qx "$name"; then continue; fi
  rm -rf "$work/data"
  common=(--headless --scene "$scene" --seed "$SEED" --clock "$CLOCK" --frames "$frames" --screen 1280x720
          --data-dir "$work/data" --record "$OUT/$name.txt")
  if [ "$AUTOPLAY" = 1 ]; then
    "$GAME" "${common[@]}" --autoplay >"$work/log" 2>&1 || { cat "$work/log"; exit 1; }
  else
    python3 tests/replays/scripted_play.py "$scene" "$frames" >"$work/$name-input.txt"
    "$GAME" "${common[@]}" --input "$work/$name-input.txt" >"$work/log" 2>&1 || { cat "$work/log"; exit 1; }
  fi
  "$CHECK" "$OUT/$name.txt" "$OUT/$name.digests.json" --write
done
echo "rerecorded into $OUT; the replay tests compare with these runs now (ctest -L replay)"
