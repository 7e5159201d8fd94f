#!/usr/bin/env bash
# Installs the Debian packages the game and its tests need. As root it installs what is
# missing; otherwise it prints the one line to run and fails.
set -euo pipefail
packages=(cmake g++ make pkg-config libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libbox2d-dev
  libopenal-dev nlohmann-json3-dev libgtest-dev libgmock-dev libbenchmark-dev libcairo2-dev
  libstb-dev libvorbis-dev fonts-dejavu-core fonts-league-spartan xvfb xauth
  clang-tidy-14 clang-format-14)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
if [ "$(id -u)" -ne 0 ]; then
  echo "Missing packages; run: sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq "${missing[@]}"
