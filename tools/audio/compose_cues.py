#!/usr/bin/python3
"""Synthesises the play cues that the game itself asks for by name, as Ogg Vorbis.

    compose_cues.py ASSETS_FOLDER    writes ASSETS_FOLDER/Sounds/Cues/*.ogg

Garrick's lamp pole swishes and knocks; a coin picked up clinks; a punched brass plate (a key card, the Gearworks' plates) is slipped into the pocket with
a clack and a small bell; a tonic is drunk down in three glugs; a foe that falls goes down with a thump and a puff of dust; a unit thrown back or
charging scrapes along the floor; health filled to the brim rises on the harp; and while health runs low a slow
heartbeat loops under the play. Built from the same partials, noise and rooms as compose_sounds.py.
"""
import sys

from needs import need

need("numpy")
import numpy as np

from compose_sounds import RATE, add, band, bass, celesta, envelope, freq, harp, noise, reverb, times, write_sounds


def lamp_pole():
    """A pole swung through the air, and the hollow knock of its hooked brass end."""
    buffer = np.zeros(int(0.5 * RATE))
    t = times(0.2)
    swish = band(noise(0.2, 18), 500, 3000) * np.sin(np.pi * np.clip(t / 0.2, 0, 1)) ** 2 * 0.5
    add(buffer, swish, 0.0)
    k = times(0.25)
    knock = (np.sin(2 * np.pi * 320 * k) + 0.4 * np.sin(2 * np.pi * 870 * k)) * envelope(k, 0.001, 0.04)
    add(buffer, knock * 0.8, 0.15)
    return reverb(buffer, 0.15, 0.2)


def coin():
    """Two quick clinks of brass on brass, the second a fourth higher."""
    buffer = np.zeros(int(0.6 * RATE))
    for at, note, level in ((0.0, "B5", 0.7), (0.06, "E6", 0.6)):
        t = times(0.4)
        ring = celesta(freq(note), 0.4, level) * np.exp(-t / 0.12)
        click = band(noise(0.4, 11), 4000, 10000) * envelope(t, 0.0, 0.003) * 0.3
        add(buffer, ring + click, at)
    return reverb(buffer, 0.15, 0.2)


def brass_plate():
    """A stiff plate of brass clacked against another, and the small bell of its punched holes."""
    buffer = np.zeros(int(0.6 * RATE))
    t = times(0.3)
    clack = band(noise(0.3, 16), 1500, 6000) * envelope(t, 0.0, 0.012)
    add(buffer, clack, 0.0)
    add(buffer, clack * 0.6, 0.05)
    add(buffer, celesta(freq("A5"), 0.5, 0.35), 0.07)
    return reverb(buffer, 0.15, 0.2)


def tonic():
    """Three glugs, each a little higher as the bottle empties, and a satisfied breath of bubbles."""
    buffer = np.zeros(int(0.8 * RATE))
    for k, base in enumerate((180, 210, 250)):
        t = times(0.12)
        glug = np.sin(2 * np.pi * (base + 500 * t) * t) * envelope(t, 0.005, 0.035)
        add(buffer, glug * 0.8, k * 0.14)
    fizz = times(0.3)
    add(buffer, band(noise(0.3, 17), 2500, 7000) * envelope(fizz, 0.02, 0.08) * 0.15, 0.42)
    return reverb(buffer, 0.12, 0.2)


def foe_down():
    """A body meeting the flags: a low falling thump, then the dust it raises."""
    buffer = np.zeros(int(0.8 * RATE))
    t = times(0.35)
    fall = np.sin(2 * np.pi * (110 - 120 * t) * t) * envelope(t, 0.002, 0.09)
    add(buffer, fall, 0.0)
    add(buffer, band(noise(0.35, 12), 80, 400) * envelope(t, 0.002, 0.06) * 0.6, 0.0)
    dust = times(0.5)
    add(buffer, band(noise(0.5, 13), 800, 3500) * envelope(dust, 0.04, 0.12) * 0.25, 0.08)
    return reverb(buffer, 0.2, 0.25)


def slide():
    """Boots scraping across stone: rough noise that sweeps down as the slide slows."""
    t = times(0.4)
    rough = band(noise(0.4, 14), 300, 2400) * (1 + 0.5 * np.sin(2 * np.pi * 31 * t))
    low = band(noise(0.4, 15), 120, 500) * 0.5
    shape = np.clip(t / 0.02, 0, 1) * np.clip((0.4 - t) / 0.25, 0, 1)
    return reverb((rough + low) * shape * 0.5, 0.12, 0.2)


def health_fill():
    """A quick run up the harp that lands on a warm chord: the hearts are full again."""
    buffer = np.zeros(int(1.3 * RATE))
    for k, note in enumerate(("C5", "E5", "G5", "C6")):
        add(buffer, harp(freq(note), 0.8, 0.6), k * 0.06)
    for note in ("E5", "G5", "C6"):
        add(buffer, celesta(freq(note), 0.9, 0.3), 0.26)
    add(buffer, bass(freq("C3"), 0.9, 0.3), 0.26)
    return reverb(buffer, 0.3, 0.4)


def low_health():
    """One turn of a slow heartbeat, lub-dub and a rest; the page loops it while health is low."""
    buffer = np.zeros(int(1.1 * RATE))
    for at, level in ((0.0, 0.8), (0.22, 0.55)):
        t = times(0.25)
        beat = np.sin(2 * np.pi * (62 - 30 * t) * t) * envelope(t, 0.004, 0.06) * level
        add(buffer, beat, at)
    return reverb(buffer, 0.1, 0.2, circular=True)


SOUNDS = {"Cues/LampPole": lamp_pole, "Cues/Coin": coin, "Cues/BrassPlate": brass_plate, "Cues/Tonic": tonic,
          "Cues/FoeDown": foe_down, "Cues/Slide": slide, "Cues/HealthFill": health_fill}
LOOPS = {"Cues/LowHealth": low_health}


def main(argv):
    return write_sounds(argv, __doc__, SOUNDS, LOOPS)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
