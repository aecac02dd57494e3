#!/usr/bin/python3
"""Synthesises the steam wagon's sounds and the chase tune, and encodes them as Ogg Vorbis.

    compose_chase.py ASSETS_FOLDER     writes ASSETS_FOLDER/Sounds/Chase/*.ogg and Sounds/Music/ChaseTheme.ogg

The wagon is a boiler on wheels: its rev is a chuffing piston that speeds up, its horn a two-note steam whistle,
its hits a thud with a clank of iron, its end a long rumble; a ship's bell rings when something lies in the road.
The velocipede drums up a ramp's planks and rushes through the air; a cooper's cask booms when struck and bursts
into splinters with a ringing hoop. Orrin joins at the chase's end on his own motif, in the manner of the others.
The tune is a galop in A minor at 168 beats a minute for harp, bass, a reedy lead and a snare of filtered noise,
eight bars twice, the second time an octave up. Shares the helpers of compose_sounds.py; fixed seeds, so a run
gives the same files.
"""
import sys

from needs import need

need("numpy")
import numpy as np

from compose_cast import MOTIFS, join
from compose_sounds import (RATE, add, band, bass, celesta, envelope, freq, harp, noise, reverb, times,
                            write_sounds)

GALOP_BEAT = 60.0 / 168


def mono_to_stereo(mono, wet=0.15, decay=0.3):
    return reverb(mono, wet, decay)


def chuff(seconds, seed):
    """One puff of steam from the piston."""
    t = times(seconds)
    return band(noise(seconds, seed), 300, 2600) * envelope(t, 0.004, seconds / 3)


def rev():
    buffer = np.zeros(int(0.9 * RATE))
    at, gap = 0.0, 0.16
    for i in range(9):
        add(buffer, chuff(0.12, 40 + i) * (0.5 + 0.06 * i), at)
        at += gap
        gap *= 0.82
    t = times(0.9)
    # the boiler's hum rises under the puffs
    hum = np.sin(2 * np.pi * (70 + 60 * t) * t) * 0.25 * np.clip(t / 0.2, 0, 1) * np.clip((0.9 - t) / 0.2, 0, 1)
    return mono_to_stereo(buffer + hum)


def whistle(f, seconds):
    t = times(seconds)
    breath = band(noise(seconds, 51), f * 0.9, f * 1.1) * 0.4
    tone = np.sin(2 * np.pi * f * t) + 0.5 * np.sin(2 * np.pi * f * 1.5 * t) + 0.2 * np.sin(4 * np.pi * f * t)
    return (tone + breath) * np.clip(t / 0.03, 0, 1) * np.clip((seconds - t) / 0.08, 0, 1)


def horn():
    buffer = np.zeros(int(0.75 * RATE))
    add(buffer, whistle(freq("E5"), 0.3) * 0.6, 0.0)
    add(buffer, whistle(freq("C5"), 0.42) * 0.6, 0.3)
    return mono_to_stereo(buffer, 0.25, 0.4)


def hit():
    t = times(0.5)
    thud = np.sin(2 * np.pi * (90 - 40 * t) * t) * envelope(t, 0.002, 0.08)
    clank = sum(np.sin(2 * np.pi * f * t) for f in (523.0, 1247.0, 2011.0)) * envelope(t, 0.001, 0.12) * 0.25
    return mono_to_stereo(thud + clank + chuff(0.5, 61) * 0.3)


def explode():
    t = times(1.6)
    rumble = band(noise(1.6, 71), 30, 400) * envelope(t, 0.005, 0.45)
    crack = band(noise(1.6, 72), 800, 6000) * envelope(t, 0.001, 0.05) * 0.6
    return mono_to_stereo(rumble + crack, 0.3, 0.5)


def bell():
    t = times(1.2)
    tone = sum(np.sin(2 * np.pi * freq("A5") * k * t) * np.exp(-t * (2.0 + 1.5 * k)) / k for k in (1, 2.76, 5.4))
    return mono_to_stereo(tone * np.clip(t / 0.003, 0, 1), 0.3, 0.5)


def ramp_jump():
    """The velocipede's wheels drumming up the planks, then the air rushing past at the top."""
    buffer = np.zeros(int(0.6 * RATE))
    for i in range(4):
        t = times(0.06)
        knock = np.sin(2 * np.pi * (180 + 30 * i) * t) * envelope(t, 0.001, 0.02)
        add(buffer, knock * 0.5 + band(noise(0.06, 90 + i), 400, 2000) * envelope(t, 0.001, 0.015) * 0.4, i * 0.05)
    t = times(0.4)
    rush = band(noise(0.4, 95), 600, 3500) * np.sin(np.pi * t / 0.4) * 0.35
    add(buffer, rush, 0.2)
    return mono_to_stereo(buffer, 0.1, 0.25)


def wood_knock(seed, pitch):
    """A blow on a hollow oak cask: a low boom inside, the crack of the stave."""
    t = times(0.35)
    boom = np.sin(2 * np.pi * (pitch - pitch * 0.3 * t) * t) * envelope(t, 0.002, 0.09)
    crack = band(noise(0.35, seed), 900, 4000) * envelope(t, 0.001, 0.02) * 0.5
    return boom + crack


def cask_hit():
    return mono_to_stereo(wood_knock(101, 150), 0.15, 0.3)


def cask_break():
    """The staves spring apart: a heavy knock, splinters, and a hoop ringing as it rolls off."""
    buffer = np.zeros(int(1.0 * RATE))
    add(buffer, wood_knock(111, 120), 0.0)
    for i in range(6):
        t = times(0.08)
        add(buffer, band(noise(0.08, 112 + i), 1200, 6000) * envelope(t, 0.001, 0.025) * (0.5 - 0.05 * i), 0.03 + i * 0.045)
    t = times(0.7)
    ring = sum(np.sin(2 * np.pi * f * t) for f in (610.0, 1490.0)) * np.exp(-t * 5) * (0.6 + 0.4 * np.sin(2 * np.pi * 9 * t))
    add(buffer, ring * 0.15, 0.25)
    return mono_to_stereo(buffer, 0.2, 0.35)


# Orrin's motif as he joins at the chase's end: a bright run down and up again, like his bell.
MOTIFS["JoinOrrin"] = [("B5", 0.0), ("F#5", 0.1), ("D5", 0.2), ("F#5", 0.32), ("B5", 0.46)]


def reed(f, seconds, level):
    t = times(seconds)
    tone = sum(np.sin(2 * np.pi * f * k * t) / k for k in (1, 2, 3, 4, 5))
    return level * tone * envelope(t, 0.01, seconds * 0.8) * np.clip((seconds - t) / 0.03, 0, 1)


def snare(seed, level):
    t = times(0.18)
    return level * band(noise(0.18, seed), 1500, 7000) * envelope(t, 0.001, 0.04)


# Eight bars of two beats: the chord of each bar and the lead's notes (note, beats).
GALOP_CHORDS = ["Am", "Am", "E", "Am", "Dm", "Am", "E", "Am"]
GALOP_NOTES = {"Am": ("A2", ["A3", "C4", "E4"]), "E": ("E2", ["E3", "G#3", "B3"]), "Dm": ("D2", ["D3", "F3", "A3"])}
GALOP_LEAD = [
    [("E5", 0.5), ("E5", 0.5), ("C5", 0.5), ("A4", 0.5)],
    [("B4", 0.5), ("C5", 0.5), ("D5", 1.0)],
    [("E5", 0.5), ("D5", 0.5), ("B4", 0.5), ("G#4", 0.5)],
    [("A4", 1.0), ("E4", 1.0)],
    [("F5", 0.5), ("E5", 0.5), ("D5", 0.5), ("F5", 0.5)],
    [("E5", 0.5), ("C5", 0.5), ("A4", 1.0)],
    [("B4", 0.5), ("D5", 0.5), ("G#4", 0.5), ("B4", 0.5)],
    [("A4", 1.5), ("E4", 0.5)],
]


def chase_theme():
    bar = 2 * GALOP_BEAT
    bars = 2 * len(GALOP_CHORDS)
    buffer = np.zeros(int(bars * bar * RATE))
    for b in range(bars):
        root, upper = GALOP_NOTES[GALOP_CHORDS[b % len(GALOP_CHORDS)]]
        start = b * bar
        high = b >= len(GALOP_CHORDS)
        # oom-pah: the bass on the beat, the chord on the off-beat
        for beat in range(2):
            add(buffer, bass(freq(root), 0.4, 0.55), start + beat * GALOP_BEAT)
            for note in upper:
                add(buffer, harp(freq(note), 0.35, 0.13), start + (beat + 0.5) * GALOP_BEAT)
            add(buffer, snare(80 + b * 4 + beat, 0.12), start + (beat + 0.5) * GALOP_BEAT)
        at = start
        for note, beats in GALOP_LEAD[b % len(GALOP_LEAD)]:
            f = freq(note) * (2 if high else 1)
            add(buffer, reed(f, beats * GALOP_BEAT * 0.95, 0.2), at)
            if high:
                add(buffer, celesta(f / 2, 0.6, 0.12), at)
            at += beats * GALOP_BEAT
    return reverb(buffer, 0.2, 0.35, circular=True)


SOUNDS = {"Chase/WagonRev": rev, "Chase/WagonHorn": horn, "Chase/WagonHit": hit, "Chase/WagonExplode": explode,
          "Chase/ObstacleAhead": bell, "Chase/RampJump": ramp_jump, "Chase/CaskHit": cask_hit,
          "Chase/CaskBreak": cask_break, "Chase/JoinOrrin": lambda: join("JoinOrrin")}


def main(argv):
    return write_sounds(argv, __doc__, SOUNDS, {"Music/ChaseTheme": chase_theme})


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
