#!/usr/bin/env bash
# Makes the web data package from the baked asset tree and the content folder: the
# baker already writes the soundtrack as Ogg Vorbis, the format both the desktop and the page play.
# usage: web-package.sh ASSET_DIR CONTENT_DIR OUT_DIR
set -euo pipefail
ASSETS=$(realpath "$1") CONTENT=$(realpath "$2") OUT=$(mkdir -p "$3" && realpath "$3")
STAGE="$OUT/.stage"
rm -rf "$STAGE"; mkdir -p "$STAGE"
cp -a "$ASSETS" "$STAGE/assets"
cp -a "$CONTENT" "$STAGE/content"
rm -f "$STAGE/assets/.baked"
# The page draws small pictures from the atlas pages alone: their own files would only take room
# in the download and in the page's memory.
if [ -f "$STAGE/assets/atlas/table.json" ]; then
  python3 - "$STAGE/assets" <<'PY'
import json, os, sys
root = sys.argv[1]
for path in json.load(open(os.path.join(root, "atlas", "table.json")))["sprites"]:
    try:
        os.remove(os.path.join(root, path + ".png"))
    except FileNotFoundError:
        pass
PY
fi
[ -d /usr/share/nodejs ] && export NODE_PATH=/usr/share/nodejs
(cd "$STAGE" && /usr/share/emscripten/tools/file_packager "$OUT/zantelo.data" \
  --preload assets@/assets content@/content --js-output="$OUT/zantelo-data.js" --no-heap-copy >/dev/null)
rm -rf "$STAGE"
