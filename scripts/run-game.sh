#!/usr/bin/env bash
# Starts the game from `make run`. The game itself reports a missing or unreachable display (and
# needs none for --help or --headless), so this only passes the options on.
set -u
bin=$1; shift
exec "$bin" "$@"
