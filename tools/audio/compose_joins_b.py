#!/usr/bin/python3
"""Synthesises the motifs to which Bram and Rowenna join Garrick, as Ogg Vorbis.

    compose_joins_b.py ASSETS_FOLDER    writes ASSETS_FOLDER/Sounds/Cast/JoinBram.ogg and JoinRowenna.ogg

Each is a short motif on the celesta and harp of the other companions' joins (compose_cast.py): Bram's low and
plain, over the knock of his mallet on a barrel; Rowenna's high and quick, like a lamp's signal across the water.
"""
import sys
from pathlib import Path

from needs import need

need("numpy")
import numpy as np

import compose_cast
from compose_sounds import add, band, envelope, noise, times, write_ogg

compose_cast.MOTIFS.update({
    "JoinBram": [("C4", 0.0), ("G4", 0.18), ("C5", 0.36), ("E5", 0.54)],
    "JoinRowenna": [("B5", 0.0), ("F#5", 0.1), ("B5", 0.2), ("D#6", 0.34), ("F#6", 0.5)],
})


def barrel_knock():
    """A mallet on a barrel's head: a hollow thump and the staves' short buzz."""
    t = times(0.4)
    thump = np.sin(2 * np.pi * 110 * t) * envelope(t, 0.002, 0.12)
    staves = band(noise(0.4, 83), 300, 1400) * envelope(t, 0.001, 0.05)
    return 0.7 * thump + 0.3 * staves


def join(name):
    motif = compose_cast.join(name)
    if name == "JoinBram":
        knocks = np.zeros(len(motif))
        add(knocks, barrel_knock(), 0.0)
        add(knocks, barrel_knock() * 0.6, 0.18)
        # The motif comes out of its room in stereo; the knocks are the same in both ears.
        motif = motif + knocks[:, None]
    return motif


def main(argv):
    if len(argv) != 1:
        print(__doc__)
        return 2
    folder = Path(argv[0]) / "Sounds" / "Cast"
    for name in ("JoinBram", "JoinRowenna"):
        write_ogg(join(name), folder / f"{name}.ogg", 5)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
