#!/usr/bin/env python3
"""Writes the scripted play the replays are recorded from until the autoplay player exists: the level's
"Touch to Start", then taps across the field around the hero (on crates and thugs where they are) and
swipes to jump, dive and double jump, at a finger's pace, with a tap where the death panel's retry
button is every 15 s; the same each time for a scene.
The title run plays the committed tutorial script from the title, then the first level.
    tests/replays/scripted_play.py SCENE FRAMES > input.txt"""
import pathlib
import random
import sys

W, H = 1280, 720


def main():
    scene, frames = sys.argv[1], int(sys.argv[2])
    rng = random.Random("zantelo-replay " + scene)
    lines = [f"# zantelo-input {W}x{H} y-down"]
    start = 0
    if scene == "title-screen":
        tutorial = pathlib.Path(__file__).resolve().parent.parent / "level" / "playthroughs" / "tutorial.txt"
        lines += [l for l in tutorial.read_text().splitlines() if l and l[0].isdigit()]
        start = 2700  # the first story level is on screen by then

    def tap(f, x, y):
        lines.extend([f"{f} press {x} {y}", f"{f + 1} release {x} {y}"])

    def swipe(f, x, y, dx, dy):
        lines.extend([f"{f} press {x} {y}", f"{f + 1} move {x + dx // 2} {y + dy // 2}",
                      f"{f + 2} release {x + dx} {y + dy}"])

    # "Touch to Start" once the intro has come down (and again, in case the first was early).
    tap(start + 230, W // 2, H // 2)
    tap(start + 320, W // 2, H // 2)
    f = start + 420
    retry = start + 900
    while f < frames - 30:
        r = rng.random()
        if f >= retry:
            # After a death the panel's retry button (its home button, at the right, would end the run).
            tap(f, 376, 518)
            # and "Touch to Start" again, should it have restarted the level
            tap(f + 230, W // 2, H // 2)
            tap(f + 320, W // 2, H // 2)
            f += 322
            retry += 900
        elif r < 0.55:
            tap(f, rng.randint(380, 1040), rng.randint(160, 450))
        elif r < 0.8:
            side = rng.choice((-1, 1))
            swipe(f, 640, 420, side * 100, -100)
        elif r < 0.9:
            swipe(f, 640, 440, rng.randint(-30, 30), -140)
        else:
            swipe(f, 640, 300, 0, 140)  # down: a dive when in the air
        f += rng.randint(35, 80)
    print("\n".join(lines))


main()
