#!/bin/sh
# Regenerates docs/levels/<scene>.png: every level scene started headless with --scene, pictured
# half a second after its intro camera move ends ("Touch to Start", or play in the tutorial and
# the bonus level), on a fresh save. Run from the repository root after a release build:
#   cmake --preset release && cmake --build --preset release -j6 && sh docs/levels/make-screenshots.sh
set -eu
game=${ZANTELO:-build/release/app/zantelo}
out=docs/levels
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
# The intro descent lasts about 162 frames at 60 per second.
frames=192
for scene in tutorial-level factory loading-dock road-train freight-yard freight-train whaves cargo-ship \
             shipyard semi-trucks warehouse bonus-level; do
  rm -rf "$data/save"
  SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null \
    "$game" --headless --scene "$scene" --frames "$frames" --seed 1 --clock 2026-03-01T12:00:00Z \
    --data-dir "$data/save" --screenshot "$out/$scene.png"
  echo "$out/$scene.png"
done
