#!/usr/bin/env bash
# make web: the wasm libraries (cached), the native asset bake, the program, the data package
# and the page, all into build/web/.
set -euo pipefail
cd "$(dirname "$0")/.."
JOBS=${JOBS:-4}
export JOBS
scripts/web-tools.sh
# The desktop's packages too: the asset tree is baked by the native baker, and the wasm build
# takes Debian's stb headers.
scripts/deps.sh
PREFIX=$(scripts/web-deps.sh | tail -1)
# Read the libraries under a shared hold of the cache's lock, so that another build cannot
# rebuild them underneath this one.
exec 9>"$(dirname "$PREFIX")/.lock"
flock -s -w "${ZANTELO_WEB_LOCK_TIMEOUT:-3600}" 9 || { echo "web-build: the library cache stayed locked" >&2; exit 1; }
[ -d /usr/share/nodejs ] && export NODE_PATH=/usr/share/nodejs
cmake --preset release >/dev/null
cmake --build --preset release -j "$JOBS" --target assets
cmake -S . -B build/web-obj -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/web-toolchain.cmake" \
  -DZANTELO_WEB_PREFIX="$PREFIX" -DCMAKE_BUILD_TYPE=Release \
  -DZANTELO_TESTS=OFF -DZANTELO_BENCH=OFF -DZANTELO_BAKE=OFF >/dev/null
cmake --build build/web-obj -j "$JOBS" --target zantelo_web
mkdir -p build/web
cp build/web-obj/web/zantelo.js build/web-obj/web/zantelo.wasm build/web/
cp web/index.html web/zantelo-web.js build/web/
scripts/web-package.sh build/release/assets content build/web
ls -l build/web | awk 'NR>1 {printf "  %-18s %9.2f MB\n", $9, $5/1048576}'
