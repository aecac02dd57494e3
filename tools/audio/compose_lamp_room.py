#!/usr/bin/python3
"""Synthesises the sounds of the lighthouse's stair, as Ogg Vorbis.

    compose_lamp_room.py ASSETS_FOLDER    writes ASSETS_FOLDER/Sounds/LampRoom/*.ogg

Climbing, boots ring on the iron treads of the winding stair, quicker and fainter as they go up the tower; at the
top the hatch into the lamp room swings open on its hinge and falls back against the deck with a clank under the
glass. Built from the partials, noise and rooms of compose_sounds.py.
"""
import sys

from needs import need

need("numpy")
import numpy as np

from compose_sounds import RATE, add, band, envelope, noise, reverb, times, write_sounds

# The treads: when each footfall lands, in seconds, and how loud it is as the climber goes up and away.
TREADS = [(0.0, 1.0), (0.24, 0.92), (0.46, 0.85), (0.66, 0.76), (0.84, 0.66), (1.0, 0.56), (1.14, 0.46),
          (1.27, 0.36)]


def tread(seed, level):
    """One boot on an iron step: a dull knock and the short ring of the plate."""
    t = times(0.3)
    knock = band(noise(0.3, seed), 80, 900) * envelope(t, 0.001, 0.02)
    ring = sum(a * np.sin(2 * np.pi * f * t) * envelope(t, 0.0005, d)
               for f, a, d in ((520, 0.35, 0.09), (1370, 0.18, 0.05), (2890, 0.08, 0.03)))
    return level * (knock + ring)


def climb():
    """Up the winding stair, step by step, into the tower's echo."""
    buffer = np.zeros(int(1.8 * RATE))
    for i, (at, level) in enumerate(TREADS):
        add(buffer, tread(81 + i, level), at)
    return reverb(buffer, 0.5, 0.5)


def hatch():
    """The hatch at the top: a creak of the hinge rising in pitch, then the lid's clank on the deck."""
    seconds = 0.9
    t = times(seconds)
    creak_pitch = 300 + 500 * np.clip(t / 0.45, 0, 1)
    creak = np.sin(2 * np.pi * np.cumsum(creak_pitch) / RATE) * (0.5 + 0.5 * np.sin(2 * np.pi * 31 * t))
    creak *= np.clip(t / 0.05, 0, 1) * np.clip((0.45 - t) / 0.05, 0, 1)
    buffer = 0.25 * creak
    clank_t = times(0.5)
    clank = sum(a * np.sin(2 * np.pi * f * clank_t) * envelope(clank_t, 0.0005, d)
                for f, a, d in ((180, 0.8, 0.12), (640, 0.5, 0.08), (1710, 0.3, 0.05)))
    clank += band(noise(0.5, 91), 100, 2500) * envelope(clank_t, 0.001, 0.03)
    add(buffer, clank, 0.48)
    return reverb(buffer, 0.35, 0.4)


SOUNDS = {"LampRoom/StairClimb": climb, "LampRoom/Hatch": hatch}


if __name__ == "__main__":
    sys.exit(write_sounds(sys.argv[1:], __doc__, SOUNDS))
