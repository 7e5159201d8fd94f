#!/usr/bin/env bash
# Runs every fuzz target for a while (default 10 minutes each, all at once), starting from the
# committed seed corpus. New inputs go to build/fuzz/corpus/<target>; crashes, leaks and timeouts
# to build/fuzz/findings/<target>/. Copy a finding into fuzz/crashes/<target>/ once it is mended:
# `make test` replays them all.
#   scripts/fuzz.sh [minutes] [target...]
set -u
cd "$(dirname "$0")/.."
minutes=${1:-10}
shift || true
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(save content input_script options)

if ! command -v clang++-14 >/dev/null; then
  if [ "$(id -u)" = 0 ]; then
    apt-get install -y clang-14 >/dev/null || exit 1
  else
    echo "fuzz.sh: clang 14 is needed: sudo apt-get install -y clang-14" >&2
    exit 1
  fi
fi
cmake --preset fuzz >/dev/null || exit 1
cmake --build --preset fuzz -j "${JOBS:-6}" || exit 1
# The targets start scenes and step them with the game's own pictures and sounds: the fuzz build
# bakes none of its own (its tools would run instrumented), so the release build's are used.
if [ -z "${ZANTELO_FUZZ_ASSETS:-}" ]; then
  cmake --preset release >/dev/null && cmake --build --preset release -j "${JOBS:-6}" --target assets >/dev/null || exit 1
  export ZANTELO_FUZZ_ASSETS="$PWD/build/release/assets"
fi
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null

out=build/fuzz
seconds=$((minutes * 60))
pids=()
for t in "${targets[@]}"; do
  mkdir -p "$out/corpus/$t" "$out/findings/$t"
  # Quiet runs: the targets log every content problem they meet, which is most inputs.
  (cd "$out/findings/$t" &&
   "../../fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
     -artifact_prefix="./" "../../corpus/$t" "$OLDPWD/fuzz/corpus/$t" >"../$t.log" 2>&1) &
  pids+=($!)
done
status=0
for i in "${!targets[@]}"; do
  wait "${pids[$i]}" || true
  t=${targets[$i]}
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$out/findings/$t.log" | grep -o '[0-9]*$')
  cover=$(grep -o 'cov: [0-9]*' "$out/findings/$t.log" | tail -1)
  found=$(find "$out/findings/$t" -type f | wc -l)
  echo "$t: ${runs:-?} runs, ${cover:-cov ?}, $(ls "$out/corpus/$t" | wc -l) corpus inputs, $found findings"
  if [ "$found" -gt 0 ]; then
    status=1
    find "$out/findings/$t" -type f | sed 's/^/  /'
  fi
done
exit $status
