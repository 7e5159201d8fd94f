#!/usr/bin/env python3
"""Plays every level N times with the autoplay and prints what happened, per level and difficulty.

    scripts/playtest.py [-n 10] [--laps 0,1,3] [--levels factory,...] [--strips DIR] [-j 6]

Each run is one level from a fresh data folder whose save puts the story that many laps on (a lap
is the eleven story levels): seed s of 1..N, the clock fixed, 1280x720. The autoplay retries after
a death while it has lives; a run is won when the level is finished (the bonus level when its time
runs out with at least one coin or diamond), lost when the lives run out, when the hero vanishes
from a round that goes on ("vanished"), or when the run's time cap passes ("time"). With --strips, a film strip of the last ten seconds of every death and of every
stretch of 30 s without progress is written there (shared/tools/film-strip, replaying the run's
record).
"""
import argparse
import concurrent.futures
import fcntl
import json
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
LEVELS = ["tutorial-level", "factory", "loading-dock", "road-train", "freight-yard", "freight-train", "whaves",
          "cargo-ship", "shipyard", "semi-trucks", "warehouse", "bonus-level"]
CAUSES = ["thug", "bomb", "fire", "crate", "forklift", "road", "water", "time", "vanished", "hit"]
CLOCK = "2026-03-01T12:00:00Z"
FPS = 60
FILM_STRIP = "/work/shared/tools/film-strip"


def env():
    e = dict(os.environ)
    e.update(SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy", ALSOFT_DRIVERS="null")
    return e


def starting_save(binary, folder, laps):
    """A save as a first start writes it, then moved `laps` laps on through the story."""
    base = os.path.join(folder, "base")
    if not os.path.exists(os.path.join(base, "save.json")):
        os.makedirs(base, exist_ok=True)
        subprocess.run([binary, "--headless", "--scene", "splash", "--frames", "3", "--data-dir", base,
                        "--clock", CLOCK, "--seed", "1"], env=env(), check=True, capture_output=True)
    with open(os.path.join(base, "save.json")) as f:
        save = json.load(f)
    save["ints"]["story-mode_progress"] = 11 * laps
    save["ints"]["lives"] = 5
    save["ints"]["wasMidGame"] = 0
    return save


def parse(line):
    words = line.split()
    fields = {}
    for w in words[2:]:
        if "=" in w:
            k, v = w.split("=", 1)
            fields[k] = v
    return words[1], fields


def play(job):
    binary, level, seed, laps, save, work, cap, strips = job
    data = os.path.join(work, f"{level}-{laps}-{seed}")
    shutil.rmtree(data, ignore_errors=True)
    os.makedirs(data)
    with open(os.path.join(data, "save.json"), "w") as f:
        json.dump(save, f)
    start_save = os.path.join(work, f"{level}-{laps}-{seed}.start")
    shutil.copytree(data, start_save, dirs_exist_ok=True)
    record = os.path.join(work, f"{level}-{laps}-{seed}.input")
    cmd = [binary, "--headless", "--scene", level, "--seed", str(seed), "--clock", CLOCK, "--data-dir", data,
           "--autoplay", "--autoplay-levels", "1", "--frames", str(cap * FPS), "--record", record]
    out = subprocess.run(cmd, env=env(), capture_output=True, text=True)
    run = {"level": level, "seed": seed, "laps": laps, "won": False, "firstTry": False, "deaths": [],
           "winTime": None, "orphans": 0, "crates": 0, "thugs": 0, "stalls": [], "end": None, "code": out.returncode}
    attempts = 0
    last_frame = 0
    for line in out.stdout.splitlines():
        if not line.startswith("autoplay: "):
            continue
        event, f = parse(line)
        if f.get("level", level) != level:
            # The game moved on to another level without a win here (noted, not counted).
            run["leftFor"] = run.get("leftFor") or f["level"]
            continue
        last_frame = int(f.get("frame", last_frame))
        if event == "start":
            attempts += 1
        elif event == "horde":
            run["horde"] = float(f["played"])
        elif event == "stall":
            run["stalls"].append(int(f["frame"]))
        elif event == "end":
            run["orphans"] = max(run["orphans"], int(f["orphans"]))
            run["crates"] += int(f["crates"])
            run["thugs"] += int(f["thugs"])
            if f["result"] == "won":
                won = level != "bonus-level" or int(f["coins"]) + int(f["diamonds"]) > 0
                run["won"] = won
                run["firstTry"] = won and attempts == 1
                run["winTime"] = float(f["played"])
                run["end"] = int(f["frame"])
            elif f["result"] == "vanished":
                run["deaths"].append(("vanished", int(f["frame"])))
                run["orphans"] = max(run["orphans"], int(f["orphans"]))
            elif f["result"] == "unfinished":
                run["orphans"] = max(run["orphans"], int(f["orphans"]))
            elif f["result"] == "died":
                run["deaths"].append((f.get("cause", "hit"), int(f["frame"])))
    if not run["won"] and not any(c in ("time", "vanished") for c, _ in run["deaths"]) and (
            not run["deaths"] or len(run["deaths"]) < 5):
        run["deaths"].append(("time", last_frame))
    if strips:
        marks = [("death", c, fr) for c, fr in run["deaths"] if c != "time"] + [("stall", "", fr) for fr in run["stalls"]]
        for kind, cause, frame in marks:
            name = f"{level}-laps{laps}-seed{seed}-{kind}{('-' + cause) if cause else ''}-{frame}"
            copy = tempfile.mkdtemp(prefix="playtest-strip-")
            shutil.copytree(start_save, copy, dirs_exist_ok=True)
            # Every picture starts from the same save: holding the folder's lock makes each
            # replay read it and write nothing.
            lock = open(os.path.join(copy, "save.lock"), "w")
            fcntl.flock(lock, fcntl.LOCK_EX)
            # Replays the record: the same touches, the same game.
            subprocess.run([FILM_STRIP, "-b", binary, "-o", os.path.join(strips, name), "-s", level, "-i", record,
                            "-e", str(FPS), str(max(0, frame - 10 * FPS)), str(frame), "--", "--seed", str(seed),
                            "--clock", CLOCK, "--data-dir", copy], env=env(), capture_output=True)
            lock.close()
            shutil.rmtree(copy, ignore_errors=True)
    shutil.rmtree(data, ignore_errors=True)
    shutil.rmtree(start_save, ignore_errors=True)
    if not strips:
        os.remove(record)
    return run


def table(runs, laps):
    title = "starting difficulty" if laps == 0 else f"{laps} lap{'s' if laps > 1 else ''} on"
    lines = [f"### {title} (story progress {11 * laps})", "",
             "| level | runs | wins | first try | losses | deaths: " + ", ".join(CAUSES[:-1]) + ", other |"
             " median win (s) | longest win (s) | orphans | crates | thugs | lives spent |",
             "|---|---|---|---|---|---|---|---|---|---|---|---|"]
    for level in LEVELS:
        rs = [r for r in runs if r["level"] == level and r["laps"] == laps]
        if not rs:
            continue
        wins = [r for r in rs if r["won"]]
        times = [r["winTime"] for r in wins]
        deaths = {c: 0 for c in CAUSES}
        for r in rs:
            for c, _ in r["deaths"]:
                deaths[c if c in deaths else "hit"] += 1
        spent = sum(len([d for d in r["deaths"] if d[0] not in ("time", "vanished")]) for r in rs)
        mean = lambda k: f"{statistics.mean(r[k] for r in rs):.1f}"
        lines.append(f"| {level} | {len(rs)} | {len(wins)} | {sum(r['firstTry'] for r in rs)} | {len(rs) - len(wins)} | "
                     + " ".join(str(deaths[c]) for c in CAUSES) + " | "
                     + (f"{statistics.median(times):.0f} | {max(times):.0f}" if times else "- | -")
                     + f" | {mean('orphans')} | {mean('crates')} | {mean('thugs')} | {spent} |")
    return "\n".join(lines)


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("-n", type=int, default=10, help="seeds 1..N per level and difficulty")
    ap.add_argument("--laps", default="0,1,3", help="difficulties as laps of the story already played")
    ap.add_argument("--levels", default=",".join(LEVELS))
    ap.add_argument("--strips", help="folder for film strips of deaths and stalls")
    ap.add_argument("-j", type=int, default=6, help="runs at once")
    ap.add_argument("--cap", type=int, default=600, help="seconds of game time a run may take")
    ap.add_argument("-b", "--binary", default=os.path.join(ROOT, "build/release/app/zantelo"))
    ap.add_argument("--json", help="also write every run here")
    a = ap.parse_args()
    if not os.access(a.binary, os.X_OK):
        sys.exit(f"no game at {a.binary} (cmake --build --preset release --target zantelo)")
    levels = [l for l in a.levels.split(",") if l]
    laps = [int(x) for x in a.laps.split(",") if x]
    if a.strips:
        os.makedirs(a.strips, exist_ok=True)
    work = tempfile.mkdtemp(prefix="playtest-")
    try:
        saves = {l: starting_save(a.binary, work, l) for l in laps}
        jobs = [(a.binary, level, seed, l, saves[l], work, a.cap, a.strips) for l in laps for level in levels
                for seed in range(1, a.n + 1)]
        with concurrent.futures.ThreadPoolExecutor(a.j) as pool:
            runs = list(pool.map(play, jobs))
    finally:
        shutil.rmtree(work, ignore_errors=True)
    for l in laps:
        print(table(runs, l))
        print()
    if a.json:
        with open(a.json, "w") as f:
            json.dump(runs, f, indent=1)
    bad = [r for r in runs if r["code"] not in (0,)]
    for r in runs:
        if r.get("leftFor"):
            print(f"run {r['level']} seed {r['seed']} laps {r['laps']}: the game went on to {r['leftFor']} without a win",
                  file=sys.stderr)
    for r in bad:
        print(f"run {r['level']} seed {r['seed']} laps {r['laps']} exited with {r['code']}", file=sys.stderr)
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
