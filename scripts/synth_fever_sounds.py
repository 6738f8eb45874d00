#!/usr/bin/env python3
"""Writes the short fever-mode sounds into assets/audio: spill.wav (a soft pop as a loose pompon
hops out), throw.wav (a whoosh) and hit.wav (a thump). 22050 Hz, 16-bit mono, seeded noise, so
the files come out the same on every run."""

import math
import random
import struct
import wave
from pathlib import Path

RATE = 22050
OUT = Path(__file__).resolve().parent.parent / "assets" / "audio"


def write(name, samples):
    peak = max(1e-9, max(abs(s) for s in samples))
    with wave.open(str(OUT / name), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(s / peak * 0.8 * 32767)) for s in samples))


def lowpass(samples, k):
    out, y = [], 0.0
    for s in samples:
        y += k * (s - y)
        out.append(y)
    return out


def spill(rng):
    n = int(0.12 * RATE)
    out, phase = [], 0.0
    for i in range(n):
        t = i / RATE
        phase += 2 * math.pi * (900 - 5000 * t) / RATE
        env = math.exp(-t * 40)
        out.append(env * (0.7 * math.sin(phase) + 0.3 * rng.uniform(-1, 1)))
    return lowpass(out, 0.5)


def throw(rng):
    n = int(0.35 * RATE)
    noise = [rng.uniform(-1, 1) for _ in range(n)]
    out = []
    for i, s in enumerate(lowpass(noise, 0.15)):
        t = i / n
        out.append(s * math.sin(math.pi * t) ** 2)
    return out


def hit(rng):
    n = int(0.3 * RATE)
    out, phase = [], 0.0
    for i in range(n):
        t = i / RATE
        phase += 2 * math.pi * (110 - 150 * t) / RATE
        click = rng.uniform(-1, 1) * math.exp(-t * 120)
        out.append(math.exp(-t * 14) * math.sin(phase) + 0.4 * click)
    return out


def main():
    rng = random.Random(7)
    write("spill.wav", spill(rng))
    write("throw.wav", throw(rng))
    write("hit.wav", hit(rng))


if __name__ == "__main__":
    main()
