#!/usr/bin/python3
"""Synthesises the walking tunes of the places that had none of their own, with the menu sounds' instruments.

    compose_places.py ASSETS_FOLDER    writes ASSETS_FOLDER/Sounds/Music/<Place>Theme.ogg for the town, the cistern,
                                       the watch house, the tollhouse, the Alembic, the Athenaeum, the drowned
                                       chapel and the lamp room

Each tune is eight bars played twice, the second time fuller (the celesta's lower octave, the harp arpeggiating),
as the title's and the walking tune's are; its room rings around the loop, so that it turns without a seam. The
instruments are the title's celesta, harp, bass and pad; each place has its key, its metre and one voice of its
own: the town a lilting pizzicato bass, the cistern drips, the watch house a side drum, the tollhouse a jig's
fiddle-like drone, the Alembic bubbling harp runs, the Athenaeum a slow stately pad, the chapel a sunken bell,
and the lamp room the title's turn of phrase in the major, with the light's shimmer above it.
"""
import sys

from needs import need

need("numpy")
import numpy as np

from compose_sounds import (RATE, add, band, bass, celesta, envelope, freq, harbour_swell, harp, noise, pad, reverb,
                            times, write_sounds)

# ---------------------------------------------------------------- voices of the places


def pluck(f, level=1.0):
    """A short plucked string: the harp's tone, damped quickly."""
    t = times(0.5)
    tone = sum(np.sin(2 * np.pi * f * k * t) * np.exp(-t * (6 + 4 * k)) / k for k in range(1, 5))
    return level * tone * np.clip(t / 0.004, 0, 1)


def drip(seed, level=1.0):
    """A drop falling into still water: a short sine that rises in pitch and rings away."""
    rng = np.random.default_rng(seed)
    t = times(0.3)
    f = rng.uniform(1100, 1900)
    return level * np.sin(2 * np.pi * (f * t + 900 * t * t)) * envelope(t, 0.001, 0.05)


def side_drum(seed, level=1.0, seconds=0.18):
    """A side drum's tap: a burst of bright noise over a short low thump."""
    t = times(seconds)
    snare = band(noise(seconds, seed), 1500, 8000) * envelope(t, 0.001, 0.05)
    body = np.sin(2 * np.pi * 190 * t) * envelope(t, 0.001, 0.03)
    return level * (snare * 0.8 + body * 0.5)


def drone(freqs, seconds, level=1.0):
    """A bowed drone with a little bite: the pad's tone with its upper partials and a slow swell."""
    t = times(seconds)
    tone = sum(np.sin(2 * np.pi * f * t) + 0.35 * np.sin(4 * np.pi * f * t) + 0.15 * np.sin(6 * np.pi * f * t)
               for f in freqs)
    shape = np.clip(t / 0.08, 0, 1) * np.clip((seconds - t) / 0.1, 0, 1) * (0.8 + 0.2 * np.sin(2 * np.pi * 3 * t))
    return level * tone * shape / len(freqs)


def bell(f, seconds=4.0, level=1.0):
    """A bell heard under water: inharmonic partials, long, muffled at the top."""
    t = times(seconds)
    partials = [(1.0, 1.0, 2.6), (2.0, 0.5, 1.6), (2.76, 0.35, 1.1), (5.4, 0.12, 0.5)]
    tone = sum(weight * np.sin(2 * np.pi * f * ratio * t) * np.exp(-t / decay) for ratio, weight, decay in partials)
    return level * tone * np.clip(t / 0.01, 0, 1)


def shimmer(length, seed, level):
    """The lit lamp's hum: a high, slowly beating pair of tones."""
    t = np.arange(length) / RATE
    return level * (np.sin(2 * np.pi * 1760 * t) + np.sin(2 * np.pi * 1763.5 * t)) * \
        (0.5 + 0.5 * np.sin(2 * np.pi * t / 7.0 + seed))


# ---------------------------------------------------------------- one tune of a place


def place_tune(beat, meter, chords, notes, melody, extra=None, melody_level=0.34, swell=None):
    """Eight bars played twice: a bass on each bar (and on its middle for four beats), a soft pad, harp chords on
    the off beats (arpeggiated the second time), the celesta's tune (with its lower octave the second time); then
    what the place adds, called for each bar as extra(buffer, bar index, start, root, upper, second pass)."""
    bar = meter * beat
    bars = 2 * len(chords)
    buffer = np.zeros(int(bars * bar * RATE))
    for b in range(bars):
        start = b * bar
        root, upper = notes[chords[b % len(chords)]]
        second = b >= len(chords)
        add(buffer, bass(freq(root), bar * 0.9, 0.5), start)
        if meter == 4:
            add(buffer, bass(freq(root), bar * 0.4, 0.28), start + 2 * beat)
        add(buffer, pad([freq(n) for n in upper], bar + 0.3, 0.07), start)
        if second:
            for i, note in enumerate((upper + [upper[1]]) * meter):
                if i >= 2 * meter:
                    break
                add(buffer, harp(freq(note), 1.0, 0.1), start + i * beat / 2)
        else:
            for step in range(1, meter):
                for k, note in enumerate(upper):
                    add(buffer, harp(freq(note), 0.9, 0.09), start + step * beat + 0.004 * k)
        at = start
        for note, beats in melody[b % len(chords)]:
            if note:
                add(buffer, celesta(freq(note), 2.0, melody_level), at)
                if second:
                    add(buffer, celesta(freq(note) / 2, 1.5, melody_level / 3), at + 0.01)
            at += beats * beat
        if extra:
            extra(buffer, b, start, root, upper, second)
    if swell:
        buffer += harbour_swell(len(buffer), *swell)
    return reverb(buffer, 0.35, 0.6, circular=True)


# ---------------------------------------------------------------- the places

TRIADS = {
    "G": ("G2", ["D4", "G4", "B4"]), "D": ("D3", ["D4", "F#4", "A4"]), "D7": ("D3", ["C4", "F#4", "A4"]),
    "Em": ("E2", ["E4", "G4", "B4"]), "C": ("C3", ["E4", "G4", "C5"]), "Am": ("A2", ["E4", "A4", "C5"]),
    "B7": ("B2", ["D#4", "F#4", "A4"]), "B": ("B2", ["D#4", "F#4", "B4"]), "Cm": ("C3", ["Eb4", "G4", "C5"]),
    "G7": ("G2", ["D4", "F4", "B4"]), "Ab": ("Ab2", ["Eb4", "Ab4", "C5"]), "Fm": ("F2", ["F4", "Ab4", "C5"]),
    "E": ("E2", ["E4", "G#4", "B4"]), "Bbm": ("Bb2", ["F4", "Bb4", "Db5"]), "Gb": ("Gb2", ["Gb4", "Bb4", "Db5"]),
    "Ebm": ("Eb3", ["Eb4", "Gb4", "Bb4"]), "F": ("F2", ["F4", "A4", "C5"]), "Db": ("Db3", ["F4", "Ab4", "Db5"]),
    "Dm": ("D3", ["F4", "A4", "D5"]), "Bb": ("Bb2", ["F4", "Bb4", "D5"]), "Gm": ("G2", ["G4", "Bb4", "D5"]),
    "C7": ("C3", ["E4", "Bb4", "C5"]), "A": ("A2", ["E4", "A4", "C#5"]),
}


def town_theme():
    """Lamplighters' Square: a bright walk in G major, with a pizzicato bass stepping on every beat."""
    chords = ["G", "D", "Em", "C", "G", "Am", "D7", "G"]
    melody = [[("B4", 1), ("D5", 1), ("G5", 2)], [("F#5", 1), ("E5", 1), ("D5", 2)],
              [("E5", 1), ("G5", 1), ("B4", 2)], [("C5", 1), ("E5", 1), ("G5", 1), ("E5", 1)],
              [("D5", 2), ("B4", 1), ("G4", 1)], [("A4", 1), ("C5", 1), ("E5", 2)],
              [("D5", 1), ("C5", 1), ("A4", 1), ("F#4", 1)], [("G4", 4)]]

    def walking_bass(buffer, b, start, root, upper, second):
        for step, note in enumerate([root, upper[0], upper[1], upper[0]]):
            f = freq(note) / (2 if note != root else 1)
            add(buffer, pluck(f, 0.32), start + step * (60 / 100))

    return place_tune(60 / 100, 4, chords, TRIADS, melody, walking_bass, swell=(13, 150, 900, 12, 0.015))


def cistern_theme():
    """The tidal cistern: slow and hollow in E minor, drops falling into the channels here and there."""
    chords = ["Em", "C", "Am", "B7", "Em", "C", "Am", "B"]
    melody = [[("E5", 3), ("G5", 1)], [("E5", 2), ("C5", 2)], [("A4", 3), ("C5", 1)], [("B4", 4)],
              [("G5", 2), ("F#5", 1), ("E5", 1)], [("G5", 2), ("E5", 2)], [("C5", 2), ("E5", 1), ("A4", 1)],
              [("D#5", 2), ("B4", 2)]]
    rng = np.random.default_rng(31)

    def drips(buffer, b, start, root, upper, second):
        for k in range(2 if second else 1):
            add(buffer, drip(int(rng.integers(1 << 30)), 0.16), start + rng.uniform(0.2, 3.5))

    return place_tune(60 / 64, 4, chords, TRIADS, melody, drips, melody_level=0.3, swell=(17, 80, 500, 9, 0.02))


def watch_house_theme():
    """The Company's watch house: a wary march in C minor over a side drum."""
    chords = ["Cm", "G", "Cm", "Ab", "Fm", "G7", "Cm", "G"]
    melody = [[("C5", 1.5), ("C5", 0.5), ("Eb5", 1), ("G5", 1)], [("D5", 2), ("B4", 2)],
              [("Eb5", 1.5), ("D5", 0.5), ("C5", 1), ("G4", 1)], [("Ab4", 2), ("C5", 2)],
              [("F5", 1.5), ("Eb5", 0.5), ("D5", 1), ("C5", 1)], [("B4", 1), ("D5", 1), ("G5", 2)],
              [("Eb5", 1), ("D5", 1), ("C5", 2)], [("D5", 2), ("G4", 2)]]
    beat = 60 / 108

    def drum(buffer, b, start, root, upper, second):
        for step, level in ((0, 0.3), (1, 0.18), (2, 0.26), (3, 0.18), (3.5, 0.14)):
            add(buffer, side_drum(b * 7 + int(step * 2), level), start + step * beat)

    return place_tune(beat, 4, chords, TRIADS, melody, drum)


def tollhouse_theme():
    """The old turnpike's tollhouse: a highwayman's jig in A minor, six quick beats to the bar over a drone."""
    chords = ["Am", "G", "Am", "E", "Am", "C", "G", "E"]
    melody = [[("A4", 1), ("C5", 1), ("E5", 1), ("A5", 2), ("E5", 1)], [("G5", 2), ("D5", 1), ("B4", 3)],
              [("C5", 1), ("E5", 1), ("A5", 1), ("G5", 1), ("E5", 1), ("C5", 1)], [("B4", 3), ("G#4", 3)],
              [("A4", 1), ("B4", 1), ("C5", 1), ("E5", 2), ("A5", 1)], [("G5", 1), ("E5", 1), ("C5", 1), ("G4", 3)],
              [("B4", 1), ("D5", 1), ("G5", 1), ("F5", 2), ("D5", 1)], [("E5", 3), ("B4", 3)]]
    beat = 0.19

    def fiddle(buffer, b, start, root, upper, second):
        add(buffer, drone([freq(root) * 2, freq(root) * 3], 6 * beat + 0.05, 0.07), start)

    return place_tune(beat, 6, chords, TRIADS, melody, fiddle, melody_level=0.3)


def alembic_theme():
    """The Brass Alembic: a furtive B flat minor, harp runs bubbling up like a still on the boil."""
    chords = ["Bbm", "Gb", "Ebm", "F", "Bbm", "Gb", "Db", "F"]
    melody = [[("F5", 2), ("Db5", 1), ("Bb4", 1)], [("Gb5", 2), ("F5", 1), ("Db5", 1)],
              [("Eb5", 1), ("Gb5", 1), ("Bb5", 2)], [("A4", 2), ("C5", 2)], [("Bb4", 1), ("Db5", 1), ("F5", 2)],
              [("Eb5", 1), ("Db5", 1), ("Bb4", 2)], [("Ab4", 2), ("Db5", 1), ("F5", 1)], [("E5", 2), ("F5", 2)]]
    beat = 60 / 88
    rng = np.random.default_rng(41)

    def bubbles(buffer, b, start, root, upper, second):
        for k in range(8 if second else 4):
            note = upper[int(rng.integers(len(upper)))]
            add(buffer, pluck(freq(note) * 2, 0.12), start + ((k + 0.5) * 0.5 if second else k + 0.5) * beat)

    return place_tune(beat, 4, chords, TRIADS, melody, bubbles, melody_level=0.3)


def athenaeum_theme():
    """The Athenaeum: a stately, quiet F major in three, for a reading room that the Company has taken."""
    chords = ["F", "Dm", "Bb", "C", "F", "Gm", "C7", "F"]
    melody = [[("A4", 2), ("C5", 1)], [("D5", 2), ("F5", 1)], [("D5", 1), ("Bb4", 1), ("F5", 1)], [("E5", 3)],
              [("F5", 1.5), ("E5", 0.5), ("C5", 1)], [("D5", 1), ("Bb4", 1), ("G4", 1)], [("G4", 1), ("Bb4", 1),
                                                                                          ("E5", 1)], [("F5", 3)]]
    beat = 60 / 76

    def organ(buffer, b, start, root, upper, second):
        add(buffer, pad([freq(root) * 2, freq(upper[0])], 3 * beat + 0.3, 0.08), start)

    return place_tune(beat, 3, chords, TRIADS, melody, organ, melody_level=0.3)


def chapel_theme():
    """The drowned chapel: D minor, very slow, a bell tolling under the water and the mere's swell above."""
    chords = ["Dm", "C", "Dm", "Am", "Dm", "F", "C", "Dm"]
    melody = [[("D5", 3), ("E5", 1)], [("G5", 2), ("E5", 2)], [("F5", 3), ("A5", 1)], [("E5", 4)],
              [("D5", 2), ("F5", 1), ("A5", 1)], [("C6", 2), ("A5", 2)], [("G5", 2), ("E5", 1), ("C5", 1)],
              [("D5", 4)]]
    beat = 60 / 54

    def toll(buffer, b, start, root, upper, second):
        if b % 2 == 0:
            add(buffer, bell(freq(root) * 2, 5.0, 0.22), start)

    return place_tune(beat, 4, chords, TRIADS, melody, toll, melody_level=0.28, swell=(23, 90, 600, 11, 0.03))


def lamp_room_theme():
    """The lamp room: the title's turn of phrase in D major, slow and warm, with the lit lamp's shimmer."""
    chords = ["D", "G", "D", "A", "G", "D", "G", "A"]
    notes = dict(TRIADS, D=("D3", ["F#4", "A4", "D5"]), A=("A2", ["E4", "A4", "C#5"]))
    melody = [[("A4", 2), ("D5", 1)], [("D5", 1.5), ("B4", 0.5), ("G4", 1)], [("F#4", 2), ("A4", 1)],
              [("E4", 1), ("A4", 1), ("C#5", 1)], [("D5", 2), ("G5", 1)], [("F#5", 1.5), ("E5", 0.5), ("D5", 1)],
              [("B4", 1), ("D5", 1), ("G5", 1)], [("E5", 3)]]
    beat = 60 / 72
    tune = place_tune(beat, 3, chords, notes, melody, melody_level=0.32)
    tune += shimmer(len(tune), 1, 0.006)[:, None]
    return tune


LOOPS = {
    "Music/TownTheme": town_theme,
    "Music/CisternTheme": cistern_theme,
    "Music/WatchHouseTheme": watch_house_theme,
    "Music/TollhouseTheme": tollhouse_theme,
    "Music/AlembicTheme": alembic_theme,
    "Music/AthenaeumTheme": athenaeum_theme,
    "Music/ChapelTheme": chapel_theme,
    "Music/LampRoomTheme": lamp_room_theme,
}


def main(argv):
    return write_sounds(argv, __doc__, {}, LOOPS)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
