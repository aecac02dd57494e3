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

from PIL import Image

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


def strip(frames):
    sheet = Image.new("RGBA", (CELL_W * len(frames), CELL_H), (0, 0, 0, 0))
    for i, frame in enumerate(frames):
        sheet.paste(frame, (i * CELL_W, 0))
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


# ---------------------------------------------------------------- definitions

ANIMATIONS = [
    # type, sheet stem, frames per second, loops, the frame of the Attack tag
    ("Idle", "Idle", 4, 1, None),
    ("Walk", "Walk", 8, 1, None),
    ("Attack", "Attack", 12, 1, 2),
    ("Hit", "Hit", 10, 1, None),
    ("Death", "Death", 6, 1, None),
]
ENTRIES = [("DOWN", "Down", False), ("UP", "Up", False), ("RIGHT", "Side", False), ("LEFT", "Side", True)]


def anim_defs(figure):
    lines = ['<?xml version="1.0" encoding="utf-8"?>',
             "<!-- Written by tools/art/draw_figures.py: each set lists an entry for every facing it is played in. -->",
             "<AnimDefs>", f'  <Figure Name="{figure}">']
    for anim_type, stem, fps, loops, tag in ANIMATIONS:
        lines.append(f'    <Set Type="{anim_type}" FPS="{fps}" Loops="{loops}">')
        for facing, suffix, flip in ENTRIES:
            sheet = stem if stem == "Death" else stem + suffix
            flip_text = ' FlipX="true"' if flip else ""
            if tag is None:
                lines.append(f'      <Anim SpriteSheet="{sheet}" Facing="{facing}"{flip_text}/>')
            else:
                lines.append(f'      <Anim SpriteSheet="{sheet}" Facing="{facing}"{flip_text}>')
                lines.append(f'        <Tag Type="Attack" Frame="{tag}"/>')
                lines.append("      </Anim>")
        lines.append("    </Set>")
    lines += ["  </Figure>", "</AnimDefs>", ""]
    return "\n".join(lines)


FIGURES = {"Garrick": garrick_sheets}


def main(argv):
    if len(argv) not in (2, 3):
        print(__doc__)
        return 2
    assets = Path(argv[1])
    for figure, make in FIGURES.items():
        folder = assets / "SpriteSheets" / figure
        folder.mkdir(parents=True, exist_ok=True)
        sheets = make()
        for name, frames in sheets.items():
            strip(frames).save(folder / f"{name}.png", optimize=True)
            (folder / f"{name}.json").write_text(
                '{"cellWidth": %d, "cellHeight": %d, "pivotX": 0.5, "pivotY": %.4f}\n' % (CELL_W, CELL_H, PIVOT_Y))
        if len(argv) == 3:
            preview = Image.new("RGBA", (CELL_W * 4 * 3, CELL_H * len(sheets)), (40, 40, 48, 255))
            for row, (name, frames) in enumerate(sheets.items()):
                for col, frame in enumerate(frames):
                    preview.paste(frame, (col * CELL_W, row * CELL_H), frame)
            preview.resize((preview.width * 3, preview.height * 3), Image.Resampling.NEAREST).save(
                Path(argv[2]) / f"{figure}.png")
    (assets / "Data" / "AnimDefs.xml").write_text(anim_defs("Garrick"))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
