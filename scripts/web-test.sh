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
  (cd "$NODE_DIR" && [ -f package.json ] || echo '{"private":true}' > package.json
   cd "$NODE_DIR" && npm install --silent --no-audit --no-fund puppeteer-core@24 >/dev/null)
fi

# References from the native headless program at the same pixel sizes.
cmake --build --preset release -j "$JOBS" --target zantelo >/dev/null
OUT="$ROOT/build/web-test"
rm -rf "$OUT"; mkdir -p "$OUT/ref"
for size in 1280x720 2532x1170; do
  for scene in splash title; do
    name=$scene; [ "$scene" = title ] && name=title-screen
    build/release/app/zantelo --headless --scene "$name" --frames 90 --seed 1 --screen "$size" \
      --data-dir "$OUT/native-data-$scene-$size" --screenshot "$OUT/ref/$scene-$size.png" >/dev/null
  done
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
