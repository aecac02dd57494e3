#!/usr/bin/python3
"""Draws the burst where a blow lands when its weapon names no burst of its own: "RockImpact", a white flash that
breaks into grit and a ring of dust.

    draw_impacts.py ASSETS_FOLDER [PREVIEW_FOLDER]

Writes the strip to ASSETS_FOLDER/SpriteSheets/RockImpact/ (32 x 32 cells, pivot in the middle) and its definition,
one "Play" set for every facing, as one marked block of ASSETS_FOLDER/Data/AnimDefs.xml. Run it after the other
figure scripts, which rewrite the file around their own blocks. With a preview folder, a contact sheet of the frames.
"""
import math
import sys
from pathlib import Path

from draw_boss_rooms import splice_block
from draw_figures import ENTRIES, Cell, preview_sheet, set_lines, write_sheets

BEGIN = "  <!-- weapon impacts: written by tools/art/draw_impacts.py -->"
END = "  <!-- weapon impacts: end -->"
CELL = 32
CENTRE = CELL // 2
FPS = 14
FRAMES = 5
# Grit thrown out by the blow: (angle in turns, how far it flies, its colour while it still catches the light).
GRIT = [(0.05, 1.0, "Paper"), (0.19, 0.8, "Grey2"), (0.31, 1.1, "Paper"), (0.46, 0.9, "Grey2"),
        (0.58, 1.0, "Brass4"), (0.71, 0.85, "Paper"), (0.83, 1.05, "Grey2"), (0.94, 0.75, "Brass4")]


def rock_impact(step):
    """One frame of the burst: a flash at first, then grit flying outwards and a dust ring that thins and fades."""
    cell = Cell()
    if step < 2:
        r = 3 - step
        for y in range(CENTRE - 4, CENTRE + 5):
            for x in range(CENTRE - 4, CENTRE + 5):
                d = math.hypot(x - CENTRE, y - CENTRE)
                if d <= r:
                    cell.put(x, y, "Paper")
                elif d <= r + 1.2:
                    cell.put(x, y, "Brass4" if step == 0 else "Grey2")
        for k in range(4):  # the star of the flash
            a = k * math.pi / 2 + math.pi / 4 * step
            for t in range(r + 1, r + 4 - step):
                cell.put(CENTRE + math.cos(a) * t, CENTRE + math.sin(a) * t, "Paper")
    if step >= 1:
        ring = 3 + step * 2.2
        gaps = step + 1  # the ring breaks up as it spreads
        for k in range(28):
            if k % (7 - min(gaps, 5)) == 0:
                continue
            a = k * 2 * math.pi / 28
            cell.put(CENTRE + math.cos(a) * ring, CENTRE + math.sin(a) * ring * 0.7, "Grey1" if step > 2 else "Grey2")
    for turn, reach, colour in GRIT:
        if step == 0:
            continue
        a = turn * 2 * math.pi
        d = (2 + step * 2.6) * reach
        x, y = CENTRE + math.cos(a) * d, CENTRE + math.sin(a) * d + step * step * 0.35  # grit falls as it flies
        cell.put(x, y, colour if step < 3 else "Grey1")
        if step < 3:
            cell.put(x - math.cos(a), y - math.sin(a), "Grey1")
    return cell.image.crop((0, 0, CELL, CELL))


def main(argv):
    if len(argv) not in (2, 3):
        print(__doc__)
        return 2
    assets = Path(argv[1])
    frames = {"RockImpact": [rock_impact(k) for k in range(FRAMES)]}
    write_sheets(assets / "SpriteSheets" / "RockImpact", frames, CELL, CELL, 0.5)
    lines = ['  <Figure Name="RockImpact">']
    lines += set_lines("Play", FPS, [(facing, "RockImpact", False) for facing, _, _ in ENTRIES])
    lines.append("  </Figure>")
    splice_block(assets / "Data" / "AnimDefs.xml", BEGIN, END, lines)
    if len(argv) == 3:
        preview_sheet(frames, CELL, CELL, Path(argv[2]) / "RockImpact.png")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
