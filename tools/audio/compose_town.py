#!/usr/bin/python3
"""Synthesises the town's finds with the menu sounds' instruments.

    compose_town.py ASSETS_FOLDER    writes ASSETS_FOLDER/Sounds/Town/*.ogg

The jingle of a secret found (the brass gull behind the quay's crates): a rising run on the
harp that ends on a bright chord of the celesta; and the small chime of a trinket or tool picked up.
"""
import sys

from needs import need

need("numpy")
import numpy as np

from compose_sounds import RATE, add, bass, celesta, freq, harp, reverb, write_sounds


def secret_get():
    """Four quick harp notes up the scale, then the chord they were climbing to, over a soft bass."""
    buffer = np.zeros(int(2.2 * RATE))
    for k, note in enumerate(("G4", "B4", "D5", "G5")):
        add(buffer, harp(freq(note), 0.6, 0.7), k * 0.09)
    for k, note in enumerate(("G5", "B5", "D6")):
        add(buffer, celesta(freq(note), 1.6, 0.55 - 0.1 * k), 0.4 + k * 0.02)
    add(buffer, bass(freq("G2"), 1.6, 0.35), 0.4)
    return reverb(buffer, 0.35, 0.5)


def trinket():
    """Two notes a fifth apart, as something small is pocketed."""
    buffer = np.zeros(int(0.9 * RATE))
    add(buffer, celesta(freq("E5"), 0.8, 0.7), 0.0)
    add(buffer, celesta(freq("B5"), 0.8, 0.6), 0.08)
    return reverb(buffer, 0.25, 0.35)


SOUNDS = {"Town/SecretGet": secret_get, "Town/Trinket": trinket}


def main(argv):
    return write_sounds(argv, __doc__, SOUNDS)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
