#!/usr/bin/python3
"""Synthesises the blows of three of Garrick's companions and Orrin's bell, and encodes them as Ogg Vorbis.

    compose_cast_b.py ASSETS_FOLDER     writes ASSETS_FOLDER/Sounds/Cast/*.ogg

Orrin's sling is a cord whirring twice round and a snap as the pebble leaves it. Bram's mallet is a heavy swish of
air and a dull wooden knock. Rowenna's flare is a match-strike hiss that swells and fizzes away. Orrin's velocipede
bell is two bright rings of a small brass dome. Shares the helpers of compose_sounds.py; fixed seeds, so a run gives
the same files.
"""
import sys

from needs import need

need("numpy")
import numpy as np

from compose_sounds import RATE, add, band, envelope, freq, noise, reverb, times, write_sounds


def whoosh(seconds, seed, low, high, peak_at):
    """Air pushed aside: noise in a band, rising to its peak and falling away."""
    t = times(seconds)
    shape = np.where(t < peak_at, t / peak_at, np.exp(-(t - peak_at) / (seconds / 4)))
    return band(noise(seconds, seed), low, high) * shape


def sling():
    buffer = np.zeros(int(0.45 * RATE))
    for turn in range(2):
        add(buffer, whoosh(0.14, 61 + turn, 500 + 300 * turn, 2400 + 600 * turn, 0.07) * 0.45, turn * 0.13)
    t = times(0.05)
    snap = band(noise(0.05, 63), 1800, 6000) * envelope(t, 0.001, 0.008)
    add(buffer, snap * 0.9, 0.27)
    return reverb(buffer, 0.12, 0.25)


def mallet():
    buffer = np.zeros(int(0.55 * RATE))
    add(buffer, whoosh(0.22, 71, 150, 1100, 0.16) * 0.5, 0.0)
    t = times(0.3)
    knock = (np.sin(2 * np.pi * 120 * t) + 0.5 * np.sin(2 * np.pi * 233 * t)) * envelope(t, 0.002, 0.06)
    knock += band(noise(0.3, 72), 200, 1400) * envelope(t, 0.001, 0.02) * 0.6
    add(buffer, knock, 0.2)
    return reverb(buffer, 0.2, 0.3)


def flare():
    seconds = 0.6
    t = times(seconds)
    hiss = band(noise(seconds, 81), 2500, 9000) * np.clip(t / 0.04, 0, 1) * np.exp(-t / 0.25)
    crackle = np.zeros(len(t))
    rng = np.random.default_rng(82)
    for at in rng.uniform(0.05, 0.5, 14):
        start = int(at * RATE)
        crackle[start:start + 60] += rng.uniform(-1, 1) * np.exp(-np.arange(60) / 12)[:len(crackle[start:start + 60])]
    fizz = np.sin(2 * np.pi * (900 - 500 * t) * t) * 0.12 * np.exp(-t / 0.2)
    return reverb(hiss * 0.6 + crackle * 0.5 + fizz, 0.15, 0.3)


def bell():
    buffer = np.zeros(int(0.8 * RATE))
    f = freq("A6")
    for at in (0.0, 0.16):
        t = times(0.6)
        ring = (np.sin(2 * np.pi * f * t) + 0.45 * np.sin(2 * np.pi * f * 2.76 * t) * np.exp(-t / 0.08) +
                0.2 * np.sin(2 * np.pi * f * 5.4 * t) * np.exp(-t / 0.03))
        add(buffer, ring * envelope(t, 0.001, 0.22) * 0.6, at)
    return reverb(buffer, 0.2, 0.3)


SOUNDS = {"Cast/Sling": sling, "Cast/Mallet": mallet, "Cast/Flare": flare, "Cast/Bell": bell}


def main(argv):
    return write_sounds(argv, __doc__, SOUNDS)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
