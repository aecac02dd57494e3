#!/usr/bin/python3
"""Synthesises the sounds of the alchemist's fight with the menu sounds' instruments.

    compose_alchemist.py ASSETS_FOLDER    writes ASSETS_FOLDER/Sounds/Alchemist/*.ogg and Sounds/Eggs/*.ogg

The effects are glass, liquid and brass: a flask whistling through the air, glass bursting, acid hissing, the
remote's relay clicking, his boots landing, a short cackle of plucked notes.
"""
import sys

from needs import need

need("numpy")
import numpy as np

from compose_sounds import RATE, add, band, celesta, envelope, freq, harp, noise, reverb, times, write_sounds


def throw():
    """A flask leaving the hand: a rising whistle of air."""
    t = times(0.35)
    sweep = band(noise(0.35, 31), 900, 5000) * np.sin(np.pi * t / 0.35) ** 2
    whistle = np.sin(2 * np.pi * (700 + 900 * t / 0.35) * t) * 0.15 * np.sin(np.pi * t / 0.35)
    return reverb(0.7 * sweep + whistle, 0.15, 0.25)


def shatter():
    """Glass bursting on stone: a crack, then a scatter of bright shards."""
    t = times(0.7)
    crack = band(noise(0.7, 32), 1500, 11000) * envelope(t, 0.0, 0.02)
    buffer = crack.copy()
    rng = np.random.default_rng(33)
    for i in range(14):
        at = rng.uniform(0.01, 0.35)
        f = rng.uniform(2800, 6500)
        add(buffer, celesta(f, 0.2, rng.uniform(0.08, 0.2)), at)
    return reverb(buffer, 0.25, 0.3)


def acid():
    """Acid hissing on the flags, with a few bubbles."""
    t = times(0.9)
    hiss = band(noise(0.9, 34), 3000, 10000) * envelope(t, 0.02, 0.35) * 0.5
    buffer = hiss.copy()
    for i, at in enumerate((0.08, 0.22, 0.31, 0.5)):
        bt = times(0.06)
        bubble = np.sin(2 * np.pi * (300 + 500 * bt / 0.06 + 60 * i) * bt) * envelope(bt, 0.002, 0.02) * 0.4
        add(buffer, bubble, at)
    return reverb(buffer, 0.2, 0.3)


def remote():
    """The remote's relay: two clicks and a brass buzz."""
    buffer = np.zeros(int(0.3 * RATE))
    for at in (0.0, 0.08):
        t = times(0.03)
        add(buffer, band(noise(0.03, 35), 1800, 6000) * envelope(t, 0.0, 0.004), at)
    t = times(0.16)
    buzz = np.sign(np.sin(2 * np.pi * 220 * t)) * envelope(t, 0.005, 0.08) * 0.15
    add(buffer, band(buzz, 200, 3000), 0.11)
    return reverb(buffer, 0.1, 0.2)


def land():
    """Boots landing from a height: a low thump and a scuff."""
    t = times(0.4)
    thump = np.sin(2 * np.pi * (90 - 40 * t) * t) * envelope(t, 0.002, 0.08)
    scuff = band(noise(0.4, 36), 300, 2500) * envelope(t, 0.0, 0.05) * 0.4
    return reverb(thump + scuff, 0.2, 0.35)


def push():
    """A shove: a gust of breath and cloth."""
    t = times(0.3)
    gust = band(noise(0.3, 37), 200, 1800) * np.sin(np.pi * t / 0.3) ** 1.5
    return reverb(gust, 0.15, 0.25)


def taunt():
    """A cackle in plucked notes, falling."""
    buffer = np.zeros(int(0.9 * RATE))
    for i, note in enumerate(("B5", "G5", "B5", "E5", "B4")):
        add(buffer, harp(freq(note), 0.4, 0.6), i * 0.09)
    return reverb(buffer, 0.25, 0.3)


def egg_burst():
    """An egg bursting: a wet pop over a low thump, and shreds pattering down."""
    t = times(0.8)
    pop = band(noise(0.8, 41), 400, 4000) * envelope(t, 0.0, 0.05)
    thump = np.sin(2 * np.pi * (70 - 30 * t) * t) * envelope(t, 0.002, 0.12) * 1.2
    buffer = pop + thump
    rng = np.random.default_rng(42)
    for i in range(9):
        at = rng.uniform(0.1, 0.55)
        pt = times(0.04)
        add(buffer, band(noise(0.04, 43 + i), 800, 5000) * envelope(pt, 0.0, 0.008) * 0.3, at)
    return reverb(buffer, 0.25, 0.35)


def egg_fall():
    """An egg dropping from the dark: a falling whistle and a soft heavy landing."""
    t = times(0.9)
    whistle = np.sin(2 * np.pi * (1200 - 800 * t / 0.9) * t) * np.clip(t / 0.6, 0, 1) * (t < 0.7) * 0.12
    buffer = whistle
    lt = times(0.2)
    add(buffer, np.sin(2 * np.pi * 60 * lt) * envelope(lt, 0.002, 0.06), 0.7)
    add(buffer, band(noise(0.2, 44), 200, 1500) * envelope(lt, 0.0, 0.04) * 0.5, 0.7)
    return reverb(buffer, 0.2, 0.3)


SOUNDS = {"Alchemist/Throw": throw, "Alchemist/Shatter": shatter, "Alchemist/Acid": acid,
          "Alchemist/Remote": remote, "Alchemist/Land": land, "Alchemist/Push": push, "Alchemist/Taunt": taunt,
          "Eggs/Burst": egg_burst, "Eggs/Fall": egg_fall}


def main(argv):
    return write_sounds(argv, __doc__, SOUNDS)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
