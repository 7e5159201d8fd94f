#!/usr/bin/env python3
"""Kills a running game at random moments and checks the save it leaves.

Each trial starts the game headless at real-time pace on a data folder that has a save (lives
full, so the record changes every second: the next life's time moves with the clock), either from
its first scene to the title or inside a level being played (scripted taps and slashes: crates
broken, coins picked up, thugs fought, and the hero's death where it comes), kills it with SIGKILL
at a random moment, and then starts the game on what is left: the save counts as loadable only if
that start-up loads it without calling it damaged. It also measures how much was lost: the time
between the first change missing from the save and the kill (kills in the first second are checked
for a loadable save only: the moment of the run's first change is not known closely enough).
Between trials the lives are refilled, so the next trial's record moves every second again.

    scripts/save-kill-test.py [--kills N] [--parallel P] [--play 0.6] [--game build/release/app/zantelo]
"""
import argparse
import calendar
import json
import os
import random
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time

HALF_SECOND = 0.5

# Scenes a play trial starts in: a level, or the success screen that follows a win.
LEVELS = ["factory", "loading-dock", "road-train", "whaves", "warehouse", "bonus-level", "tutorial-level",
          "success-scene"]

# Taps on either side of the hero and slashes, at mid height of a 1280x720 screen from frame 60
# on (they read the same with the y axis up or down): crates break, thugs fall, loot is taken.
def play_script(path, rng):
    lines = ["# zantelo-input 1280x720 y-down"]
    frame = 60
    while frame < 60 * 20:
        x = rng.choice([200, 400, 880, 1080])
        if rng.random() < 0.8:
            lines += [f"{frame} press {x} 360", f"{frame + 2} release {x} 360"]
            frame += rng.randint(10, 20)
        else:
            to = x + (240 if x < 640 else -240)
            lines += [f"{frame} press {x} 360", f"{frame + 3} move {(x + to) // 2} 360", f"{frame + 6} release {to} 360"]
            frame += rng.randint(12, 24)
    with open(path, "w") as f:
        f.write("\n".join(lines) + "\n")


def load(folder):
    """The record as the game's loader reads it, or None if it would call the file damaged."""
    try:
        with open(os.path.join(folder, "save.json"), "rb") as f:
            root = json.loads(f.read().decode("utf-8"))
    except (OSError, ValueError):
        return None
    if not isinstance(root, dict) or root.get("version") != 1:
        return None
    if not isinstance(root.get("ints", {}), dict) or not isinstance(root.get("strings", {}), dict):
        return None
    return root


def stamp_seconds(ints):
    """The moment (Unix seconds, UTC) the game last moved the next life's time, as saved."""
    try:
        year, day = ints["lifeRegenTime_year"], ints["lifeRegenTime_day"]
        hour, minute, second = ints["lifeRegenTime_hour"], ints["lifeRegenTime_minute"], ints["lifeRegenTime_second"]
    except KeyError:
        return None
    start = calendar.timegm((year, 1, 1, 0, 0, 0))
    return start + (day - 1) * 86400 + hour * 3600 + minute * 60 + second - 30 * 60


def run_game(game, folder, *extra, stderr=subprocess.DEVNULL):
    env = dict(os.environ, TZ="UTC", SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy", ALSOFT_DRIVERS="null")
    return subprocess.Popen([game, "--headless", "--data-dir", folder, "--seed", "1", *extra],
                            stdout=subprocess.DEVNULL, stderr=stderr, env=env)


def game_loads(game, folder):
    """Starts the game on the folder as a player would: the save loads if the start-up neither
    sets it aside nor starts empty, and the run saves and ends well."""
    proc = run_game(game, folder, "--frames", "30", stderr=subprocess.PIPE)
    _, err = proc.communicate()
    said = err.decode("utf-8", "replace")
    bad = ("damaged" in said or "empty save" in said or "saves nothing" in said)
    return proc.returncode == 0 and not bad, said.strip()


def refill_lives(folder):
    """Lives full and no level left unfinished, so the next trial's record moves every second."""
    path = os.path.join(folder, "save.json")
    with open(path, "rb") as f:
        root = json.loads(f.read().decode("utf-8"))
    root["ints"]["lives"] = 5
    root["ints"]["wasMidGame"] = 0
    tmp = path + ".refill"
    with open(tmp, "w") as f:
        json.dump(root, f)
        f.flush()
        os.fsync(f.fileno())
    os.replace(tmp, path)


MEASURED_AFTER = 1.0


def trial(game, folder, rng, play, script):
    extra = []
    if play:
        play_script(script, rng)
        extra = ["--scene", rng.choice(LEVELS), "--input", script]
    launched = time.time()
    proc = run_game(game, folder, "--realtime", "--frames", "100000", *extra)
    time.sleep(rng.uniform(0.0, 8.0 if play else 4.0))
    killed_at = time.time()
    proc.send_signal(signal.SIGKILL)
    proc.wait()
    record = load(folder)
    if record is None:
        return ("damaged" if os.path.exists(os.path.join(folder, "save.json")) else "missing"), None
    loads, said = game_loads(game, folder)
    if not loads:
        return "refused", said
    refill_lives(folder)
    stamp = stamp_seconds(record.get("ints", {}))
    if stamp is None:
        return "no-stamp", None
    if killed_at - launched < MEASURED_AFTER:
        return "ok", None
    # The stamp moves at every whole second; the first change the save lacks is at stamp + 1
    # (or the run's start, when the save is still the last run's).
    first_missing = max(stamp + 1, launched)
    return "ok", (max(0.0, killed_at - first_missing), killed_at - launched)


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--kills", type=int, default=1000)
    ap.add_argument("--parallel", type=int, default=6)
    ap.add_argument("--game", default="build/release/app/zantelo")
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--play", type=float, default=0.6, help="share of kills during level play")
    args = ap.parse_args()
    if not os.access(args.game, os.X_OK):
        sys.exit(f"no game at {args.game} (cmake --preset release && cmake --build --preset release --target zantelo)")

    root = tempfile.mkdtemp(prefix="zantelo-kills-")
    lock = threading.Lock()
    outcomes, lost, late, refused = {}, [], [], []
    kinds = {"play": 0, "title": 0}
    next_trial = [0]

    def worker(index):
        rng = random.Random(args.seed * 1000 + index)
        folder = os.path.join(root, f"data{index}")
        os.makedirs(folder)
        run_game(args.game, folder, "--frames", "600").wait()  # the first save: splash to title
        while True:
            with lock:
                if next_trial[0] >= args.kills:
                    return
                next_trial[0] += 1
            play = rng.random() < args.play
            outcome, seconds = trial(args.game, folder, rng, play, os.path.join(root, f"input{index}.txt"))
            with lock:
                kinds["play" if play else "title"] += 1
                outcomes[outcome] = outcomes.get(outcome, 0) + 1
                if outcome == "refused":
                    refused.append(seconds)
                    seconds = None
                if seconds is not None:
                    lost.append(seconds[0])
                    if seconds[0] > HALF_SECOND:
                        late.append(seconds)

    threads = [threading.Thread(target=worker, args=(i,)) for i in range(args.parallel)]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    shutil.rmtree(root, ignore_errors=True)

    lost.sort()
    loadable = outcomes.get("ok", 0) + outcomes.get("no-stamp", 0)
    print(f"kills: {args.kills}  during level play: {kinds['play']}  on the way to the title: {kinds['title']}")
    print(f"saves the game loads on its next start: {loadable}  damaged: {outcomes.get('damaged', 0)}"
          f"  missing: {outcomes.get('missing', 0)}  refused by the game: {outcomes.get('refused', 0)}"
          f"  without the life stamp: {outcomes.get('no-stamp', 0)}")
    for said in refused[:5]:
        print(f"  refused: {said}")
    if lost:
        def at(q):
            return lost[min(len(lost) - 1, int(q * len(lost)))]
        print(f"lost before the kill (s): median {at(0.5):.3f}  p99 {at(0.99):.3f}  max {lost[-1]:.3f}")
        print(f"kills that lost nothing: {sum(1 for s in lost if s == 0)}")
        over = sum(1 for s in lost if s > HALF_SECOND)
        print(f"saves older than {HALF_SECOND} s at the kill: {over}"
              f" (a change goes to the writer at once, or 0.25 s after the last one, leaving 0.25 s for the write)")
        for seconds, after in sorted(late, key=lambda x: x[1]):
            print(f"  {seconds:.3f} s lost by a kill {after:.2f} s after the start")
    else:
        over = 0
    print("machine load (1, 5, 15 min): %.1f %.1f %.1f on %d cores" % (os.getloadavg() + (os.cpu_count(),)))
    bad = args.kills - loadable
    sys.exit(1 if bad or over else 0)


if __name__ == "__main__":
    main()
