#!/usr/bin/python3
"""Draws the figures' sprite sheets and writes their animation definitions.

    draw_figures.py ASSETS_FOLDER [PREVIEW_FOLDER]

A figure's sheets are ASSETS_FOLDER/SpriteSheets/<figure>/<Animation><Facing>.png, one strip of 32 x 48 cells per
animation and facing (Down, Up, Side; the left-facing entries play Side mirrored), each beside a JSON file that
cuts it into cells and puts the pivot on the centre of the figure's tile, 16 pixels above the cell's foot. The
definitions go to ASSETS_FOLDER/Data/AnimDefs.xml: Idle, Walk, Attack (with its Attack tag on the frame where the
blow lands), Hit and Death, in that order, for every facing.

Figures have an outline, a shadow on the floor and a silhouette of their own. Garrick the lamplighter wears a long
teal coat and a peaked cap and carries his lamp pole, whose hooked, lit head is what he strikes with.
"""
import math
import sys
from pathlib import Path

from needs import need

need("PIL")
from PIL import Image

from draw_props import CELL as PROP_CELL, PROPS
from palette import rgba

CELL_W, CELL_H = 32, 48
FOOT_Y = 43  # the lowest row of the boots
PIVOT_Y = 16 / CELL_H  # the tile's centre, measured from the cell's foot
FACINGS = ("Down", "Up", "Side")
BAYER = [[0, 8, 2, 10], [12, 4, 14, 6], [3, 11, 1, 9], [15, 7, 13, 5]]


class Cell:
    def __init__(self):
        self.image = Image.new("RGBA", (CELL_W, CELL_H), (0, 0, 0, 0))
        self.px = self.image.load()

    def put(self, x, y, name):
        x, y = int(round(x)), int(round(y))
        if 0 <= x < CELL_W and 0 <= y < CELL_H:
            self.px[x, y] = rgba(name)

    def fill(self, x0, y0, x1, y1, name):
        for y in range(int(y0), int(y1)):
            for x in range(int(x0), int(x1)):
                self.put(x, y, name)

    def line(self, x0, y0, x1, y1, name, width=1):
        steps = int(max(abs(x1 - x0), abs(y1 - y0))) + 1
        for i in range(steps + 1):
            t = i / steps
            x, y = x0 + (x1 - x0) * t, y0 + (y1 - y0) * t
            for w in range(width):
                self.put(x + (w if abs(y1 - y0) >= abs(x1 - x0) else 0), y + (0 if abs(y1 - y0) >= abs(x1 - x0) else w),
                         name)

    def clear(self, x, y):
        return 0 <= x < CELL_W and 0 <= y < CELL_H and self.px[x, y][3] == 0

    def finish(self, shadow=True):
        """Outline everything drawn in ink, then lay the dithered shadow on the floor where nothing stands."""
        solid = [(x, y) for y in range(CELL_H) for x in range(CELL_W) if self.px[x, y][3]]
        for x, y in solid:
            for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                if self.clear(x + dx, y + dy):
                    self.put(x + dx, y + dy, "Ink")
        if shadow:
            for y in range(FOOT_Y - 1, FOOT_Y + 4):
                for x in range(5, 27):
                    d = ((x - 16) / 10) ** 2 + ((y - FOOT_Y - 1) / 2.6) ** 2
                    if d <= 1 and self.clear(x, y) and (BAYER[y % 4][x % 4] + 0.5) / 16 < 0.6:
                        self.put(x, y, "Ink")
        return self.image


# ---------------------------------------------------------------- Garrick's parts

SKIN, SKIN_SHADE = "Amber4", "Amber3"
COAT, COAT_SHADE, COAT_LIGHT = "Teal2", "Teal1", "Teal3"
CAP, CAP_LIGHT = "Indigo2", "Indigo3"
HAIR = "Brass0"
TROUSERS = "Indigo1"
BOOTS = "Night"


def pole(cell, hand_x, hand_y, angle, length=19, lit=True):
    """The lamp pole from the hand, turned `angle` degrees from straight up (positive: towards the figure's
    right on the sheet); its head is a brass hook with a small lit lantern."""
    a = math.radians(angle)
    dx, dy = math.sin(a), -math.cos(a)
    tail = (hand_x - dx * 5, hand_y - dy * 5)
    head = (hand_x + dx * length, hand_y + dy * length)
    cell.line(tail[0], tail[1], head[0], head[1], "Brass1")
    cell.line(tail[0] + 0.6, tail[1], head[0] + 0.6, head[1], "Brass2")
    hx, hy = head
    cell.fill(hx - 2, hy - 2, hx + 2, hy + 2, "Brass0")
    cell.fill(hx - 1, hy - 1, hx + 1, hy + 1, "Glow" if lit else "Brass1")
    cell.put(hx + dx * 3, hy + dy * 3, "Brass3")
    cell.put(hx + dx * 3 + dy, hy + dy * 3 - dx, "Brass3")


def legs(cell, cx, bob, stride, side=False):
    """Boots and trousers; stride moves one foot forward and the other back."""
    top = 35 + bob
    if side:
        for offset, shade in ((stride, TROUSERS), (-stride, "Night")):
            foot_x = cx + offset
            cell.line(cx, top, foot_x, FOOT_Y - 2, shade, width=3)
            cell.fill(foot_x - 1, FOOT_Y - 1, foot_x + 4, FOOT_Y + 1, BOOTS)
        return
    # Seen from the front or back, the leg that swings forward lifts its boot and the other takes the weight.
    for side_x, lift in ((cx - 4, max(0, stride)), (cx + 1, max(0, -stride))):
        cell.fill(side_x, top, side_x + 3, FOOT_Y - 1 - lift, TROUSERS)
        if lift:
            cell.fill(side_x, FOOT_Y - 3 - lift, side_x + 3, FOOT_Y - 2 - lift, "Night")
        cell.fill(side_x - (1 if side_x < cx else 0), FOOT_Y - 2 - lift, side_x + 3 + (1 if side_x > cx else 0),
                  FOOT_Y + 1 - lift, BOOTS)


def coat(cell, cx, bob, back=False, side=False):
    top, bottom = 22 + bob, 37 + bob
    half = 5 if side else 7
    for y in range(top, bottom):
        flare = (y - top) // 6
        for x in range(cx - half - flare, cx + half + flare):
            shade = COAT_SHADE if x >= cx + half + flare - 2 or y >= bottom - 1 else COAT
            if x <= cx - half - flare + 1 and not side:
                shade = COAT_LIGHT
            cell.put(x, y, shade)
    if not back and not side:
        for y in range(top + 2, bottom - 1, 3):
            cell.put(cx + 1, y, "Brass4")
        cell.line(cx, top, cx, bottom - 1, COAT_SHADE)
        cell.fill(cx - 3, top, cx + 3, top + 2, "Paper")  # the collar of his shirt
        cell.put(cx, top + 1, "Red1")
    if back:
        cell.line(cx, top + 6, cx, bottom - 1, COAT_SHADE)
    cell.fill(cx - half, top + 8, cx + half, top + 9, "Brass1")  # belt
    if not side:
        cell.put(cx - 1, top + 8, "Brass4")


def head(cell, cx, bob, facing):
    top = 10 + bob
    cell.fill(cx - 5, top + 3, cx + 5, top + 12, SKIN)
    cell.fill(cx - 5, top + 10, cx + 5, top + 12, SKIN_SHADE)
    if facing == "Down":
        cell.fill(cx - 5, top + 3, cx + 5, top + 5, HAIR)
        cell.put(cx - 3, top + 7, "Ink")
        cell.put(cx + 2, top + 7, "Ink")
        cell.put(cx - 3, top + 6, "Night")
        cell.put(cx + 2, top + 6, "Night")
        cell.fill(cx - 1, top + 9, cx + 1, top + 10, SKIN_SHADE)
        cell.fill(cx - 3, top + 11, cx + 3, top + 12, HAIR)  # his moustache
    elif facing == "Up":
        cell.fill(cx - 5, top + 3, cx + 5, top + 11, HAIR)
        cell.fill(cx - 4, top + 11, cx + 4, top + 12, SKIN_SHADE)
    else:
        cell.fill(cx - 5, top + 3, cx - 1, top + 10, HAIR)
        cell.fill(cx - 1, top + 3, cx + 5, top + 5, HAIR)
        cell.put(cx - 2, top + 7, SKIN_SHADE)  # his ear
        cell.put(cx + 2, top + 7, "Ink")
        cell.put(cx + 2, top + 6, "Night")
        cell.put(cx + 5, top + 8, SKIN)
        cell.put(cx + 5, top + 9, SKIN_SHADE)
        cell.fill(cx + 1, top + 10, cx + 5, top + 11, HAIR)
    # the peaked cap, with the lamplighters' brass badge
    cell.fill(cx - 6, top, cx + 6, top + 4, CAP)
    cell.fill(cx - 5, top - 1, cx + 5, top, CAP_LIGHT)
    if facing == "Down":
        cell.fill(cx - 6, top + 4, cx + 6, top + 5, "Ink")
        cell.put(cx, top + 1, "Brass4")
        cell.put(cx, top + 2, "Brass3")
    elif facing == "Side":
        cell.fill(cx + 2, top + 3, cx + 8, top + 5, "Ink")
        cell.put(cx - 1, top + 1, "Brass4")


def arm(cell, x0, y0, x1, y1):
    cell.line(x0, y0, x1, y1, COAT_SHADE, width=2)
    cell.fill(x1 - 1, y1, x1 + 2, y1 + 2, SKIN)


def garrick(facing, bob=0, stride=0, pole_angle=None, lit=True, recoil=0):
    """One frame. pole_angle None: the pole rests upright in his hand; otherwise it is swung to that angle."""
    cell = Cell()
    cx = 16 + recoil
    side = facing == "Side"
    behind = facing == "Up"
    hand = {"Down": (cx - 8, 31 + bob), "Up": (cx + 7, 31 + bob), "Side": (cx + 2, 30 + bob)}[facing]
    angle = pole_angle if pole_angle is not None else 0
    # Seen from behind, or from the side at rest, the pole is in the far hand, behind him, leaning back over his
    # shoulder so that its lamp shows.
    if side and pole_angle is None:
        behind, hand, angle = True, (cx - 3, 31 + bob), -14
    if behind:
        pole(cell, *hand, angle, lit=lit)
    legs(cell, cx, bob, stride, side=side)
    coat(cell, cx, bob, back=behind, side=side)
    head(cell, cx, bob, facing)
    shoulder_y = 24 + bob
    if facing == "Down":
        arm(cell, cx - 7, shoulder_y, hand[0], hand[1])
        arm(cell, cx + 7, shoulder_y, cx + 8 - stride // 2, 32 + bob)
    elif facing == "Up":
        arm(cell, cx - 7, shoulder_y, cx - 8 + stride // 2, 32 + bob)
        arm(cell, cx + 6, shoulder_y, hand[0], hand[1])
    else:
        arm(cell, cx - 1, shoulder_y, hand[0], hand[1])
    if not behind:
        pole(cell, *hand, angle, lit=lit)
    return cell


def strip(frames, cell_w=CELL_W, cell_h=CELL_H):
    sheet = Image.new("RGBA", (cell_w * len(frames), cell_h), (0, 0, 0, 0))
    for i, frame in enumerate(frames):
        sheet.paste(frame, (i * cell_w, 0))
    return sheet


def flash(image):
    """The frame of a blow: the figure washed pale, its outline kept."""
    out = image.copy()
    px = out.load()
    for y in range(out.height):
        for x in range(out.width):
            r, g, b, a = px[x, y]
            if a and (r, g, b, a) != rgba("Ink"):
                px[x, y] = rgba("Paper") if (r + g + b) > 300 else rgba("Rose")
    return out


def garrick_sheets():
    sheets = {}
    for facing in FACINGS:
        sheets[f"Idle{facing}"] = [garrick(facing, bob=b).finish() for b in (0, 0, 1, 0)]
        sheets[f"Walk{facing}"] = [garrick(facing, bob=b, stride=s).finish()
                                   for b, s in ((0, 3), (-1, 0), (0, -3), (-1, 0))]
        if facing == "Down":
            angles = (-45, -5, 160, 175)  # raised over the shoulder, then brought down towards the viewer
        elif facing == "Up":
            angles = (-60, -20, 20, 5)
        else:
            angles = (-50, 10, 95, 70)
        sheets[f"Attack{facing}"] = [garrick(facing, bob=b, stride=s, pole_angle=a).finish()
                                     for a, b, s in zip(angles, (1, 0, 0, 0), (0, 1, 2, 1))]
        struck = garrick(facing, recoil=-1).finish()
        sheets[f"Hit{facing}"] = [flash(struck), garrick(facing, recoil=-1, bob=1).finish()]
    down = garrick("Down", bob=2, lit=True).finish(shadow=False)
    kneel = garrick("Down", bob=4, stride=0).finish()
    lying = Image.new("RGBA", (CELL_W, CELL_H), (0, 0, 0, 0))
    fallen = garrick("Down", lit=False).finish(shadow=False).rotate(90, resample=Image.Resampling.NEAREST)
    lying.paste(fallen.crop((0, 0, CELL_W, CELL_H)), (0, 10), fallen.crop((0, 0, CELL_W, CELL_H)))
    sheets["Death"] = [flash(down), kneel, lying, lying]
    return sheets


# ---------------------------------------------------------------- the townsfolk

# Each townsperson is one style: colours, build, what they wear on their head and what they carry, so that every one
# has a shape of their own at a glance (Mercer stout in her apron, Pellow small and stooped under her bonnet with a
# cane, the apprentice lanky in a flat cap with a lamp, Dorla in a headscarf with a basket of fish on her hip).
TOWNSFOLK = {
    "Mercer": dict(skin="Amber4", shade="Amber3", hair="Amber1", top="Red1", top_shade="Red0", top_light="Red2",
                   skirt="Indigo2", skirt_shade="Indigo1", half=8, rise=0, head="bun", extra="apron", dress=True),
    "Pellow": dict(skin="Amber4", shade="Amber3", hair="Grey2", top="Violet", top_shade="Indigo2", top_light="Dusk",
                   skirt="Indigo1", skirt_shade="Night", half=6, rise=3, head="bonnet", extra="cane", dress=True),
    "Townsman": dict(skin="Amber3", shade="Amber2", hair="Amber0", top="Teal3", top_shade="Teal2", top_light="Teal4",
                     skirt="Grey1", skirt_shade="Indigo2", half=6, rise=-1, head="flatcap", extra="lamp",
                     dress=False),
    "Fishwife": dict(skin="Amber3", shade="Amber2", hair="Red0", top="Teal2", top_shade="Teal1", top_light="Teal3",
                     skirt="Amber1", skirt_shade="Amber0", half=7, rise=1, head="scarf", extra="basket", dress=True),
}


def person_legs(cell, style, cx, bob, stride, side):
    top = 34 + bob + style["rise"] // 2
    if style["dress"]:
        # A long skirt to the ankles; its hem sways with the stride and the shoes peep out beneath it.
        for y in range(top, FOOT_Y - 1):
            widen = (y - top) // 3
            sway = (stride * (y - top)) // 18
            for x in range(cx - style["half"] - widen + sway, cx + style["half"] + widen + sway):
                edge = x >= cx + style["half"] + widen + sway - 2
                cell.put(x, y, style["skirt_shade"] if edge or y == FOOT_Y - 2 else style["skirt"])
        for foot, lift in ((-3, max(0, stride)), (2, max(0, -stride))):
            fx = cx + (stride if side and foot > 0 else -stride if side else 0) + (foot if not side else 0)
            cell.fill(fx - 1, FOOT_Y - 1 - lift // 2, fx + 2, FOOT_Y + 1 - lift // 2, BOOTS)
        return
    legs(cell, cx, bob, stride, side=side)


def person_body(cell, style, cx, bob, facing):
    side = facing == "Side"
    top, bottom = 22 + bob + style["rise"], 35 + bob + style["rise"] // 2
    half = style["half"] - (2 if side else 0)
    for y in range(top, bottom):
        for x in range(cx - half, cx + half):
            shade = style["top_shade"] if x >= cx + half - 2 else style["top"]
            if x <= cx - half + 1 and not side:
                shade = style["top_light"]
            cell.put(x, y, shade)
    extra = style["extra"]
    if extra == "apron" and facing != "Up":
        x0 = cx - half + 2 if not side else cx
        cell.fill(x0, top + 3, cx + half - 2, FOOT_Y - 3, "Paper")
        cell.fill(x0, top + 3, cx + half - 2, top + 4, "Grey2")
        cell.fill(x0 + 1, top + 9, cx + half - 3, top + 12, "Grey2")  # its pocket
    if extra == "shawl" or extra == "cane":
        # Pellow's knitted shawl over her shoulders, fringed.
        cell.fill(cx - half - 1, top, cx + half + 1, top + 5, "Dusk")
        for x in range(cx - half - 1, cx + half + 1, 2):
            cell.put(x, top + 5, "Violet")
    if facing == "Down" and not style["dress"]:
        for y in range(top + 2, bottom - 1, 3):
            cell.put(cx, y, "Brass4")  # waistcoat buttons
    cell.fill(cx - half, bottom - 1, cx + half, bottom, style["top_shade"])


def person_head(cell, style, cx, bob, facing):
    top = 10 + bob + style["rise"]
    skin, shade, hair = style["skin"], style["shade"], style["hair"]
    cell.fill(cx - 5, top + 2, cx + 5, top + 12, skin)
    cell.fill(cx - 5, top + 10, cx + 5, top + 12, shade)
    if facing == "Down":
        cell.fill(cx - 5, top + 2, cx + 5, top + 4, hair)
        for ex in (cx - 3, cx + 2):
            cell.put(ex, top + 7, "Ink")
            cell.put(ex, top + 6, "Night")
        cell.fill(cx - 1, top + 9, cx + 1, top + 10, shade)
        cell.put(cx - 4, top + 8, "Rose")
        cell.put(cx + 3, top + 8, "Rose")
    elif facing == "Up":
        cell.fill(cx - 5, top + 2, cx + 5, top + 11, hair)
    else:
        cell.fill(cx - 5, top + 2, cx - 1, top + 10, hair)
        cell.fill(cx - 1, top + 2, cx + 5, top + 4, hair)
        cell.put(cx + 2, top + 7, "Ink")
        cell.put(cx + 5, top + 8, skin)
    kind = style["head"]
    if kind == "bun":
        cell.fill(cx - 5, top, cx + 5, top + 3, hair)
        disc = [(dx, dy) for dx in range(-3, 4) for dy in range(-3, 4) if dx * dx + dy * dy <= 9]
        bx = cx if facing != "Side" else cx - 3
        for dx, dy in disc:
            cell.put(bx + dx, top - 3 + dy, hair if dy < 1 else "Amber0")
        cell.put(bx - 1, top - 5, "Amber2")
    elif kind == "bonnet":
        # A deep bonnet that frames the face and ties under the chin.
        cell.fill(cx - 7, top - 1, cx + 7, top + 4, "Indigo2")
        cell.fill(cx - 7, top + 4, cx - 5, top + 11, "Indigo2")
        cell.fill(cx + 5, top + 4, cx + 7, top + 11, "Indigo2")
        cell.fill(cx - 6, top - 2, cx + 6, top - 1, "Indigo3")
        if facing == "Up":
            cell.fill(cx - 7, top - 1, cx + 7, top + 11, "Indigo2")
        if facing == "Down":
            cell.fill(cx - 2, top + 12, cx + 2, top + 13, "Paper")
    elif kind == "flatcap":
        cell.fill(cx - 6, top - 1, cx + 6, top + 3, "Grey1")
        cell.fill(cx - 5, top - 2, cx + 5, top - 1, "Grey2")
        if facing == "Down":
            cell.fill(cx - 6, top + 3, cx + 6, top + 4, "Ink")
        elif facing == "Side":
            cell.fill(cx + 2, top + 2, cx + 9, top + 4, "Grey1")
            cell.fill(cx + 2, top + 4, cx + 9, top + 5, "Ink")
    elif kind == "scarf":
        cell.fill(cx - 6, top - 1, cx + 6, top + 4, "Red1")
        cell.fill(cx - 5, top - 2, cx + 5, top - 1, "Red2")
        for x in range(cx - 5, cx + 6, 3):
            cell.put(x, top + 1, "Paper")  # its spots
        if facing != "Down":
            cell.fill(cx - 6, top + 4, cx - 3, top + 9, "Red1")
            cell.put(cx - 5, top + 9, "Red0")


def person_extra(cell, style, cx, bob, facing, stride):
    extra = style["extra"]
    hand_y = 32 + bob + style["rise"] // 2
    if extra == "cane":
        x = cx + style["half"] + 2 if facing != "Up" else cx - style["half"] - 2
        cell.line(x, hand_y - 2, x + (1 if stride > 0 else 0), FOOT_Y, "Amber0", width=1)
        cell.fill(x - 1, hand_y - 3, x + 2, hand_y - 1, "Brass3")
    elif extra == "lamp":
        x = cx - style["half"] - 2 if facing == "Down" else cx + style["half"] + 1
        y = hand_y + (1 if stride else 0)
        cell.line(x, y - 3, x, y, "Brass1")
        cell.fill(x - 2, y, x + 3, y + 6, "Brass2")
        cell.fill(x - 1, y + 1, x + 2, y + 5, "Glow")
        cell.put(x, y + 2, "Amber4")
    elif extra == "basket":
        x = cx + style["half"] - 1 if facing != "Up" else cx - style["half"] - 6
        y = hand_y - 2
        cell.fill(x, y, x + 7, y + 6, "Amber2")
        for bx in range(x, x + 7, 2):
            cell.put(bx, y + 2, "Amber1")
            cell.put(bx + 1, y + 4, "Amber1")
        cell.fill(x + 1, y - 2, x + 6, y, "Mist")  # the fish
        cell.put(x + 5, y - 2, "Teal4")
    # arms: sleeves in the top colour, hands in skin
    shoulder = 24 + bob + style["rise"]
    half = style["half"] - (2 if facing == "Side" else 0)
    if facing == "Side":
        cell.line(cx, shoulder, cx + 1 + stride // 2, hand_y, style["top_shade"], width=2)
        cell.fill(cx + stride // 2, hand_y, cx + 3 + stride // 2, hand_y + 2, style["skin"])
    else:
        for sx, swing in ((cx - half - 1, stride // 2), (cx + half - 1, -stride // 2)):
            cell.line(sx, shoulder, sx + (swing if facing == "Down" else -swing) // 2, hand_y, style["top_shade"],
                      width=2)
            cell.fill(sx, hand_y, sx + 2, hand_y + 2, style["skin"])


def townsperson(style, facing, bob=0, stride=0):
    cell = Cell()
    cx = 16
    behind = facing == "Up"
    if behind:
        person_extra(cell, style, cx, bob, facing, stride)
    person_legs(cell, style, cx, bob, stride, facing == "Side")
    person_body(cell, style, cx, bob, facing)
    person_head(cell, style, cx, bob, facing)
    if not behind:
        person_extra(cell, style, cx, bob, facing, stride)
    return cell


def townsfolk_sheets(name):
    style = TOWNSFOLK[name]
    sheets = {}
    for facing in FACINGS:
        sheets[f"Idle{facing}"] = [townsperson(style, facing, bob=b).finish() for b in (0, 0, 1, 1)]
        sheets[f"Walk{facing}"] = [townsperson(style, facing, bob=b, stride=s).finish()
                                   for b, s in ((0, 2), (-1, 0), (0, -2), (-1, 0))]
    return sheets


# ---------------------------------------------------------------- the Cistern's foes

def constable(facing, bob=0, stride=0, baton=None, recoil=0):
    """A Brass Company constable: tall crested helmet, indigo tunic with a double row of brass buttons, and a
    brass-capped truncheon; baton None: it hangs at his side, else it is swung to that angle."""
    cell = Cell()
    cx = 16 + recoil
    side = facing == "Side"
    legs(cell, cx, bob, stride, side=side)
    top, bottom = 21 + bob, 36 + bob
    half = 6 if side else 8
    for y in range(top, bottom):
        for x in range(cx - half, cx + half):
            cell.put(x, y, "Indigo1" if x >= cx + half - 2 else "Indigo2")
    cell.fill(cx - half, top, cx + half, top + 2, "Indigo3")  # shoulders
    if facing == "Down":
        for y in range(top + 3, bottom - 2, 3):
            cell.put(cx - 2, y, "Brass4")
            cell.put(cx + 1, y, "Brass4")
    cell.fill(cx - half, top + 9, cx + half, top + 10, "Ink")  # belt
    cell.put(cx, top + 9, "Brass3")
    htop = 9 + bob
    cell.fill(cx - 5, htop + 3, cx + 5, htop + 12, "Amber3")
    cell.fill(cx - 5, htop + 10, cx + 5, htop + 12, "Amber2")
    if facing == "Down":
        cell.put(cx - 3, htop + 8, "Ink")
        cell.put(cx + 2, htop + 8, "Ink")
        cell.fill(cx - 3, htop + 10, cx + 3, htop + 11, "Amber0")  # a stern mouth
        cell.fill(cx - 5, htop + 6, cx + 5, htop + 7, "Ink")  # the helmet's shadow on the brow
    elif facing == "Side":
        cell.put(cx + 2, htop + 8, "Ink")
        cell.put(cx + 5, htop + 9, "Amber3")
    else:
        cell.fill(cx - 5, htop + 3, cx + 5, htop + 11, "Amber0")
    # the helmet, tall and domed with a brass crest running over it
    for y in range(htop - 6, htop + 6):
        w = min(6, 3 + (y - htop + 6) // 2)
        cell.fill(cx - w, y, cx + w, y + 1, "Indigo3" if y < htop + 4 else "Indigo2")
    cell.fill(cx - 7, htop + 5, cx + 7, htop + 6, "Night")
    cell.line(cx, htop - 7, cx, htop + 4, "Brass3")
    cell.put(cx, htop - 8, "Brass5")
    if facing == "Down":
        cell.fill(cx - 1, htop, cx + 2, htop + 3, "Brass4")  # the Company's badge
    # the truncheon
    if baton is None:
        hx, hy = (cx + half, 30 + bob) if facing != "Up" else (cx - half - 1, 30 + bob)
        cell.line(hx, hy, hx, hy + 8, "Amber0", width=2)
        cell.put(hx, hy + 8, "Brass4")
    else:
        a = math.radians(baton)
        hx, hy = (cx + half - 1, 27 + bob) if facing != "Up" else (cx - half, 27 + bob)
        ex, ey = hx + math.sin(a) * 11, hy - math.cos(a) * 11
        cell.line(hx, hy, ex, ey, "Amber0", width=2)
        cell.fill(ex - 1, ey - 1, ex + 2, ey + 2, "Brass4")
    # arms
    if side:
        cell.line(cx, top + 2, cx + 3, 30 + bob, "Indigo1", width=2)
    else:
        cell.line(cx - half, top + 2, cx - half - 1, 30 + bob, "Indigo1", width=2)
        cell.line(cx + half - 1, top + 2, cx + half, 29 + bob, "Indigo1", width=2)
    return cell


def constable_sheets():
    sheets = {}
    for facing in FACINGS:
        sheets[f"Idle{facing}"] = [constable(facing, bob=b).finish() for b in (0, 0, 1, 0)]
        sheets[f"Walk{facing}"] = [constable(facing, bob=b, stride=s).finish()
                                   for b, s in ((0, 3), (-1, 0), (0, -3), (-1, 0))]
        swing = (-40, 10, 120, 150) if facing != "Up" else (40, -10, -120, -150)
        sheets[f"Attack{facing}"] = [constable(facing, baton=a, bob=b, stride=s).finish()
                                     for a, b, s in zip(swing, (1, 0, 0, 0), (0, 1, 2, 1))]
        struck = constable(facing, recoil=-1).finish()
        sheets[f"Hit{facing}"] = [flash(struck), constable(facing, recoil=-1, bob=1).finish()]
    fall = constable("Down", bob=3).finish()
    lying = Image.new("RGBA", (CELL_W, CELL_H), (0, 0, 0, 0))
    down = constable("Down").finish(shadow=False).rotate(90, resample=Image.Resampling.NEAREST)
    lying.paste(down, (0, 12), down)
    sheets["Death"] = [flash(constable("Down").finish()), fall, lying, lying]
    return sheets


def gearrat(facing, step=0, lunge=0, recoil=0, broken=0):
    """A clockwork rat of the Company: a low brass body with a turning key on its back, a red lamp eye and a
    segmented tail. step moves its feet, lunge pushes it forward with its jaw open, broken scatters it."""
    cell = Cell()
    cx, base = 16 + recoil, FOOT_Y - 1
    side = facing == "Side"
    length, height = (10, 8) if side else (7, 9)
    x0 = cx - length + lunge
    body_top = base - height - 2
    # feet
    for fx in ((x0 + 3, x0 + length * 2 - 5) if side else (cx - 6, cx + 4)):
        lift = step if fx < cx else -step
        cell.fill(fx, base - 1 - max(0, lift), fx + 3, base + 1 - max(0, lift), "Grey1")
    if broken < 2:
        # the body: a rounded shell, lit on top
        for y in range(body_top, base - 1):
            t = (y - body_top) / (base - 1 - body_top)
            w = int(length * (0.75 + 0.25 * math.sin(t * math.pi)))
            for x in range(cx - w + lunge, cx + w + lunge):
                cell.put(x, y, "Brass4" if t < 0.25 else "Brass2" if t < 0.7 else "Brass1")
        for x in range(cx - length + 3 + lunge, cx + length - 2 + lunge, 4):
            cell.put(x, body_top + 3, "Brass0")  # rivets
    # the winding key
    if not broken:
        kx = cx - (4 if side else 0) + lunge
        cell.line(kx, body_top - 1, kx, body_top - 4, "Grey2")
        cell.fill(kx - 3, body_top - 7, kx, body_top - 4, "Grey2")
        cell.fill(kx + 1, body_top - 7, kx + 4, body_top - 4, "Grey1")
    # head and eye
    if side:
        hx = cx + length - 2 + lunge
        cell.fill(hx, base - 8, hx + 5, base - 2, "Brass2")
        cell.put(hx + 5, base - 5, "Brass3")
        cell.put(hx + 2, base - 7, "Red2")
        cell.put(hx + 3, base - 7, "Rose")
        if lunge:
            cell.fill(hx + 3, base - 4, hx + 7, base - 3, "Paper")  # teeth bared
        cell.line(cx - length + lunge, base - 4, cx - length - 6 + lunge, base - 9, "Grey1")  # tail
        cell.put(cx - length - 6 + lunge, base - 10, "Grey2")
    elif facing == "Down":
        cell.fill(cx - 3, base - 6, cx + 3, base, "Brass3")
        cell.put(cx - 2, base - 4, "Red2")
        cell.put(cx + 1, base - 4, "Red2")
        cell.fill(cx - 5, body_top - 1, cx - 3, body_top + 2, "Grey2")  # ears
        cell.fill(cx + 3, body_top - 1, cx + 5, body_top + 2, "Grey2")
        if lunge:
            cell.fill(cx - 2, base - 1, cx + 2, base + 1, "Paper")
    else:
        cell.line(cx, base - 1, cx + 3, base + 3, "Grey1")
        cell.fill(cx - 5, body_top - 1, cx - 3, body_top + 2, "Grey2")
        cell.fill(cx + 3, body_top - 1, cx + 5, body_top + 2, "Grey2")
    if broken:
        for gx, gy in ((cx - 9, base - 3), (cx + 6, base - 2), (cx - 2, base - 6), (cx + 10, base - 7)):
            cell.fill(gx, gy, gx + 3, gy + 3, "Brass3")
            cell.put(gx + 1, gy + 1, "Ink")
        cell.fill(cx - 5, base - 4, cx + 4, base - 1, "Brass1")
    return cell


def gearrat_sheets():
    sheets = {}
    for facing in FACINGS:
        sheets[f"Idle{facing}"] = [gearrat(facing, step=s).finish() for s in (0, 0, 1, 0)]
        sheets[f"Walk{facing}"] = [gearrat(facing, step=s).finish() for s in (2, 0, -2, 0)]
        lunges = (-2, 0, 4, 2) if facing == "Side" else (0, 0, 0, 0)
        sheets[f"Attack{facing}"] = [gearrat(facing, lunge=l, step=s).finish()
                                     for l, s in zip(lunges, (0, 1, 2, 0))]
        sheets[f"Hit{facing}"] = [flash(gearrat(facing, recoil=-2).finish()), gearrat(facing, recoil=-1).finish()]
    sheets["Death"] = [flash(gearrat("Down").finish()), gearrat("Down", broken=1).finish(),
                       gearrat("Down", broken=2).finish(), gearrat("Down", broken=2).finish()]
    return sheets


# ---------------------------------------------------------------- definitions

# type, sheet stem, frames per second, the frame of the Attack tag; Idle, Walk, Attack, Hit and Death come first, in
# that order, as the animator's lists expect.
FIGHTER = [
    ("Idle", "Idle", 4, None),
    ("Walk", "Walk", 8, None),
    ("Attack", "Attack", 12, 2),
    ("Hit", "Hit", 10, None),
    ("Death", "Death", 6, None),
]
TOWNSFOLK_SETS = [("Idle", "Idle", 4, None), ("Walk", "Walk", 8, None)]
ENTRIES = [("DOWN", "Down", False), ("UP", "Up", False), ("RIGHT", "Side", False), ("LEFT", "Side", True)]

# figure -> (sheets maker, animations); every animation of a figure has an entry for each facing
FIGURES = {
    "Garrick": (garrick_sheets, FIGHTER),
    "Constable": (constable_sheets, FIGHTER),
    "Gearrat": (gearrat_sheets, FIGHTER),
}
FIGURES.update({name: ((lambda n=name: townsfolk_sheets(n)), TOWNSFOLK_SETS) for name in TOWNSFOLK})


def tag(kind, frame, **attributes):
    """A tag of an animation: what happens on its frame (a blow lands, a sound plays, a message goes out)."""
    extra = "".join(f' {key}="{value}"' for key, value in attributes.items())
    return f'<Tag Type="{kind}" Frame="{frame}"{extra}/>'


# The sound set each character's blow plays (a weapon's own Sound is read and never played), by the figure's name;
# a second outfit's figure, the name and "2", swings with the same sound.
BLOW_SOUNDS = {"Garrick": "LampPoleSwing", "Ysolde": "YsoldeHammer", "Tobren": "TobrenDipper",
               "Tamsin": "TamsinHook", "Corwin": "CorwinBrush", "Orrin": "OrrinSling", "Bram": "BramMallet",
               "Rowenna": "RowennaFlare"}


def blow_sound(figure):
    return BLOW_SOUNDS.get(figure.removesuffix("2"), "")


def attack_tags(frame, sound=""):
    """The tags of a set whose blow lands on `frame`: none when it lands on none; with a `sound`, it plays as the
    blow lands."""
    if frame is None:
        return []
    return [tag("Attack", frame)] + ([tag("Sound", frame, Name=sound)] if sound else [])


def set_lines(anim_type, fps, entries, tags=(), loops=1):
    """A set of Data/AnimDefs.xml: an entry (facing, sheet, mirrored) for each facing it is played in, each entry
    with the set's tags."""
    lines = [f'    <Set Type="{anim_type}" FPS="{fps}" Loops="{loops}">']
    for facing, sheet, flip in entries:
        anim = f'      <Anim SpriteSheet="{sheet}" Facing="{facing}"' + (' FlipX="true"' if flip else "")
        if tags:
            lines += [anim + ">"] + ["        " + line for line in tags] + ["      </Anim>"]
        else:
            lines.append(anim + "/>")
    lines.append("    </Set>")
    return lines


def anim_defs():
    lines = ['<?xml version="1.0" encoding="utf-8"?>',
             "<!-- Written by tools/art/draw_figures.py: each set lists an entry for every facing it is played in. -->",
             "<AnimDefs>"]
    for figure, (_, sets) in FIGURES.items():
        lines.append(f'  <Figure Name="{figure}">')
        for anim_type, stem, fps, attack in sets:
            entries = [(facing, stem if stem == "Death" else stem + suffix, flip) for facing, suffix, flip in ENTRIES]
            lines += set_lines(anim_type, fps, entries, attack_tags(attack, blow_sound(figure)))
        lines.append("  </Figure>")
    for thing, (_, sets) in PROPS.items():
        lines.append(f'  <Figure Name="{thing}">')
        for anim_type, sheet, fps, attack in sets:
            entries = [(facing, sheet, False) for facing, _, _ in ENTRIES]
            lines += set_lines(anim_type, fps, entries, attack_tags(attack))
        lines.append("  </Figure>")
    lines += ["</AnimDefs>", ""]
    return "\n".join(lines)


def write_sheets(folder, sheets, cell_w, cell_h, pivot_y, pivot_x=0.5):
    folder.mkdir(parents=True, exist_ok=True)
    for name, frames in sheets.items():
        strip(frames, cell_w, cell_h).save(folder / f"{name}.png", optimize=True)
        pivot = "%.1f" % pivot_x if pivot_x == 0.5 else "%.4f" % pivot_x
        (folder / f"{name}.json").write_text('{"cellWidth": %d, "cellHeight": %d, "pivotX": %s, "pivotY": %.4f}\n'
                                             % (cell_w, cell_h, pivot, pivot_y))


def preview_sheet(sheets, cell_w, cell_h, path):
    columns = max(len(frames) for frames in sheets.values())
    preview = Image.new("RGBA", (cell_w * columns, cell_h * len(sheets)), (40, 40, 48, 255))
    for row, frames in enumerate(sheets.values()):
        for col, frame in enumerate(frames):
            preview.paste(frame, (col * cell_w, row * cell_h), frame)
    preview.resize((preview.width * 3, preview.height * 3), Image.Resampling.NEAREST).save(path)


def main(argv):
    if len(argv) not in (2, 3):
        print(__doc__)
        return 2
    assets = Path(argv[1])
    for figure, (make, _) in FIGURES.items():
        sheets = make()
        write_sheets(assets / "SpriteSheets" / figure, sheets, CELL_W, CELL_H, PIVOT_Y)
        if len(argv) == 3:
            preview_sheet(sheets, CELL_W, CELL_H, Path(argv[2]) / f"{figure}.png")
    for thing, (make, _) in PROPS.items():
        sheets = make()
        write_sheets(assets / "SpriteSheets" / thing, sheets, PROP_CELL, PROP_CELL, 0.5)
        if len(argv) == 3:
            preview_sheet(sheets, PROP_CELL, PROP_CELL, Path(argv[2]) / f"{thing}.png")
    (assets / "Data" / "AnimDefs.xml").write_text(anim_defs())
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
