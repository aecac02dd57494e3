#!/usr/bin/python3
"""Synthesises the sounds of the weir mill's puzzles with the menu sounds' instruments.

    compose_puzzles.py ASSETS_FOLDER    writes ASSETS_FOLDER/Sounds/Puzzles/*.ogg and Sounds/Music/MillTheme.ogg

Water, brass and a hungry bear: a splash as someone wades into the millrace, the long rush of water falling away,
a floor plate springing up, lamplight searing whoever walks into it, the bear's munching and its swipe, the cloth pulled off a honey crock, the cupboard's hatch, and the burst
of leaves the bear comes and goes in; and the mill's own walking tune.
"""
import sys

from needs import need

need("numpy")
import numpy as np

from compose_sounds import (RATE, add, band, bass, celesta, envelope, freq, harbour_swell, harp, noise, pad, reverb,
                            times, two_passes, write_sounds)


def splash():
    """A foot in running water: a wet slap, then droplets falling back."""
    t = times(0.5)
    buffer = band(noise(0.5, 71), 400, 5000) * envelope(t, 0.002, 0.09)
    rng = np.random.default_rng(72)
    for _ in range(7):
        dt = times(0.05)
        f = rng.uniform(900, 2200)
        add(buffer, np.sin(2 * np.pi * (f + 1800 * dt / 0.05) * dt) * envelope(dt, 0.001, 0.02) * 0.25,
            0.06 + rng.uniform(0, 0.3))
    return reverb(buffer, 0.25, 0.3)


def fall():
    """Water pouring over a sill into the dark: a rush that swells and drops away, and a far splash."""
    t = times(1.6)
    rush = band(noise(1.6, 73), 200, 3500) * np.sin(np.pi * np.minimum(t / 1.2, 1)) ** 0.8
    low = band(noise(1.6, 74), 50, 300) * envelope(t, 0.3, 0.6) * 0.8
    buffer = (rush + low) * 0.8
    dt = times(0.4)
    add(buffer, band(noise(0.4, 75), 150, 1500) * envelope(dt, 0.005, 0.12) * 0.9, 1.15)
    return reverb(buffer, 0.45, 0.55)


def plate_up():
    """A brass plate springing back up: a click and a short ring."""
    t = times(0.35)
    click = band(noise(0.35, 76), 2000, 8000) * envelope(t, 0.0, 0.008)
    ring = (np.sin(2 * np.pi * 1320 * t) + 0.5 * np.sin(2 * np.pi * 1980 * t)) * envelope(t, 0.002, 0.09) * 0.35
    return reverb(click + ring, 0.2, 0.25)


def burn():
    """Lamplight searing what walks into it: a hot hiss over a bright crackle."""
    t = times(0.55)
    hiss = band(noise(0.55, 85), 3000, 11000) * envelope(t, 0.004, 0.18) * 0.6
    crackle = band(noise(0.55, 86), 800, 4000) * (noise(0.55, 87) > 1.4) * envelope(t, 0.0, 0.12)
    tone = np.sin(2 * np.pi * (1800 - 900 * t) * t) * envelope(t, 0.002, 0.08) * 0.2
    return reverb(hiss + crackle * 0.6 + tone, 0.2, 0.25)


def munch():
    """The bear at its honey: three wet chomps and a contented rumble."""
    buffer = np.zeros(int(RATE * 1.3))
    for i, at in enumerate((0.0, 0.32, 0.64)):
        ct = times(0.18)
        chomp = band(noise(0.18, 77 + i), 200, 2500) * envelope(ct, 0.004, 0.05)
        add(buffer, chomp, at)
    t = times(1.3)
    phase = 2 * np.pi * np.cumsum(70 + 8 * np.sin(2 * np.pi * 3 * t)) / RATE
    rumble = band(np.sign(np.sin(phase)) * 0.2, 40, 500) * np.sin(np.pi * t / 1.3) * 0.7
    return reverb(buffer + rumble, 0.2, 0.3)


def swipe():
    """A paw sweeping something aside: a whoosh and a thump."""
    t = times(0.45)
    sweep = band(noise(0.45, 80), 300, 4000) * np.sin(np.pi * np.minimum(t / 0.22, 1)) ** 2 * 0.6
    dt = times(0.2)
    buffer = sweep.copy()
    add(buffer, np.sin(2 * np.pi * (120 - 60 * dt) * dt) * envelope(dt, 0.002, 0.06), 0.2)
    return reverb(buffer, 0.25, 0.3)


def crock_open():
    """A cloth pulled off a clay crock: a rustle, the hollow pop of its mouth, a sticky drip."""
    t = times(0.6)
    rustle = band(noise(0.6, 81), 1500, 7000) * envelope(t, 0.01, 0.12) * 0.5
    pt = times(0.12)
    buffer = rustle.copy()
    add(buffer, np.sin(2 * np.pi * (380 - 200 * pt) * pt) * envelope(pt, 0.001, 0.04) * 0.8, 0.18)
    dt = times(0.1)
    add(buffer, np.sin(2 * np.pi * (500 + 900 * dt / 0.1) * dt) * envelope(dt, 0.002, 0.04) * 0.3, 0.42)
    return reverb(buffer, 0.3, 0.35)


def hatch():
    """A latch knocked up and a wooden hatch swinging open on stiff hinges."""
    t = times(0.8)
    knock = band(noise(0.8, 88), 1500, 6000) * envelope(t, 0.0, 0.01)
    phase = 2 * np.pi * np.cumsum(300 + 250 * np.sin(np.pi * t / 0.8)) / RATE
    creak = band(np.sign(np.sin(phase)) * (noise(0.8, 89) > 0.5), 400, 3000) * np.sin(np.pi * t / 0.8) * 0.3
    dt = times(0.2)
    buffer = knock + creak
    add(buffer, np.sin(2 * np.pi * (140 - 60 * dt) * dt) * envelope(dt, 0.002, 0.05) * 0.7, 0.6)
    return reverb(buffer, 0.3, 0.35)


def leaves():
    """A burst of leaves: a quick dry rustle that settles."""
    t = times(0.7)
    rustle = band(noise(0.7, 82), 2500, 10000) * envelope(t, 0.005, 0.2)
    crackle = band(noise(0.7, 83), 600, 2500) * (noise(0.7, 84) > 1.6) * envelope(t, 0.0, 0.3)
    return reverb(rustle * 0.7 + crackle * 0.5, 0.25, 0.3)


# ---------------------------------------------------------------- the mill's tune

MILL_BEAT = 60 / 88
MILL_CHORDS = ["Gm", "Eb", "Bb", "F", "Gm", "Cm", "D", "D7", "Eb", "Bb", "Cm", "Gm", "Eb", "F", "D", "Gm"]
MILL_NOTES = {
    "Gm": ("G2", ["D4", "G4", "Bb4"]), "Eb": ("Eb2", ["Eb4", "G4", "Bb4"]), "Bb": ("Bb2", ["D4", "F4", "Bb4"]),
    "F": ("F2", ["C4", "F4", "A4"]), "Cm": ("C3", ["Eb4", "G4", "C5"]), "D": ("D2", ["D4", "F#4", "A4"]),
    "D7": ("D2", ["C4", "F#4", "A4"]),
}
MILL_MELODY = [
    [("G4", 1), ("Bb4", 1), ("D5", 2)], [("Eb5", 2), ("D5", 1), ("Bb4", 1)], [("F5", 3), ("D5", 1)], [("C5", 4)],
    [("Bb4", 1), ("D5", 1), ("G5", 2)], [("G5", 1), ("F5", 1), ("Eb5", 2)], [("D5", 2), ("F#5", 2)], [("A5", 4)],
    [("G5", 2), ("Eb5", 1), ("Bb4", 1)], [("D5", 2), ("F5", 2)], [("Eb5", 1), ("D5", 1), ("C5", 2)],
    [("Bb4", 2), ("D5", 2)], [("Eb5", 2), ("G5", 1), ("Eb5", 1)], [("F5", 2), ("C5", 1), ("A4", 1)],
    [("F#4", 2), ("A4", 1), ("D5", 1)], [("G4", 4)],
]


def wheel_ticks(length, bar, bars):
    """The mill wheel turning under the tune: a soft wooden knock on every beat, louder on the first."""
    buffer = np.zeros(length)
    for b in range(bars * 4):
        kt = times(0.06)
        knock = band(noise(0.06, 90 + b % 4), 300, 2500) * envelope(kt, 0.001, 0.015)
        add(buffer, knock * (0.10 if b % 4 == 0 else 0.05), b * bar / 4)
    return buffer


def mill_theme():
    """The weir mill's walking tune: sixteen bars in G minor over a harp that turns like the wheel, played twice,
    the second time with the celesta's lower octave and the race running louder under it. One pass of 32 bars
    is the loop."""
    bar = 4 * MILL_BEAT
    bars = 2 * len(MILL_CHORDS)
    buffer = np.zeros(int(bars * bar * RATE))
    for b, start, root, upper, second_pass in two_passes(MILL_CHORDS, MILL_NOTES, bar):
        add(buffer, bass(freq(root), 2.6, 0.5), start)
        add(buffer, bass(freq(root) * 1.5, 1.4, 0.22), start + 2 * MILL_BEAT)
        add(buffer, pad([freq(n) for n in upper[:2]], bar + 0.3, 0.07), start)
        # the wheel: up the chord and back down, a note every half beat
        for i, note in enumerate(upper + [upper[2], upper[1]] + upper[:1] + [upper[1], upper[2]]):
            add(buffer, harp(freq(note), 1.0, 0.11), start + i * MILL_BEAT / 2)
        at = start
        for note, beats in MILL_MELODY[b % len(MILL_CHORDS)]:
            add(buffer, celesta(freq(note), 2.0, 0.32), at)
            if second_pass:
                add(buffer, celesta(freq(note) / 2, 1.5, 0.11), at + 0.01)
            at += beats * MILL_BEAT
    buffer += wheel_ticks(len(buffer), bar, bars)
    # the race under the floor: water noise that swells twice a pass
    buffer += harbour_swell(len(buffer), 91, 300, 2500, bars * bar / 4, 0.02)
    return reverb(buffer, 0.35, 0.6, circular=True)


SOUNDS = {"Puzzles/Splash": splash, "Puzzles/Fall": fall, "Puzzles/PlateUp": plate_up, "Puzzles/Burn": burn, "Puzzles/Munch": munch,
          "Puzzles/Swipe": swipe, "Puzzles/CrockOpen": crock_open, "Puzzles/Leaves": leaves,
          "Puzzles/Hatch": hatch}


def main(argv):
    return write_sounds(argv, __doc__, SOUNDS, {"Music/MillTheme": mill_theme})


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
