#!/usr/bin/python3
"""Synthesises the menu sounds and the title tune, and encodes them as Ogg Vorbis.

    compose_sounds.py ASSETS_FOLDER        writes ASSETS_FOLDER/Sounds/UI/*.ogg, Sounds/Music/MenuTheme.ogg and
                                           Sounds/Music/InsideTheme.ogg and Sounds/Music/FanfareTheme.ogg

Everything is made from sine partials, filtered noise and a synthetic room, with fixed random seeds, so that a run
gives the same sounds. The title tune is a waltz in D minor for celesta, harp, bass and a soft organ pad; its room is
applied around the loop, so the music loops without a seam. The walking tune, played in every world that names none
of its own, is a slow lilt in A minor for the same instruments, quieter, so that the world's sounds stand over it. The fanfare plays under a chapter's title. Needs NumPy and Debian's vorbis-tools (oggenc).
"""
import subprocess
import sys
import tempfile
import wave
from pathlib import Path

from needs import need

need("numpy")
import numpy as np

RATE = 44100
OGG_SERIAL = 1851880
NOTE_NAMES = {"C": 0, "C#": 1, "Db": 1, "D": 2, "D#": 3, "Eb": 3, "E": 4, "F": 5, "F#": 6, "Gb": 6, "G": 7,
              "G#": 8, "Ab": 8, "A": 9, "A#": 10, "Bb": 10, "B": 11}


def freq(note):
    """Frequency of a note name such as "A4" or "C#5"."""
    name, octave = note[:-1], int(note[-1])
    return 440.0 * 2 ** ((NOTE_NAMES[name] + 12 * (octave + 1) - 69) / 12)


def times(seconds):
    return np.arange(int(seconds * RATE)) / RATE


def envelope(t, attack, decay):
    env = np.exp(-t / decay)
    if attack > 0:
        env *= np.clip(t / attack, 0, 1)
    return env


def celesta(f, seconds=1.6, level=1.0):
    t = times(seconds)
    tone = np.sin(2 * np.pi * f * t) + 0.32 * np.sin(2 * np.pi * f * 3.98 * t) * np.exp(-t / 0.25) + \
        0.07 * np.sin(2 * np.pi * f * 10.1 * t) * np.exp(-t / 0.06)
    return level * tone * envelope(t, 0.006, 0.7)


def harp(f, seconds=1.4, level=1.0):
    t = times(seconds)
    tone = sum(np.sin(2 * np.pi * f * k * t) * np.exp(-t * (1.5 + 2.2 * k)) / k ** 1.2 for k in range(1, 7))
    return level * tone * np.clip(t / 0.008, 0, 1)


def bass(f, seconds=1.9, level=1.0):
    t = times(seconds)
    tone = np.sin(2 * np.pi * f * t) + 0.3 * np.sin(4 * np.pi * f * t) * np.exp(-t / 0.4)
    return level * tone * envelope(t, 0.015, 0.9)


def pad(freqs, seconds, level=1.0):
    t = times(seconds)
    vibrato = 1 + 0.002 * np.sin(2 * np.pi * 5.1 * t)
    tone = sum(np.sin(2 * np.pi * f * vibrato * t) + 0.2 * np.sin(4 * np.pi * f * t) for f in freqs)
    shape = np.clip(t / 0.35, 0, 1) * np.clip((seconds - t) / 0.4, 0, 1)
    return level * tone * shape / len(freqs)


def noise(seconds, seed):
    return np.random.default_rng(seed).standard_normal(int(seconds * RATE))


def band(signal, low, high):
    """Keeps the frequencies between low and high (a brick-wall filter in the frequency domain)."""
    spectrum = np.fft.rfft(signal)
    f = np.fft.rfftfreq(len(signal), 1 / RATE)
    spectrum[(f < low) | (f > high)] = 0
    return np.fft.irfft(spectrum, len(signal))


def room(seconds, seed, decay):
    """The impulse response of a small hall: decaying noise, darker as it fades."""
    rng = np.random.default_rng(seed)
    t = times(seconds)
    response = rng.standard_normal(len(t)) * np.exp(-t / decay)
    response = band(response, 60, 7000) * np.exp(-t / (decay * 2))
    response[0] = 0
    return response / np.sqrt(np.sum(response ** 2))


def reverb(mono, wet=0.25, decay=0.45, circular=False):
    """Stereo: the dry sound in the middle, two different rooms left and right."""
    out = []
    for seed in (1, 2):
        response = room(decay * 5, seed, decay)
        n = len(mono) if circular else len(mono) + len(response)
        size = 1 << int(np.ceil(np.log2(max(n, len(response)))))
        if circular:
            # Wrap the room around the loop: the tail of the last bar rings into the first.
            folded = np.zeros(len(mono))
            for start in range(0, len(response), len(mono)):
                piece = response[start:start + len(mono)]
                folded[:len(piece)] += piece
            wet_part = np.fft.irfft(np.fft.rfft(mono) * np.fft.rfft(folded), len(mono))
            out.append(mono + wet * wet_part)
        else:
            padded = np.concatenate([mono, np.zeros(n - len(mono))])
            wet_part = np.fft.irfft(np.fft.rfft(padded, size) * np.fft.rfft(response, size), size)[:n]
            out.append(padded + wet * wet_part)
    return np.stack(out, axis=1)


def add(buffer, sound, at):
    # Every note ends on a short fade, so that cutting its tail never clicks.
    tail = min(len(sound), int(0.04 * RATE))
    sound = sound.copy()
    sound[len(sound) - tail:] *= np.linspace(1, 0, tail)
    start = int(at * RATE) % len(buffer)
    end = min(len(buffer), start + len(sound))
    buffer[start:end] += sound[:end - start]
    rest = len(sound) - (end - start)
    if rest > 0:  # sounds that run past the end of a loop continue at its start
        buffer[:rest] += sound[end - start:]


def normalise(stereo, peak=0.89):
    return stereo * (peak / max(1e-9, np.max(np.abs(stereo))))


def fade_edges(stereo, seconds=0.004):
    n = int(seconds * RATE)
    ramp = np.linspace(0, 1, n)[:, None]
    stereo[:n] *= ramp
    stereo[-n:] *= ramp[::-1]
    return stereo


# ---------------------------------------------------------------- the menu sounds


def tap():
    """A light brass tick: a small bell struck with a fingernail."""
    t = times(0.16)
    tone = (np.sin(2 * np.pi * 1760 * t) + 0.5 * np.sin(2 * np.pi * 2637 * t)) * envelope(t, 0.001, 0.03)
    click = band(noise(0.16, 3), 2500, 9000) * envelope(t, 0.0, 0.004) * 0.6
    return reverb(tone + click, 0.12, 0.2)


def back():
    """The same bell, two notes falling: the page goes away."""
    a = np.concatenate([celesta(freq("E6"), 0.07, 0.8)[: int(0.07 * RATE)], celesta(freq("A5"), 0.35)])
    t = times(len(a) / RATE)
    return reverb(a * envelope(t, 0, 0.12), 0.15, 0.25)


def success():
    """A rising chime: a lamp catching."""
    buffer = np.zeros(int(1.1 * RATE))
    for i, note in enumerate(("D5", "A5", "D6")):
        add(buffer, celesta(freq(note), 1.0, 0.8 - 0.15 * i), i * 0.07)
    return reverb(buffer, 0.3, 0.4)


def fail():
    """A dull double knock on brass: not now."""
    buffer = np.zeros(int(0.55 * RATE))
    for i, f in enumerate((196.0, 185.0)):
        t = times(0.25)
        tone = (np.sin(2 * np.pi * f * t) + 0.6 * np.sin(2 * np.pi * f * 2.76 * t) + 0.3 * np.sign(
            np.sin(2 * np.pi * f * t))) * envelope(t, 0.002, 0.07)
        add(buffer, tone * 0.8, i * 0.14)
    return reverb(band(buffer, 80, 3000), 0.15, 0.25)


def typing(seed):
    """One key of a clerk's typewriter, a little different each time."""
    t = times(0.06)
    rng = np.random.default_rng(seed)
    click = band(noise(0.06, seed), 1500 + 400 * rng.random(), 6000) * envelope(t, 0.0, 0.006)
    thump = np.sin(2 * np.pi * (300 + 60 * rng.random()) * t) * envelope(t, 0.0, 0.012) * 0.5
    return reverb(click + thump, 0.08, 0.12)


def open_sound():
    """A drawer of brass sliding out and its latch: a panel opens."""
    t = times(0.42)
    sweep = band(noise(0.42, 5), 300, 5000)
    sweep *= np.sin(np.pi * np.clip(t / 0.3, 0, 1)) ** 2 * 0.35
    latch = celesta(freq("A5"), 0.3, 0.6)
    buffer = np.zeros(len(t))
    buffer += sweep
    add(buffer, latch, 0.25)
    return reverb(buffer, 0.2, 0.3)


def close_sound():
    t = times(0.4)
    sweep = band(noise(0.4, 6), 200, 3500)
    sweep *= np.sin(np.pi * np.clip(t / 0.25, 0, 1)) ** 2 * 0.3
    buffer = np.zeros(len(t))
    buffer += sweep
    add(buffer, celesta(freq("D5"), 0.25, 0.6), 0.2)
    return reverb(buffer, 0.2, 0.3)


def select():
    buffer = np.zeros(int(0.8 * RATE))
    add(buffer, celesta(freq("F#5"), 0.8, 0.7), 0)
    add(buffer, celesta(freq("B5"), 0.8, 0.5), 0.05)
    return reverb(buffer, 0.25, 0.35)


# ---------------------------------------------------------------- the tunes


def two_passes(chords, notes, bar):
    """Each bar of two passes through the chords: its index, start time, bass root, upper notes and whether it
    belongs to the second pass."""
    for b in range(2 * len(chords)):
        root, upper = notes[chords[b % len(chords)]]
        yield b, b * bar, root, upper, b >= len(chords)


def harbour_swell(length, seed, low, high, period, level):
    """The harbour at night, very quiet under the music: a slow swell of filtered noise."""
    t = np.arange(length) / RATE
    return band(noise(length / RATE, seed), low, high) * (0.5 + 0.5 * np.sin(2 * np.pi * t / period)) * level


# ---------------------------------------------------------------- the title tune

BEAT = 60 / 84
CHORDS = ["Dm", "Bb", "F", "C", "Dm", "Gm", "A7", "Dm", "F", "C", "Bb", "F", "Gm", "Dm", "A", "A7"]
CHORD_NOTES = {
    "Dm": ("D3", ["F4", "A4", "D5"]), "Bb": ("Bb2", ["F4", "Bb4", "D5"]), "F": ("F2", ["F4", "A4", "C5"]),
    "C": ("C3", ["E4", "G4", "C5"]), "Gm": ("G2", ["G4", "Bb4", "D5"]), "A7": ("A2", ["E4", "G4", "C#5"]),
    "A": ("A2", ["E4", "A4", "C#5"]),
}
MELODY = [
    [("A4", 2), ("D5", 1)], [("F5", 1.5), ("E5", 0.5), ("D5", 1)], [("C5", 2), ("A4", 1)],
    [("G4", 1), ("A4", 1), ("C5", 1)], [("D5", 2), ("F5", 1)], [("G5", 1.5), ("F5", 0.5), ("D5", 1)],
    [("E5", 1), ("C#5", 1), ("A4", 1)], [("D5", 3)], [("A5", 2), ("G5", 1)], [("E5", 1.5), ("F5", 0.5), ("G5", 1)],
    [("F5", 1), ("D5", 1), ("Bb4", 1)], [("C5", 2), ("A4", 1)], [("Bb4", 1), ("D5", 1), ("G5", 1)],
    [("F5", 1.5), ("E5", 0.5), ("D5", 1)], [("C#5", 1), ("E5", 1), ("A5", 1)], [("G5", 1), ("E5", 1), ("C#5", 1)],
]


def menu_theme():
    """Sixteen bars of waltz, played twice: the second time the celesta takes the tune an octave up and the harp
    arpeggiates. One pass of 32 bars is the loop."""
    bar = 3 * BEAT
    bars = 2 * len(CHORDS)
    buffer = np.zeros(int(bars * bar * RATE))
    for b, start, root, upper, second_pass in two_passes(CHORDS, CHORD_NOTES, bar):
        add(buffer, bass(freq(root), 2.2, 0.55), start)
        add(buffer, pad([freq(n) for n in upper[:2]], bar + 0.3, 0.10), start)
        if second_pass:
            for i, note in enumerate(upper + [upper[1]] + upper[:2]):
                add(buffer, harp(freq(note), 1.2, 0.22), start + i * BEAT / 2)
        else:
            for beat in (1, 2):
                for note in upper:
                    add(buffer, harp(freq(note), 1.0, 0.14), start + beat * BEAT + 0.004 * upper.index(note))
        at = start
        for note, beats in MELODY[b % len(CHORDS)]:
            f = freq(note) * (2 if second_pass and b % len(CHORDS) < 12 else 1)
            add(buffer, celesta(f, 2.0, 0.42), at)
            if second_pass:
                add(buffer, celesta(f / 2, 1.5, 0.12), at + 0.01)
            at += beats * BEAT
    buffer += harbour_swell(len(buffer), 9, 150, 900, bars * bar / 4, 0.02)
    return reverb(buffer, 0.35, 0.6, circular=True)


# ---------------------------------------------------------------- the walking tune

WALK_BEAT = 60 / 72
WALK_CHORDS = ["Am", "F", "C", "G", "Am", "Dm", "E", "E7", "F", "C", "Dm", "Am", "F", "G", "E", "Am"]
WALK_NOTES = {
    "Am": ("A2", ["E4", "A4", "C5"]), "F": ("F2", ["F4", "A4", "C5"]), "C": ("C3", ["E4", "G4", "C5"]),
    "G": ("G2", ["D4", "G4", "B4"]), "Dm": ("D3", ["F4", "A4", "D5"]), "E": ("E2", ["E4", "G#4", "B4"]),
    "E7": ("E2", ["D4", "G#4", "B4"]),
}
WALK_MELODY = [
    [("E5", 2), ("C5", 1), ("A4", 1)], [("C5", 3), ("A4", 1)], [("G4", 2), ("C5", 1), ("E5", 1)], [("D5", 4)],
    [("E5", 1), ("A5", 2), ("G5", 1)], [("F5", 2), ("E5", 1), ("D5", 1)], [("B4", 2), ("G#4", 2)], [("B4", 4)],
    [("A4", 1), ("C5", 1), ("F5", 2)], [("E5", 2), ("G5", 2)], [("F5", 1), ("E5", 1), ("D5", 2)],
    [("C5", 2), ("E5", 2)], [("A5", 2), ("F5", 1), ("C5", 1)], [("D5", 2), ("B4", 1), ("G4", 1)],
    [("G#4", 2), ("B4", 1), ("E5", 1)], [("A4", 4)],
]


def inside_theme():
    """Sixteen bars of four slow beats, played twice: harp arpeggios on every half beat under a celesta tune that
    the second time sounds with its lower octave. One pass of 32 bars is the loop."""
    bar = 4 * WALK_BEAT
    bars = 2 * len(WALK_CHORDS)
    buffer = np.zeros(int(bars * bar * RATE))
    for b, start, root, upper, second_pass in two_passes(WALK_CHORDS, WALK_NOTES, bar):
        add(buffer, bass(freq(root), 2.8, 0.5), start)
        add(buffer, bass(freq(root), 1.6, 0.3), start + 2 * WALK_BEAT)
        add(buffer, pad([freq(n) for n in upper], bar + 0.3, 0.08), start)
        for i, note in enumerate(upper + [upper[1]] + upper + [upper[1]]):
            add(buffer, harp(freq(note), 1.2, 0.12), start + i * WALK_BEAT / 2)
        at = start
        for note, beats in WALK_MELODY[b % len(WALK_CHORDS)]:
            add(buffer, celesta(freq(note), 2.2, 0.34), at)
            if second_pass:
                add(buffer, celesta(freq(note) / 2, 1.6, 0.12), at + 0.01)
            at += beats * WALK_BEAT
    buffer += harbour_swell(len(buffer), 11, 120, 700, bars * bar / 4, 0.015)
    return reverb(buffer, 0.35, 0.6, circular=True)


def fanfare_theme():
    """The chapter title's six seconds: a rising D major call on harp and celesta over a held pad and bass, its
    last chord left to ring while the title grows past the view."""
    beat = 0.3
    buffer = np.zeros(int(6.5 * RATE))
    add(buffer, bass(freq("D2"), 6.0, 0.55), 0.0)
    add(buffer, pad([freq(n) for n in ("D3", "A3", "F#4")], 6.2, 0.1), 0.0)
    call = ["D4", "F#4", "A4", "D5", "A4", "D5", "F#5", "A5"]
    for i, note in enumerate(call):
        add(buffer, harp(freq(note), 1.4, 0.16), i * beat)
        add(buffer, celesta(freq(note), 1.8, 0.28), i * beat + 0.01)
    for note in ("D5", "F#5", "A5", "D6"):
        add(buffer, celesta(freq(note), 3.6, 0.22), len(call) * beat + 0.2)
    add(buffer, bass(freq("A1"), 3.0, 0.35), len(call) * beat + 0.2)
    return reverb(buffer, 0.35, 0.6)


# ---------------------------------------------------------------- writing


def write_ogg(stereo, path, quality, edges=True):
    stereo = normalise(stereo)
    if edges:
        stereo = fade_edges(stereo)
    pcm = (np.clip(stereo, -1, 1) * 32767).astype("<i2")
    path.parent.mkdir(parents=True, exist_ok=True)
    with tempfile.TemporaryDirectory() as folder:
        wav_path = Path(folder) / "sound.wav"
        with wave.open(str(wav_path), "wb") as wav:
            wav.setnchannels(2)
            wav.setsampwidth(2)
            wav.setframerate(RATE)
            wav.writeframes(pcm.tobytes())
        # A fixed stream serial number: encoding again gives the same file.
        subprocess.run(["oggenc", "--quiet", "--serial", str(OGG_SERIAL), "-q", str(quality), "-o", str(path),
                        str(wav_path)], check=True)


SOUNDS = {
    "UI/Tap": tap, "UI/Back": back, "UI/Success": success, "UI/Fail": fail, "UI/Open": open_sound,
    "UI/Close": close_sound, "UI/Select": select, "UI/Type1": lambda: typing(21), "UI/Type2": lambda: typing(22),
    "UI/Type3": lambda: typing(23),
}


def write_sounds(argv, doc, effects, loops=None):
    """What each sound script does when run with the assets folder: writes its effects, then its tunes as loops
    (a fade at a loop's ends would dip at every turn), under the folder's Sounds. A wrong command line shows doc."""
    if len(argv) != 1:
        print(doc)
        return 2
    sounds = Path(argv[0]) / "Sounds"
    for name, make in effects.items():
        write_ogg(make(), sounds / f"{name}.ogg", 5)
    for name, make in (loops or {}).items():
        write_ogg(make(), sounds / f"{name}.ogg", 4, edges=False)
    return 0


def main(argv):
    sounds = Path(argv[0]) / "Sounds"
    for name, make in SOUNDS.items():
        write_ogg(make(), sounds / f"{name}.ogg", 5)
    # The loop must not be faded at its ends, or it would dip at every turn.
    write_ogg(menu_theme(), sounds / "Music" / "MenuTheme.ogg", 4, edges=False)
    write_ogg(inside_theme(), sounds / "Music" / "InsideTheme.ogg", 4, edges=False)
    write_ogg(fanfare_theme(), sounds / "Music" / "FanfareTheme.ogg", 4)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
