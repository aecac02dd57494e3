#!/usr/bin/python3
"""Draws the lane chase: the Company's steam wagon, Orrin on his velocipede, the things in the road, the lane
warning, the blasts and puffs, Cooper's Row's ramps and cask, and writes their animation definitions and the
chase's two maps. Orrin on foot is drawn with the other companions by draw_cast_b.py.

    draw_chase.py ASSETS_FOLDER [PREVIEW_FOLDER]

Sheets go to ASSETS_FOLDER/SpriteSheets/<Figure>/, strips of cells with a pivot file each. The definitions are one
block of ASSETS_FOLDER/Data/AnimDefs.xml between the "lane chase" markers, written again on every run (run it after
draw_figures.py, which writes the rest of that file; the block keeps its place there). The maps "WagonLane"
(Cooper's Row and the yard where the wagon comes) and "WagonChase" (the chase) go to Data/Maps/ in the town's tiles. With a preview folder, a contact sheet per figure.
"""
import math
import sys
from pathlib import Path

from needs import need

need("PIL")
from PIL import Image

import draw_figures as fig
from draw_boss_rooms import splice_block
from draw_figures import flash, write_sheets
from palette import rgba
from write_maps import TOWN_LEGEND, MapWriter, write_map_files

BEGIN = "  <!-- lane chase: written by tools/art/draw_chase.py -->"
END = "  <!-- lane chase: end -->"
BAYER = [[0, 8, 2, 10], [12, 4, 14, 6], [3, 11, 1, 9], [15, 7, 13, 5]]
FACINGS = ("DOWN", "UP", "RIGHT", "LEFT")


class Canvas:
    """A cell of any size, drawn pixel by pixel in the palette's colours, outlined in ink when finished."""

    def __init__(self, width, height):
        self.w, self.h = width, height
        self.image = Image.new("RGBA", (width, height), (0, 0, 0, 0))
        self.px = self.image.load()

    def put(self, x, y, name, alpha=255):
        x, y = int(round(x)), int(round(y))
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[x, y] = rgba(name, alpha)

    def fill(self, x0, y0, x1, y1, name):
        for y in range(int(y0), int(y1)):
            for x in range(int(x0), int(x1)):
                self.put(x, y, name)

    def disc(self, cx, cy, r, name, inner=0.0):
        for y in range(int(cy - r - 1), int(cy + r + 2)):
            for x in range(int(cx - r - 1), int(cx + r + 2)):
                d = math.hypot(x - cx, y - cy)
                if inner <= d <= r:
                    self.put(x, y, name)

    def line(self, x0, y0, x1, y1, name):
        steps = int(max(abs(x1 - x0), abs(y1 - y0))) + 1
        for i in range(steps + 1):
            t = i / steps
            self.put(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, name)

    def dither(self, x0, y0, x1, y1, name, share):
        for y in range(int(y0), int(y1)):
            for x in range(int(x0), int(x1)):
                if (BAYER[y % 4][x % 4] + 0.5) / 16 < share:
                    self.put(x, y, name)

    def clear(self, x, y):
        return 0 <= x < self.w and 0 <= y < self.h and self.px[x, y][3] == 0

    def finish(self, shadow=None):
        solid = [(x, y) for y in range(self.h) for x in range(self.w) if self.px[x, y][3] == 255]
        for x, y in solid:
            for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                if self.clear(x + dx, y + dy):
                    self.put(x + dx, y + dy, "Ink")
        if shadow:
            cx, cy, rx, ry = shadow
            for y in range(int(cy - ry), int(cy + ry + 1)):
                for x in range(int(cx - rx), int(cx + rx + 1)):
                    d = ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2
                    if d <= 1 and self.clear(x, y) and (BAYER[y % 4][x % 4] + 0.5) / 16 < 0.55:
                        self.put(x, y, "Ink")
        return self.image


def spoked_wheel(c, cx, cy, r, turn, rim="Night", spoke="Brass2", hub="Brass4"):
    c.disc(cx, cy, r, rim, inner=r - 1.6)
    for k in range(4):
        a = turn + k * math.pi / 4
        c.line(cx - math.cos(a) * (r - 1.5), cy - math.sin(a) * (r - 1.5), cx + math.cos(a) * (r - 1.5),
               cy + math.sin(a) * (r - 1.5), spoke)
    c.disc(cx, cy, 1.6, hub)


# ---------------------------------------------------------------- the steam wagon

WAGON_W, WAGON_H = 64, 48
WAGON_FOOT = 40  # the row the wheels stand on


def wagon(stage, turn=0.0, puff=0, tilt=0, recoil=0, stunned=False, glow=False):
    """The Company's steam wagon, side on and facing right: boiler and stack in front, the cab behind with its
    driver, a brass cannon on the roof. Stage 2 is dented and smokes; stage 3 is battered, a panel gone, fire in
    its belly."""
    c = Canvas(WAGON_W, WAGON_H)
    lift = lambda x: tilt * (x - 32) / 32  # a swerve tips the body
    base = WAGON_FOOT - 9
    # chassis and body
    for x in range(6, 60):
        y = base + lift(x)
        c.fill(x, y, x + 1, y + 4, "Night" if x % 7 else "Indigo1")
    # the cab: indigo panels with brass trim and the Company's red band
    for x in range(6, 30):
        top = 10 + lift(x)
        c.fill(x, top, x + 1, base + lift(x), "Indigo2")
        c.put(x, top, "Brass3")
        c.put(x, top + 1, "Brass2")
        c.fill(x, top + 13, x + 1, top + 15, "Red1")
    c.fill(10, 13 + lift(10), 24, 20 + lift(17), "Teal1")  # window
    c.fill(11, 14 + lift(11), 23, 15 + lift(17), "Teal3")
    # the driver in his top hat, a dark shape behind the glass
    c.fill(15, 15 + lift(15), 20, 20 + lift(17), "Night")
    c.fill(14, 11 + lift(14), 21, 12 + lift(17), "Ink")
    c.fill(15, 7 + lift(15), 20, 11 + lift(17), "Ink")
    # the boiler: a brass drum with rivets and bands
    for x in range(30, 58):
        cy = 21 + lift(x)
        for y in range(int(cy - 8), int(cy + 8)):
            shade = "Brass4" if y < cy - 4 else "Brass3" if y < cy + 2 else "Brass2"
            if x % 9 == 0:
                shade = "Brass1"
            c.put(x, y, shade)
        if x % 9 == 4:
            c.put(x, cy - 6, "Brass5")
            c.put(x, cy + 5, "Brass1")
    c.disc(58, 21 + lift(58), 7.5, "Brass1")  # the boiler's face
    c.disc(58, 21 + lift(58), 3, "Amber2" if not glow else "Glow")
    # the stack
    sx = 48
    c.fill(sx, 4 + lift(sx), sx + 5, 13 + lift(sx), "Night")
    c.fill(sx - 1, 3 + lift(sx), sx + 6, 5 + lift(sx), "Brass2")
    # the roof cannon
    c.fill(12 - recoil, 6 + lift(12), 28 - recoil, 9 + lift(20), "Brass2")
    c.fill(26 - recoil, 5 + lift(26), 29 - recoil, 10 + lift(26), "Brass3")
    # wheels: the great driving wheel under the cab and two small ones under the boiler
    spoked_wheel(c, 17, WAGON_FOOT - 6, 6.5, turn)
    spoked_wheel(c, 40, WAGON_FOOT - 4, 4.5, turn * 1.4)
    spoked_wheel(c, 52, WAGON_FOOT - 4, 4.5, turn * 1.4)
    # steam from the stack
    for k in range(3):
        r = 2.2 + k * 0.9 + puff * 0.4
        c.disc(sx + 2 - k * 5 - puff * 2, 2 - k + lift(sx), r, "Paper" if stage < 3 else "Grey1")
    if stage >= 2:
        # dents, a hanging rail and grey smoke from under the bonnet
        c.fill(34, 16 + lift(34), 38, 18 + lift(34), "Brass1")
        c.line(7, 10 + lift(7), 4, 15, "Brass3")
        c.dither(30, 8 + lift(30), 46, 14 + lift(30), "Grey2", 0.35 + 0.05 * puff)
    if stage >= 3:
        # a panel gone from the cab, fire showing through the boiler's seams
        c.fill(22, 20 + lift(22), 29, 26 + lift(25), "Ink")
        for x in (36, 45, 54):
            c.put(x, 26 + lift(x), "Amber4")
            c.put(x, 27 + lift(x), "Amber3")
        c.dither(6, 4, 30, 11, "Grey1", 0.3)
    if stunned:
        # steam leaking from every joint
        for x in range(30, 58, 4):
            c.put(x, 12 + lift(x) - (x // 4) % 3, "Paper")
    return c.finish(shadow=(32, WAGON_FOOT + 1, 28, 3))


def wagon_sheets():
    sheets = {}
    turns = [0.0, math.pi / 8, math.pi / 4, 3 * math.pi / 8]
    for stage in (1, 2, 3):
        s = f"0{stage}"
        sheets["Idle" + s] = [wagon(stage, turn=t, puff=i % 2) for i, t in enumerate(turns)]
        sheets["Swerve" + s] = [wagon(stage, turn=t, puff=1, tilt=k) for t, k in zip(turns, (-2, -3, -2, 0))]
        sheets["Hit" + s] = [flash(wagon(stage, glow=True)), wagon(stage, tilt=2), flash(wagon(stage)), wagon(stage)]
        sheets["Stun" + s] = [wagon(stage, stunned=True, puff=p) for p in (0, 1, 2, 1)]
    for stage in (2, 3):
        s = f"0{stage}"
        sheets["Transition" + s] = [wagon(stage - 1), flash(wagon(stage)), wagon(stage - 1), flash(wagon(stage)),
                                    wagon(stage, puff=2), wagon(stage)]
    sheets["Attack"] = [wagon(1, recoil=r, glow=g) for r, g in ((0, False), (1, False), (3, True), (2, False),
                                                                (1, False))]
    sheets["Death"] = [wagon(3, glow=True, tilt=t) for t in (0, 2, 4, 5)]
    return sheets


# Type, sheet, frames per second, tag: ("Attack", frame) or ("ProcessMessage", frame, name).
WAGON_SETS = [
    ("Idle", "Idle01", 10, None),
    ("Attack", "Attack", 10, ("Attack", 2)),
    ("Hit", "Hit01", 12, None),
    ("Death", "Death", 6, None),
] + [(f"{kind}0{stage}", f"{kind}0{stage}", fps, None)
     for stage in (1, 2, 3) for kind, fps in (("Idle", 10), ("Swerve", 10), ("Hit", 12),
                                                    ("Stun", 8))] + [
    ("Transition02", "Transition02", 8, ("ProcessMessage", 3, "WagonDamaged")),
    ("Transition03", "Transition03", 8, ("ProcessMessage", 3, "WagonDamaged")),
]


# ---------------------------------------------------------------- Orrin and his velocipede

ORRIN = dict(skin="Amber4", shade="Amber3", hair="Amber1", top="Amber2", top_shade="Amber1", top_light="Amber3",
             skirt="Indigo2", skirt_shade="Indigo1", half=6, rise=0, head="flatcap", extra=None, dress=False)
BIKE_W, BIKE_H = 48, 48
BIKE_FOOT = 43


def velocipede(pedal=0.0, lean=0, air=False, hurt=False, fallen=False):
    """Orrin on a tall-wheeled velocipede, side on and facing right: the great front wheel, the small trailing
    one, Orrin high in the saddle in his amber jacket and cap, his scarf streaming."""
    c = Canvas(BIKE_W, BIKE_H)
    lift = 3 if air else 0
    if fallen:
        spoked_wheel(c, 30, BIKE_FOOT - 8, 8, 0.3)
        spoked_wheel(c, 12, BIKE_FOOT - 3, 3, 0)
        c.fill(8, BIKE_FOOT - 4, 22, BIKE_FOOT, ORRIN["top"])
        c.fill(4, BIKE_FOOT - 5, 9, BIKE_FOOT - 1, ORRIN["skin"])
        return c.finish(shadow=(24, BIKE_FOOT + 1, 17, 2.5))
    fx, fy, fr = 30, BIKE_FOOT - 10 - lift, 10
    bx, by, br = 12, BIKE_FOOT - 3 - lift, 3.2
    # the frame: a curved backbone from the small wheel up over the big one
    for k in range(13):
        t = k / 12
        x = bx + (fx - 2 - bx) * t
        y = by - 2 - math.sin(t * math.pi * 0.55) * 19
        c.put(x, y - lift * 0, "Night")
        c.put(x, y + 1, "Indigo1")
    spoked_wheel(c, fx, fy, fr, pedal)
    spoked_wheel(c, bx, by, br, pedal * 3)
    # the rider
    hip_x, hip_y = fx - 4 + lean, fy - fr - 3
    crank = (fx + math.cos(pedal) * 3, fy + math.sin(pedal) * 3)
    c.line(hip_x, hip_y, crank[0], crank[1], ORRIN["skirt"])
    c.line(hip_x + 1, hip_y, crank[0] + 1, crank[1], ORRIN["skirt_shade"])
    c.fill(hip_x - 3, hip_y - 9, hip_x + 3, hip_y + 1, ORRIN["top"])
    c.fill(hip_x - 3, hip_y - 9, hip_x - 1, hip_y + 1, ORRIN["top_shade"])
    c.fill(hip_x + 2, hip_y - 9, hip_x + 3, hip_y - 2, ORRIN["top_light"])
    c.line(hip_x + 2, hip_y - 7, fx + 3, fy - fr - 5, ORRIN["top"])  # arm to the bar
    c.fill(fx + 1, fy - fr - 6, fx + 6, fy - fr - 4, "Brass3")  # handlebar
    hx, hy = hip_x + 1, hip_y - 13
    c.fill(hx - 3, hy - 2, hx + 3, hy + 4, ORRIN["skin"])
    c.fill(hx - 3, hy + 2, hx - 1, hy + 4, ORRIN["shade"])
    c.put(hx + 2, hy + 1, "Ink")
    c.fill(hx - 4, hy - 4, hx + 4, hy - 1, "Indigo2")  # flat cap
    c.fill(hx + 2, hy - 2, hx + 6, hy - 1, "Indigo3")
    for k in range(6):  # scarf
        c.put(hx - 4 - k, hy + 4 + (k % 2) - (1 if air else 0), "Red2" if k % 2 else "Red1")
    image = c.finish(shadow=(22, BIKE_FOOT + 1, 16, 2.5) if not air else (22, BIKE_FOOT + 1, 11, 2))
    return flash(image) if hurt else image


def rider_sheets():
    pedals = [k * math.pi / 2 for k in range(4)]
    sheets = {
        "Idle": [velocipede(0.0), velocipede(0.0, lean=1)],
        "Walk": [velocipede(p, lean=k % 2) for k, p in enumerate(pedals)],
        "Bike": [velocipede(p) for p in pedals],
        "BikeJump": [velocipede(p, air=True, lean=1) for p in pedals],
        "Hit": [velocipede(0.0, hurt=True), velocipede(0.3, lean=-1), velocipede(0.0, hurt=True)],
        "Death": [velocipede(0.0, hurt=True), velocipede(fallen=True)],
    }
    return sheets


RIDER_SETS = [("Idle", "Idle", 4, None), ("Walk", "Walk", 12, None), ("Hit", "Hit", 10, None),
              ("Death", "Death", 4, None), ("Bike", "Bike", 12, None),
              ("BikeJump", "BikeJump", 16, ("Sound", 0, "BikeRamp_Jump", False))]


# ---------------------------------------------------------------- the road, the warning and the blasts

PROP = 32


def crate():
    c = Canvas(PROP, PROP)
    c.fill(7, 9, 26, 27, "Amber1")
    c.fill(7, 9, 26, 11, "Amber2")
    for x in (7, 16, 25):
        c.fill(x, 9, x + 1, 27, "Amber0")
    c.line(8, 26, 25, 11, "Amber0")
    c.fill(9, 13, 14, 16, "Paper")  # the Company's stencil
    c.put(11, 14, "Red1")
    return c.finish(shadow=(16, 28, 11, 2))


def barrel():
    c = Canvas(PROP, PROP)
    for y in range(7, 27):
        bulge = 1 - ((y - 17) / 11) ** 2
        half = 6 + 3 * bulge
        c.fill(16 - half, y, 16 + half, y + 1, "Amber1" if y % 9 else "Brass1")
        c.put(16 - half + 2, y, "Amber2")
    for y in (10, 23):
        c.fill(8, y, 25, y + 1, "Grey1")
    c.fill(10, 6, 23, 8, "Amber0")
    return c.finish(shadow=(16, 28, 10, 2))


def handcart():
    c = Canvas(PROP, PROP)
    c.fill(4, 13, 24, 21, "Teal2")
    c.fill(4, 13, 24, 14, "Teal3")
    c.line(24, 15, 30, 10, "Amber0")
    c.line(24, 16, 30, 11, "Amber1")
    c.fill(6, 9, 12, 13, "Paper")  # sacks
    c.fill(13, 10, 20, 13, "Grey2")
    spoked_wheel(c, 13, 23, 5, 0.4)
    return c.finish(shadow=(16, 28, 13, 2))


def bubble(scale=1.0, bright=False):
    c = Canvas(PROP, PROP)
    r = 9 * scale
    c.disc(16, 13, r, "Paper")
    for k in range(int(4 * scale)):
        c.fill(13 + k, 13 + r - 1 + k, 16, 13 + r + k, "Paper")
    if scale >= 0.7:
        c.fill(15, 13 - r * 0.6, 18, 13 + r * 0.15, "Red2" if bright else "Red1")
        c.fill(15, 13 + r * 0.35, 18, 13 + r * 0.6, "Red2" if bright else "Red1")
    return c.finish()


def ramp():
    """A ramp of planks on a trestle, low end west, for a velocipede to leap from; mirrored when it faces west."""
    c = Canvas(PROP, PROP)
    for x in (9, 17, 24):  # the trestle's legs
        top = 26 - (x - 4) * 0.62
        c.fill(x, top, x + 2, 27, "Amber0")
    c.line(10, 22, 25, 16, "Amber0")  # its brace
    for x in range(3, 28):  # the stringer under the deck, in the shade of it
        top = 25 - (x - 3) * 0.62 + 3
        c.fill(x, top, x + 1, top + 2, "Amber0")
        c.dither(x, top + 2, x + 1, 27, "Amber0", 0.3)
    for k in range(5):  # the planks, each a little paler towards the lip
        x0 = 3 + k * 5
        for x in range(x0, x0 + 5):
            top = 25 - (x - 3) * 0.62
            c.fill(x, top - 1, x + 1, top + 3, ("Amber1", "Amber2", "Amber1", "Amber2", "Amber3")[k])
        c.put(x0 + 2, 25 - (x0 + 2 - 3) * 0.62 + 1, "Brass3")  # a nail head
    c.fill(27, 11, 30, 15, "Brass2")  # the iron lip
    return c.finish(shadow=(16, 28, 13, 2))


def cask(tilt=0, hurt=False):
    """A cooper's cask on end, oak staves bound with three iron hoops and the Row's brand."""
    c = Canvas(PROP, PROP)
    for y in range(6, 27):
        bulge = 1 - ((y - 16) / 11) ** 2
        half = 6 + 3 * bulge
        shift = tilt * (26 - y) / 20
        c.fill(16 - half + shift, y, 16 + half + shift, y + 1, "Amber2")
        for stave in range(-2, 3):
            c.put(16 + stave * half / 2.6 + shift, y, "Amber1")
        c.put(16 + half - 2 + shift, y, "Amber3")
    for y in (8, 16, 24):
        bulge = 1 - ((y - 16) / 11) ** 2
        half = 6 + 3 * bulge
        shift = tilt * (26 - y) / 20
        c.fill(16 - half + shift, y, 16 + half + shift, y + 2, "Grey1")
        c.put(16 + half - 2 + shift, y, "Grey2")
    c.fill(11 + tilt, 5, 22 + tilt, 7, "Amber3")  # the head
    c.fill(14 + tilt * 0.5, 19, 19 + tilt * 0.5, 22, "Amber0")  # the brand: a hooped C
    c.put(16 + tilt * 0.5, 20, "Amber2")
    image = c.finish(shadow=(16, 28, 10, 2))
    return flash(image) if hurt else image


def broken_cask(rock=0):
    """What is left of a cask: its staves sprung apart round the base, a hoop rocking on the pile."""
    c = Canvas(PROP, PROP)
    c.fill(10, 22, 23, 27, "Amber1")  # the base still in its lowest hoop
    c.fill(10, 24, 23, 25, "Grey1")
    for k, (x, lean) in enumerate(((7, -3), (12, -1), (19, 2), (24, 4))):
        c.line(x, 26, x + lean, 15 + (k % 2) * 3, "Amber2")
        c.line(x + 1, 26, x + 1 + lean, 16 + (k % 2) * 3, "Amber1")
    c.line(3, 27, 9, 25, "Amber2")  # a stave flat on the cobbles
    c.line(22, 28, 29, 26, "Amber1")
    c.disc(16 + rock, 19, 5, "Grey1", inner=3.8)  # the hoop
    return c.finish(shadow=(16, 28, 13, 2))


def effect_sheets():
    return {
        "BikeRamp": {"Idle": [ramp()]},
        "CoopersCask": {"Idle": [cask()], "Hit": [cask(-2, True), cask(2), cask(0, True)],
                        "Death": [broken_cask(0), broken_cask(1)]},
        "RoadCrate": {"Idle": [crate()]},
        "RoadBarrel": {"Idle": [barrel()]},
        "RoadHandcart": {"Idle": [handcart()]},
        "WarningBubble": {"Spawn": [bubble(0.4), bubble(0.7), bubble(1.15, True), bubble(1.0)],
                          "Play": [bubble(1.0), bubble(1.0, True)]},
    }


# Props that lean one way: a ramp facing west is the same ramp mirrored.
SIDE_ON_PROPS = {"BikeRamp"}

EFFECT_SETS = {
    "BikeRamp": [("Idle", "Idle", 1, None)],
    # The knock of each blow, and the burst once as the cask breaks (its broken look loops with the hoop rocking).
    "CoopersCask": [("Idle", "Idle", 1, None), ("Hit", "Hit", 12, ("Sound", 0, "CoopersCask_Hit")),
                    ("Death", "Death", 3, ("Sound", 0, "CoopersCask_Break", False))],
    "RoadCrate": [("Idle", "Idle", 1, None)],
    "RoadBarrel": [("Idle", "Idle", 1, None)],
    "RoadHandcart": [("Idle", "Idle", 1, None)],
    "WarningBubble": [("Spawn", "Spawn", 12, None), ("Play", "Play", 4, None)],
}


# ---------------------------------------------------------------- writing

def set_lines(anim_type, sheet_by_facing, fps, tag):
    """A set with its sheet and mirroring by facing, and at most one tag: ("Attack", frame), ("Sound", frame, name
    [, plays again on each loop]) or (message type, frame, name)."""
    if tag is None:
        tags = []
    elif tag[0] == "Attack":
        tags = [fig.tag("Attack", tag[1])]
    elif tag[0] == "Sound" and len(tag) > 3 and not tag[3]:
        tags = [fig.tag("Sound", tag[1], Name=tag[2], PlayOnLoops="false")]
    elif tag[0] == "Sound":
        tags = [fig.tag("Sound", tag[1], Name=tag[2])]
    else:
        tags = [fig.tag("ProcessMessage", tag[1], Name=tag[2])]
    entries = [(facing,) + sheet_by_facing[facing] for facing in FACINGS]
    return fig.set_lines(anim_type, fps, entries, tags)


def side_only(sheet):
    """Side-on figures show their side whichever way they face; facing left they are mirrored."""
    return {"DOWN": (sheet, False), "UP": (sheet, False), "RIGHT": (sheet, False), "LEFT": (sheet, True)}


def definitions():
    lines = []
    for figure, sets, by_facing in (("SteamWagon", WAGON_SETS, side_only), ("OrrinOnABike", RIDER_SETS, side_only)):
        lines.append(f'  <Figure Name="{figure}">')
        for anim_type, sheet, fps, tag in sets:
            lines += set_lines(anim_type, by_facing(sheet), fps, tag)
        lines.append("  </Figure>")
    for figure, sets in EFFECT_SETS.items():
        lines.append(f'  <Figure Name="{figure}">')
        for anim_type, sheet, fps, tag in sets:
            by_facing = side_only(sheet) if figure in SIDE_ON_PROPS else {f: (sheet, False) for f in FACINGS}
            lines += set_lines(anim_type, by_facing, fps, tag)
        lines.append("  </Figure>")
    return lines


# ---------------------------------------------------------------- the maps

# The chase rides east along the harbour street: house fronts above, four rows of cobbles for the three lanes,
# the quay's planks below. Nobody walks it: the riders move with the view, so its ends stay open on purpose. Lane 0 is the
# row of the start (y 4 from the bottom), the others 1.3 tiles apart below it.
CHASE_PLAN = [
    "####################",
    "=W=L==W=W=L=W==W=L==",
    "....................",
    "......u.............",
    "..............u.....",
    "....................",
    "qqqqqqqqqqqqqqqqqqqq",
]

# Cooper's Row, two rooms. Above, the row of cooperages entered from the quay in the east: a mill race crosses it
# in a stone channel that nobody can wade, and the only way over is Orrin's pair of ramps, one on each bank, each
# leading to the other; a cask stands by the way in. Below, through an alley at x 6, the yard where the wagon waits
# in the west, a row below the player, and drives in from off-stage. The yard's scene plays itself and rides on
# east into the chase.
LANE_PLAN = [
    "####################",
    "#=W=L==W=S==L=W=S=W#",
    "#........~~~~......#",
    "#........~~~~......#",
    "#........~~~~......#",
    "#..p.....~~~~...p..#",
    "######.#############",
    "######.#############",
    "#=W=L=.=W=L==W=L==W#",
    "#-S--D.---S--D---S-#",
    "#..................#",
    "#..................#",
    "#..p.......p.......#",
    "####################",
]
# The ramps over the race: the east one faces west, so its run-up is the tile east of it; the west one faces east,
# so whoever lands from the east comes down on the tile west of it (and the other way round).
EAST_RAMP, WEST_RAMP = (13, 3), (8, 3)
ROW_ENTRY = (17, 3)
CASK = (17, 5)
WAGON = (2, 11)


def chase_map():
    writer = MapWriter("Town", TOWN_LEGEND, CHASE_PLAN)
    writer.room(0, 0, 20, 7, AreaName="Area.WagonChase.Road")
    writer.place("Start", "", 2, 2)
    writer.place("Entry", "Road", 2, 2)
    return writer.to_json()


def lane_map():
    writer = MapWriter("Town", TOWN_LEGEND, LANE_PLAN)
    writer.room(0, 0, 20, 7, AreaName="Area.WagonLane.Lane")
    writer.room(0, 7, 20, 7, AreaName="Area.WagonLane.Yard")
    writer.place("Start", "", *ROW_ENTRY)
    writer.place("Entry", "Lane", *ROW_ENTRY)
    writer.place("Unit", "EastRamp", *EAST_RAMP, Proto="BikeRamp", Facing="LEFT", LeadsTo="WestRamp")
    writer.place("Unit", "WestRamp", *WEST_RAMP, Proto="BikeRamp", Facing="RIGHT", LeadsTo="EastRamp")
    writer.place("Unit", "CoopersCask", *CASK, Proto="CoopersCask")
    # Named as its prototype: the scene looks its dialogue up by the prototype, the content check by the unit.
    writer.place("Unit", "SteamWagonScene", *WAGON, Proto="SteamWagonScene", Facing="RIGHT")
    return writer.to_json()


MAPS = {"WagonChase": chase_map, "WagonLane": lane_map}


def main(argv):
    if len(argv) not in (2, 3):
        print(__doc__)
        return 2
    assets = Path(argv[1])
    preview = Path(argv[2]) if len(argv) == 3 else None
    groups = [("SteamWagon", wagon_sheets(), WAGON_W, WAGON_H, (WAGON_H - WAGON_FOOT + 8) / WAGON_H),
              ("OrrinOnABike", rider_sheets(), BIKE_W, BIKE_H, 16 / BIKE_H)]
    groups += [(name, sheets, PROP, PROP, 0.5) for name, sheets in effect_sheets().items()]
    for name, sheets, w, h, pivot in groups:
        write_sheets(assets / "SpriteSheets" / name, sheets, w, h, pivot)
        if preview:
            fig.preview_sheet(sheets, w, h, preview / f"{name}.png")
    # The block keeps its place in the file, and goes before the file's end the first time.
    splice_block(assets / "Data" / "AnimDefs.xml", BEGIN, END, definitions())
    write_map_files(assets, MAPS)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
