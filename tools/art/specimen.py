#!/usr/bin/python3
"""Renders a specimen of a font (every size the menus use, on the dark dialog panel) for a person to look at.

    specimen.py FONT.ttf OUTPUT.png
"""
import sys

from needs import need

need("PIL")
from PIL import Image, ImageDraw, ImageFont

from palette import rgb

LINES = [
    "GLOAMING VESPER  Brass & Lamplight",
    "The great lighthouse of Vesper has gone out.",
    "Garrick, Ysolde, Tobren, Tamsin, Corwin, Orrin, Bram, Rowenna",
    "0123456789  12:05  98.5%  (Yes/No?) [OK!] \"quoted\" 'single' - \u2013 \u2014 \u2026 \u00a9",
    "\u00c0\u00c1\u00c2\u00c3\u00c4\u00c5 \u00c7 \u00c8\u00c9\u00ca\u00cb \u00d1 \u00d6\u00d8 \u00dc \u00df \u00e0\u00e1\u00e2\u00e3\u00e4\u00e5 \u00e7 \u00e8\u00e9\u00ea\u00eb \u00ee\u00ef \u00f1 \u00f6\u00f8 \u00fc\u00ff \u0160\u0161\u017d\u017e\u0141\u0142\u0119\u0105",
    "abcdefghijklmnopqrstuvwxyz ABCDEFGHIJKLMNOPQRSTUVWXYZ",
]
SIZES = [12, 16, 20, 24, 32, 48, 72]


def main(font_path, out_path):
    height = sum(int(s * 1.5) * (len(LINES) if s <= 32 else 2) for s in SIZES) + 40
    image = Image.new("RGB", (1400, height), rgb("Indigo1"))
    draw = ImageDraw.Draw(image)
    y = 20
    for size in SIZES:
        font = ImageFont.truetype(font_path, size)
        for i, line in enumerate(LINES if size <= 32 else LINES[:2]):
            colour = (255, 0, 0) if i % 2 else rgb("Brass4")
            draw.text((20, y), line, font=font, fill=colour)
            y += int(size * 1.5)
    image.save(out_path)


if __name__ == "__main__":
    main(*sys.argv[1:3])
