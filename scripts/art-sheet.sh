#!/bin/sh
# Regenerates docs/art/backgrounds.png: the twelve levels' background layers side by side.
# Usage: scripts/art-sheet.sh [build dir]   (default build/release; builds the baker if needed)
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-"$root/build/release"}
if [ ! -x "$build/tools/bake/bake" ]; then
  cmake --preset release -S "$root" >/dev/null
  build="$root/build/release"
fi
cmake --build "$build" --target bake -j6 >/dev/null
mkdir -p "$root/docs/art"
"$build/tools/bake/bake" --backgrounds-sheet "$root/docs/art/backgrounds.png"
echo "wrote docs/art/backgrounds.png"
