#!/usr/bin/env bash
# The soak: the autoplay plays the story from the title for MINUTES minutes of real time under the
# sanitizer build (levels won and lost, retries, quits, the success scene, the store), and fails
# on any sanitizer report, any object with a non-finite position, or resident memory growing by
# more than 10 % after the warm-up.
#   scripts/soak.sh MINUTES [SEED]
# The build is build/asan (cmake --preset asan && cmake --build --preset asan). Memory is sampled
# every minute; the baseline is taken once the story has gone one lap on (eleven levels won) and a
# quarter of the run has passed, or at half the run if no lap was done by then, and it is the
# highest sample up to then: levels differ by tens of MB. The sanitizer holds freed memory in
# quarantine and fills it over the first minutes (256 MB by default, read as growth: 592 -> 774 MB
# in ten minutes, flat at 130 MB with a 1 MB quarantine), so the soak keeps it at 32 MB and takes
# its baseline late. A dump of the scene is checked for non-finite positions every minute.
# Everything is left in a folder named at the end.
set -euo pipefail
cd "$(dirname "$0")/.."
minutes=${1:?usage: scripts/soak.sh MINUTES [SEED]}
seed=${2:-1}
bin=${SOAK_BINARY:-build/asan/app/zantelo}
[ -x "$bin" ] || { echo "no sanitizer build at $bin (cmake --preset asan && cmake --build --preset asan)"; exit 2; }
out=$(mktemp -d /tmp/zantelo-soak-XXXXXX)
data=$out/data
mkdir -p "$data"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0:halt_on_error=1:quarantine_size_mb=32}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

# A first start writes the save; the soak's player gets lives enough never to wait for one.
"$bin" --headless --scene splash --frames 3 --data-dir "$data" --seed "$seed" >/dev/null 2>&1
python3 - "$data/save.json" <<'EOF'
import json, sys
save = json.load(open(sys.argv[1]))
save["ints"].update({"extraLives": 10000, "lives": 5, "wasMidGame": 0, "cash": 100000, "diamonds": 1000})
json.dump(save, open(sys.argv[1], "w"))
EOF
progress() { python3 -c "import json,sys; print(json.load(open(sys.argv[1]))['ints'].get('story-mode_progress', 0))" "$data/save.json" 2>/dev/null || echo 0; }
start_progress=$(progress)

"$bin" --headless --scene splash --seed "$seed" --data-dir "$data" --autoplay --autoplay-browse \
  --autoplay-minutes "$minutes" --dump "$out/dump.json" --dump-every 3600 >"$out/play.log" 2>"$out/stderr.log" &
pid=$!
trap 'kill $pid 2>/dev/null || true' EXIT

fail=0
baseline=""
samples=()
nonfinite() {
  # Non-finite numbers come out of the dump as null; a position with a null in it is the fault.
  for f in "$out"/dump*.json; do
    [ -e "$f" ] || continue
    local found=0
    python3 - "$f" <<'EOF' || found=1
import json, sys
try:
    d = json.load(open(sys.argv[1]))
except Exception:
    sys.exit(0)  # being written: look again next minute
bad = [o["name"] for o in d["objects"] for k in ("position", "localPosition") if any(v is None for v in o[k])]
if bad:
    print(f"non-finite positions at frame {d['frame']} in {d['scene']}: {', '.join(sorted(set(bad))[:10])}")
    sys.exit(1)
EOF
    [ "$found" -eq 1 ] && return 0
    # One dump a file: checked, it can go.
    [ "$f" != "$out/dump.json" ] && rm -f "$f"
  done
  return 1
}
for ((m = 1; m <= minutes + 1; m++)); do
  for ((s = 0; s < 60; s++)); do
    kill -0 $pid 2>/dev/null || break 2
    sleep 1
  done
  rss=$(awk '/VmRSS/ {print $2}' /proc/$pid/status 2>/dev/null || echo 0)
  p=$(progress)
  samples+=("$m:$rss")
  echo "minute $m: resident ${rss} kB, story progress $p"
  if nonfinite; then fail=1; fi
  lap=$([ $((p - start_progress)) -ge 11 ] && echo 1 || echo 0)
  if [ -z "$baseline" ] && [ "$rss" -gt 0 ] && { { [ "$lap" -eq 1 ] && [ $((m * 4)) -ge "$minutes" ]; } || [ $((m * 2)) -ge "$minutes" ]; }; then
    # The highest sample so far: levels differ by tens of MB, and the baseline must not be a light one.
    baseline=$(printf '%s\n' "${samples[@]}" | cut -d: -f2 | sort -n | tail -1)
    echo "  baseline ${baseline} kB, the highest sample so far ($([ "$lap" -eq 1 ] && echo 'first lap done, a quarter of the run gone' || echo 'half the run gone, no lap yet'))"
  elif [ -n "$baseline" ] && [ "$rss" -gt $((baseline * 110 / 100)) ]; then
    echo "  resident memory grew by more than 10 % over the baseline ${baseline} kB"
    fail=1
  fi
done
status=0
wait $pid || status=$?
trap - EXIT
if nonfinite; then fail=1; fi
if grep -qE "ERROR: (Address|Leak)Sanitizer|runtime error:|SUMMARY: (Address|Undefined|Leak)" "$out/stderr.log"; then
  echo "sanitizer report:"; grep -m 5 -E "ERROR: |runtime error:|SUMMARY:" "$out/stderr.log"; fail=1
fi
[ "$status" -eq 0 ] || { echo "the game exited with $status"; fail=1; }
echo "levels: $(grep -c 'end result=won' "$out/play.log" || true) won, $(grep -c 'end result=died' "$out/play.log" || true) deaths, $(grep -c '^autoplay: quit' "$out/play.log" || true) quits; story progress $start_progress -> $(progress)"
echo "logs in $out"
[ "$fail" -eq 0 ] && echo "soak passed" || { echo "soak FAILED"; exit 1; }
