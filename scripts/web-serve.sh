#!/usr/bin/env bash
# Serves build/web/ over HTTP. HOST=0.0.0.0 lets a phone on the same network open it.
set -euo pipefail
cd "$(dirname "$0")/../build/web"
HOST=${HOST:-127.0.0.1} PORT=${PORT:-8080}
if [ "$HOST" = 0.0.0.0 ]; then
  # The addresses a phone on the same network can open.
  for a in $(hostname -I 2>/dev/null); do
    case $a in *:*) ;; *) echo "Open http://$a:$PORT/ on the phone" ;; esac
  done
fi
echo "Serving on http://$HOST:$PORT/ (Ctrl-C stops)"
exec python3 -m http.server "$PORT" --bind "$HOST"
