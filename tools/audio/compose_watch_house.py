#!/usr/bin/python3
"""Synthesises the sounds of the watch-house fight and its boss tune, as Ogg Vorbis.

    compose_watch_house.py ASSETS_FOLDER    writes ASSETS_FOLDER/Sounds/WatchHouse/*.ogg and Sounds/Music/BossTheme.ogg

The crates the constables hide in rattle and burst, shields clang, truncheons whistle, and the Company's airship
thrums overhead. The tune is a march in E minor for low brass, snare and timpani over a running bass, looped
without a seam like the title's waltz. Built from the same partials, noise and rooms as compose_sounds.py.
"""
import sys

from needs import need

need("numpy")
import numpy as np

from compose_sounds import RATE, add, band, bass, envelope, freq, noise, reverb, times, write_sounds


def knock(f, seconds, level, seed):
    """A hollow knock on wood: a damped low partial with a splinter of noise."""
    t = times(seconds)
    body = np.sin(2 * np.pi * f * t) * envelope(t, 0.001, 0.05) + 0.5 * np.sin(2 * np.pi * f * 2.3 * t) * \
        envelope(t, 0.001, 0.025)
    crack = band(noise(seconds, seed), 1500, 7000) * envelope(t, 0.0005, 0.012)
    return level * (body + 0.6 * crack)


def crates():
    """Crates rattled from inside, then boards giving way."""
    buffer = np.zeros(int(0.9 * RATE))
    for i, (at, f) in enumerate(((0.0, 180), (0.07, 150), (0.16, 210), (0.26, 170))):
        add(buffer, knock(f, 0.2, 0.8 - i * 0.1, 30 + i), at)
    t = times(0.5)
    splinter = band(noise(0.5, 41), 600, 5000) * envelope(t, 0.002, 0.09)
    add(buffer, splinter * 0.7, 0.34)
    return reverb(buffer, 0.2, 0.3)


def clang():
    """A blow turned by a brass shield: inharmonic bell partials, quickly damped."""
    t = times(0.9)
    partials = ((620, 1.0, 0.35), (1450, 0.6, 0.2), (2380, 0.4, 0.12), (3910, 0.25, 0.07))
    tone = sum(a * np.sin(2 * np.pi * f * t) * envelope(t, 0.0008, d) for f, a, d in partials)
    hit = band(noise(0.9, 51), 2000, 9000) * envelope(t, 0.0005, 0.01)
    return reverb(0.6 * tone + 0.4 * hit, 0.18, 0.3)


def thud():
    """A blow that lands on a tunic: a soft low thump."""
    t = times(0.35)
    tone = np.sin(2 * np.pi * 95 * t * (1 - 0.3 * t)) * envelope(t, 0.002, 0.07)
    cloth = band(noise(0.35, 61), 200, 1800) * envelope(t, 0.001, 0.03)
    return reverb(tone + 0.5 * cloth, 0.12, 0.25)


def swing():
    """A truncheon through the air: a band of noise sweeping up and away."""
    t = times(0.32)
    whoosh = np.zeros(len(t))
    for i, (low, high) in enumerate(((300, 900), (600, 1600), (1100, 2800))):
        seg = band(noise(0.32, 71 + i), low, high)
        whoosh += seg * np.exp(-((t - 0.08 - i * 0.05) / 0.05) ** 2)
    return reverb(whoosh, 0.1, 0.2)


def airship():
    """The airship's screw beating overhead, with the creak of its gondola."""
    seconds = 3.0
    t = times(seconds)
    beat = 0.5 + 0.5 * np.sin(2 * np.pi * 7.5 * t)
    drone = band(noise(seconds, 81), 60, 420) * (0.4 + 0.6 * beat ** 3)
    hum = 0.3 * np.sin(2 * np.pi * 55 * t) + 0.15 * np.sin(2 * np.pi * 110.5 * t)
    shape = np.clip(t / 0.4, 0, 1) * np.clip((seconds - t) / 0.8, 0, 1)
    buffer = (drone + hum) * shape
    for at in (0.9, 1.9):
        add(buffer, knock(260, 0.3, 0.15, 90), at)
    return reverb(buffer, 0.25, 0.5)


# ---------------------------------------------------------------- the march

BPM = 132
BEAT = 60 / BPM
# Two bars to a line, eight lines; chords as (bass root, upper notes).
CHORDS = ["Em", "Em", "C", "B", "Em", "Am", "B", "B", "Em", "Em", "C", "D", "G", "Am", "B7", "Em"]
CHORD_NOTES = {
    "Em": ("E2", ["E3", "G3", "B3"]), "C": ("C2", ["E3", "G3", "C4"]), "B": ("B1", ["D#3", "F#3", "B3"]),
    "Am": ("A1", ["E3", "A3", "C4"]), "D": ("D2", ["D3", "F#3", "A3"]), "G": ("G1", ["D3", "G3", "B3"]),
    "B7": ("B1", ["D#3", "A3", "B3"]),
}
# The tune, one bar per chord: notes and beats.
MELODY = [
    [("E4", 1.5), ("E4", 0.5), ("G4", 1), ("B4", 1)], [("A4", 1.5), ("G4", 0.5), ("F#4", 2)],
    [("G4", 1.5), ("G4", 0.5), ("E4", 1), ("G4", 1)], [("F#4", 1), ("D#4", 1), ("B3", 2)],
    [("E4", 1.5), ("E4", 0.5), ("G4", 1), ("B4", 1)], [("C5", 1.5), ("B4", 0.5), ("A4", 2)],
    [("B4", 1), ("A4", 1), ("G4", 1), ("F#4", 1)], [("D#4", 2), ("B3", 2)],
    [("B4", 1.5), ("B4", 0.5), ("E5", 1), ("B4", 1)], [("G4", 1.5), ("A4", 0.5), ("B4", 2)],
    [("C5", 1.5), ("B4", 0.5), ("A4", 1), ("G4", 1)], [("F#4", 1.5), ("E4", 0.5), ("F#4", 2)],
    [("G4", 1), ("A4", 1), ("B4", 1), ("D5", 1)], [("C5", 1.5), ("B4", 0.5), ("A4", 2)],
    [("B4", 1), ("A4", 1), ("F#4", 1), ("D#4", 1)], [("E4", 4)],
]


def horn(f, seconds, level):
    """A low brass note: odd and even partials that brighten as the note swells."""
    t = times(seconds)
    swell = np.clip(t / 0.05, 0, 1) * np.exp(-t / (seconds * 1.4))
    tone = sum(np.sin(2 * np.pi * f * k * t) * (0.7 ** k) * (1 + 0.4 * swell * (k > 2)) for k in range(1, 8))
    return level * tone * swell * np.clip((seconds - t) / 0.05, 0, 1)


def snare(level, seed):
    t = times(0.25)
    rattle = band(noise(0.25, seed), 1200, 8000) * envelope(t, 0.001, 0.05)
    skin = np.sin(2 * np.pi * 190 * t) * envelope(t, 0.001, 0.03)
    return level * (rattle + 0.6 * skin)


def timpani(f, level):
    t = times(1.2)
    return level * (np.sin(2 * np.pi * f * t) + 0.4 * np.sin(2 * np.pi * f * 1.5 * t)) * envelope(t, 0.003, 0.35)


def boss_theme():
    bar = 4 * BEAT
    buffer = np.zeros(int(len(CHORDS) * bar * RATE))
    for b, chord in enumerate(CHORDS):
        root, upper = CHORD_NOTES[chord]
        start = b * bar
        # the running bass: root, fifth above, octave, fifth, in eighths
        steps = [freq(root), freq(root) * 1.5, freq(root) * 2, freq(root) * 1.5]
        for i in range(8):
            add(buffer, bass(steps[i % 4], 0.4, 0.45), start + i * BEAT / 2)
        # brass stabs on two and four
        for beat in (1, 3):
            for note in upper:
                add(buffer, horn(freq(note), 0.3, 0.12), start + beat * BEAT)
        # the snare's march figure, and timpani on the downbeat of each line
        for at, level in ((0, 0.25), (1, 0.4), (1.75, 0.2), (2, 0.3), (3, 0.45), (3.5, 0.25)):
            add(buffer, snare(level, 100 + b * 7 + int(at * 4)), start + at * BEAT)
        if b % 2 == 0:
            add(buffer, timpani(freq(root) * 2, 0.5), start)
        at = start
        for note, beats in MELODY[b]:
            add(buffer, horn(freq(note), beats * BEAT * 0.95, 0.3), at)
            at += beats * BEAT
    return reverb(buffer, 0.3, 0.5, circular=True)


SOUNDS = {"WatchHouse/Crates": crates, "WatchHouse/Clang": clang, "WatchHouse/Thud": thud,
          "WatchHouse/Swing": swing, "WatchHouse/Airship": airship}


def main(argv):
    return write_sounds(argv, __doc__, SOUNDS, {"Music/BossTheme": boss_theme})


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
