#!/usr/bin/python3
"""Draws the alchemist of the Brass Company's laboratory, his vials, his acid pools and his force field (with its
flash, "ForcefieldHit"), and the
eggs of the deep (the boss's and the alien nests', one figure "BossEgg" for both), and lists their animations in Data/AnimDefs.xml in a block of their own.

    draw_alchemist.py ASSETS_FOLDER [PREVIEW_FOLDER]

Run it after draw_figures.py, which writes the rest of the file anew. The alchemist is seen from the front only
(he faces the hero from his row at the top of the arena), so each animation lists every facing with the same sheet.
He comes in four stages: clean coat and goggles up; goggles down; soot on the coat and a singed sleeve; beaten, his
goggles cracked. The named animations of the fight have a sheet per stage (Walk00 to Walk03, ...); the tags of his
remote, throw, jump and death animations send the messages that drive the fight.
"""
import math
import sys
from pathlib import Path

from needs import need

need("PIL")
from PIL import Image

import draw_figures as fig
from draw_boss_rooms import splice_block
from draw_figures import CELL_H, CELL_W, FOOT_Y, PIVOT_Y, Cell, preview_sheet, write_sheets
from draw_props import CELL as PROP_CELL
from palette import rgba

BEGIN = "  <!-- The alchemist (tools/art/draw_alchemist.py) -->"
END = "  <!-- End of the alchemist -->"

COAT, COAT_SHADE, COAT_LIGHT = "Paper", "Grey2", "Paper"
VEST, VEST_SHADE = "Violet", "Indigo3"
SKIN, SKIN_SHADE = "Amber4", "Amber3"
HAIR = "Grey2"
ACID, ACID_LIGHT, ACID_DARK = "Teal4", "Mist", "Teal2"


# ---------------------------------------------------------------- the alchemist

def alchemist(stage, bob=0, stride=0, left_hand=None, right_hand=None, crouch=0, shake=0, remote_light=False,
              vial=False, slump=0, lean=0):
    """One frame. Hands are (x, y) in the cell or None for hanging at the side."""
    c = Cell()
    cx = 16 + shake
    top = 6 + bob + crouch + slump
    foot = FOOT_Y
    # legs and boots
    for side, dx in ((-1, -3), (1, 2)):
        lift = stride * side
        x = cx + dx
        c.fill(x, top + 27, x + 2, foot - 1 - max(lift, 0), "Indigo1")
        c.fill(x - 1 + (side > 0), foot - 2 - max(lift, 0), x + 2 + (side > 0), foot - max(lift, 0) + 1, "Night")
    # the long coat, open over a violet waistcoat
    for y in range(top + 12, top + 30):
        flare = (y - top - 12) // 5
        c.fill(cx - 6 - flare + lean, y, cx + 6 + flare + lean, y + 1, COAT)
        c.put(cx - 6 - flare + lean, y, COAT_SHADE)
        c.put(cx + 5 + flare + lean, y, COAT_SHADE)
    c.fill(cx - 2 + lean, top + 12, cx + 2 + lean, top + 24, VEST)
    c.fill(cx - 2 + lean, top + 20, cx + 2 + lean, top + 24, VEST_SHADE)
    for y in (top + 14, top + 17, top + 20):
        c.put(cx + lean, y, "Brass3")
    c.line(cx - 3 + lean, top + 12, cx - 1 + lean, top + 24, COAT_SHADE)
    c.line(cx + 2 + lean, top + 12, cx + 1 + lean, top + 24, COAT_SHADE)
    if stage >= 2:  # soot and a singed hem
        for x, y in ((cx - 5, top + 22), (cx - 4, top + 23), (cx + 4, top + 18), (cx + 5, top + 26), (cx - 7, top + 28)):
            c.put(x + lean, y, "Grey1")
        c.fill(cx - 8 + lean, top + 29, cx - 4 + lean, top + 30, "Amber1")
    # arms
    shoulders = ((cx - 6 + lean, top + 13), (cx + 6 + lean, top + 13))
    rest = ((cx - 8 + lean, top + 24), (cx + 8 + lean, top + 24))
    hands = (left_hand or rest[0], right_hand or rest[1])
    for (sx, sy), (hx, hy), shade in zip(shoulders, hands, (COAT_SHADE, COAT)):
        c.line(sx, sy, hx, hy, shade, 2)
        c.fill(hx - 1, hy - 1, hx + 1, hy + 1, SKIN)
    if stage >= 2:
        c.put(shoulders[1][0] + 1, shoulders[1][1] + 4, "Amber1")
    if remote_light is not None and left_hand:
        hx, hy = left_hand
        c.fill(hx - 2, hy - 4, hx + 1, hy - 1, "Night")
        c.put(hx - 1, hy - 3, "Red2" if remote_light else "Red0")
    if vial:
        hx, hy = right_hand or rest[1]
        c.fill(hx - 1, hy - 5, hx + 2, hy - 1, ACID)
        c.put(hx, hy - 4, ACID_LIGHT)
        c.fill(hx - 1, hy - 7, hx + 2, hy - 5, "Brass2")
    # head: a bald crown with a white fringe, a beard and brass goggles
    hy = top
    c.fill(cx - 4 + lean, hy + 1, cx + 4 + lean, hy + 11, SKIN)
    c.fill(cx - 4 + lean, hy + 8, cx + 4 + lean, hy + 11, SKIN_SHADE)
    c.fill(cx - 5 + lean, hy + 4, cx - 3 + lean, hy + 8, HAIR)
    c.fill(cx + 3 + lean, hy + 4, cx + 5 + lean, hy + 8, HAIR)
    c.fill(cx - 3 + lean, hy + 9, cx + 3 + lean, hy + 13, HAIR)
    c.put(cx + lean, hy + 10, SKIN_SHADE)
    goggles_y = hy + 1 if stage == 0 else hy + 5
    lens = "Red1" if stage == 3 else "Teal3"
    c.fill(cx - 4 + lean, goggles_y + 1, cx + 4 + lean, goggles_y + 2, "Brass1")
    for gx in (cx - 3, cx + 1):
        c.fill(gx + lean, goggles_y, gx + 2 + lean, goggles_y + 3, "Brass3")
        c.put(gx + lean, goggles_y + 1, lens)
        c.put(gx + 1 + lean, goggles_y + 1, "Mist" if stage != 3 else "Ink")
    if stage == 0:  # goggles up: his eyes show
        c.put(cx - 2 + lean, hy + 6, "Ink")
        c.put(cx + 1 + lean, hy + 6, "Ink")
    if stage == 3:
        c.line(cx - 3 + lean, goggles_y, cx - 2 + lean, goggles_y + 2, "Ink")
    return c.finish()


def pose(stage, name, i):
    """The frame i of an animation of the fight."""
    up = 3 - stage // 2  # how high he gets his arms in the later stages
    if name == "Idle":
        return alchemist(stage, bob=i % 2)
    if name == "Walk":
        return alchemist(stage, bob=i % 2, stride=(1, 0, -1, 0)[i])
    if name == "Hit":
        return alchemist(stage, shake=(-1, 1)[i], crouch=1, lean=(-1, 1)[i])
    if name == "Jump_Loop":
        return alchemist(stage, left_hand=(7, 8 + i), right_hand=(25, 8 + i), stride=1)
    if name in ("Jump_Land", "Jump_Start"):
        depth = (3, 1, 0)[i] if name == "Jump_Land" else (0, 2, 3)[i]
        return alchemist(stage, crouch=depth, left_hand=(7, 28), right_hand=(25, 28))
    if name == "Taunt":
        return alchemist(stage, bob=i % 2, right_hand=(25, 12 + 3 * (i % 2)), left_hand=(9, 22))
    if name == "Remote_Start":
        return alchemist(stage, left_hand=(9, 24 - 6 * i), remote_light=False)
    if name == "Remote_Loop":
        return alchemist(stage, left_hand=(9, 16), remote_light=i % 2 == 0)
    if name == "Remote_End":
        return alchemist(stage, left_hand=(9, 18 + 4 * i), remote_light=True)
    if name == "Enrage":
        return alchemist(stage, shake=(-1, 1, -1, 1)[i], left_hand=(7, 10 + up), right_hand=(25, 10 + up), bob=i % 2)
    if name == "Throw_WindUp":
        return alchemist(stage, right_hand=(24, 20 - 5 * i), vial=True, lean=-i)
    if name == "Throw_WindUp_Loop":
        return alchemist(stage, right_hand=(25, 12), vial=True, lean=-1, bob=i % 2)
    if name == "Throw":
        return alchemist(stage, right_hand=((25, 12), (20, 24), (18, 27))[i], vial=i == 0, lean=(-1, 1, 1)[i])
    if name == "Push":
        return alchemist(stage, left_hand=(8 + 2 * i, 30), right_hand=(24 - 2 * i, 30), lean=0, crouch=i)
    if name == "BeatUp":
        return alchemist(3, slump=3, left_hand=(9, 30), right_hand=(23, 30), bob=i % 2)
    if name == "HeadShake":
        return alchemist(3, slump=2, shake=(-1, 0, 1, 0)[i])
    if name == "Death":
        image = alchemist(3, slump=2 + i)
        return fade(image, 1 - i / 5)
    raise KeyError(name)


def fade(image, keep):
    """Dissolves the figure in a fixed dither as keep goes from 1 to 0."""
    out = image.copy()
    px = out.load()
    for y in range(out.height):
        for x in range(out.width):
            if px[x, y][3] and ((x * 7 + y * 13) % 16) / 16 >= keep:
                px[x, y] = (0, 0, 0, 0)
    return out


# animation -> (frames, frames a second, tags as (frame, kind, value)); the staged ones have a sheet per stage
STAGED = {
    "Walk": (4, 6, []),
    "Hit": (2, 10, []),
    "Remote_Start": (2, 8, []),
    "Remote_Loop": (4, 8, [(0, "Sound", "Alchemist_Remote")]),
    "Remote_End": (2, 8, [(1, "ProcessMessage", "StartEncounter")]),
    "Enrage": (4, 10, []),
    "Throw_WindUp": (2, 12, []),
    "Throw_WindUp_Loop": (2, 12, []),
    "Throw": (3, 12, [(1, "ProcessMessage", "SpawnVial"), (1, "Sound", "Alchemist_Throw")]),
    "Push": (3, 8, [(1, "Sound", "Alchemist_Push")]),
}
PLAIN = {
    "Idle": (2, 3, []),
    "Death": (5, 6, [(4, "ProcessMessage", "DeathComplete")]),
    "Jump_Loop": (2, 8, []),
    "Jump_Land": (3, 10, [(0, "Sound", "Alchemist_Land")]),
    "Jump_Start": (3, 10, [(2, "ProcessMessage", "JumpOffscreen")]),
    "Taunt": (4, 6, [(0, "Sound", "Alchemist_Taunt")]),
    "BeatUp": (2, 3, []),
    "HeadShake": (4, 8, []),
}
FACINGS = ("DOWN", "UP", "RIGHT", "LEFT")


def alchemist_sheets():
    sheets = {}
    for name, (frames, _, _) in PLAIN.items():
        sheets[name] = [pose(0, name, i) for i in range(frames)]
    for name, (frames, _, _) in STAGED.items():
        for stage in range(4):
            sheets[f"{name}0{stage}"] = [pose(stage, name, i) for i in range(frames)]
    return sheets


# ---------------------------------------------------------------- vials, pools and the force field

def prop_cell():
    image = Image.new("RGBA", (PROP_CELL, PROP_CELL), (0, 0, 0, 0))
    return image, image.load()


def outline(image):
    px = image.load()
    solid = [(x, y) for y in range(image.height) for x in range(image.width) if px[x, y][3]]
    for x, y in solid:
        for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
            nx, ny = x + dx, y + dy
            if 0 <= nx < image.width and 0 <= ny < image.height and px[nx, ny][3] == 0:
                px[nx, ny] = rgba("Ink")
    return image


def vial(i):
    """A stoppered flask of green-teal acid tumbling end over end."""
    image, px = prop_cell()
    angle = i * math.pi / 2
    for t in range(-5, 6):
        for w in range(-3, 4):
            body = t > -2
            half = 3 if body else 1
            if abs(w) > half:
                continue
            x = 16 + t * math.sin(angle) + w * math.cos(angle)
            y = 14 - t * math.cos(angle) + w * math.sin(angle)
            name = ACID if body else "Brass2"
            if body and w == -1:
                name = ACID_LIGHT
            if t == -5:
                name = "Brass1"
            if 0 <= int(x) < PROP_CELL and 0 <= int(y) < PROP_CELL:
                px[int(x), int(y)] = rgba(name)
    # its shadow on the floor
    for x in range(12, 21):
        if x % 2 == 0:
            px[x, 27] = rgba("Ink")
    return outline(image)


def splash(i):
    """Glass bursting and acid spattering outward, settling to a stain."""
    image, px = prop_cell()
    r = 3 + 3 * i
    for k in range(10):
        a = k * math.pi / 5 + i * 0.3
        x, y = 16 + r * math.cos(a), 18 + 0.6 * r * math.sin(a)
        if 0 <= int(x) < PROP_CELL and 0 <= int(y) < PROP_CELL:
            px[int(x), int(y)] = rgba(ACID if k % 2 else ACID_LIGHT)
            if i < 2 and 0 <= int(x) + 1 < PROP_CELL:
                px[int(x) + 1, int(y)] = rgba("Mist" if k % 3 == 0 else ACID)
    for k in range(4 - i):
        px[14 + 2 * k, 15 - i] = rgba("Grey2")
    pool_blob(px, 2 + i, ACID_DARK)
    return image


def pool_blob(px, radius, name):
    for y in range(PROP_CELL):
        for x in range(PROP_CELL):
            d = ((x - 16) / (radius * 1.6)) ** 2 + ((y - 18) / radius) ** 2
            if d <= 1:
                px[x, y] = rgba(name)


def pool(i):
    """A spreading puddle of acid, bubbling."""
    image, px = prop_cell()
    pool_blob(px, 7, ACID_DARK)
    for y in range(PROP_CELL):
        for x in range(PROP_CELL):
            d = ((x - 16) / 9.6) ** 2 + ((y - 18) / 6) ** 2
            if d <= 0.55 and px[x, y][3]:
                px[x, y] = rgba(ACID)
    for k, (bx, by) in enumerate(((11, 17), (19, 15), (15, 20), (21, 19))):
        phase = (i + k) % 4
        if phase < 3:
            px[bx, by - phase // 2] = rgba(ACID_LIGHT)
        if phase == 1:
            px[bx + 1, by - 1] = rgba("Mist")
    for x in range(8, 25, 3):
        px[x, 12 + (x + i) % 2] = rgba("Mist", 120)
    return image


def field(front, i):
    """The shimmering shell of the force field: its back half behind him, its front half before him."""
    image = Image.new("RGBA", (CELL_W, CELL_H), (0, 0, 0, 0))
    px = image.load()
    cx, cy, rx, ry = 16, 24, 14, 21
    for k in range(160):
        a = 2 * math.pi * k / 160
        lower = math.sin(a) > 0
        if lower != front:
            continue
        x, y = cx + rx * math.cos(a), cy + ry * math.sin(a) * (0.9 if front else 1)
        if 0 <= int(x) < CELL_W and 0 <= int(y) < CELL_H:
            bright = (k + i * 10) % 40 < 8
            px[int(x), int(y)] = rgba("Glow" if bright else "Teal4", 255 if bright else 190)
    for k in range(6):
        a = (k / 6 + i / 24) * 2 * math.pi
        x, y = cx + 0.7 * rx * math.cos(a), cy + 0.7 * ry * math.sin(a)
        if (math.sin(a) > 0) == front and 0 <= int(x) < CELL_W and 0 <= int(y) < CELL_H:
            px[int(x), int(y)] = rgba("Mist", 140)
    return image


def egg(crack, glow=0):
    """A leathery egg as tall as a cat, veined in violet; cracks open from the top, or glows before it bursts."""
    image, px = prop_cell()
    for y in range(PROP_CELL):
        for x in range(PROP_CELL):
            d = ((x - 16) / 8) ** 2 + ((y - 18) / 11) ** 2
            if d <= 1:
                shade = "Dusk" if x < 14 else "Violet"
                if y > 24:
                    shade = "Indigo3"
                px[x, y] = rgba(shade)
    for k, (x0, y0, x1, y1) in enumerate(((12, 10, 14, 22), (18, 9, 20, 24), (15, 13, 17, 27))):
        for t in range(12):
            x = int(x0 + (x1 - x0) * t / 11)
            y = int(y0 + (y1 - y0) * t / 11)
            if px[x, y][3]:
                px[x, y] = rgba("Indigo2")
    cracks = [((16, 7), (14, 11), (17, 13), (15, 16)), ((19, 8), (21, 12), (19, 15)), ((12, 12), (10, 16), (13, 19))]
    for line in cracks[:crack]:
        for (ax, ay), (bx, by) in zip(line, line[1:]):
            for t in range(6):
                x, y = int(ax + (bx - ax) * t / 5), int(ay + (by - ay) * t / 5)
                px[x, y] = rgba("Glow" if glow else "Ink")
    if glow:
        for y in range(PROP_CELL):
            for x in range(PROP_CELL):
                if px[x, y][3] and (x + y + glow) % 5 == 0:
                    px[x, y] = rgba("Amber3")
    for x in range(9, 24):
        if x % 2 == 0:
            px[x, 30] = rgba("Ink")
    return outline(image)


def burst(i):
    """The egg bursting: a ring of amber and violet shreds flung outward, fading."""
    image, px = prop_cell()
    r = 3 + 3.5 * i
    for k in range(16):
        a = k * math.pi / 8 + i * 0.2
        for w in range(2):
            x, y = 16 + (r + w) * math.cos(a), 18 + (r + w) * 0.8 * math.sin(a)
            if 0 <= int(x) < PROP_CELL and 0 <= int(y) < PROP_CELL and (k + i) % 5 != 0:
                px[int(x), int(y)] = rgba(("Glow", "Amber3", "Amber2", "Violet", "Indigo2")[min(i, 4)])
    if i < 2:
        pool_blob(px, 5 - 2 * i, "Amber4")
    return image


def grow(i):
    """A new egg swelling up out of the floor."""
    whole = egg(0)
    scale = (i + 1) / 4
    small = whole.resize((max(1, int(PROP_CELL * scale)), max(1, int(PROP_CELL * scale))), Image.NEAREST)
    image, _ = prop_cell()
    image.paste(small, ((PROP_CELL - small.width) // 2, PROP_CELL - small.height), small)
    return image


PROPS = {
    "AlchemistVial": ({"VialSpin": [vial(i) for i in range(4)], "VialImpact": [splash(i) for i in range(4)]},
                      [("Idle", "VialSpin", 12, []), ("Impact", "VialImpact", 10, [(0, "Sound", "Alchemist_Shatter")])]),
    "BossEgg": ({"EggWhole": [egg(0), egg(0)], "EggCracked": [egg(2), egg(2)],
                 "EggLit": [egg(3, 1), egg(3, 2), egg(3, 3), egg(3, 4)], "EggBurst": [burst(i) for i in range(5)],
                 "EggGrow": [grow(i) for i in range(4)]},
                [("Hit", "EggCracked", 10, []), ("Idle01", "EggWhole", 2, []), ("Idle02", "EggCracked", 2, []),
                 ("Idle03", "EggLit", 10, []), ("Explosion", "EggBurst", 12, [(0, "Sound", "Egg_Burst")]),
                 ("Spawn", "EggGrow", 8, [])]),
    "AcidPool": ({"PoolBubble": [pool(i) for i in range(4)]},
                 [("Idle", "PoolBubble", 6, []), ("Spawn", "PoolBubble", 12, [(0, "Sound", "Alchemist_Acid")])]),
}


def field_flash(i):
    """The whole shell lighting up where a blow or a shot strikes it, then dissolving."""
    image = Image.alpha_composite(field(False, i), field(True, i))
    if i == 0:
        px = image.load()
        for y in range(image.height):
            for x in range(image.width):
                if px[x, y][3]:
                    px[x, y] = rgba("Glow")
    return fade(image, 1 - i / 4)


def field_sheets():
    return {"FieldBack": [field(False, i) for i in range(4)], "FieldFront": [field(True, i) for i in range(4)]}


def field_flash_sheets():
    return {"Play": [field_flash(i) for i in range(4)]}


# ---------------------------------------------------------------- the animation definitions

def set_lines(anim_type, fps, sheet, tags):
    """A set shown from one sheet whichever way the figure faces; each tag is (frame, type, name)."""
    entries = [(facing, sheet, False) for facing in FACINGS]
    return fig.set_lines(anim_type, fps, entries, [fig.tag(kind, frame, Name=value) for frame, kind, value in tags])


def block():
    lines = ['  <Figure Name="Alchemist">']
    for name, (_, fps, tags) in PLAIN.items():
        lines += set_lines(name, fps, name, tags)
    for name, (_, fps, tags) in STAGED.items():
        for stage in range(4):
            lines += set_lines(f"{name}0{stage}", fps, f"{name}0{stage}", tags)
    lines.append("  </Figure>")
    for thing, (_, sets) in PROPS.items():
        lines.append(f'  <Figure Name="{thing}">')
        for anim_type, sheet, fps, tags in sets:
            lines += set_lines(anim_type, fps, sheet, tags)
        lines.append("  </Figure>")
    # the force field's layers, by the name the boss asks for
    lines.append('  <Figure Name="BossScientist">')
    lines += set_lines("ForceField_Back", 8, "FieldBack", [])
    lines += set_lines("ForceField_Front", 8, "FieldFront", [])
    lines.append("  </Figure>")
    # the flash of the field as it turns a hit aside, or goes up or down with a stage
    lines.append('  <Figure Name="ForcefieldHit">')
    lines += set_lines("Play", 12, "Play", [])
    lines.append("  </Figure>")
    return lines


def main(argv):
    if len(argv) not in (2, 3):
        print(__doc__)
        return 2
    assets = Path(argv[1])
    preview = Path(argv[2]) if len(argv) == 3 else None
    groups = [("Alchemist", alchemist_sheets(), CELL_W, CELL_H, PIVOT_Y),
              ("BossScientist", field_sheets(), CELL_W, CELL_H, PIVOT_Y),
              ("ForcefieldHit", field_flash_sheets(), CELL_W, CELL_H, PIVOT_Y)]
    groups += [(thing, sheets, PROP_CELL, PROP_CELL, 0.5) for thing, (sheets, _) in PROPS.items()]
    for name, sheets, w, h, pivot in groups:
        write_sheets(assets / "SpriteSheets" / name, sheets, w, h, pivot)
        if preview:
            preview_sheet(sheets, w, h, preview / f"{name}.png")
    splice_block(assets / "Data" / "AnimDefs.xml", BEGIN, END, block(), to_end=True)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
