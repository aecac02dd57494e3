#!/usr/bin/python3
"""Synthesises the sounds of the fight in the Hollowmere's drowned chapel with the menu sounds' instruments.

    compose_mere.py ASSETS_FOLDER    writes ASSETS_FOLDER/Sounds/Mere/*.ogg

Water and weight: a blade slapping off wet hide, the thing's groan as it wakes, its howl when the lamplight burns
it, and the long gurgle of its sinking.
"""
import sys

from needs import need

need("numpy")
import numpy as np

from compose_sounds import RATE, add, band, envelope, noise, reverb, times, write_sounds


def shrug():
    """A blow glancing off wet hide: a dull slap and a drip."""
    t = times(0.45)
    slap = band(noise(0.45, 61), 150, 1400) * envelope(t, 0.0, 0.05)
    body = np.sin(2 * np.pi * (110 - 50 * t) * t) * envelope(t, 0.002, 0.12) * 0.6
    buffer = slap + body
    dt = times(0.08)
    add(buffer, np.sin(2 * np.pi * (900 + 1400 * dt / 0.08) * dt) * envelope(dt, 0.001, 0.03) * 0.25, 0.25)
    return reverb(buffer, 0.3, 0.3)


def groan(seconds, start, end, seed):
    """A deep voice under water: a falling growl through a murky band, bubbling."""
    t = times(seconds)
    pitch = start + (end - start) * t / seconds
    phase = 2 * np.pi * np.cumsum(pitch) / RATE
    voice = (np.sign(np.sin(phase)) * 0.3 + np.sin(2 * phase) * 0.4) * np.sin(np.pi * t / seconds) ** 0.7
    murk = band(noise(seconds, seed), 60, 700) * 0.5 * np.sin(np.pi * t / seconds)
    return band(voice, 40, 900) + murk


def roar():
    """The thing wakes: a long rising groan."""
    return reverb(groan(1.4, 45, 80, 62), 0.45, 0.5)


def howl():
    """Lamplight burns it: a sharp hiss over a howl that falls."""
    t = times(1.0)
    hiss = band(noise(1.0, 63), 2500, 9000) * envelope(t, 0.0, 0.25) * 0.5
    return reverb(groan(1.0, 120, 50, 64) + hiss, 0.35, 0.45)


def sink():
    """It sinks: a groan going down into a long gurgle of bubbles."""
    buffer = groan(1.6, 70, 30, 65)
    rng = np.random.default_rng(66)
    for i in range(18):
        bt = times(0.07)
        f = rng.uniform(180, 520)
        add(buffer, np.sin(2 * np.pi * (f + 600 * bt / 0.07) * bt) * envelope(bt, 0.002, 0.03) * 0.3,
            0.4 + rng.uniform(0, 1.1))
    return reverb(buffer, 0.4, 0.5)


SOUNDS = {"Mere/Shrug": shrug, "Mere/Roar": roar, "Mere/Howl": howl, "Mere/Sink": sink}


def main(argv):
    return write_sounds(argv, __doc__, SOUNDS)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
