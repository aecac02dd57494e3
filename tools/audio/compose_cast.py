#!/usr/bin/python3
"""Synthesises the sounds of four of Garrick's companions, as Ogg Vorbis.

    compose_cast.py ASSETS_FOLDER    writes ASSETS_FOLDER/Sounds/Cast/*.ogg

Ysolde's hammer lands with a ringing anvil note, Tobren's dipper flicks and his honey treat leaves the hand with a
sticky plop, Tamsin's boathook swishes long and low, and Corwin's brush scrubs a puff of soot. A pot of honey and
a treat picked up glug; a bundle of clothes rustles; a pipe booms as Corwin scrambles in and echoes where he comes
out. Each companion joins to a short motif of their own on the
celesta and harp of the title, Ysolde's over an anvil strike. Built from the partials, noise and rooms of
compose_sounds.py.
"""
import sys
from pathlib import Path

from needs import need

need("numpy")
import numpy as np

from compose_sounds import RATE, add, band, celesta, envelope, freq, harp, noise, reverb, times, write_ogg


def whoosh(seconds, bands, seed, centre):
    """Air parted by something swung: bands of noise swelling one after the other."""
    t = times(seconds)
    out = np.zeros(len(t))
    for i, (low, high) in enumerate(bands):
        out += band(noise(seconds, seed + i), low, high) * np.exp(-((t - centre - i * 0.04) / 0.05) ** 2)
    return out


def hammer():
    """A heavy swing and the ring of iron on iron."""
    buffer = whoosh(0.7, ((150, 500), (300, 900)), 11, 0.08)
    t = times(0.6)
    ring = sum(a * np.sin(2 * np.pi * f * t) * envelope(t, 0.0005, d)
               for f, a, d in ((880, 1.0, 0.25), (2310, 0.5, 0.12), (3920, 0.3, 0.06)))
    thump = np.sin(2 * np.pi * 70 * t) * envelope(t, 0.001, 0.05)
    add(buffer, 0.7 * ring + thump, 0.16)
    return reverb(buffer, 0.2, 0.3)


def dipper():
    """A light wooden flick."""
    buffer = whoosh(0.3, ((800, 2400),), 21, 0.06)
    t = times(0.12)
    add(buffer, 0.5 * np.sin(2 * np.pi * 620 * t) * envelope(t, 0.0005, 0.02), 0.1)
    return reverb(buffer, 0.1, 0.2)


def throw():
    """A toss and a sticky plop where the treat lands."""
    buffer = whoosh(0.55, ((500, 1500),), 31, 0.06)
    t = times(0.2)
    plop = np.sin(2 * np.pi * (240 + 300 * np.exp(-t / 0.02)) * t) * envelope(t, 0.001, 0.04)
    add(buffer, plop, 0.3)
    return reverb(buffer, 0.12, 0.2)


def hook():
    """A long pole swept low through the air, then the knock of its iron."""
    buffer = whoosh(0.6, ((200, 700), (350, 1100), (600, 1600)), 41, 0.1)
    t = times(0.2)
    add(buffer, 0.4 * np.sin(2 * np.pi * 1300 * t) * envelope(t, 0.0005, 0.03), 0.3)
    return reverb(buffer, 0.12, 0.25)


def brush():
    """Bristles scrubbed twice and a soft puff of soot."""
    buffer = np.zeros(int(0.5 * RATE))
    for i, at in enumerate((0.0, 0.1)):
        t = times(0.12)
        add(buffer, band(noise(0.12, 51 + i), 2500, 9000) * envelope(t, 0.01, 0.04), at)
    t = times(0.3)
    add(buffer, band(noise(0.3, 55), 100, 900) * envelope(t, 0.02, 0.08), 0.18)
    return reverb(buffer, 0.15, 0.2)


def honey():
    """Honey glugging from a pot: three falling bubbles."""
    buffer = np.zeros(int(0.6 * RATE))
    for i, (at, f) in enumerate(((0.0, 420), (0.12, 360), (0.22, 300))):
        t = times(0.12)
        bubble = np.sin(2 * np.pi * f * (1 + 0.6 * t / 0.12) * t) * envelope(t, 0.002, 0.03)
        add(buffer, bubble * (1 - i * 0.15), at)
    return reverb(buffer, 0.15, 0.2)


def bundle():
    """Cloth unfolded."""
    t = times(0.45)
    rustle = band(noise(0.45, 61), 1500, 7000) * (0.5 + 0.5 * np.sin(2 * np.pi * 11 * t)) * envelope(t, 0.03, 0.15)
    return reverb(rustle, 0.1, 0.2)


def pipe(inward):
    """A scramble into a brass pipe, booming, or the echo of coming out at its other end."""
    seconds = 0.9
    t = times(seconds)
    sweep = 180 + 260 * (t / seconds if inward else 1 - t / seconds)
    boom = np.sin(2 * np.pi * np.cumsum(sweep) / RATE) * envelope(t, 0.01, 0.3)
    scrape = band(noise(seconds, 71 if inward else 72), 700, 3000) * envelope(t, 0.02, 0.15)
    return reverb(0.7 * boom + 0.4 * scrape, 0.45, 0.4)


# Each companion's motif: notes and where they fall, in seconds.
MOTIFS = {
    "JoinYsolde": [("E4", 0.0), ("B4", 0.16), ("E5", 0.32), ("G#5", 0.48)],
    "JoinTobren": [("G4", 0.0), ("B4", 0.12), ("D5", 0.24), ("B4", 0.36), ("G5", 0.5)],
    "JoinTamsin": [("A5", 0.0), ("E5", 0.14), ("C#5", 0.28), ("A4", 0.42), ("E5", 0.56)],
    "JoinCorwin": [("D5", 0.0), ("D5", 0.1), ("F#5", 0.2), ("A5", 0.34), ("D6", 0.5)],
}


def join(name):
    buffer = np.zeros(int(1.8 * RATE))
    for i, (note, at) in enumerate(MOTIFS[name]):
        add(buffer, celesta(freq(note), 1.2, 0.7), at)
        add(buffer, harp(freq(note) / 2, 1.0, 0.4), at)
    if name == "JoinYsolde":
        t = times(0.8)
        anvil = sum(a * np.sin(2 * np.pi * f * t) * envelope(t, 0.0005, d)
                    for f, a, d in ((660, 0.6, 0.3), (1750, 0.3, 0.15)))
        add(buffer, anvil, 0.0)
    return reverb(buffer, 0.3, 0.5)


SOUNDS = {"Hammer": hammer, "Dipper": dipper, "Throw": throw, "Hook": hook, "Brush": brush, "Honey": honey,
          "Bundle": bundle, "PipeIn": lambda: pipe(True), "PipeOut": lambda: pipe(False)}
SOUNDS.update({name: (lambda n=name: join(n)) for name in MOTIFS})


def main(argv):
    if len(argv) != 1:
        print(__doc__)
        return 2
    folder = Path(argv[0]) / "Sounds" / "Cast"
    for name, make in SOUNDS.items():
        write_ogg(make(), folder / f"{name}.ogg", 5)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
