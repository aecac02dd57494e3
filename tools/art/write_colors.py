#!/usr/bin/python3
"""Writes the named-colour file of the game from the palette and the interface's colour roles.

    write_colors.py ASSETS_FOLDER        writes ASSETS_FOLDER/Data/ColorNames.xml

Text markup may name any palette colour ("Brass4"); the pages ask for the roles below.
"""
import sys
from pathlib import Path

from palette import PALETTE, hex_of

# Role -> palette colour name, or a hex value where the role means that exact colour.
ROLES = [
    ("Black", "000000"), ("White", "FFFFFF"), ("Red", "FF0000"), ("Green", "00FF00"), ("Blue", "0000FF"),
    ("Magenta", "FF00FF"), ("DarkGray", "Grey1"),
    ("SpindleText", "Mist"),
    ("UITitle", "Brass4"), ("UITitleDark", "Brass2"),
    ("UIEmphasis", "Amber4"), ("UIEmphasisDark", "Amber2"),
    ("UINormal", "Paper"), ("UIError", "Red2"), ("UIDisabled", "Grey1"),
    ("UIBetterStat", "Teal4"), ("UIWorseStat", "Rose"),
    ("UIDamage", "Red2"), ("UIHeal", "Mist"),
    ("UISelf", "Amber3"), ("UIAlly", "Teal4"), ("UIEnemy", "Red2"),
    ("MeridianRed", "Rose"),
    # the plain start-up screen, before the interface is loaded
    ("LoadingBackdrop", "Ink"), ("LoadingTrack", "Indigo1"), ("LoadingFill", "Amber3"), ("LoadingText", "Brass4"),
]


def colour_of(value):
    return hex_of(value) if value in PALETTE else value


def main(argv):
    out = Path(argv[0]) / "Data" / "ColorNames.xml"
    out.parent.mkdir(parents=True, exist_ok=True)
    lines = ['<?xml version="1.0" encoding="utf-8"?>',
             "<!-- Named colours. Written by tools/art/write_colors.py from the palette: edit the palette there. -->",
             "<ColorNames>", "  <!-- Interface roles -->"]
    lines += [f'  <Color Name="{name}" Hex="{colour_of(value)}"/>' for name, value in ROLES]
    lines.append("  <!-- The palette -->")
    lines += [f'  <Color Name="{name}" Hex="{hex_of(name)}"/>' for name in PALETTE]
    lines.append("</ColorNames>")
    out.write_text("\n".join(lines) + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
