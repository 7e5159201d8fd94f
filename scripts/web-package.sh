#!/usr/bin/env bash
# Makes the web data package from the baked asset tree and the content folder: the soundtrack
# as Ogg Vorbis (encoded once per WAV and kept in the cache), pictures as they are.
# usage: web-package.sh ASSET_DIR CONTENT_DIR OUT_DIR
set -euo pipefail
ASSETS=$(realpath "$1") CONTENT=$(realpath "$2") OUT=$(mkdir -p "$3" && realpath "$3")
CACHE=${ZANTELO_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/zantelo-web}
STAGE="$OUT/.stage"
OGG_CACHE="$CACHE/ogg"
mkdir -p "$OGG_CACHE" "$OUT"
rm -rf "$STAGE"; mkdir -p "$STAGE"
cp -a "$ASSETS" "$STAGE/assets"
cp -a "$CONTENT" "$STAGE/content"
rm -f "$STAGE/assets/.baked"
export OGG_CACHE
find "$STAGE/assets/soundtrack" -name '*.wav' -print0 | xargs -0 -r -P "${JOBS:-4}" -n 1 sh -c '
  wav=$1; key=$(sha1sum "$wav" | cut -c1-16)
  ogg="$OGG_CACHE/$key.ogg"
  [ -f "$ogg" ] || { oggenc -Q -q 2 -o "$ogg.tmp" "$wav" && mv "$ogg.tmp" "$ogg"; }
  cp "$ogg" "${wav%.wav}.ogg" && rm "$wav"' sh
[ -d /usr/share/nodejs ] && export NODE_PATH=/usr/share/nodejs
(cd "$STAGE" && /usr/share/emscripten/tools/file_packager "$OUT/zantelo.data" \
  --preload assets@/assets content@/content --js-output="$OUT/zantelo-data.js" --no-heap-copy >/dev/null)
rm -rf "$STAGE"
