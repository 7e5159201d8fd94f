#!/usr/bin/env bash
# The soak: the autoplay plays the story from the title for MINUTES minutes of real time under the
# sanitizer build (levels won and lost, retries, quits, the success scene, the store), and fails
# on any sanitizer report, any object with a non-finite position, or its heap growing by more
# than 10 % and 4 MB after the warm-up (a level's objects are a few hundred kB, and the story's
# difficulty adds some: what grows by megabytes is kept by mistake).
#   scripts/soak.sh MINUTES [SEED]
# The build is build/asan (cmake --preset asan && cmake --build --preset asan). Every minute the
# soak reads the heap in use from the game's dump (the bytes the program holds; resident memory is
# printed too, but it also holds what the allocator keeps for reuse: the sanitizer's quarantine and
# the high-water mark of the busiest level so far, which rises with the story's difficulty). The
# baseline is taken once the story has gone one lap on (eleven levels won) and a quarter of the run
# has passed, or at half the run if no lap was done by then, and it is the highest sample up to
# then. A dump of the scene is checked for non-finite positions every minute. Everything is left
# in a folder named at the end.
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
# The heap in use, in kB, from the newest whole dump (0 when none is readable yet).
heap_in_use() {
  python3 - "$out" <<'EOF2'
import glob, json, os, sys
for f in sorted(glob.glob(os.path.join(sys.argv[1], "dump*.json")), key=os.path.getmtime, reverse=True):
    try:
        print(int(json.load(open(f))["resources"]["heapBytes"]) // 1024)
        sys.exit(0)
    except Exception:
        continue
print(0)
EOF2
}
for ((m = 1; m <= minutes + 1; m++)); do
  for ((s = 0; s < 60; s++)); do
    kill -0 $pid 2>/dev/null || break 2
    sleep 1
  done
  rss=$(awk '/VmRSS/ {print $2}' /proc/$pid/status 2>/dev/null || echo 0)
  heap=$(heap_in_use)
  p=$(progress)
  [ "$heap" -gt 0 ] && samples+=("$m:$heap")
  echo "minute $m: heap ${heap} kB, resident ${rss} kB, story progress $p"
  if nonfinite; then fail=1; fi
  lap=$([ $((p - start_progress)) -ge 11 ] && echo 1 || echo 0)
  if [ -z "$baseline" ] && [ "$heap" -gt 0 ] && { { [ "$lap" -eq 1 ] && [ $((m * 4)) -ge "$minutes" ]; } || [ $((m * 2)) -ge "$minutes" ]; }; then
    # The highest sample so far: levels differ, and the baseline must not be a light one.
    baseline=$(printf '%s\n' "${samples[@]}" | cut -d: -f2 | sort -n | tail -1)
    echo "  baseline ${baseline} kB, the highest sample so far ($([ "$lap" -eq 1 ] && echo 'first lap done, a quarter of the run gone' || echo 'half the run gone, no lap yet'))"
  elif [ -n "$baseline" ] && [ "$heap" -gt $((baseline * 110 / 100)) ] && [ "$heap" -gt $((baseline + 4096)) ]; then
    echo "  the heap grew by more than 10 % and 4 MB over the baseline ${baseline} kB"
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
