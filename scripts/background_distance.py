#!/usr/bin/env python3
"""How far apart the twelve levels' backgrounds look: the mean CIEDE2000 colour difference between
48 x 20 thumbnails of each pair (sky and the three layers composited, as the bake's backgrounds
sheet draws them).

    scripts/background_distance.py [docs/art/backgrounds.png] [--min 18]

Prints every pair, closest first, and exits 1 when one of the pairs that share a setting (the three
harbour levels, the two indoor halls, the two road levels) is closer than --min (18 by default): at
that distance two levels read as the same place at a glance. Plain Python (no image libraries):
the sheet is an 8-bit RGB or RGBA PNG as cairo writes it.
"""
import math
import os
import struct
import sys
import zlib

# The sheet's panels, in the bake's level order (palette.cpp), three a row.
SCENES = ["tutorial-level", "factory", "loading-dock", "road-train", "freight-yard", "freight-train",
          "whaves", "cargo-ship", "shipyard", "semi-trucks", "warehouse", "bonus-level"]
COLS, PANEL_W, PANEL_H, LABEL = 3, 768, 320, 36
# Levels of one setting, which time of day, weather and landmarks must tell apart.
KIN = [("whaves", "shipyard"), ("whaves", "cargo-ship"), ("cargo-ship", "shipyard"),
       ("warehouse", "bonus-level"), ("road-train", "semi-trucks")]
THUMB_W, THUMB_H = 48, 20


def read_png(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("%s is not a PNG" % path)
    pos, idat, width = 8, [], None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or colour not in (2, 6) or interlace:
                raise ValueError("only 8-bit RGB/RGBA, not interlaced")
            channels = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat.append(body)
        elif kind == b"IEND":
            break
    raw = zlib.decompress(b"".join(idat))
    stride = width * channels
    rows, prev = [], bytearray(stride)
    for y in range(height):
        at = y * (stride + 1)
        kind, line = raw[at], bytearray(raw[at + 1:at + 1 + stride])
        if kind == 1:
            for i in range(channels, stride):
                line[i] = (line[i] + line[i - channels]) & 255
        elif kind == 2:
            for i in range(stride):
                line[i] = (line[i] + prev[i]) & 255
        elif kind == 3:
            for i in range(stride):
                left = line[i - channels] if i >= channels else 0
                line[i] = (line[i] + ((left + prev[i]) >> 1)) & 255
        elif kind == 4:
            for i in range(stride):
                a = line[i - channels] if i >= channels else 0
                b, c = prev[i], prev[i - channels] if i >= channels else 0
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        prev = line
    return width, height, channels, rows


def to_linear(v):
    c = v / 255.0
    return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4


LINEAR = [to_linear(v) for v in range(256)]


def thumbnail(rows, channels, x0, y0):
    """The panel at (x0, y0) averaged in linear light down to THUMB_W x THUMB_H."""
    bx, by = PANEL_W // THUMB_W, PANEL_H // THUMB_H
    out = []
    for ty in range(THUMB_H):
        for tx in range(THUMB_W):
            acc = [0.0, 0.0, 0.0]
            for y in range(y0 + ty * by, y0 + (ty + 1) * by):
                line = rows[y]
                for x in range(x0 + tx * bx, x0 + (tx + 1) * bx):
                    i = x * channels
                    acc[0] += LINEAR[line[i]]
                    acc[1] += LINEAR[line[i + 1]]
                    acc[2] += LINEAR[line[i + 2]]
            n = bx * by
            out.append(lab(acc[0] / n, acc[1] / n, acc[2] / n))
    return out


def lab(r, g, b):
    x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047
    y = 0.2126 * r + 0.7152 * g + 0.0722 * b
    z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883

    def f(t):
        return t ** (1 / 3.0) if t > 216 / 24389.0 else (24389 / 27.0 * t + 16) / 116

    fx, fy, fz = f(x), f(y), f(z)
    return 116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)


def ciede2000(p, q):
    L1, a1, b1 = p
    L2, a2, b2 = q
    c1, c2 = math.hypot(a1, b1), math.hypot(a2, b2)
    cm = (c1 + c2) / 2
    g = 0.5 * (1 - math.sqrt(cm ** 7 / (cm ** 7 + 25.0 ** 7)))
    a1p, a2p = a1 * (1 + g), a2 * (1 + g)
    c1p, c2p = math.hypot(a1p, b1), math.hypot(a2p, b2)
    h1p = math.degrees(math.atan2(b1, a1p)) % 360 if c1p else 0.0
    h2p = math.degrees(math.atan2(b2, a2p)) % 360 if c2p else 0.0
    dL, dC = L2 - L1, c2p - c1p
    if c1p * c2p == 0:
        dh = 0.0
    elif abs(h2p - h1p) <= 180:
        dh = h2p - h1p
    else:
        dh = h2p - h1p - 360 if h2p > h1p else h2p - h1p + 360
    dH = 2 * math.sqrt(c1p * c2p) * math.sin(math.radians(dh) / 2)
    Lm, cpm = (L1 + L2) / 2, (c1p + c2p) / 2
    if c1p * c2p == 0:
        hm = h1p + h2p
    elif abs(h1p - h2p) <= 180:
        hm = (h1p + h2p) / 2
    else:
        hm = (h1p + h2p + 360) / 2 if h1p + h2p < 360 else (h1p + h2p - 360) / 2
    t = (1 - 0.17 * math.cos(math.radians(hm - 30)) + 0.24 * math.cos(math.radians(2 * hm))
         + 0.32 * math.cos(math.radians(3 * hm + 6)) - 0.20 * math.cos(math.radians(4 * hm - 63)))
    sl = 1 + 0.015 * (Lm - 50) ** 2 / math.sqrt(20 + (Lm - 50) ** 2)
    sc, sh = 1 + 0.045 * cpm, 1 + 0.015 * cpm * t
    rt = (-2 * math.sqrt(cpm ** 7 / (cpm ** 7 + 25.0 ** 7))
          * math.sin(math.radians(60 * math.exp(-(((hm - 275) / 25) ** 2)))))
    return math.sqrt((dL / sl) ** 2 + (dC / sc) ** 2 + (dH / sh) ** 2 + rt * (dC / sc) * (dH / sh))


def main(argv):
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    sheet, least = os.path.join(root, "docs", "art", "backgrounds.png"), 18.0
    args = list(argv)
    while args:
        a = args.pop(0)
        if a == "--min":
            least = float(args.pop(0))
        else:
            sheet = a
    _, _, channels, rows = read_png(sheet)
    thumbs = {}
    for i, scene in enumerate(SCENES):
        x0, y0 = (i % COLS) * PANEL_W, (i // COLS) * (PANEL_H + LABEL) + LABEL
        thumbs[scene] = thumbnail(rows, channels, x0, y0)
    pairs = []
    for i, a in enumerate(SCENES):
        for b in SCENES[i + 1:]:
            d = sum(ciede2000(p, q) for p, q in zip(thumbs[a], thumbs[b])) / len(thumbs[a])
            pairs.append((d, a, b))
    pairs.sort()
    close = 0
    for d, a, b in pairs:
        kin = (a, b) in KIN or (b, a) in KIN
        mark = ("  < %g" % least if d < least else "") + ("  (same setting)" if kin else "")
        close += kin and d < least
        print("%6.1f  %-15s %-15s%s" % (d, a, b, mark))
    return 1 if close else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
