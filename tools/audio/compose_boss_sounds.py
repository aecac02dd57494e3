#!/usr/bin/python3
"""Synthesises the sounds of the boss rooms and encodes them as Ogg Vorbis.

    compose_boss_sounds.py ASSETS_FOLDER    writes ASSETS_FOLDER/Sounds/Bosses/*.ogg

Built from the same partials, noise and rooms as compose_sounds.py, with fixed seeds. The boss tune, shared by
every boss fight, is composed by compose_watch_house.py.
"""
import sys

from needs import need

need("numpy")
import numpy as np

from compose_sounds import RATE, add, band, envelope, noise, reverb, times, write_sounds


def thump(f, seconds, decay, level=1.0, drop=0.0):
    """A low body blow: a sine that falls in pitch as it dies."""
    t = times(seconds)
    sweep = f * (1 - drop * np.clip(t / seconds, 0, 1))
    phase = 2 * np.pi * np.cumsum(sweep) / RATE
    return level * np.sin(phase) * envelope(t, 0.002, decay)


def pistol_shot():
    """A flintlock: the flint's snap, the pan's hiss, then the crack and its boom."""
    buffer = np.zeros(int(0.7 * RATE))
    t = times(0.02)
    add(buffer, band(noise(0.02, 31), 3000, 9000) * envelope(t, 0, 0.003) * 0.4, 0.0)
    t = times(0.05)
    add(buffer, band(noise(0.05, 32), 2000, 8000) * envelope(t, 0.004, 0.02) * 0.3, 0.015)
    t = times(0.5)
    crack = band(noise(0.5, 33), 400, 7000) * envelope(t, 0.0005, 0.05)
    add(buffer, crack + thump(90, 0.5, 0.12, 1.2, 0.5), 0.06)
    return reverb(buffer, 0.35, 0.35)


def shove():
    t = times(0.35)
    whoosh = band(noise(0.35, 41), 300, 2500) * np.sin(np.pi * np.clip(t / 0.2, 0, 1)) * envelope(t, 0, 0.2) * 0.5
    buffer = np.zeros(int(0.5 * RATE))
    add(buffer, whoosh, 0.0)
    add(buffer, thump(120, 0.3, 0.08, 1.0, 0.4), 0.16)
    return reverb(buffer, 0.2, 0.25)


def voice(f0, seconds, vowel, seed):
    """A crude sung syllable: a buzzing source shaped by two formant bands."""
    t = times(seconds)
    vibrato = 1 + 0.01 * np.sin(2 * np.pi * 6 * t)
    phase = 2 * np.pi * np.cumsum(f0 * vibrato * (1 - 0.15 * t / seconds)) / RATE
    source = sum(np.sin(k * phase) / k for k in range(1, 24))
    low, high = {"a": ((600, 900), (1100, 1500)), "o": ((400, 600), (700, 1000))}[vowel]
    shaped = band(source, *low) + 0.6 * band(source, *high) + 0.05 * band(noise(seconds, seed), 2000, 6000)
    return shaped * np.clip(t / 0.02, 0, 1) * np.clip((seconds - t) / 0.05, 0, 1)


def laugh():
    """Ha, ha, ha: a deep, pleased laugh under the mask."""
    buffer = np.zeros(int(1.2 * RATE))
    for i, f in enumerate((150, 140, 128, 118)):
        add(buffer, voice(f, 0.16, "a", 50 + i) * 0.8, i * 0.2)
    return reverb(buffer, 0.3, 0.4)


def down():
    """A groan and the thud of a knee on stone."""
    buffer = np.zeros(int(1.4 * RATE))
    add(buffer, voice(110, 0.7, "o", 60) * 0.7, 0.0)
    add(buffer, thump(70, 0.5, 0.15, 1.0, 0.3), 0.6)
    return reverb(buffer, 0.3, 0.45)


def throw():
    t = times(0.4)
    rise = np.clip(t / 0.25, 0, 1)
    whoosh = band(noise(0.4, 70), 500, 4000) * rise * envelope(t, 0, 0.15) * 0.6
    return reverb(whoosh, 0.2, 0.3)


def fuse():
    """A sputtering fuse: crackles in a hiss."""
    seconds = 0.8
    t = times(seconds)
    hiss = band(noise(seconds, 80), 3000, 9000) * 0.15
    rng = np.random.default_rng(81)
    crackle = np.zeros(len(t))
    for at in rng.uniform(0, seconds - 0.01, 24):
        i = int(at * RATE)
        crackle[i:i + 80] += rng.standard_normal(80) * np.exp(-np.arange(80) / 12)
    shape = np.clip(t / 0.05, 0, 1) * np.clip((seconds - t) / 0.1, 0, 1)
    return reverb((hiss + band(crackle, 1500, 9000) * 0.6) * shape, 0.15, 0.2)


def blast():
    """The powder bomb: a crack, a deep boom and the patter of splinters."""
    buffer = np.zeros(int(2.0 * RATE))
    t = times(1.2)
    boom = band(noise(1.2, 90), 30, 900) * envelope(t, 0.002, 0.25)
    add(buffer, boom * 1.2 + thump(55, 1.2, 0.35, 1.4, 0.5), 0.0)
    t = times(0.1)
    add(buffer, band(noise(0.1, 91), 1500, 9000) * envelope(t, 0, 0.02) * 0.8, 0.0)
    rng = np.random.default_rng(92)
    for at in rng.uniform(0.25, 1.1, 10):
        t = times(0.05)
        add(buffer, band(noise(0.05, int(at * 1000)), 1200, 5000) * envelope(t, 0, 0.01) * 0.25, at)
    return reverb(buffer, 0.4, 0.6)


def poof():
    t = times(0.6)
    puff = band(noise(0.6, 100), 150, 1800) * np.clip(t / 0.03, 0, 1) * envelope(t, 0, 0.18)
    return reverb(puff, 0.3, 0.4)


def hoist():
    """A trapdoor winch: a ratchet that clicks faster, then the hatch bangs open."""
    buffer = np.zeros(int(2.2 * RATE))
    at = 0.0
    gap = 0.16
    while at < 1.5:
        t = times(0.04)
        click = band(noise(0.04, int(at * 977) + 7), 900, 5000) * envelope(t, 0, 0.006)
        add(buffer, click * 0.6 + thump(220, 0.04, 0.01, 0.3), at)
        at += gap
        gap = max(0.06, gap * 0.9)
    add(buffer, thump(80, 0.6, 0.15, 1.2, 0.3) + band(noise(0.6, 110), 60, 1500) * envelope(times(0.6), 0, 0.1), 1.55)
    return reverb(buffer, 0.35, 0.55)


def great_door():
    """Old oak on iron hinges: a long creak and the leaves meeting the wall."""
    seconds = 1.3
    t = times(seconds)
    f = 180 + 60 * np.sin(2 * np.pi * 1.3 * t) + 20 * np.sin(2 * np.pi * 11 * t)
    phase = 2 * np.pi * np.cumsum(f) / RATE
    creak = (np.sign(np.sin(phase)) * 0.3 + np.sin(phase * 2)) * np.clip(t / 0.1, 0, 1) * np.clip((1.0 - t) / 0.2, 0, 1)
    buffer = np.zeros(int(1.9 * RATE))
    add(buffer, band(creak, 200, 3000) * 0.5, 0.0)
    add(buffer, thump(65, 0.6, 0.2, 1.0, 0.3), 1.0)
    return reverb(buffer, 0.4, 0.6)


SOUNDS = {"Bosses/PistolShot": pistol_shot, "Bosses/Shove": shove, "Bosses/Laugh": laugh, "Bosses/Down": down,
          "Bosses/Throw": throw, "Bosses/Fuse": fuse, "Bosses/Blast": blast, "Bosses/Poof": poof,
          "Bosses/TrapdoorHoist": hoist, "Bosses/GreatDoor": great_door}


def main(argv):
    return write_sounds(argv, __doc__, SOUNDS)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
