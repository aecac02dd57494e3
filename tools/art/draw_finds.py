#!/usr/bin/python3
"""Draws what Garrick finds in the Gearworks, the Alembic, the drowned chapel and the weir mill, lists their
animations in Data/AnimDefs.xml in a block of their own, and adds their satchel and world-map icons to the UI atlas.

    draw_finds.py ASSETS_FOLDER [PREVIEW_FOLDER]

Run it after draw_figures.py, which writes the rest of the animation file anew. Each world's figurine is a brass
statuette of what the world is known for on the plinth of the square's lighthouse figurine: a cog-man (the
Gearworks), a flask (the Alembic), a bell (the drowned chapel) and a mill wheel (the weir mill). The punched brass
plates are the Gearworks' pattern cards; the honey jar and the sling pouch are the two upgrades; the mere-weed hangs
across the drowned chapel's side arch, too wet to cut or burn with a lamp, until a flare sets it alight.
"""
import math
import sys
from pathlib import Path

from needs import need

need("PIL")
from PIL import Image

import draw_figures as fig
from draw_boss_rooms import splice_block, write_sheets
from draw_props import bobbed
from draw_tiles import T, Tile, disc, hline, vline

BEGIN_MARK = "  <!-- What is found in the Gearworks, the Alembic, the chapel and the mill: tools/art/draw_finds.py. -->"
END_MARK = "  <!-- End of what is found in the Gearworks, the Alembic, the chapel and the mill. -->"
ICON = 48


# ---------------------------------------------------------------- the figurines

def plinth(tile, base):
    tile.fill(10, base - 2, 22, base, "Brass1")
    hline(tile, 10, 22, base - 2, "Brass3")


def cog_man(tile, base, i):
    """A little clockwork man with a cog for a head."""
    cy = base - 17
    for a in range(0, 360, 45):
        x = 16 + round(math.cos(math.radians(a + i * 10)) * 5)
        y = cy + round(math.sin(math.radians(a + i * 10)) * 5)
        tile.fill(x - 1, y - 1, x + 1, y + 1, "Brass3")
    disc(tile, 16, cy, 3.5, "Brass4")
    tile.put(16, cy, "Ink")
    tile.fill(13, base - 11, 20, base - 3, "Brass2")
    vline(tile, 16, base - 11, base - 3, "Brass4")
    for x in (12, 20):
        vline(tile, x, base - 10, base - 5, "Brass3")


def flask(tile, base, i):
    """A round-bellied still-flask with its long neck, a drop of green in it."""
    disc(tile, 16, base - 8, 5.5, "Teal3")
    disc(tile, 16, base - 7, 3.5, "Teal4" if i % 2 else "Mist")
    tile.fill(15, base - 20, 18, base - 12, "Teal3")
    tile.fill(14, base - 21, 19, base - 20, "Brass4")
    tile.put(14, base - 10, "Paper")


def bell(tile, base, i):
    """The chapel's bell, green with the mere, its clapper swinging."""
    for y in range(base - 18, base - 4):
        w = 2 + (y - base + 18) * 5 // 14
        tile.fill(16 - w, y, 16 + w + 1, y + 1, "Teal2" if y % 4 else "Teal3")
    hline(tile, 9, 24, base - 4, "Brass3")
    tile.fill(15, base - 20, 18, base - 18, "Brass3")
    disc(tile, 16 + (i % 3) - 1, base - 3, 1.5, "Brass4")


def mill_wheel(tile, base, i):
    """The weir mill's wheel, its paddles turning."""
    cy = base - 11
    for r in range(7, 9):
        for a in range(0, 360, 8):
            tile.put(16 + round(math.cos(math.radians(a)) * r), cy + round(math.sin(math.radians(a)) * r), "Brass2")
    for k in range(6):
        a = math.radians(k * 60 + i * 15)
        for d in range(0, 8):
            tile.put(16 + round(math.cos(a) * d), cy + round(math.sin(a) * d), "Brass4")
        tile.put(16 + round(math.cos(a) * 9), cy + round(math.sin(a) * 9), "Teal3")
    disc(tile, 16, cy, 1.5, "Brass5")


def statuette(shape):
    def draw(tile, dy, i):
        base = 26 + dy
        plinth(tile, base)
        shape(tile, base - 2, i)
    return draw


FIGURINES = {"FigurineCog": cog_man, "FigurineFlask": flask, "FigurineBell": bell, "FigurineWheel": mill_wheel}


# ---------------------------------------------------------------- the plates, the jar, the pouch

def brass_plate(tile, dy, i):
    """A punched brass pattern card of the Company's looms and lathes, its holes in rows."""
    y0 = 9 + dy
    tile.fill(8, y0, 24, y0 + 14, "Brass3")
    hline(tile, 8, 24, y0, "Brass5")
    hline(tile, 8, 24, y0 + 13, "Brass1")
    tile.fill(8, y0, 11, y0 + 3, "Brass1")  # the cut corner that sets it the right way in
    for row in range(3):
        for col in range(5):
            if (row * 5 + col) % 3 != 1:
                tile.put(12 + col * 2 + (row % 2), y0 + 4 + row * 3, "Ink")
    tile.put(9 + (i * 4) % 14, y0 + 1, "Paper")


def honey_jar(tile, dy, i):
    """A stoneware jar of honey, its lid tied down with string."""
    y0 = 9 + dy
    tile.fill(10, y0 + 4, 23, y0 + 17, "Amber2")
    tile.fill(11, y0 + 3, 22, y0 + 4, "Amber2")
    tile.fill(11, y0 + 6, 22, y0 + 16, "Amber3")
    tile.fill(12, y0, 21, y0 + 3, "Paper")  # the cloth over its mouth
    hline(tile, 11, 22, y0 + 3, "Red1")
    vline(tile, 12, y0 + 6, y0 + 15, "Amber4")
    tile.fill(14, y0 + 9, 20, y0 + 13, "Brass4")  # its label
    tile.put(16, y0 + 11, "Ink")
    tile.put(17, y0 + 11, "Ink")
    if i % 2:
        tile.put(21, y0 + 8, "Glow")


def sling_pouch(tile, dy, i):
    """A leather pouch of sling pebbles, drawn shut, pebbles showing at its neck."""
    y0 = 9 + dy
    for y in range(y0 + 4, y0 + 17):
        w = 6 - abs(y - (y0 + 11)) // 2
        tile.fill(16 - w, y, 16 + w + 1, y + 1, "Amber1" if y % 3 else "Amber0")
    hline(tile, 12, 21, y0 + 4, "Brass2")  # the drawstring
    for x, name in ((13, "Grey2"), (16, "Paper"), (19, "Grey2")):
        disc(tile, x, y0 + 2, 1.5, name)
    tile.put(20, y0 + 5 + i % 2, "Brass4")


PICKUPS = {"BrassPlate": brass_plate, "HoneyJar": honey_jar, "MillPouch": sling_pouch}
PICKUPS.update({name: statuette(shape) for name, shape in FIGURINES.items()})


# ---------------------------------------------------------------- the mere-weed

def weed(sway=0, burn=0.0, ash=False):
    """Mere-weed hanging across an arch, strand by strand; `burn` 0 to 1 eats it from the bottom with fire, and the
    ash is what is left: charred stubs at the top and a smear on the flags."""
    tile = Tile()
    if ash:
        for x in range(5, 28, 3):
            vline(tile, x, 0, 3 + (x * 7) % 5, "Ink")
            tile.put(x, 4 + (x * 7) % 5, "Red0")
        for x in range(6, 27):
            if (x * 5) % 3:
                tile.put(x, 29 + x % 2, "Grey1")
        return tile.image
    bottom = T - round((T - 6) * burn)
    for k, x in enumerate(range(4, 29, 2)):
        length = 26 + (k * 5) % 6
        for y in range(0, min(length, bottom)):
            dx = round(sway * math.sin(y / 6 + k)) if y > 8 else 0
            tile.put(x + dx, y, "Teal1" if k % 3 else "Teal2")
            if y % 7 == k % 7:
                tile.put(x + dx + 1, y, "Teal3")  # a leaf
        if burn > 0 and bottom < length:
            tile.put(x, bottom - 1, "Glow")
            tile.put(x, bottom, "Amber4")
            tile.put(x + 1, bottom + 1, "Amber2")
    tile.outline()
    return tile.image


def weed_sheets():
    return {"MereWeedIdle": [weed(s) for s in (0, 1, 0, -1)],
            "MereWeedHit": [weed(1, b) for b in (0.15, 0.4, 0.7, 0.95)],
            "MereWeedDeath": [weed(ash=True)]}


# ---------------------------------------------------------------- the table

def pickup_sheets(name):
    return lambda: {f"{name}Idle": bobbed(PICKUPS[name])}


# figure -> (sheets maker, [(animation type, sheet, frames per second), ...])
ADDED = {name: (pickup_sheets(name), [("Idle", f"{name}Idle", 5)]) for name in PICKUPS}
ADDED["MereWeed"] = (weed_sheets, [("Idle", "MereWeedIdle", 4), ("Hit", "MereWeedHit", 8),
                                 ("Death", "MereWeedDeath", 1)])


def figure_lines(name, sets):
    lines = [f'  <Figure Name="{name}">']
    for anim_type, sheet, fps in sets:
        # Loops is how many times the frames are laid out; whether the set repeats is the player's choice.
        lines += fig.set_lines(anim_type, fps, [(facing, sheet, False) for facing, _, _ in fig.ENTRIES])
    lines.append("  </Figure>")
    return lines


# ---------------------------------------------------------------- the icons

def icon(name):
    """A pickup drawn at rest without its floor shadow, half as large again, centred on a cell of the satchel's size."""
    tile = Tile()
    PICKUPS[name](tile, 0, 0)
    tile.outline()
    frame = tile.image.crop(tile.image.getbbox())
    big = frame.resize((frame.width * 3 // 2, frame.height * 3 // 2), Image.Resampling.NEAREST)
    out = Image.new("RGBA", (ICON, ICON), (0, 0, 0, 0))
    out.alpha_composite(big, ((ICON - big.width) // 2, (ICON - big.height) // 2))
    return out


# picture in the UI atlas -> pickup it shows: the satchel's upgrades and the Gearworks' plates on its world map
ICONS = {"HoneyJar_Icon.png": "HoneyJar", "SlingPouchMill_Icon.png": "MillPouch", "HUDBrassPlate.png": "BrassPlate"}


def main(argv):
    if len(argv) not in (2, 3):
        print(__doc__)
        return 2
    assets = Path(argv[1])
    lines = []
    for name, (make, sets) in ADDED.items():
        sheets = make()
        write_sheets(assets / "SpriteSheets" / name, sheets, (T, T), (0.5, 0.5))
        if len(argv) == 3:
            fig.preview_sheet(sheets, T, T, Path(argv[2]) / f"{name}.png")
        lines += figure_lines(name, sets)
    splice_block(assets / "Data" / "AnimDefs.xml", BEGIN_MARK, END_MARK, lines)
    for picture, name in ICONS.items():
        icon(name).save(assets / "AtlasSources" / "UIAtlas" / picture, optimize=True)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
