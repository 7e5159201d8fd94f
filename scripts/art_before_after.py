#!/usr/bin/env python3
"""Side-by-side sheets of every level before and after a change of its looks, for review and
docs/art/before-after/.

    scripts/art_before_after.py BEFORE_ZANTELO AFTER_ZANTELO [OUT_DIR] [--scene NAME]...

Each binary plays the level headless (seed 1) and pictures it three ways at 1280x720: the intro's
first frame (the camera 30 units above its start), a frame of the autoplay's play, and photo mode zoomed out as far
as it goes from where play left the camera. One sheet a level: before on the left, after on the
right, each picture at half size. The binaries read their own build's assets and their own source
tree's scenes, so BEFORE can be the main checkout's build and AFTER a branch's. Plain Python.
"""
import os
import struct
import subprocess
import sys
import tempfile
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from background_distance import read_png  # noqa: E402

LEVELS = ["tutorial-level", "factory", "loading-dock", "road-train", "freight-yard", "freight-train",
          "whaves", "cargo-ship", "shipyard", "semi-trucks", "warehouse", "bonus-level"]
W, H = 1280, 720
# Photo mode: "c" at frame 400, then Page Down held until the zoom reaches 50.
PHOTO = "# zantelo-input 1280x720 y-down\n400 key c\n402 key page down\n740 keyup page down\n"
SHOTS = [("intro", 2, None), ("play", 900, "autoplay"), ("photo", 900, PHOTO)]
GAP = 8


def shoot(binary, scene, frame, script, out, work):
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy", ALSOFT_DRIVERS="null",
               ASAN_OPTIONS="detect_leaks=0")
    cmd = [binary, "--headless", "--scene", scene, "--seed", "1", "--frames", str(frame), "--screenshot", out,
           "--data-dir", os.path.join(work, "data-" + os.path.basename(out))]
    if script == "autoplay":
        cmd += ["--autoplay", "--screen", "%dx%d" % (W, H)]
    elif script:
        path = os.path.join(work, "photo.txt")
        with open(path, "w") as f:
            f.write(script)
        cmd += ["--input", path]
    else:
        cmd += ["--screen", "%dx%d" % (W, H)]
    subprocess.run(cmd, check=True, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def half(path):
    """The picture at half size (2 x 2 boxes), as rows of RGB bytes."""
    width, height, channels, rows = read_png(path)
    out = []
    for y in range(0, height - 1, 2):
        a, b = rows[y], rows[y + 1]
        line = bytearray()
        for x in range(0, width - 1, 2):
            i, j = x * channels, (x + 1) * channels
            for c in range(3):
                line.append((a[i + c] + a[j + c] + b[i + c] + b[j + c] + 2) // 4)
        out.append(line)
    return out


def write_png(path, rows):
    height, width = len(rows), len(rows[0]) // 3
    raw = b"".join(b"\x00" + bytes(r) for r in rows)

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xffffffff)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        f.write(chunk(b"IEND", b""))


def main(argv):
    scenes, args = [], []
    i = 0
    while i < len(argv):
        if argv[i] == "--scene":
            scenes.append(argv[i + 1])
            i += 2
        else:
            args.append(argv[i])
            i += 1
    if len(args) < 2:
        print(__doc__)
        return 2
    before, after = os.path.abspath(args[0]), os.path.abspath(args[1])
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    out_dir = args[2] if len(args) > 2 else os.path.join(root, "docs", "art", "before-after")
    os.makedirs(out_dir, exist_ok=True)
    with tempfile.TemporaryDirectory(prefix="art-sheets-") as work:
        for scene in scenes or LEVELS:
            grid = []
            for name, frame, script in SHOTS:
                cells = []
                for tag, binary in (("before", before), ("after", after)):
                    shot = os.path.join(work, "%s-%s-%s.png" % (scene, name, tag))
                    shoot(binary, scene, frame, script, shot, work)
                    cells.append(half(shot))
                gap = bytearray(b"\x28\x2a\x33" * GAP)
                grid += [l + gap + r for l, r in zip(*cells)]
                grid += [bytearray(b"\x28\x2a\x33" * (len(grid[-1]) // 3)) for _ in range(GAP)]
            path = os.path.join(out_dir, scene + ".png")
            write_png(path, grid[:-GAP])
            print("wrote", path)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
