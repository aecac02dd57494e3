#!/usr/bin/python3
"""Draws the town's finds and goods that have no picture of their own yet: the brass gull hidden behind the quay's
crates, the clockwork rat of the Cistern's sump, Mercer's lodestone, Garrick's red coat folded in its bundle, and
the spyglass of Tallow Lane.

    draw_town_goods.py ASSETS_FOLDER

Each is a pickup floating over its shadow as draw_props.py draws the others, a strip of 32 x 32 cells in
ASSETS_FOLDER/SpriteSheets/<figure>/; their definitions are one marked block of Data/AnimDefs.xml. The lodestone's
upgrade icon and the spyglass's tool icon for the satchel go to AtlasSources/UIAtlas/, next to the pictures that
draw_interface.py and draw_ingame_pages.py put there: run it after them.
"""
import sys
from pathlib import Path

from needs import need

need("PIL")
from PIL import Image

from draw_boss_rooms import recolour, splice_block
from draw_cast import bundle
from draw_figures import ENTRIES, set_lines, write_sheets
from draw_props import bobbed
from draw_tiles import T, Tile, disc, hline, vline

BEGIN = "  <!-- the town's goods: written by tools/art/draw_town_goods.py -->"
END = "  <!-- the town's goods: end -->"
ICON = 48


def gull(tile, dy, i):
    """A brass gull on a round plinth, its wings half spread; the glint runs along them as it turns."""
    base = 24 + dy
    tile.fill(11, base - 2, 21, base, "Brass1")
    hline(tile, 11, 21, base - 2, "Brass4")
    tile.fill(14, base - 10, 19, base - 2, "Brass3")  # the body
    tile.fill(18, base - 14, 21, base - 9, "Brass3")  # the head
    tile.put(21, base - 12, "Amber4")  # the beak
    tile.put(19, base - 13, "Ink")  # the eye
    lift = (0, 1, 2, 1)[i]
    for k in range(6):  # the wing, raised and lowered by the turn of the light
        vline(tile, 9 + k, base - 9 - lift + k // 2, base - 5 + k // 3, "Brass2" if k % 2 else "Brass3")
    tile.put(9 + (i * 2) % 6, base - 9 - lift, "Glow")


def clock_rat(tile, dy, i):
    """A tin rat with a winding key in its back, on a slate base."""
    base = 24 + dy
    tile.fill(10, base - 2, 22, base, "Grey1")
    hline(tile, 10, 22, base - 2, "Grey2")
    for y in range(base - 8, base - 2):
        w = 5 - abs(y - (base - 5))
        tile.fill(16 - w - 1, y, 16 + w + 2, y + 1, "Grey2")
    tile.fill(20, base - 7, 23, base - 3, "Grey2")  # the snout
    tile.put(23, base - 5, "Rose")
    tile.put(21, base - 6, "Ink")
    vline(tile, 9, base - 6, base - 2, "Rose")  # the tail
    hline(tile, 7, 10, base - 6, "Rose")
    key = (0, 1, 0, -1)[i]  # the key turns
    vline(tile, 15, base - 12, base - 8, "Brass3")
    hline(tile, 13 + key, 18 - key, base - 13, "Brass4")
    hline(tile, 13 - key, 18 + key, base - 11, "Brass2")


def lodestone(tile, dy, i):
    """A dark stone in a brass ring, with a needle that swings as it turns towards something hidden."""
    cy = 15 + dy
    disc(tile, 16, cy, 7, "Brass2")
    disc(tile, 16, cy, 5.5, "Night")
    disc(tile, 16, cy, 4, "Indigo1")
    tile.put(14, cy - 3, "Indigo3")
    tile.put(13, cy - 2, "Indigo3")
    swing = (-2, 0, 2, 0)[i]
    for k in range(-3, 4):
        tile.put(16 + round(swing * k / 3), cy + k, "Red2" if k < 0 else "Paper")
    tile.put(16, cy, "Glow")
    tile.fill(15, cy - 10, 18, cy - 7, "Brass4")  # the loop it hangs by


def spyglass(tile, dy, i):
    """A brass spyglass lying across the tile, its lens catching the light."""
    cy = 16 + dy
    for x in range(8, 25):
        r = 2 if x < 14 else 3 if x < 20 else 4
        vline(tile, x, cy - r, cy + r, "Brass3")
        tile.put(x, cy - r, "Brass5")
        tile.put(x, cy + r - 1, "Brass1")
    for x in (13, 19):
        vline(tile, x, cy - 4, cy + 4, "Brass1")
    vline(tile, 24, cy - 3, cy + 3, "Teal3")
    tile.put(24, cy - 2 + i % 3, "Glow")
    hline(tile, 7, 9, cy, "Ink")


# figure -> drawing; each figure's one animation is its idle bob
GOODS = {"FigurineGull": gull, "FigurineClockRat": clock_rat, "Lodestone": lodestone, "Spyglass": spyglass}
# the companions' outfit bundle, in the red of Garrick's coat
RED_COAT = {"Teal2": "Red1", "Teal3": "Red2"}
# the satchel's pictures: name -> the figure it shows
ICONS = {"Lodestone_Icon.png": "Lodestone", "Spyglass_ToolIcon.png": "Spyglass"}


def icon(draw):
    """The pickup at rest, outlined and scaled up to an icon's size."""
    tile = Tile()
    draw(tile, 0, 0)
    tile.outline()
    return tile.image.resize((ICON, ICON), Image.Resampling.NEAREST)


def main(argv):
    if len(argv) != 2:
        print(__doc__)
        return 2
    assets = Path(argv[1])
    lines = []
    sheets = {name: bobbed(draw) for name, draw in GOODS.items()}
    sheets["RedCoatBundle"] = [recolour(bundle(lift), RED_COAT) for lift in (0, 1, 1, 0)]
    for name, frames in sheets.items():
        write_sheets(assets / "SpriteSheets" / name, {f"{name}Idle": frames}, T, T, 0.5)
        lines.append(f'  <Figure Name="{name}">')
        lines += set_lines("Idle", 5, [(facing, f"{name}Idle", False) for facing, _, _ in ENTRIES])
        lines.append("  </Figure>")
    splice_block(assets / "Data" / "AnimDefs.xml", BEGIN, END, lines)
    atlas = assets / "AtlasSources" / "UIAtlas"
    for picture, figure in ICONS.items():
        icon(GOODS[figure]).save(atlas / picture, optimize=True)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
