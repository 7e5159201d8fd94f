#!/usr/bin/env bash
# make web-test: serves build/web/ on loopback and drives Debian's chromium headless over it
# (web/test/web-test.mjs), against pictures from the native headless program.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD
JOBS=${JOBS:-4}
CACHE=${ZANTELO_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/zantelo-web}
scripts/web-tools.sh
# puppeteer-core only talks to the browser; the browser is Debian's.
NODE_DIR="$CACHE/node"
if [ ! -d "$NODE_DIR/node_modules/puppeteer-core" ]; then
  mkdir -p "$NODE_DIR"
  [ -f "$NODE_DIR/package.json" ] || echo '{"private": true}' >"$NODE_DIR/package.json"
  (cd "$NODE_DIR" && npm install --silent --no-audit --no-fund puppeteer-core@24 >/dev/null)
fi

# References from the native headless program at the same pixel sizes.
OUT="$ROOT/build/web-test"
rm -rf "$OUT"; mkdir -p "$OUT/ref"
cmake --preset release >/dev/null
# The compiler's chatter goes to a log; only a failure shows it.
cmake --build --preset release -j "$JOBS" --target zantelo >"$OUT/native-build.log" 2>&1 ||
  { tail -40 "$OUT/native-build.log"; echo "web-test: the native program did not build (log: $OUT/native-build.log)" >&2; exit 1; }
# The splash fades in: pictures along the fade, of which the web one must match one.
for size in 1280x720 2532x1170; do
  for frame in 30 60 90 120 150; do
    build/release/app/zantelo --headless --scene splash --frames "$frame" --seed 1 --screen "$size" \
      --data-dir "$OUT/native-data" --screenshot "$OUT/ref/splash-$size-$frame.png" >/dev/null
  done
  # The title after its two-second fade from black, the claws moving on.
  for frame in 130 150 170; do
    build/release/app/zantelo --headless --scene title-screen --frames "$frame" --seed 1 --screen "$size" \
      --data-dir "$OUT/native-data" --screenshot "$OUT/ref/title-$size-$frame.png" >/dev/null
  done
done

# The title menu and the first level, reached the way a player does from a fresh save: a tap on
# the title, the daily reward collected and closed, the play button, the level splash. Taps sit
# where the buttons are at 1280x720 (pixels from the top left), scaled with the screen's height
# from its bottom edge (the interface scales so).
flow_script() {  # flow_script W H
  awk -v w="$1" -v h="$2" 'BEGIN {
    x = int(w / 2); k = h / 720
    printf "# zantelo-input %dx%d y-down\n", w, h
    n = split("140 " h - int(h / 2) " 460 " h - int(110 * k) " 570 " h - int(110 * k) " 660 " h - int(355 * k), t, " ")
    for (i = 1; i < n; i += 2) { printf "%d press %d %d\n%d release %d %d\n", t[i], x, t[i + 1], t[i] + 1, x, t[i + 1] }
  }'
}
native_flow() {  # native_flow SIZE FRAMES OUT.png [DUMP.json]
  local size=$1 frames=$2 shot=$3 dump=${4:-}
  rm -rf "$OUT/flow-data"
  build/release/app/zantelo --headless --scene title-screen --frames "$frames" --seed 1 --screen "$size" \
    --data-dir "$OUT/flow-data" --input "$OUT/flow-$size.txt" --screenshot "$shot" ${dump:+--dump "$dump"} >/dev/null
}
for size in 1280x720 2532x1170; do
  flow_script "${size%x*}" "${size#*x}" >"$OUT/flow-$size.txt"
  for frame in 600 620 640; do native_flow "$size" "$frame" "$OUT/ref/menu-$size-$frame.png"; done
  for frame in 1210 1240 1270 1300; do native_flow "$size" "$frame" "$OUT/ref/level-$size-$frame.png"; done
  # The references are only worth comparing with if the native flow got where the page must get.
  native_flow "$size" 650 "$OUT/flow-check.png" "$OUT/flow-650.json"
  native_flow "$size" 1300 "$OUT/flow-check.png" "$OUT/flow-1300.json"
  python3 - "$OUT/flow-650.json" "$OUT/flow-1300.json" "$size" <<'PY' || exit 1
import json, sys
menu, level = (json.load(open(f)) for f in sys.argv[1:3])
if not (menu["scene"] == "title-screen" and menu["classes"]["title_script"]["menuReady"]
        and level["scene"] == "factory" and level["classes"]["game_control"]["canStart"]):
    sys.exit(f"web-test: the native flow at {sys.argv[3]} did not reach the title menu by frame 650 and the first "
             f"level by frame 1300 (it is at {menu['scene']} and {level['scene']}): the screens' timing or "
             "layout changed; update flow_script in scripts/web-test.sh")
PY
done

PORT=${WEB_TEST_PORT:-$((20000 + RANDOM % 20000))}
python3 -m http.server "$PORT" --bind 127.0.0.1 --directory build/web >"$OUT/server.log" 2>&1 &
SERVER=$!
trap 'kill $SERVER 2>/dev/null || true' EXIT
served=0
for _ in $(seq 100); do
  python3 -c "import urllib.request; urllib.request.urlopen('http://127.0.0.1:$PORT/index.html')" 2>/dev/null && { served=1; break; }
  kill -0 $SERVER 2>/dev/null || break
  sleep 0.2
done
if [ "$served" = 0 ]; then
  cat "$OUT/server.log" >&2
  echo "web-test: the page server on 127.0.0.1:$PORT did not answer (WEB_TEST_PORT picks another port)" >&2
  exit 1
fi
cd "$OUT"
WEB_DIR="$ROOT/build/web" NODE_DIR="$NODE_DIR" node "$ROOT/web/test/web-test.mjs" "http://127.0.0.1:$PORT/index.html" "$OUT/ref"
