#!/usr/bin/env python3
"""Writes the tutorial hand, ring and infinity sprites (RGBA PNGs) into assets/sprites.

Shapes are signed distance fields painted in layers (outline, then fill), anti-aliased over one
pixel. Only the standard library is used, so the pictures can be remade anywhere:
    scripts/make_tutorial_sprites.py
"""

import math
import os
import struct
import zlib

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "sprites")


def write_png(path, w, h, pixels):
    """pixels: rows top to bottom of (r, g, b, a) floats 0..1."""
    raw = bytearray()
    for row in pixels:
        raw.append(0)
        for r, g, b, a in row:
            raw += bytes(int(round(max(0.0, min(1.0, c)) * 255)) for c in (r, g, b, a))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def capsule(px, py, ax, ay, bx, by, r):
    dx, dy = bx - ax, by - ay
    t = ((px - ax) * dx + (py - ay) * dy) / max(dx * dx + dy * dy, 1e-9)
    t = max(0.0, min(1.0, t))
    return math.hypot(px - ax - dx * t, py - ay - dy * t) - r


def rounded_box(px, py, cx, cy, hx, hy, r):
    qx, qy = abs(px - cx) - hx + r, abs(py - cy) - hy + r
    return math.hypot(max(qx, 0.0), max(qy, 0.0)) + min(max(qx, qy), 0.0) - r


def over(dst, src):
    sa = src[3]
    da = dst[3] * (1.0 - sa)
    a = sa + da
    if a <= 0.0:
        return (0.0, 0.0, 0.0, 0.0)
    return tuple((src[i] * sa + dst[i] * da) / a for i in range(3)) + (a,)


def render(w, h, layers):
    """layers: list of (sdf(x, y) in pixels, colour); later layers paint over earlier ones."""
    rows = []
    for j in range(h):
        y = h - 1 - j + 0.5
        row = []
        for i in range(w):
            x = i + 0.5
            c = (0.0, 0.0, 0.0, 0.0)
            for sdf, colour in layers:
                cover = max(0.0, min(1.0, 0.5 - sdf(x, y)))
                if cover > 0.0:
                    c = over(c, colour[:3] + (colour[3] * cover,))
            row.append(c)
        rows.append(row)
    return rows


def hand():
    w, h = 160, 200
    s = float(w)
    line = 5.0
    ink = (0.16, 0.17, 0.22, 1.0)
    skin = (1.0, 0.97, 0.93, 1.0)
    shade = (0.88, 0.84, 0.80, 1.0)
    cuff = (0.35, 0.62, 0.95, 1.0)
    # Parts in painting order, in units of the width, y up from the bottom.
    parts = [
        (lambda x, y: rounded_box(x, y, 0.54 * s, 0.07 * s, 0.22 * s, 0.07 * s, 0.03 * s), cuff),
        (lambda x, y: rounded_box(x, y, 0.54 * s, 0.36 * s, 0.25 * s, 0.22 * s, 0.11 * s), skin),
        (lambda x, y: capsule(x, y, 0.83 * s, 0.50 * s, 0.83 * s, 0.56 * s, 0.06 * s), shade),
        (lambda x, y: capsule(x, y, 0.70 * s, 0.54 * s, 0.70 * s, 0.62 * s, 0.07 * s), shade),
        (lambda x, y: capsule(x, y, 0.56 * s, 0.56 * s, 0.56 * s, 0.65 * s, 0.075 * s), shade),
        (lambda x, y: capsule(x, y, 0.38 * s, 0.50 * s, 0.38 * s, 1.12 * s, 0.085 * s), skin),
        (lambda x, y: capsule(x, y, 0.33 * s, 0.30 * s, 0.14 * s, 0.48 * s, 0.075 * s), skin),
    ]
    layers = []
    for sdf, colour in parts:
        layers.append((lambda x, y, f=sdf: f(x, y) - line, ink))
        layers.append((sdf, colour))
    # The index fingertip's nail.
    layers.append((lambda x, y: rounded_box(x, y, 0.38 * s, 1.09 * s, 0.04 * s, 0.05 * s, 0.03 * s),
                   (0.95, 0.80, 0.80, 1.0)))
    return w, h, render(w, h, layers)


def ring():
    n = 128
    c = n / 2.0
    return n, n, render(n, n, [(lambda x, y: abs(math.hypot(x - c, y - c) - 54.0) - 8.0,
                                (1.0, 1.0, 1.0, 1.0))])


def infinity():
    w, h = 256, 128
    pts = []
    for k in range(400):
        t = 2.0 * math.pi * k / 400
        d = 1.0 + math.sin(t) ** 2
        pts.append((w / 2 + 110.0 * math.cos(t) / d, h / 2 + 110.0 * math.sin(t) * math.cos(t) / d))

    def sdf(x, y):
        best = 1e9
        for i in range(len(pts)):
            ax, ay = pts[i]
            bx, by = pts[(i + 1) % len(pts)]
            best = min(best, capsule(x, y, ax, ay, bx, by, 0.0))
        return best - 9.0

    return w, h, render(w, h, [(sdf, (1.0, 1.0, 1.0, 0.85))])


if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    for name, make in (("TutorialHand", hand), ("TutorialRing", ring), ("TutorialInfinity", infinity)):
        w, h, pixels = make()
        write_png(os.path.join(OUT, name + ".png"), w, h, pixels)
