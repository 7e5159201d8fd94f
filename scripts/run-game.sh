#!/usr/bin/env bash
# Starts the game in a window; without a display it says so and fails.
set -u
bin=$1; shift
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "zantelo: no display found (DISPLAY is not set); run it on a desktop, or use --headless" >&2
  exit 1
fi
exec "$bin" "$@"
