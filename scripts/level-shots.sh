#!/bin/sh
# Regenerates docs/levels/: every level scene started headless with --scene on a fresh save,
# pictured half a second after its intro camera move ends ("Touch to Start", or play in the
# tutorial and the bonus level), on a desktop screen (1280x720) and a 19.5:9 phone (2532x1170);
# then the death panel at both sizes, from the display tests.
# Run from the repository root after a release and an asan build:
#   cmake --build --preset release --target zantelo && cmake --build --preset asan --target hud_tests
#   sh scripts/level-shots.sh
set -eu
game=${ZANTELO:-build/release/app/zantelo}
hud_tests=${HUD_TESTS:-build/asan/tests/level/hud_tests}
out=docs/levels
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
mkdir -p "$out"
# The intro descent lasts about 162 frames at 60 per second.
frames=192
for screen in 1280x720 2532x1170; do
  for scene in tutorial-level factory loading-dock road-train freight-yard freight-train whaves cargo-ship \
               shipyard semi-trucks warehouse bonus-level; do
    rm -rf "$data/save"
    SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null \
      "$game" --headless --scene "$scene" --frames "$frames" --seed 1 --clock 2026-03-01T12:00:00Z \
      --screen "$screen" --data-dir "$data/save" --screenshot "$out/$scene-$screen.png" >/dev/null 2>&1
    echo "$out/$scene-$screen.png"
  done
done
ZANTELO_DEATH_PANEL_SHOTS=$out "$hud_tests" --gtest_filter='*DeathPanel*' >/dev/null 2>&1
echo "$out/death-panel-1280x720.png $out/death-panel-2532x1170.png"
