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
cmake --build --preset release -j "$JOBS" --target zantelo >/dev/null
OUT="$ROOT/build/web-test"
rm -rf "$OUT"; mkdir -p "$OUT/ref"
# The splash fades in: pictures along the fade, of which the web one must match one.
for size in 1280x720 2532x1170; do
  for frame in 30 60 90 120 150; do
    build/release/app/zantelo --headless --scene splash --frames "$frame" --seed 1 --screen "$size" \
      --data-dir "$OUT/native-data" --screenshot "$OUT/ref/splash-$size-$frame.png" >/dev/null
  done
  build/release/app/zantelo --headless --scene title-screen --frames 90 --seed 1 --screen "$size" \
    --data-dir "$OUT/native-data" --screenshot "$OUT/ref/title-$size-90.png" >/dev/null
done

PORT=${WEB_TEST_PORT:-$((20000 + RANDOM % 20000))}
python3 -m http.server "$PORT" --bind 127.0.0.1 --directory build/web >"$OUT/server.log" 2>&1 &
SERVER=$!
trap 'kill $SERVER 2>/dev/null || true' EXIT
for _ in $(seq 50); do
  python3 -c "import urllib.request; urllib.request.urlopen('http://127.0.0.1:$PORT/index.html')" 2>/dev/null && break
  sleep 0.2
done
cd "$OUT"
WEB_DIR="$ROOT/build/web" NODE_DIR="$NODE_DIR" node "$ROOT/web/test/web-test.mjs" "http://127.0.0.1:$PORT/index.html" "$OUT/ref"
