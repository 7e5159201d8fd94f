#!/usr/bin/env bash
# Runs .clang-tidy's checks over our own translation units (not the asset baker, which holds
# stb's code) and fails on any finding. Reads a configured build's compile commands, less the
# GCC-only options clang does not know. A unit that passed is checked again only once it, a file
# it includes (the build's dependency files say which), its command or .clang-tidy changes.
#   scripts/tidy-check.sh [BUILD_DIR]   (default build/asan)
set -euo pipefail
cd "$(dirname "$0")/.."
root="$(pwd)"
build="${1:-build/asan}"
db="$(mktemp -d)"
trap 'rm -rf "$db"' EXIT
# GCC has sized deallocation on by default (the pooled classes' operator delete uses it); clang 14
# needs asking.
sed -e 's/ -fno-lifetime-dse//g' -e 's/ -std=c++20/ -std=c++20 -fsized-deallocation/g' \
  "$build/compile_commands.json" >"$db/compile_commands.json"
folders='(platform|app|autoplay|web|tests|bench|fuzz|rules|level|hero|enemies|crates|machinery|menus|state)'
stamps="$build/tidy-passed"
python3 - "$db/compile_commands.json" "$root" "$folders" "$stamps" >"$db/todo" <<'PY'
import hashlib, json, os, re, sys
db, root, folders, stamps = sys.argv[1:]
ours = re.compile("^" + re.escape(root) + "/" + folders + "/")
config = open(os.path.join(root, ".clang-tidy"), "rb").read()
for e in json.load(open(db)):
    f = e["file"]
    if not ours.match(f):
        continue
    key = hashlib.sha1(config + e.get("command", " ".join(e.get("arguments", []))).encode())
    args = e.get("command", "").split() or e.get("arguments", [])
    out = args[args.index("-o") + 1] if "-o" in args[:-1] else ""
    dep = os.path.join(e["directory"], out + ".d")
    if not out or not os.path.exists(dep):
        print(f)
        continue
    text = open(dep).read().replace("\\\n", " ")
    for p in sorted(set(text.split(":", 1)[-1].split())):
        p = os.path.normpath(os.path.join(e["directory"], p))
        try:
            s = os.stat(p)
            key.update(f"{p} {s.st_mtime_ns} {s.st_size}\n".encode())
        except OSError:
            key.update(f"{p} missing\n".encode())
    stamp = os.path.join(stamps, hashlib.sha1(f.encode()).hexdigest())
    if not os.path.exists(stamp) or open(stamp).read() != key.hexdigest():
        print(f + "\t" + key.hexdigest())
PY
[ -s "$db/todo" ] || exit 0
mapfile -t units < <(cut -f1 "$db/todo" | sed -e 's/[][\.*^$+?(){}|]/\\&/g' -e 's/.*/^&$/')
set +e
run-clang-tidy-14 -p "$db" -j "${JOBS:-$(nproc)}" -quiet -header-filter="^$root/$folders/" "${units[@]}" 2>&1 |
  grep -vE '^[0-9]+ warnings? generated\.$|^Suppressed [0-9]+ warnings|^Use -header-filter|^clang-tidy-14 |^$'
status=${PIPESTATUS[0]}
set -e
if [ "$status" -eq 0 ]; then
  mkdir -p "$stamps"
  while IFS=$'\t' read -r file key; do
    [ -n "$key" ] && printf '%s' "$key" >"$stamps/$(printf '%s' "$file" | sha1sum | cut -c1-40)"
  done <"$db/todo"
fi
exit "$status"
