#!/usr/bin/env bash
# Makes the web data package from the baked asset tree and the content folder, as they are: the
# baker already writes the soundtrack as Ogg Vorbis, the format both the desktop and the page play.
# usage: web-package.sh ASSET_DIR CONTENT_DIR OUT_DIR
set -euo pipefail
ASSETS=$(realpath "$1") CONTENT=$(realpath "$2") OUT=$(mkdir -p "$3" && realpath "$3")
STAGE="$OUT/.stage"
rm -rf "$STAGE"; mkdir -p "$STAGE"
cp -a "$ASSETS" "$STAGE/assets"
cp -a "$CONTENT" "$STAGE/content"
rm -f "$STAGE/assets/.baked"
[ -d /usr/share/nodejs ] && export NODE_PATH=/usr/share/nodejs
(cd "$STAGE" && /usr/share/emscripten/tools/file_packager "$OUT/zantelo.data" \
  --preload assets@/assets content@/content --js-output="$OUT/zantelo-data.js" --no-heap-copy >/dev/null)
rm -rf "$STAGE"
