#!/usr/bin/python3
"""Draws the two boss rooms' figures and things, writes their maps, and adds their animations to the definitions.

    draw_boss_rooms.py ASSETS_FOLDER [PREVIEW_FOLDER]

Run it after draw_figures.py, which writes Data/AnimDefs.xml anew: this script puts its own block of figures into
that file (between its two marker comments, replacing the block it wrote before), so both can be run again; and
after draw_interface.py, which empties the UI atlas's folder that the upgrades' icons are added to.

The Tollhouse is the highwayman's den on the old turnpike, under the town: Black Corriden stands behind three
barricades of crates, fans his pistol shots at whoever is in front of him, and at each of his three stages shoves
the player off and lobs a powder bomb at the barricade nearest to them. The Athenaeum is the town's old library,
where the Brass Company keeps its ledgers: two levers open its great door, and behind it the Company's archivist
and his constables make their stand among the stacks.

Figures are strips of 32 x 48 cells as in draw_figures.py; things are 32 x 32 cells with the pivot in the middle,
except the great door, which spans two tiles (64 x 32, its pivot on the centre of its left tile).
"""
import math
import sys
from pathlib import Path

from needs import need

need("PIL")
from PIL import Image

import draw_figures as fig
import furnish
from draw_figures import CELL_H, CELL_W, FACINGS, Cell, flash, legs, strip
from draw_ingame_pages import AddedSheet
from draw_props import bobbed
from draw_tiles import T
from palette import rgba
from write_maps import CISTERN_LEGEND, MapWriter, write_map_files

BEGIN_MARK = "  <!-- The boss rooms: written by tools/art/draw_boss_rooms.py. -->"
END_MARK = "  <!-- End of the boss rooms. -->"
STAGES = (1, 2, 3, 4)
THROW_STAGES = (1, 2, 3)
# A sweep is three seconds of 36 frames; these fire: a shot a second, so that a player caught in front has half a
# second between shots to step aside (a hit holds the player for the other half).
SWEEP_FRAMES = 36
SWEEP_SHOTS = (4, 16, 28)

# ---------------------------------------------------------------- Black Corriden, the highwayman

COAT, COAT_SHADE, COAT_LIGHT = "Red1", "Red0", "Rose"
HAT, HAT_TRIM = "Ink", "Brass3"
SKIN, SKIN_SHADE = "Amber3", "Amber2"


def tricorn(cell, cx, top, facing):
    """His three-cornered hat, black with a brass edge, its points out to both sides."""
    for y in range(top, top + 5):
        w = 4 + (y - top)
        cell.fill(cx - w, y, cx + w, y + 1, HAT)
    cell.fill(cx - 9, top + 4, cx + 9, top + 6, HAT)
    cell.fill(cx - 9, top + 5, cx + 9, top + 6, HAT_TRIM)
    cell.put(cx - 9, top + 3, HAT_TRIM)
    cell.put(cx + 8, top + 3, HAT_TRIM)
    if facing == "Down":
        cell.fill(cx - 2, top + 2, cx + 2, top + 4, "Brass4")  # the cockade's buckle
    if facing == "Side":
        cell.fill(cx + 5, top + 4, cx + 11, top + 6, HAT)
        cell.put(cx + 10, top + 3, HAT_TRIM)


def corriden_head(cell, cx, bob, facing, hat=True):
    top = 11 + bob
    cell.fill(cx - 5, top + 3, cx + 5, top + 12, SKIN)
    cell.fill(cx - 5, top + 10, cx + 5, top + 12, SKIN_SHADE)
    if facing == "Down":
        cell.fill(cx - 5, top + 5, cx + 5, top + 8, "Ink")  # the black mask over his eyes
        cell.put(cx - 3, top + 6, "Paper")
        cell.put(cx + 2, top + 6, "Paper")
        cell.fill(cx - 3, top + 10, cx + 3, top + 11, "Amber0")  # a thin grin
        cell.put(cx + 2, top + 9, "Amber0")
    elif facing == "Up":
        cell.fill(cx - 5, top + 3, cx + 5, top + 12, "Night")  # his hair tied back
        cell.fill(cx - 1, top + 9, cx + 1, top + 13, "Red1")  # the ribbon
    else:
        cell.fill(cx - 5, top + 3, cx, top + 11, "Night")
        cell.fill(cx, top + 5, cx + 6, top + 8, "Ink")
        cell.put(cx + 3, top + 6, "Paper")
        cell.put(cx + 6, top + 9, SKIN)
        cell.put(cx + 4, top + 10, "Amber0")
    if hat:
        tricorn(cell, cx, top - 4, facing)
    else:
        cell.fill(cx - 5, top + 1, cx + 5, top + 4, "Night")  # hair, the hat lost
        cell.put(cx - 2, top + 1, "Indigo2")


def corriden_coat(cell, cx, bob, facing, stage):
    """The long red riding coat over a brass waistcoat, a bandolier of powder bombs across it; later stages fray
    it."""
    side = facing == "Side"
    top, bottom = 23 + bob, 39 + bob
    half = 5 if side else 7
    for y in range(top, bottom):
        flare = (y - top) // 5
        for x in range(cx - half - flare, cx + half + flare):
            shade = COAT_SHADE if x >= cx + half + flare - 2 or y >= bottom - 1 else COAT
            cell.put(x, y, shade)
    if facing == "Down":
        cell.fill(cx - 3, top, cx + 3, top + 10, "Brass3")  # the waistcoat
        cell.line(cx, top, cx, top + 10, "Brass1")
        for y in range(top + 2, top + 10, 3):
            cell.put(cx - 2, y, "Brass5")
        cell.fill(cx - 2, top, cx + 2, top + 3, "Paper")  # the cravat
        cell.put(cx, top + 3, "Paper")
        cell.line(cx - half, top + 1, cx + half - 1, top + 12, "Amber0", width=2)  # bandolier
        for i in range(3):
            bx, by = cx - half + 3 + i * 4, top + 3 + i * 3
            cell.fill(bx, by, bx + 3, by + 3, "Brass2")
            cell.put(bx + 1, by - 1, "Amber4")
    elif facing == "Up":
        cell.line(cx, top + 6, cx, bottom - 1, COAT_SHADE)  # the vent of the coat
        cell.line(cx + half - 1, top + 1, cx - half, top + 12, "Amber0", width=2)
    else:
        cell.line(cx - 2, top + 1, cx + 3, top + 12, "Amber0", width=2)
        cell.fill(cx + 1, top + 6, cx + 4, top + 9, "Brass2")
    cell.fill(cx - half, top + 10, cx + half, top + 11, "Ink")  # the sword belt
    if stage >= 2:
        # torn hems and a scorched sleeve
        for x in range(cx - half - 2, cx + half + 2, 3):
            cell.put(x, bottom - 1, "Ink")
            cell.put(x + 1, bottom - 2, COAT_SHADE)
    if stage >= 3:
        cell.fill(cx + 2, top + 4, cx + 5, top + 7, "Night")


def pistol(cell, hx, hy, dx, dy, fired=False):
    """A long horse pistol held at (hx, hy), pointing along (dx, dy)."""
    ex, ey = hx + dx * 8, hy + dy * 8
    cell.line(hx - dx * 2, hy - dy * 2 + 1, hx, hy + 1, "Amber0", width=2)  # the grip
    cell.line(hx, hy, ex, ey, "Grey2", width=1)
    cell.line(hx + 0.5, hy + 0.5, ex + 0.5, ey + 0.5, "Grey1", width=1)
    if fired:
        fx, fy = ex + dx * 2, ey + dy * 2
        cell.fill(fx - 2, fy - 2, fx + 3, fy + 3, "Amber4")
        cell.fill(fx - 1, fy - 1, fx + 2, fy + 2, "Glow")
        cell.put(fx + dx * 3, fy + dy * 3, "Amber3")


def corriden(facing, bob=0, stride=0, stage=1, aim=None, fired=False, bomb=None, shove=0, recoil=0,
             hat=None, crouch=0):
    """One frame. aim: None keeps the pistol at his hip, else the pistol points forward raised by that many
    pixels; bomb: None, "back" (a lit bomb drawn back over his shoulder) or "out" (the arm flung forward);
    shove pushes both arms out; crouch lowers the whole figure, hidden under his coat."""
    cell = Cell()
    cx = 16 + recoil
    side = facing == "Side"
    hat = stage < 3 if hat is None else hat
    b = bob + crouch
    if crouch < 8:
        legs(cell, cx, b, stride, side=side)
    corriden_coat(cell, cx, b, facing, stage)
    corriden_head(cell, cx, b, facing, hat)
    shoulder = 25 + b
    arm_colour = COAT_SHADE
    fwd = {"Down": (0, 1), "Up": (0, -1), "Side": (1, 0)}[facing]
    if shove:
        for sx in ((cx - 6, cx + 5) if not side else (cx + 1,)):
            ex = sx + fwd[0] * (4 + shove) + (0 if side else (-1 if sx < cx else 1))
            ey = shoulder + 3 + fwd[1] * (2 + shove)
            cell.line(sx, shoulder, ex, ey, arm_colour, width=2)
            cell.fill(ex - 1, ey, ex + 2, ey + 2, SKIN)
    elif aim is not None:
        if side:
            hx, hy = cx + 8, shoulder + 2 - aim
            cell.line(cx + 1, shoulder, hx, hy, arm_colour, width=2)
            pistol(cell, hx, hy, 1, 0, fired)
        elif facing == "Down":
            hx, hy = cx + 5, shoulder + 8 - aim
            cell.line(cx + 6, shoulder, hx, hy, arm_colour, width=2)
            pistol(cell, hx, hy, 0, 1, fired)
        else:
            hx, hy = cx - 5, shoulder - 2
            cell.line(cx - 6, shoulder, hx, hy, arm_colour, width=2)
            pistol(cell, hx, hy, 0, -1, fired)
    else:
        hx = cx + (2 if side else 7)
        cell.line(hx - 1, shoulder, hx + (0 if side else 1), 33 + b, arm_colour, width=2)
        cell.fill(hx - 1, 33 + b, hx + 2, 35 + b, SKIN)
        pistol(cell, hx, 35 + b, 0, 1)
    if bomb == "back":
        bx, by = (cx - 9, 14 + b) if not side else (cx - 7, 15 + b)
        cell.line(cx - (6 if not side else 1), shoulder, bx + 2, by + 3, arm_colour, width=2)
        cell.fill(bx, by, bx + 4, by + 4, "Brass2")
        cell.put(bx + 1, by + 1, "Brass4")
        cell.put(bx + 3, by - 1, "Amber4")
        cell.put(bx + 4, by - 2, "Glow")
    elif bomb == "out":
        ex, ey = cx + fwd[0] * 10 + (0 if side else -7), shoulder + fwd[1] * 6 - 4
        cell.line(cx - (6 if not side else -1), shoulder, ex, ey, arm_colour, width=2)
        cell.fill(ex - 1, ey - 1, ex + 2, ey + 2, SKIN)
    elif not side and aim is None and not shove:
        cell.line(cx - 7, shoulder, cx - 8 + stride // 2, 33 + b, arm_colour, width=2)
        cell.fill(cx - 9 + stride // 2, 33 + b, cx - 6 + stride // 2, 35 + b, SKIN)
    return cell


def corriden_sheets():
    sheets = {}
    for facing in FACINGS:
        sheets[f"Idle{facing}"] = [corriden(facing, bob=bb).finish() for bb in (0, 0, 1, 0)]
        sheets[f"Walk{facing}"] = [corriden(facing, bob=bb, stride=s).finish()
                                   for bb, s in ((0, 3), (-1, 0), (0, -3), (-1, 0))]
        sheets[f"Attack{facing}"] = [corriden(facing, aim=a, fired=f).finish()
                                     for a, f in ((0, False), (2, False), (2, True), (1, False))]
        sheets[f"Hit{facing}"] = [flash(corriden(facing, recoil=-1).finish()), corriden(facing, recoil=-1, bob=1).finish()]
        for stage in STAGES:
            sheets[f"Idle{stage}{facing}"] = [corriden(facing, bob=bb, stage=stage).finish() for bb in (0, 0, 1, 0)]
            sheets[f"Hit{stage}{facing}"] = [flash(corriden(facing, recoil=-1, stage=stage).finish()),
                                            corriden(facing, recoil=-1, bob=1, stage=stage).finish()]
            # The sweep: a shot on each of SWEEP_SHOTS as the muzzle swings across.
            sweep = []
            for frame in range(SWEEP_FRAMES):
                fired = frame in SWEEP_SHOTS
                sweep.append(corriden(facing, stage=stage, aim=2 if fired else 1, fired=fired,
                                      recoil=-1 if frame - 1 in SWEEP_SHOTS else 0).finish())
            sheets[f"Attack{stage}{facing}"] = sweep
        for stage in THROW_STAGES:
            sheets[f"WindUp{stage}{facing}"] = [corriden(facing, stage=stage, bomb="back", bob=bb).finish()
                                               for bb in (0, 1, 0, 1)]
            sheets[f"Throw{stage}{facing}"] = [corriden(facing, stage=stage, bomb=m).finish()
                                              for m in ("back", "back", "out", "out", None, None)]
        sheets[f"Push{facing}"] = [corriden(facing, stage=2, shove=s).finish() for s in (0, 1, 3, 4, 2, 0)]
    # The intro: he waits crouched under his coat in the dark, then rises and doffs his hat.
    hidden = corriden("Down", crouch=9, hat=True).finish()
    sheets["SpawnIdle"] = [hidden, hidden]
    rise = [corriden("Down", crouch=c).finish() for c in (9, 7, 5, 3, 1, 0)]
    doff = [corriden("Down", hat=False).finish(), corriden("Down", hat=False, bob=1).finish(),
            corriden("Down").finish()]
    sheets["Spawn"] = rise + doff + [corriden("Down").finish()]
    # Beaten: he staggers, drops to a knee, and his hat rolls off.
    lying = Image.new("RGBA", (CELL_W, CELL_H), (0, 0, 0, 0))
    fallen = corriden("Down", stage=4, hat=False).finish(shadow=False).rotate(90, resample=Image.Resampling.NEAREST)
    lying.paste(fallen.crop((0, 0, CELL_W, CELL_H)), (0, 10), fallen.crop((0, 0, CELL_W, CELL_H)))
    kneel = corriden("Down", stage=4, crouch=4, hat=False).finish()
    sheets["Death"] = [flash(corriden("Down", stage=4).finish()), kneel, kneel, lying]
    return sheets


def tag(kind, frame, **attrs):
    return (kind, frame, attrs)


def corriden_sets():
    """(type, sheet stem, frames per second, loops, tags, per facing)."""
    sets = [
        ("Idle", "Idle", 4, True, [], True),
        ("Walk", "Walk", 8, True, [], True),
        ("Attack", "Attack", 8, False, [tag("Attack", 2)], True),
        ("Hit", "Hit", 10, False, [], True),
        ("Death", "Death", 4, False, [tag("Sound", 0, Name="HighwaymanDown")], False),
        ("Spawn_Idle", "SpawnIdle", 2, True, [], False),
        ("Spawn", "Spawn", 4, False, [tag("Sound", 6, Name="HighwaymanLaugh")], False),
        ("Push", "Push", 12, False, [tag("ProcessMessage", 3, Name="Push"), tag("Sound", 3, Name="HighwaymanShove")],
         True),
    ]
    for stage in STAGES:
        n = f"0{stage}"
        shots = [tag("ProcessMessage", 0, Name="ResetFireCounter")]
        for frame in SWEEP_SHOTS:
            shots += [tag("ProcessMessage", frame, Name="Fire"), tag("Sound", frame, Name="HighwaymanShot")]
        sets += [("Idle" + n, f"Idle{stage}", 4, True, [], True),
                 ("Hit" + n, f"Hit{stage}", 10, False, [], True),
                 ("Attack" + n, f"Attack{stage}", 12, True, shots, True)]
    for stage in THROW_STAGES:
        n = f"0{stage}"
        sets += [("WindUp" + n, f"WindUp{stage}", 6, True, [tag("Sound", 0, Name="GrenadeFuse")], True),
                 ("Throw" + n, f"Throw{stage}", 12, False,
                  [tag("ProcessMessage", 2, Name="SpawnGrenade"), tag("Sound", 2, Name="GrenadeThrow")], True)]
    return sets


# ---------------------------------------------------------------- the archivist of the Company


# A scholar's oxblood gown: beside the indigo constables of the library, and on its teal floor, he is told apart.
ARCHIVIST_COLOURS = {"Indigo1": "Red0", "Indigo2": "Red1", "Indigo3": "Red2", "Brass3": "Paper",
                     "Brass4": "Mist", "Brass5": "Paper", "Amber0": "Brass1"}


def recolour(image, mapping):
    out = image.copy()
    px = out.load()
    swaps = {rgba(a): rgba(b) for a, b in mapping.items()}
    for y in range(out.height):
        for x in range(out.width):
            if px[x, y] in swaps:
                px[x, y] = swaps[px[x, y]]
    return out


def spectacles(image, facing):
    """The archivist's round spectacles, catching the light, and the ledger under his arm."""
    out = image.copy()
    px = out.load()
    if facing == "Down":
        for x in (12, 18):
            px[x, 17] = rgba("Glow")
            px[x + 1, 17] = rgba("Mist")
    for y in range(29, 35):
        for x in (range(5, 9) if facing != "Up" else range(23, 27)):
            if x < out.width and y < out.height:
                px[x, y] = rgba("Red1" if y > 29 else "Paper")
    return out


def archivist_sheets():
    sheets = fig.constable_sheets()
    out = {}
    for name, frames in sheets.items():
        facing = next((f for f in FACINGS if name.endswith(f)), "Down")
        out[name] = [spectacles(recolour(frame, ARCHIVIST_COLOURS), facing) for frame in frames]
    return out


# ---------------------------------------------------------------- things

class Thing:
    def __init__(self, width=T, height=T):
        self.image = Image.new("RGBA", (width, height), (0, 0, 0, 0))
        self.px = self.image.load()
        self.w, self.h = width, height

    def put(self, x, y, name):
        x, y = int(round(x)), int(round(y))
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[x, y] = rgba(name)

    def fill(self, x0, y0, x1, y1, name):
        for y in range(int(y0), int(y1)):
            for x in range(int(x0), int(x1)):
                self.put(x, y, name)

    def disc(self, cx, cy, r, name):
        for y in range(int(cy - r), int(cy + r) + 1):
            for x in range(int(cx - r), int(cx + r) + 1):
                if (x - cx) ** 2 + (y - cy) ** 2 <= r * r + 0.5:
                    self.put(x, y, name)

    def outline(self):
        solid = [(x, y) for y in range(self.h) for x in range(self.w) if self.px[x, y][3]]
        for x, y in solid:
            for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                nx, ny = x + dx, y + dy
                if 0 <= nx < self.w and 0 <= ny < self.h and self.px[nx, ny][3] == 0:
                    self.px[nx, ny] = rgba("Ink")
        return self.image

    def shadow(self, cx, cy, rx, ry):
        for y in range(self.h):
            for x in range(self.w):
                if ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1 and (x + y) % 2 == 0:
                    self.put(x, y, "Ink")


def crate(t, x0, y0, size, wood="Amber1", light="Amber2"):
    t.fill(x0, y0, x0 + size, y0 + size, wood)
    t.fill(x0, y0, x0 + size, y0 + 2, light)
    t.fill(x0, y0, x0 + 1, y0 + size, light)
    for i in range(size):
        t.put(x0 + i, y0 + i, "Amber0")
        t.put(x0 + size - 1 - i, y0 + i, "Amber0")
    for x, y in ((x0, y0), (x0 + size - 1, y0), (x0, y0 + size - 1), (x0 + size - 1, y0 + size - 1)):
        t.put(x, y, "Brass4")


def barricade(shake=0, broken=0):
    """Crates stacked behind a cart wheel on its side: the cover he hides his visitors' doom behind. broken: 0
    whole, 1 bursting, 2 splinters on the floor."""
    t = Thing()
    t.shadow(16, 28, 14, 3)
    if broken < 2:
        crate(t, 3 + shake, 12, 12)
        crate(t, 16 + shake, 13, 12, "Brass1", "Brass2")
        crate(t, 9 + shake, 2, 11)
        # the wheel leaning against the stack
        t.disc(22 + shake, 24, 6, "Amber0")
        t.disc(22 + shake, 24, 4, "Ink")
        t.disc(22 + shake, 24, 1, "Brass3")
        for a in range(0, 360, 60):
            r = math.radians(a)
            for k in (2, 3):
                t.put(22 + shake + math.cos(r) * k, 24 + math.sin(r) * k, "Amber1")
    if broken == 1:
        for x, y in ((2, 6), (27, 4), (5, 25), (28, 20), (15, 0), (11, 29)):
            t.fill(x, y, x + 3, y + 1, "Amber2")
        t.disc(16, 16, 5, "Amber4")
        t.disc(16, 16, 3, "Glow")
    if broken == 2:
        for x, y, w in ((4, 24, 6), (12, 26, 8), (21, 23, 5), (8, 20, 4), (18, 28, 7), (25, 27, 4)):
            t.fill(x, y, x + w, y + 2, "Amber1")
            t.put(x, y, "Amber2")
        t.disc(20, 25, 3, "Amber0")
        t.put(20, 25, "Brass3")
        for x, y in ((10, 22), (16, 21), (23, 20)):
            t.put(x, y, "Night")
    return t.outline()


def barricade_sheets():
    return {
        "BarricadeIdle": [barricade()],
        "BarricadeHit": [barricade(broken=1), barricade(shake=1, broken=1), barricade(shake=-1), barricade(broken=2)],
        "BarricadeDestroyed": [barricade(broken=2)],
    }


def bomb(spark=0, bounce=0):
    """A round powder bomb of brass, its fuse sputtering."""
    t = Thing()
    t.shadow(16, 26, 6, 2)
    cy = 19 - bounce
    t.disc(16, cy, 6, "Brass1")
    t.disc(15, cy - 1, 5, "Brass2")
    t.disc(14, cy - 3, 2, "Brass4")
    t.fill(15, cy - 8, 18, cy - 5, "Brass0")
    t.put(18, cy - 9, "Amber1")
    t.put(19, cy - 10, "Amber1")
    for i in range(spark):
        a = math.radians(70 * i + 20 * spark)
        t.put(20 + math.cos(a) * 2, cy - 11 + math.sin(a) * 2, "Glow" if i % 2 else "Amber4")
    if spark:
        t.put(20, cy - 11, "Glow")
    return t.outline()


def bomb_sheets():
    return {"BombIdle": [bomb()], "BombLanded": [bomb(spark=s, bounce=b) for s, b in ((2, 0), (3, 1), (4, 0), (3, 0))]}


def explosion(frame):
    """A powder flash that swells, reddens and breaks up into drifting smoke."""
    t = Thing()
    if frame < 4:
        r = (3, 7, 11, 13)[frame]
        inner, outer = (("Glow", "Amber4"), ("Glow", "Amber4"), ("Amber4", "Amber3"), ("Amber3", "Red2"))[frame]
        t.disc(16, 16, r, outer)
        t.disc(16, 15, max(1, r - 4), inner)
        if frame:
            for i in range(8):
                a = math.radians(45 * i + 10 * frame)
                d = r + 2
                t.fill(16 + math.cos(a) * d, 16 + math.sin(a) * d, 18 + math.cos(a) * d, 18 + math.sin(a) * d, "Amber3")
        return t.outline()
    # the smoke: a dithered cloud that thins and rises
    r = 12 + (frame - 4) * 2
    for y in range(T):
        for x in range(T):
            d = ((x - 16) ** 2 + (y - 15 + frame - 4) ** 2) ** 0.5
            if d <= r and (x + y + frame) % (2 if frame == 4 else 3) == 0:
                t.put(x, y, "Grey1" if d < r - 4 else "Indigo3")
    return t.image


def poof(frame, width=T, height=CELL_H):
    """A burst of dark smoke that thins away: how the highwayman leaves the stage."""
    t = Thing(width, height)
    spread = 3 + frame * 2
    for i, (dx, dy) in enumerate(((-1, 0), (1, 0), (0, -1), (-0.7, -0.7), (0.7, -0.7), (0, 0.6))):
        r = max(1, 7 - frame + (i % 2))
        t.disc(16 + dx * spread, 28 + dy * spread - frame, r, "Indigo3" if frame < 4 else "Violet")
        if frame < 5:
            t.disc(15 + dx * spread, 27 + dy * spread - frame, max(1, r - 3), "Grey2")
    return t.image


def shot(frame):
    """A lead ball glowing hot; it flies every way, so it has no trail."""
    t = Thing()
    t.disc(16, 16, 3 if frame else 2, "Amber3")
    t.disc(16, 16, 2 if frame else 1, "Glow")
    t.put(15, 15, "Paper")
    return t.outline()


def countdown(step, steps=8):
    """The fuse ring: it fills around the dial as the time runs out."""
    t = Thing()
    for a in range(0, 360, 8):
        r = math.radians(a - 90)
        lit = a < 360 * (step + 1) / steps
        for k in (8, 9):
            t.put(16 + math.cos(r) * k, 16 + math.sin(r) * k, "Amber4" if lit else "Indigo2")
    t.disc(16, 16, 3, "Red2" if step == steps - 1 else "Brass3")
    return t.outline()


def effect_sheets():
    return {
        "SmallExplosion": [explosion(f) for f in range(6)],
        "DeathPoof": [poof(f) for f in range(8)],
        "PistolShot": [shot(f) for f in range(2)],
        "Countdown": [countdown(s) for s in range(8)],
    }


# ---------------------------------------------------------------- the great door of the Athenaeum


def great_door(opening=0.0, locked=False):
    """A double door of dark oak two tiles wide, bound in brass, with the lens of the lighthouse carved across its
    two leaves; opening swings both leaves back (0 shut, 1 open)."""
    t = Thing(2 * T, T)
    t.fill(0, 0, 2 * T, T, "Indigo2")
    t.fill(0, 0, 2 * T, 1, "Brass4")
    t.fill(0, 1, 3, T, "Brass1")
    t.fill(2 * T - 3, 1, 2 * T, T, "Brass1")
    t.fill(3, 3, 2 * T - 3, T, "Ink")
    # Swung back, each leaf still shows its edge against the jamb.
    leaf = 3 + int(round(26 * (1 - opening)))
    for side in (0, 1):
        for i in range(leaf):
            x = 3 + i if side == 0 else 2 * T - 4 - i
            for y in range(3, T):
                wood = "Amber0" if (i % 6 == 0) else ("Amber1" if i % 6 < 4 else "Amber2")
                t.put(x, y, wood)
            for y in (7, 24):
                t.put(x, y, "Brass3")
        if leaf:
            edge = 3 + leaf if side == 0 else 2 * T - 4 - leaf
            for y in range(3, T):
                t.put(edge, y, "Ink")
    if opening == 0:
        # the carved lens across both leaves, and the seam between them
        t.disc(T, 15, 7, "Brass2")
        t.disc(T, 15, 5, "Teal3")
        t.disc(T - 1, 14, 2, "Mist")
        for y in range(3, T):
            t.put(T, y, "Ink")
        t.fill(T - 4, 20, T - 2, 23, "Brass4")
        t.fill(T + 2, 20, T + 4, 23, "Brass4")
    if locked:
        t.fill(4, 17, 2 * T - 4, 20, "Grey1")
        t.fill(4, 17, 2 * T - 4, 18, "Grey2")
        t.fill(T - 3, 15, T + 3, 22, "Brass3")
        t.put(T, 18, "Ink")
    else:
        for y in range(T - 6, T):
            for x in range(4, 2 * T - 4):
                if opening > 0 and (x + y) % 3 == 0:
                    t.put(x, y, "Night")
    return t.image


def great_door_sheets():
    swing = [great_door(o) for o in (0, 0.3, 0.55, 0.8, 1.0)]
    return {
        "DoorIdle": [great_door()],
        "DoorIdleLocked": [great_door(locked=True)],
        "DoorOpen": swing,
        "DoorIdleOpen": [great_door(1.0)],
        "DoorClose": list(reversed(swing)),
    }


# ---------------------------------------------------------------- what this script adds

# figure -> (sheets maker, cell size, pivot, sets); sets as corriden_sets(): per facing True uses the stem with
# Down/Up/Side, False one sheet for every facing.
# ---------------------------------------------------------------- the pickups found in these dungeons

def statuette_base(tile, base):
    """The brass plinth that every figurine of the set stands on, with its engraved plate."""
    tile.fill(10, base - 3, 22, base, "Brass2")
    tile.fill(10, base - 3, 22, base - 2, "Brass4")
    tile.fill(13, base - 2, 19, base - 1, "Brass1")


def constable_figurine(tile, dy, i):
    """A tin constable of the watch, in his tall blue helmet, his truncheon at his side."""
    base = 25 + dy
    statuette_base(tile, base)
    tile.fill(13, base - 10, 19, base - 3, "Indigo3")  # the coat
    tile.fill(13, base - 5, 19, base - 4, "Ink")  # the belt
    tile.fill(15, base - 9, 17, base - 5, "Brass4")  # the buttons' row
    tile.fill(19, base - 9, 21, base - 3, "Amber0")  # the truncheon
    tile.fill(14, base - 14, 18, base - 10, "Amber3")  # the face
    tile.fill(13, base - 19, 19, base - 14, "Indigo2")  # the helmet
    tile.put(16, base - 18, "Brass5" if i % 2 == 0 else "Brass4")  # its badge


def highwayman_figurine(tile, dy, i):
    """A carved Black Corriden, masked, in his red coat and three-cornered hat, a pistol raised."""
    base = 25 + dy
    statuette_base(tile, base)
    tile.fill(12, base - 10, 20, base - 3, COAT)
    tile.fill(18, base - 10, 20, base - 3, COAT_SHADE)
    tile.fill(15, base - 10, 17, base - 6, "Brass3")  # the waistcoat
    tile.fill(14, base - 14, 18, base - 10, SKIN)
    tile.fill(14, base - 13, 18, base - 12, "Ink")  # the mask
    tile.fill(11, base - 16, 21, base - 14, HAT)
    tile.fill(13, base - 18, 19, base - 16, HAT)
    tile.fill(11, base - 15, 21, base - 14, HAT_TRIM)
    tile.fill(20, base - 13, 24, base - 12, "Grey2")  # the pistol
    tile.put(24, base - 14, "Amber4" if i % 2 == 0 else "Glow")


def archivist_figurine(tile, dy, i):
    """A little bronze archivist bent over an open ledger, his spectacles glinting."""
    base = 25 + dy
    statuette_base(tile, base)
    tile.fill(13, base - 11, 19, base - 3, "Grey1")  # the gown
    tile.fill(11, base - 8, 21, base - 5, "Paper")  # the open ledger
    tile.fill(16, base - 8, 17, base - 5, "Brass1")  # its spine
    tile.fill(14, base - 15, 18, base - 11, "Amber3")
    tile.fill(14, base - 16, 18, base - 15, "Grey2")  # white hair
    tile.put(15, base - 13, "Glow" if i % 2 == 0 else "Mist")  # the spectacles
    tile.put(17, base - 13, "Glow" if i % 2 == 0 else "Mist")


def sling_pouch(tile, dy, i):
    """A leather pouch for sling pebbles, drawn shut with a cord, three pebbles spilling from its mouth."""
    cy = 17 + dy
    for y in range(cy - 6, cy + 7):
        for x in range(9, 24):
            if ((x - 16) / 7.5) ** 2 + ((y - cy) / 6.5) ** 2 <= 1:
                tile.put(x, y, "Amber1" if x > 18 or y > cy + 3 else "Amber2")
    tile.fill(13, cy - 8, 20, cy - 5, "Amber1")  # the gathered neck
    tile.fill(12, cy - 6, 21, cy - 5, "Brass3")  # the cord
    tile.put(21, cy - 4, "Brass3")
    tile.put(22, cy - 3, "Brass4")
    for x, y in ((11, cy + 6), (14, cy + 7), (21, cy + 6)):
        tile.put(x, y, "Grey2")
        tile.put(x + 1, y, "Grey1")
    tile.put(13, cy - 3, "Amber3" if i % 2 == 0 else "Amber4")  # the stitched sun on its flap


def reel_can(tile, dy, i):
    """A round tin can of the lantern reel, its lid lifted on the painted glass slides inside."""
    cy = 17 + dy
    for y in range(cy - 6, cy + 7):
        for x in range(7, 26):
            if ((x - 16) / 9) ** 2 + ((y - cy) / 5.5) ** 2 <= 1:
                tile.put(x, y, "Grey2" if y < cy else "Grey1")
    for k, colour in enumerate(("Amber4", "Teal4", "Rose")):
        tile.fill(11 + k * 4, cy - 9, 14 + k * 4, cy - 3, colour)  # the slides, each in its frame
        tile.put(11 + k * 4, cy - 9, "Ink")
    tile.fill(8, cy - 1, 25, cy, "Brass3")  # the band
    tile.put(9 + (i * 4) % 15, cy - 1, "Brass5")


def pickup_sheet(name, draw):
    return lambda: {f"{name}Idle": bobbed(draw)}


# The inventory shows each upgrade the slot holds by its picture "<collectible>_Icon.png" of the UI atlas.
UPGRADE_ICONS = {"SlingPouchTollhouse": sling_pouch, "SlingPouchAthenaeum": sling_pouch}
ICON_SIZE = 48


def upgrade_icon(draw):
    """The pickup's still frame at twice its size, cut to the inventory's cell round the pouch and its pebbles."""
    frame = bobbed(draw, frames=1, height=0)[0]
    big = frame.resize((frame.width * 2, frame.height * 2), Image.NEAREST)
    left, top = (big.width - ICON_SIZE) // 2, big.height - ICON_SIZE - 4
    return big.crop((left, top, left + ICON_SIZE, top + ICON_SIZE))


PICKUPS = {"FigurineConstable": constable_figurine, "FigurineHighwayman": highwayman_figurine,
           "FigurineArchivist": archivist_figurine, "SlingPouch": sling_pouch, "LanternReelCan": reel_can}


def simple_sets(entries):
    return [(anim_type, stem, fps, loops, tags, False) for anim_type, stem, fps, loops, tags in entries]


FIGURE_SETS = [
    ("Idle", "Idle", 4, True, [], True),
    ("Walk", "Walk", 8, True, [], True),
    ("Attack", "Attack", 12, False, [tag("Attack", 2)], True),
    ("Hit", "Hit", 10, False, [], True),
    ("Death", "Death", 6, False, [], False),
]

ADDED = {
    "Corriden": (corriden_sheets, (CELL_W, CELL_H), (0.5, 16 / CELL_H), corriden_sets()),
    "Archivist": (archivist_sheets, (CELL_W, CELL_H), (0.5, 16 / CELL_H), FIGURE_SETS),
    "Barricade": (barricade_sheets, (T, T), (0.5, 0.5), simple_sets([
        ("Idle", "BarricadeIdle", 4, True, []),
        ("Hit", "BarricadeHit", 10, False, [tag("Sound", 0, Name="GrenadeBlast")]),
        ("Idle_Destroyed", "BarricadeDestroyed", 4, True, []),
    ])),
    "PowderBomb": (bomb_sheets, (T, T), (0.5, 0.5), simple_sets([
        ("Idle", "BombIdle", 4, True, []),
        ("Landed", "BombLanded", 10, True, []),
    ])),
    "AthenaeumDoor": (great_door_sheets, (2 * T, T), (0.25, 0.5), simple_sets([
        ("Idle", "DoorIdle", 4, True, []),
        ("Idle_Locked", "DoorIdleLocked", 4, True, []),
        ("Open", "DoorOpen", 10, False, [tag("Sound", 0, Name="GreatDoorOpen")]),
        ("Idle_Open", "DoorIdleOpen", 4, True, []),
        ("Close", "DoorClose", 10, False, []),
    ])),
    "SmallExplosion": (lambda: {"SmallExplosion": effect_sheets()["SmallExplosion"]}, (T, T), (0.5, 0.5),
                       simple_sets([("Play", "SmallExplosion", 12, False, [])])),
    "DeathPoofEffect": (lambda: {"DeathPoof": effect_sheets()["DeathPoof"]}, (T, CELL_H), (0.5, 16 / CELL_H),
                        simple_sets([("Play", "DeathPoof", 12, False, [tag("Sound", 0, Name="SmokePoof")])])),
    "PistolShot": (lambda: {"PistolShot": effect_sheets()["PistolShot"]}, (T, T), (0.5, 0.5),
                   simple_sets([("Play", "PistolShot", 12, True, [])])),
    "CountdownTimer": (lambda: {"Countdown": effect_sheets()["Countdown"]}, (T, T), (0.5, 0.5),
                       simple_sets([("Play", "Countdown", 8, False, [])])),
    # The library's own unit has no body: it only runs the encounter.
    "ArchiveWarden": (lambda: {"Nothing": [Image.new("RGBA", (T, T), (0, 0, 0, 0))]}, (T, T), (0.5, 0.5),
                      simple_sets([("Idle", "Nothing", 1, True, [])])),
}
ADDED.update({name: (pickup_sheet(name, draw), (T, T), (0.5, 0.5), simple_sets([("Idle", f"{name}Idle", 5, True, [])]))
              for name, draw in PICKUPS.items()})


def figure_lines(name, sets):
    lines = [f'  <Figure Name="{name}">']
    for anim_type, stem, fps, loops, tags, per_facing in sets:
        # Loops is how many times the frames are laid out; whether the set repeats is the player's choice.
        entries = [(facing, stem + suffix if per_facing else stem, flip and per_facing)
                   for facing, suffix, flip in fig.ENTRIES]
        lines += fig.set_lines(anim_type, fps, entries, [fig.tag(kind, frame, **attrs) for kind, frame, attrs in tags])
    lines.append("  </Figure>")
    return lines


def splice_block(path, begin_mark, end_mark, lines, to_end=False):
    """Puts the lines between the two marker comments, in place of what stood there; the first time, before the
    file's end. With `to_end` the block goes before the file's end every time, after the blocks that scripts run
    before it wrote, so that its figures come last."""
    text = path.read_text()
    block = "\n".join([begin_mark] + lines + [end_mark]) + "\n"
    if begin_mark in text:
        start = text.index(begin_mark)
        end = text.index(end_mark, start) + len(end_mark) + 1
        if to_end:
            text = text[:start] + text[end:]
    if to_end or begin_mark not in text:
        start = end = text.rindex("</AnimDefs>")
    path.write_text(text[:start] + block + text[end:])


def splice_anim_defs(path):
    lines = []
    for name, (_, _, _, sets) in ADDED.items():
        lines += figure_lines(name, sets)
    splice_block(path, BEGIN_MARK, END_MARK, lines)


def write_sheets(folder, sheets, size, pivot):
    folder.mkdir(parents=True, exist_ok=True)
    for name, frames in sheets.items():
        strip(frames, *size).save(folder / f"{name}.png", optimize=True)
        (folder / f"{name}.json").write_text(
            '{"cellWidth": %d, "cellHeight": %d, "pivotX": %.4f, "pivotY": %.4f}\n' % (size + pivot))


# ---------------------------------------------------------------- the maps

# Both are built of rooms of 13 by 11 in their own tile sets: the way in (Room_0) above the boss room (Room_1), open
# to each other on columns 6 and 7 (Room_0's bottom row and Room_1's top row), with the stair out in Room_0's north
# wall; east of the way in, open to it on rows 5 and 6 (in the Athenaeum on row 6 only), a side room (Room_2), and
# in the Athenaeum, under that, a room behind a door of its own (Room_3).
TOLLHOUSE_PLAN = [
    # Room_0, the toll yard (columns 0-12)   Room_2, the toll-keeper's lodge (columns 13-25)
    "#############" + "#############",
    "#=O==P=s=P=O#" + "#=P==O=O==P=#",
    "#...u.......#" + "#...........#",
    "#.f.......f.#" + "#.i.......i.#",
    "#...........#" + "#...........#",
    "#..i.....i..." + "............#",
    "#............" + "..........u.#",
    "#.....u.....#" + "#...........#",
    "#.f.......f.#" + "#.i.......i.#",
    "#...........#" + "#...........#",
    "######..#####" + "#############",
    # Room_1, Corriden's den
    "######..#####" + "#############",
    "#==P==..=O==#" + "#############",
    "#...........#" + "#############",
    "#.f.......f.#" + "#############",
    "#...........#" + "#############",
    "#...........#" + "#############",
    "#...........#" + "#############",
    "#.i.......i.#" + "#############",
    "#...........#" + "#############",
    "#.f..u....f.#" + "#############",
    "#############" + "#############",
]

ATHENAEUM_PLAN = [
    # Room_0, the reading hall: two levers work the great door on its bottom row (columns 0-12)
    # Room_2, the gallery: its lever stands where the floor has fallen in all round, and works the door on its
    # bottom row
    "#############" + "#############",
    "#=P==O=s=O=P#" + "#=O==P=P==O=#",
    "#...........#" + "#...........#",
    "#.i.......i.#" + "#.f..xxx..f.#",
    "#....u......#" + "#....x.x....#",
    "#...........#" + "#....xxx....#",
    "#.f.......f.." + "............#",
    "#...........#" + "#...........#",
    "#.i.......i.#" + "#.i.......i.#",
    "#...........#" + "#...........#",
    "######dd#####" + "######d######",
    # Room_1, the stacks   Room_3, the map room under the gallery
    "######..#####" + "######.######",
    "#=O===..==P=#" + "#==P==.==P==#",
    "#...........#" + "#...........#",
    "#.i..i.i..i.#" + "#.f.......f.#",
    "#...........#" + "#...........#",
    "#.f.......f.#" + "#...i...i...#",
    "#...........#" + "#...........#",
    "#.i..i.i..i.#" + "#.f.......f.#",
    "#...u.......#" + "#...u.......#",
    "#...........#" + "#...........#",
    "#############" + "#############",
]


def tollhouse_map():
    writer = MapWriter("Tollhouse", CISTERN_LEGEND, TOLLHOUSE_PLAN)
    writer.room(0, 0, 13, 11, AreaName="Area.Tollhouse.Yard")
    writer.room(0, 11, 13, 11, AreaName="Area.Tollhouse.Den")
    writer.room(13, 0, 13, 11, AreaName="Area.Tollhouse.Lodge")
    writer.stair_up(7, 1, "Vesper.FromTollhouse")
    writer.place("Unit", "YardRat", 4, 6, Proto="Gearrat")
    # Corriden waits at the far end of his den, facing away; his three barricades stand between him and the way in.
    writer.place("Unit", "Corriden", 6, 18, Proto="Highwayman", LootTableOverride="HighwaymanSpoils")
    for x in (3, 6, 9):
        writer.place("Unit", "GunmanCover", x, 15, Proto="HighwayBarricade")
    # Tobren, whom he robbed on the turnpike, sits tied up in the den's corner with his coat and his honey; they
    # are there once the highwayman's Crispel is taken. His shot pouch lies in the other corner.
    writer.place("Unit", "TobrenInTheDen", 2, 19, Proto="FreedTobren", Collectible="Tobren")
    writer.place("Unit", "TobrenCoat", 1, 20, Proto="TobrenBundle", Collectible="Outfit005")
    writer.place("Unit", "TobrenHoney", 3, 20, Proto="TobrenHoney")
    writer.place("Unit", "DenPouch", 11, 20, Proto="SlingPouch", Collectible="SlingPouchTollhouse")
    # The toll-keeper's lodge, a rat in it, and his keepsake on the mantel.
    writer.place("Unit", "LodgeRat", 20, 7, Proto="Gearrat")
    writer.place("Unit", "LodgeFigurine", 24, 2, Proto="FigurineHighwayman", Collectible="FigurineHighwayman")
    furnish_tollhouse(writer)
    return writer.to_json()


def furnish_tollhouse(writer):
    """The toll yard on its road setts: the keeper's desk, casks and crates of what he held back. The den, on
    boards, keeps its middle open for the fight, and its bottom corners for what the highwayman took."""
    yard = furnish.Room(writer, 0, 0)
    yard.put("WallRack", (3, 1), (10, 1))
    yard.put("Barrel", (1, 2), (2, 2))
    yard.put("Crate", (11, 2), (1, 9), (11, 9))
    yard.put("Desk", (10, 6))
    den = furnish.Room(writer, 0, 11)
    den.ground(1, 2, 11, 8)
    den.put("WallRack", (4, 1))
    den.put("WallShelf", (10, 1))
    den.put("Table", (1, 2))
    den.put("Barrel", (11, 2))
    # The toll-keeper's lodge, boarded: his desk and his shelves, a supper table and bench, his stores; the way
    # in from the yard (rows 5 and 6) stays open.
    lodge = furnish.Room(writer, 13, 0)
    lodge.ground(1, 2, 11, 8)
    lodge.put("WallShelf", (3, 1), (8, 1))
    lodge.put("Desk", (6, 3))
    lodge.put("Table", (4, 8), (5, 8))
    lodge.put("BenchSeat", (4, 9), (5, 9))
    lodge.put("Rack", (11, 5))
    lodge.put("Barrel", (1, 2), (1, 9), (11, 9))
    lodge.put("Crate", (2, 2))


def athenaeum_map():
    writer = MapWriter("Athenaeum", CISTERN_LEGEND, ATHENAEUM_PLAN)
    writer.room(0, 0, 13, 11, AreaName="Area.Athenaeum.ReadingHall")
    writer.room(0, 11, 13, 11, AreaName="Area.Athenaeum.Stacks")
    writer.room(13, 0, 13, 11, AreaName="Area.Athenaeum.Gallery")
    writer.room(13, 11, 13, 11, AreaName="Area.Athenaeum.MapRoom")
    writer.stair_up(7, 1, "Vesper.FromAthenaeum")
    # Each lever counts once; both together open the door. Pulled again, a lever takes its count back.
    writer.place("Unit", "WestLever", 2, 5, Proto="Lever", TriggerUnit="GreatDoor", TriggerMessage="Trigger")
    writer.place("Unit", "EastLever", 10, 5, Proto="Lever", TriggerUnit="GreatDoor", TriggerMessage="Trigger")
    writer.place("Door", "GreatDoor", 6, 10, Proto="AthenaeumDoor", Facing="DOWN", Locked=True,
                 UniqueTriggersNeeded=2)
    # The stacks: the warden runs the encounter; the archivist (the one the camera shows) and his constables.
    writer.place("Unit", "ArchiveWarden", 6, 20, Proto="ArchiveWarden", LootTableOverride="ArchiveSpoils")
    writer.place("Unit", "Archivist", 6, 17, Proto="Archivist", Facing="UP")
    writer.place("Unit", "StackConstable0", 3, 16, Proto="Constable", Facing="UP")
    writer.place("Unit", "StackConstable1", 9, 16, Proto="Constable", Facing="UP")
    # What the Company had shelved in the stacks: a shot pouch and the lantern reel.
    writer.place("Unit", "StacksPouch", 1, 20, Proto="SlingPouch", Collectible="SlingPouchAthenaeum")
    writer.place("Unit", "StacksReel", 11, 20, Proto="LanternReelCan", Collectible="LanternReel")
    # The gallery: its lever stands on the last flags of a floor fallen into the cellar, where no one walks and
    # only a shot reaches, flying over the hole; pulled, it opens the door down to the map room. Garrick says so in
    # the doorway, which every way in crosses.
    writer.place("Unit", "GalleryHint", 13, 6, Proto="GalleryHint")
    writer.place("Unit", "IslandLever", 19, 4, Proto="Lever", TriggerUnit="MapRoomDoor", TriggerMessage="Trigger")
    writer.place("Door", "MapRoomDoor", 19, 10, Proto="CisternDoor", Facing="DOWN", Locked=True)
    writer.place("Unit", "MapRoomFigurine", 16, 15, Proto="FigurineArchivist", Collectible="FigurineArchivist")
    writer.place("Unit", "MapRoomHeart", 22, 19, Proto="HeartPiece", Collectible="HeartPieceAthenaeum")
    # A cask of the Company's pay on the reading hall's bottom row, east of and off the way to the great
    # door: its hoops give only to Bram's mallet, and Garrick says so at a tap.
    writer.place("Unit", "HoopedCask", 9, 9, Proto="HoopedCask")
    furnish_athenaeum(writer)
    return writer.to_json()


def furnish_athenaeum(writer):
    """The reading hall: bookcases along its walls, reading desks and a lectern, a carpet from the stair to the
    great door. The stacks: rows of shelves between the pillars, with gaps at the ends and in the middle. The
    gallery and the map room below it: cases, presses and the chart table."""
    hall = furnish.Room(writer, 0, 0)
    hall.ground(6, 2, 2, 8)
    hall.put("WallShelf", (1, 1), (3, 1), (4, 1), (10, 1))
    hall.put("Shelf", (1, 2), (1, 3), (1, 7), (1, 8), (11, 2), (11, 3), (11, 7), (11, 8))
    hall.put("Desk", (4, 7), (8, 7))
    hall.put("Lectern", (4, 2))
    stacks = furnish.Room(writer, 0, 11)
    stacks.put("WallShelf", (1, 1), (3, 1), (4, 1), (8, 1), (9, 1), (11, 1))
    stacks.put("Shelf", (3, 3), (4, 3), (8, 3), (9, 3), (3, 7), (4, 7), (8, 7), (9, 7))
    # The gallery: tall windows, cases along the east wall and lecterns by the carpet; nothing stands between
    # the doorway, the bank south of the hole and the lever, so that a shot still flies to it.
    gallery = furnish.Room(writer, 13, 0)
    gallery.ground(3, 7, 7, 1)
    gallery.put("WallWindow", (4, 1), (8, 1))
    gallery.put("WallShelf", (1, 1), (11, 1))
    gallery.put("Shelf", (11, 4), (11, 5), (11, 6), (1, 2), (2, 2))
    gallery.put("Lectern", (4, 8), (8, 8))
    # The map room: the chart table on its carpet under the door, the map presses at the walls.
    map_room = furnish.Room(writer, 13, 11)
    map_room.ground(3, 6, 7, 2)
    map_room.put("WallShelf", (2, 1), (10, 1))
    map_room.put("Table", (5, 6), (6, 6), (7, 6))
    map_room.put("Shelf", (11, 2), (11, 3), (11, 4), (1, 6), (1, 7))
    map_room.put("Shelf", (1, 9), (11, 9))
    map_room.put("Desk", (6, 9))


MAPS = {"Tollhouse": tollhouse_map, "Athenaeum": athenaeum_map}


def main(argv):
    if len(argv) not in (2, 3):
        print(__doc__)
        return 2
    assets = Path(argv[1])
    for name, (make, size, pivot, _) in ADDED.items():
        sheets = make()
        write_sheets(assets / "SpriteSheets" / name, sheets, size, pivot)
        if len(argv) == 3:
            fig.preview_sheet(sheets, size[0], size[1], Path(argv[2]) / f"{name}.png")
    splice_anim_defs(assets / "Data" / "AnimDefs.xml")
    ui = AddedSheet(assets / "AtlasSources" / "UIAtlas")
    for name, draw in UPGRADE_ICONS.items():
        ui.add(f"{name}_Icon.png", upgrade_icon(draw))
    ui.finish()
    write_map_files(assets, MAPS)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
