#!/usr/bin/python3
"""Synthesises the sounds of the Gearworks' foes and the drowned chapel's waves, as Ogg Vorbis.

    compose_foes.py ASSETS_FOLDER    writes ASSETS_FOLDER/Sounds/Foes/*.ogg and Sounds/Music/GearworksTheme.ogg

The clockwork watcher's alarm is a wound bell ringing fast; the lanternman blows a two-note whistle; the ironclad
and the wrenchman strike with a clank of iron; the sweeper's brush scrubs; the brass owl screeches through its
reed; the hum-pike buzzes; the carbine cracks; the mere-slug squelches. Built from the same partials, noise and
rooms as compose_sounds.py; their truncheons and coshes swing with the watch-house's sound.
"""
import sys

from needs import need

need("numpy")
import numpy as np

from compose_sounds import (RATE, add, band, bass, celesta, envelope, freq, noise, pad, reverb, times, two_passes,
                            write_sounds)


def bell(f, seconds, level):
    """A small struck bell: inharmonic partials that ring on."""
    t = times(seconds)
    partials = ((1.0, 1.0, 0.25), (2.76, 0.5, 0.12), (5.4, 0.25, 0.05))
    return level * sum(a * np.sin(2 * np.pi * f * k * t) * envelope(t, 0.0008, d) for k, a, d in partials)


def alarm():
    """The watcher's alarm: its clockwork hammer drums on a bell, twelve strokes a second for most of a second."""
    buffer = np.zeros(int(1.4 * RATE))
    for i in range(11):
        add(buffer, bell(1320 if i % 2 else 1180, 0.3, 0.6), i / 12)
    return reverb(buffer, 0.2, 0.3)


def whistle():
    """The lanternman's whistle: two shrill notes with the pea's rattle in them."""
    buffer = np.zeros(int(0.9 * RATE))
    for at, f, length in ((0.0, 2300, 0.22), (0.26, 1950, 0.45)):
        t = times(length)
        trill = 1 + 0.02 * np.sin(2 * np.pi * 38 * t)
        tone = np.sin(2 * np.pi * f * trill * t) * np.clip(t / 0.01, 0, 1) * np.clip((length - t) / 0.04, 0, 1)
        breath = band(noise(length, 81 + int(f)), f * 0.8, f * 1.4) * 0.15
        add(buffer, 0.7 * (tone + breath), at)
    return reverb(buffer, 0.22, 0.35)


def clank():
    """Iron on iron: a dull, heavy strike with a rattle of plates after it."""
    t = times(0.6)
    partials = ((180, 1.0, 0.09), (433, 0.6, 0.06), (1010, 0.35, 0.03), (2210, 0.2, 0.02))
    tone = sum(a * np.sin(2 * np.pi * f * t) * envelope(t, 0.0008, d) for f, a, d in partials)
    hit = band(noise(0.6, 91), 800, 6000) * envelope(t, 0.0005, 0.015)
    buffer = 0.7 * tone + 0.5 * hit
    rattle = band(noise(0.25, 92), 1500, 5000) * envelope(times(0.25), 0.002, 0.05) * 0.25
    add(buffer, rattle, 0.08)
    return reverb(buffer, 0.15, 0.3)


def brush():
    """The sweeper's roller: bristles scrubbing over stone in quick strokes."""
    buffer = np.zeros(int(0.55 * RATE))
    for i in range(5):
        t = times(0.12)
        stroke = band(noise(0.12, 101 + i), 2500, 9000) * np.sin(np.pi * t / 0.12) ** 2
        add(buffer, 0.6 * stroke, i * 0.09)
    t = times(0.55)
    motor = 0.15 * np.sign(np.sin(2 * np.pi * 55 * t)) * envelope(t, 0.01, 0.3)
    return reverb(buffer + band(motor, 40, 900), 0.12, 0.25)


def screech():
    """The brass owl's cry through its reed: a falling shriek, rough at the edges."""
    t = times(0.5)
    pitch = 1700 - 900 * t
    phase = 2 * np.cumsum(np.pi * pitch / RATE)
    tone = np.sin(phase) + 0.4 * np.sin(2 * phase) + 0.2 * np.sin(3.01 * phase)
    rough = band(noise(0.5, 111), 1500, 6000) * 0.2
    return reverb((tone + rough) * envelope(t, 0.01, 0.2), 0.25, 0.35)


def hum():
    """The spring-pike's hum as it strikes: a buzzing coil rising in pitch, with a spark at the end."""
    t = times(0.45)
    pitch = 110 + 90 * t / 0.45
    phase = 2 * np.cumsum(np.pi * pitch / RATE)
    buzz = np.sign(np.sin(phase)) * 0.4 + np.sin(3 * phase) * 0.2
    buzz = band(buzz, 80, 3000) * np.clip(t / 0.05, 0, 1) * np.clip((0.45 - t) / 0.1, 0, 1)
    spark = band(noise(0.08, 121), 3000, 10000) * envelope(times(0.08), 0.0005, 0.015)
    buffer = buzz.copy()
    add(buffer, 0.5 * spark, 0.3)
    return reverb(buffer, 0.15, 0.3)


def carbine():
    """A carbine's crack and the powder's short boom in the hall."""
    t = times(0.7)
    crack = band(noise(0.7, 131), 800, 9000) * envelope(t, 0.0003, 0.012)
    boom = np.sin(2 * np.pi * 70 * t * (1 - 0.4 * t)) * envelope(t, 0.001, 0.09)
    return reverb(crack + 0.7 * boom, 0.35, 0.45)


def squelch():
    """The mere-slug rearing: a wet, sucking slap."""
    t = times(0.4)
    pitch = 320 - 220 * t / 0.4
    phase = 2 * np.cumsum(np.pi * pitch / RATE)
    gulp = np.sin(phase) * envelope(t, 0.005, 0.09)
    wet = band(noise(0.4, 141), 300, 2500) * envelope(t, 0.002, 0.05)
    return reverb(0.8 * gulp + 0.5 * wet, 0.15, 0.25)


# ---------------------------------------------------------------- the Gearworks' tune

# A clockwork piece in E minor at a steady walking pace: an escapement ticks on every half beat and tocks on the
# beat, a celesta turns a four-note ostinato like a music box's cylinder, and the bass climbs under it. The
# second pass adds the tune above the ostinato. One pass of 32 bars is the loop.
GEAR_BEAT = 60 / 96
GEAR_CHORDS = ["Em", "C", "Am", "B7", "Em", "D", "C", "B7", "Am", "Em", "C", "D", "Em", "C", "B7", "Em"]
GEAR_NOTES = {
    "Em": ("E2", ["E4", "G4", "B4"]), "C": ("C3", ["E4", "G4", "C5"]), "Am": ("A2", ["E4", "A4", "C5"]),
    "B7": ("B2", ["D#4", "F#4", "A4"]), "D": ("D3", ["D4", "F#4", "A4"]),
}
GEAR_MELODY = [
    [("B5", 2), ("G5", 1), ("E5", 1)], [("G5", 3), ("E5", 1)], [("C6", 2), ("A5", 2)], [("F#5", 4)],
    [("G5", 1), ("A5", 1), ("B5", 2)], [("A5", 2), ("F#5", 2)], [("E5", 2), ("G5", 2)], [("D#5", 4)],
    [("E5", 1), ("A5", 2), ("C6", 1)], [("B5", 2), ("G5", 2)], [("E5", 2), ("C6", 2)], [("A5", 2), ("F#5", 2)],
    [("G5", 1), ("B5", 1), ("E6", 2)], [("C6", 2), ("G5", 2)], [("F#5", 2), ("D#5", 2)], [("E5", 4)],
]


def tick(level, seed, high=True):
    """One beat of the escapement: a dry click, brighter for the tick than for the tock."""
    t = times(0.05)
    low, top = (3500, 9000) if high else (900, 3000)
    return level * band(noise(0.05, seed), low, top) * envelope(t, 0.0003, 0.006)


def gearworks_theme():
    bar = 4 * GEAR_BEAT
    bars = 2 * len(GEAR_CHORDS)
    buffer = np.zeros(int(bars * bar * RATE))
    for b, start, root, upper, second_pass in two_passes(GEAR_CHORDS, GEAR_NOTES, bar):
        for beat in range(4):
            add(buffer, bass(freq(root) * (1, 1.5, 2, 1.5)[beat], 0.5, 0.4), start + beat * GEAR_BEAT)
            add(buffer, tick(0.12, 200 + beat, high=False), start + beat * GEAR_BEAT)
            add(buffer, tick(0.08, 210 + beat), start + (beat + 0.5) * GEAR_BEAT)
        add(buffer, pad([freq(n) for n in upper], bar + 0.3, 0.06), start)
        cylinder = upper + [upper[1]]
        for i in range(8):
            add(buffer, celesta(freq(cylinder[i % 4]) * 2, 0.8, 0.16), start + i * GEAR_BEAT / 2)
        if second_pass:
            at = start
            for note, beats in GEAR_MELODY[b % len(GEAR_CHORDS)]:
                add(buffer, celesta(freq(note), 1.8, 0.3), at)
                at += beats * GEAR_BEAT
    return reverb(buffer, 0.3, 0.5, circular=True)


SOUNDS = {"Foes/Alarm": alarm, "Foes/Whistle": whistle, "Foes/Clank": clank, "Foes/Brush": brush,
          "Foes/Screech": screech, "Foes/Hum": hum, "Foes/Carbine": carbine,
          "Foes/Squelch": squelch}


def main(argv):
    return write_sounds(argv, __doc__, SOUNDS, {"Music/GearworksTheme": gearworks_theme})


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
