#!/usr/bin/python3
"""Draws the Brass Company's foes of the Gearworks and of the drowned chapel's waves, their searchlights and the
bulwark's shield, and adds their animations to Data/AnimDefs.xml in a block of their own.

    draw_foes.py ASSETS_FOLDER [PREVIEW_FOLDER]

Run it after draw_figures.py, which writes AnimDefs.xml afresh: this script replaces only its own block in it,
between its two marker comments. Figures are strips of 32 x 48 cells (Down, Up and Side; the left-facing entries
play Side mirrored) with the pivot on the tile's centre, 16 pixels above the foot, as in draw_figures.py.

The Gearworks' foes each teach one rule: the ironclad whom no blow dents, the clockwork sweeper that brushes the
player aside on its round, the brass owl that sleeps until someone comes near and then swoops, the lanternman
whose bull's-eye lantern sends whoever it lights back to the door, the clockwork watcher whose eye does the same
until a lever shutters it, and the bulwark behind a tower shield. The chapel's waves are the Company's men sent
down after the player: the hum-pike constable and his sergeant, the carbineer, the greatcoat, the wrenchman, and
the mere-slugs of the deep.
"""
import math
import sys
from pathlib import Path

from needs import need

need("PIL")
from PIL import Image

from draw_boss_rooms import splice_block
from draw_figures import FOOT_Y, flash, legs, preview_sheet, write_sheets
from draw_watch_house import Canvas, set_xml
from palette import rgba

BEGIN_MARK = "  <!-- The Gearworks' foes and the chapel's waves: written by tools/art/draw_foes.py. -->"
END_MARK = "  <!-- End of the Gearworks' foes. -->"
W, H = 32, 48
PIVOT_Y = 16 / H
FACINGS = ("Down", "Up", "Side")
WALK = ((0, 3), (-1, 0), (0, -3), (-1, 0))


def lying(make):
    """The figure felled: drawn facing down, turned on its side and laid on the floor."""
    frame = Canvas(W, H)
    body = make().finish().rotate(90, resample=Image.Resampling.NEAREST)
    frame.image.paste(body, (0, 12), body)
    return frame.image


# ---------------------------------------------------------------- the Company's men

# Each man is one style: build, cloth, headgear and what he carries, so that each kind has a shape of its own.
MEN = {
    # plated from head to boot in riveted boiler iron, with great gauntlets; no blow dents him
    "Ironclad": dict(half=10, cloth=("Grey1", "Indigo2", "Grey2"), head="boiler", gear="fists", skin="Amber3"),
    # a watchman with his bull's-eye lantern held out before him; his cloak is violet, as teal would sink into the
    # dungeons' floors
    "Lanternman": dict(half=7, cloth=("Violet", "Indigo2", "Dusk"), head="cowl", gear="lantern", skin="Amber3"),
    # behind a tower shield as tall as he is, a short truncheon in his other hand
    "Bulwark": dict(half=8, cloth=("Indigo2", "Indigo1", "Indigo3"), head="pot", gear="tower", skin="Amber3"),
    # the Company's constable with a humming spring-pike
    "HumPike": dict(half=7, cloth=("Indigo2", "Indigo1", "Indigo3"), head="crest", gear="pike", skin="Amber3"),
    # his sergeant: a tall plumed shako, red facings and a heavier pike
    "HumPikeSergeant": dict(half=8, cloth=("Red1", "Red0", "Red2"), head="shako", gear="pike", skin="Amber2"),
    # a carbineer with a short brass carbine, in a drab brown coat that stands off the floors and the pikemen
    "Carbineer": dict(half=7, cloth=("Brass1", "Brass0", "Brass2"), head="kepi", gear="carbine", skin="Amber3"),
    # the Company's agent in a long grey greatcoat and bowler, with a weighted cosh
    "Greatcoat": dict(half=6, cloth=("Grey1", "Indigo1", "Grey2"), head="bowler", gear="cosh", skin="Amber4",
                      long=True),
    # a stout dock fitter in leather apron and goggles, swinging a spanner half his height
    "Wrenchman": dict(half=9, cloth=("Amber1", "Amber0", "Amber2"), head="goggles", gear="spanner", skin="Amber3"),
}


def headgear(cell, style, hx, htop, facing):
    kind = style["head"]
    front = facing == "Down"
    if kind == "boiler":
        # a riveted iron dome down to the shoulders, a glowing slit for the eyes
        cell.disc(hx, htop + 6, 7, "Grey1", 8)
        cell.disc(hx - 2, htop + 3, 3, "Grey2")
        if front:
            cell.fill(hx - 5, htop + 6, hx + 5, htop + 8, "Ink")
            cell.fill(hx - 4, htop + 6, hx + 4, htop + 7, "Amber4")
        elif facing == "Side":
            cell.fill(hx + 2, htop + 6, hx + 8, htop + 8, "Ink")
            cell.fill(hx + 3, htop + 6, hx + 7, htop + 7, "Amber4")
        for a in range(200, 340, 35):
            cell.put(hx + math.cos(math.radians(a)) * 6, htop + 6 + math.sin(math.radians(a)) * 7, "Brass4")
        return
    if kind == "cowl":
        # a hooded oilskin cowl of the cloak's cloth
        cell.disc(hx, htop + 5, 7, style["cloth"][1], 8)
        if front:
            cell.fill(hx - 4, htop + 5, hx + 4, htop + 12, style["skin"])
            cell.fill(hx - 4, htop + 10, hx + 4, htop + 12, "Amber2")
            cell.put(hx - 2, htop + 8, "Ink")
            cell.put(hx + 1, htop + 8, "Ink")
            cell.fill(hx - 4, htop + 6, hx + 4, htop + 7, style["cloth"][1])  # the cowl's shadow on the brow
        if facing == "Side":
            cell.fill(hx + 1, htop + 5, hx + 6, htop + 12, style["skin"])
            cell.put(hx + 4, htop + 8, "Ink")
        cell.line(hx - 6, htop + 2, hx, htop - 3, style["cloth"][2])
        return
    if kind == "pot":
        # a round pot helmet with a barred visor
        cell.disc(hx, htop + 4, 7, "Indigo3", 6)
        cell.fill(hx - 8, htop + 6, hx + 8, htop + 8, "Night")
        if front:
            for x in range(hx - 4, hx + 5, 2):
                cell.line(x, htop + 8, x, htop + 12, "Grey2")
        cell.put(hx - 3, htop + 1, "Mist")
        return
    if kind == "crest":
        for y in range(htop - 6, htop + 6):
            w = min(6, 3 + (y - htop + 6) // 2)
            cell.fill(hx - w, y, hx + w, y + 1, "Indigo3" if y < htop + 4 else "Indigo2")
        cell.fill(hx - 7, htop + 5, hx + 7, htop + 6, "Night")
        cell.line(hx, htop - 7, hx, htop + 4, "Teal4")
        cell.put(hx, htop - 8, "Mist")
        return
    if kind == "shako":
        cell.fill(hx - 5, htop - 6, hx + 5, htop + 5, "Night")
        cell.fill(hx - 5, htop - 6, hx + 5, htop - 4, "Brass3")
        cell.fill(hx - 6, htop + 4, hx + 6, htop + 6, "Ink")
        cell.line(hx + 2, htop - 7, hx + 4, htop - 13, "Red2", width=2)  # the plume
        cell.put(hx + 4, htop - 14, "Rose")
        if front:
            cell.fill(hx - 1, htop - 2, hx + 2, htop + 2, "Brass4")
        return
    if kind == "kepi":
        cell.fill(hx - 5, htop, hx + 5, htop + 5, "Teal1")
        cell.fill(hx - 4, htop - 1, hx + 6, htop, "Teal2")
        if front:
            cell.fill(hx - 6, htop + 5, hx + 6, htop + 6, "Ink")
            cell.put(hx, htop + 2, "Brass4")
        elif facing == "Side":
            cell.fill(hx + 3, htop + 4, hx + 9, htop + 6, "Ink")
        return
    if kind == "bowler":
        cell.disc(hx, htop + 1, 5, "Ink", 4)
        cell.fill(hx - 8, htop + 4, hx + 8, htop + 6, "Ink")
        cell.fill(hx - 5, htop + 3, hx + 5, htop + 4, "Red0")  # the band
        return
    if kind == "goggles":
        cell.fill(hx - 5, htop + 1, hx + 5, htop + 5, "Amber0")  # a leather cap
        if front:
            cell.fill(hx - 5, htop + 5, hx + 5, htop + 8, "Brass1")
            cell.disc(hx - 2.5, htop + 6.5, 1.6, "Teal4")
            cell.disc(hx + 2.5, htop + 6.5, 1.6, "Teal4")
        elif facing == "Side":
            cell.fill(hx + 1, htop + 5, hx + 6, htop + 8, "Brass1")
            cell.disc(hx + 4, htop + 6.5, 1.6, "Teal4")
        else:
            cell.fill(hx - 6, htop + 5, hx + 6, htop + 7, "Brass1")  # the strap


def face(cell, style, hx, htop, facing, angry):
    skin = style["skin"]
    cell.fill(hx - 5, htop + 3, hx + 5, htop + 12, skin)
    cell.fill(hx - 5, htop + 10, hx + 5, htop + 12, "Amber2" if skin != "Amber2" else "Amber1")
    if facing == "Down":
        cell.put(hx - 3, htop + 8, "Ink")
        cell.put(hx + 2, htop + 8, "Ink")
        cell.fill(hx - 2, htop + 10, hx + 2, htop + 11, "Red1" if angry else "Amber0")
        if angry:
            cell.line(hx - 4, htop + 6, hx - 2, htop + 7, "Ink")
            cell.line(hx + 3, htop + 6, hx + 1, htop + 7, "Ink")
    elif facing == "Side":
        cell.fill(hx - 5, htop + 3, hx - 1, htop + 10, "Amber0")  # hair at the back of the head
        cell.put(hx - 1, htop + 7, "Amber2")  # the ear
        cell.put(hx + 3, htop + 8, "Ink")
        cell.put(hx + 5, htop + 9, skin)
        cell.fill(hx + 1, htop + 10, hx + 4, htop + 11, "Red1" if angry else "Amber0")
    else:
        cell.fill(hx - 5, htop + 3, hx + 5, htop + 11, "Amber0")


def torso(cell, style, cx, bob, facing, lean=0):
    side = facing == "Side"
    half = style["half"] - (2 if side else 0)
    cloth, shade, light = style["cloth"]
    top, bottom = 21 + bob, 36 + bob
    if style.get("long"):
        bottom = 40 + bob  # the greatcoat's skirts to the shins
    for y in range(top, bottom):
        flare = (y - top) // 6 if style.get("long") else 0
        shift = round(lean * (bottom - y) / (bottom - top))
        for x in range(cx - half - flare + shift, cx + half + flare + shift):
            tone = shade if x >= cx + half + flare + shift - 2 else cloth
            if x <= cx - half - flare + shift + 1 and not side:
                tone = light
            cell.put(x, y, tone)
    cell.fill(cx - half + lean, top, cx + half + lean, top + 2, light)  # shoulders
    if style["head"] == "boiler":
        for y in range(top + 3, bottom - 1, 4):
            for x in range(cx - half + 2, cx + half - 1, 4):
                cell.put(x + lean, y, "Brass3")  # rivets
        cell.fill(cx - half - 2 + lean, top - 1, cx - half + 3 + lean, top + 4, "Grey2")  # pauldrons
        cell.fill(cx + half - 3 + lean, top - 1, cx + half + 2 + lean, top + 4, "Grey1")
    elif style["head"] == "goggles" and facing != "Up":
        cell.fill(cx - half + 3, top + 3, cx + half - 3, bottom, "Amber0")  # the leather apron
        cell.fill(cx - 2, top + 8, cx + 2, top + 11, "Amber1")
    elif style.get("long") and facing == "Down":
        cell.line(cx, top, cx, bottom - 1, shade)
        cell.fill(cx - 2, top, cx + 2, top + 3, "Paper")
        cell.put(cx, top + 2, "Red1")
    elif facing == "Down":
        for y in range(top + 3, bottom - 2, 3):
            cell.put(cx - 2, y, "Brass4")
            cell.put(cx + 1, y, "Brass4")
    if not style.get("long"):
        cell.fill(cx - half, top + 9, cx + half, top + 10, "Ink")
        cell.put(cx, top + 9, "Brass3")
    return half, top


def tower(cell, cx, cy, facing):
    """The bulwark's tower shield: a tall brass-rimmed slab with the Company's lamp in its middle."""
    if facing == "Side":
        cell.fill(cx - 1, cy - 11, cx + 2, cy + 10, "Brass1")
        cell.fill(cx, cy - 10, cx + 1, cy + 9, "Brass3")
        return
    cell.fill(cx - 7, cy - 11, cx + 7, cy + 10, "Brass2")
    cell.fill(cx - 6, cy - 10, cx + 6, cy + 9, "Indigo3")
    cell.fill(cx - 6, cy - 10, cx - 4, cy + 9, "Violet")
    cell.disc(cx, cy - 1, 2.5, "Brass4")
    cell.put(cx, cy - 1, "Amber4")
    for y in (cy - 8, cy + 7):
        for x in (cx - 5, cx + 4):
            cell.put(x, y, "Brass5")


def gear(cell, style, facing, hand, bob, pose):
    """What the man carries, at rest (pose None) or in the four frames of his blow (pose 0 to 3)."""
    kind = style["gear"]
    hx, hy = hand
    side = facing == "Side"
    forward = {"Down": (0, 1), "Up": (0, -1), "Side": (1, 0)}[facing]
    if kind == "pike":
        heavy = style["head"] == "shako"
        reach = (-4, 0, 9, 6)[pose] if pose is not None else 0
        if side:
            x0, y0 = hx - 10 + reach, hy - 1
            x1, y1 = hx + 8 + reach, hy - 1
            if pose is None:
                x0, y0, x1, y1 = hx, hy + 8, hx, hy - 16
        elif facing == "Down":
            x0, y0, x1, y1 = hx, hy - 14 + reach, hx, hy + 6 + reach
            if pose is None:
                x0, y0, x1, y1 = hx, hy + 8, hx, hy - 16
        else:
            x0, y0, x1, y1 = hx, hy + 6 - reach, hx, hy - 16 - reach
        cell.line(x0, y0, x1, y1, "Amber0", width=2 if heavy else 1)
        # the humming head: a brass coil round a blade, crackling while it strikes
        tx, ty = x1, y1
        dx, dy = (0, -1) if pose is None or not side and facing == "Up" else forward
        if pose is not None and facing == "Down":
            dx, dy = 0, 1
        for k in range(3):  # the coil's rings
            cell.fill(tx - 1 - k * dx - abs(dy), ty - 1 - k * dy - abs(dx), tx + 2 - k * dx + abs(dy),
                      ty + 1 - k * dy + abs(dx), "Brass3" if k % 2 else "Brass4")
        cell.line(tx + dx, ty + dy, tx + dx * 5, ty + dy * 5, "Paper")  # the blade
        cell.line(tx + dx + abs(dy), ty + dy + abs(dx), tx + dx * 4 + abs(dy), ty + dy * 4 + abs(dx), "Grey2")
        if pose in (2, 3):
            for dx, dy in ((-2, -2), (2, -1), (-1, 2), (3, 2)):
                cell.put(tx + dx, ty + dy, "Mist" if pose == 2 else "Teal4")
        return
    if kind == "carbine":
        if pose is None:
            cell.line(hx - 4, hy + 4, hx + 4, hy - 8, "Amber0", width=2)
            cell.line(hx + 2, hy - 5, hx + 5, hy - 10, "Brass2")
            return
        kick = (0, 0, -2, -1)[pose]
        if side:
            cell.fill(hx - 6 + kick, hy - 3, hx + 1 + kick, hy, "Amber0")
            cell.line(hx + kick, hy - 2, hx + 11 + kick, hy - 2, "Brass2", width=2)
            if pose == 2:
                cell.disc(hx + 13, hy - 2, 2, "Glow")
                cell.put(hx + 16, hy - 2, "Amber4")
        elif facing == "Down":
            cell.fill(hx - 2, hy - 4 - kick, hx + 2, hy, "Amber0")
            cell.line(hx, hy, hx, hy + 8 - kick, "Brass2", width=2)
            if pose == 2:
                cell.disc(hx, hy + 10, 2, "Glow")
        else:
            cell.line(hx, hy, hx, hy - 12 - kick, "Brass2", width=2)
        return
    if kind in ("cosh", "spanner", "tower"):
        length = {"cosh": 8, "spanner": 13, "tower": 9}[kind]
        if pose is None:
            angle = {"cosh": 170, "spanner": 160, "tower": 175}[kind]
        else:
            angle = (-40, 10, 120, 150)[pose] if facing != "Up" else (40, -10, -120, -150)[pose]
            if kind == "spanner":
                angle = (-80, -30, 110, 150)[pose] if facing != "Up" else (80, 30, -110, -150)[pose]
        a = math.radians(angle)
        ex, ey = hx + math.sin(a) * length, hy - math.cos(a) * length
        if kind == "spanner":
            cell.line(hx, hy, ex, ey, "Grey1", width=2)
            # the jaw, open like a horseshoe
            cell.disc(ex, ey, 3, "Grey2")
            cell.disc(ex + math.sin(a) * 2, ey - math.cos(a) * 2, 1.4, "Ink")
            cell.put(ex - 1, ey - 1, "Paper")
        else:
            cell.line(hx, hy, ex, ey, "Amber0" if kind == "tower" else "Night", width=2)
            cell.fill(ex - 1, ey - 1, ex + 2, ey + 2, "Grey1" if kind == "cosh" else "Brass4")
        return
    if kind == "lantern":
        raise_y = -6 if pose == "alert" else 0
        lx, ly = hx + forward[0] * 2, hy + raise_y
        cell.fill(lx - 3, ly - 3, lx + 3, ly + 4, "Brass1")
        cell.fill(lx - 2, ly - 4, lx + 2, ly - 3, "Brass3")
        lens = "Glow" if pose != "dark" else "Brass0"
        if facing == "Down":
            cell.disc(lx, ly + 1, 2, lens)
        elif side:
            cell.fill(lx + 2, ly - 1, lx + 4, ly + 3, lens)
        cell.put(lx, ly - 5, "Brass4")
        return
    if kind == "fists":
        punch = (0, -2, 6, 3)[pose] if pose is not None else 0
        gx, gy = hx + forward[0] * punch, hy + forward[1] * punch
        cell.disc(gx, gy, 3.2, "Grey2")
        cell.disc(gx - 1, gy - 1, 1.4, "Paper")
        if pose == 2:
            for dx, dy in ((forward[0] * 5 - forward[1] * 3, forward[1] * 5 + forward[0] * 3),
                           (forward[0] * 5 + forward[1] * 3, forward[1] * 5 - forward[0] * 3)):
                cell.put(gx + dx, gy + dy, "Amber4")


def man(name, facing, bob=0, stride=0, pose=None, recoil=0, lean=0, angry=False, look=1, taunt=0):
    """One frame of a Company man. pose None: at rest; 0 to 3: the frames of his blow; "alert" and "dark" for the
    lanternman's lantern. look 2 is the bulwark without his shield."""
    style = MEN[name]
    cell = Canvas(W, H)
    cx = 16 + recoil
    side = facing == "Side"
    shielded = style["gear"] == "tower" and look == 1
    if shielded and facing == "Up":
        tower(cell, cx + 4, 29 + bob, "Down")
    half = style["half"] - (2 if side else 0)
    # the hand that carries: out in front from the side, at the right (the sheet's) from the front
    if side:
        hand = (cx + 4 + lean, 30 + bob)
    elif facing == "Down":
        hand = (cx + half + 1, 30 + bob)
    else:
        hand = (cx - half - 1, 30 + bob)
    behind = facing == "Up" or (side and style["gear"] in ("pike",) and pose is None)
    if behind and not shielded:
        gear(cell, style, facing, hand, bob, pose)
    legs(cell, cx, bob, stride, side=side)
    torso(cell, style, cx, bob, facing, lean)
    htop = 9 + bob + (2 if style["head"] == "boiler" else 0)
    hx = cx + lean
    if style["head"] != "boiler":
        face(cell, style, hx, htop, facing, angry)
    headgear(cell, style, hx, htop, facing)
    # arms
    cloth, shade, _ = style["cloth"]
    arm_w = 3 if style["half"] >= 9 else 2
    raised = -7 * taunt
    if side:
        cell.line(hx, 23 + bob, hand[0], hand[1], shade, width=arm_w)
    else:
        far = (cx - half - 1, 30 + bob + raised) if facing == "Down" else (cx + half, 30 + bob + raised)
        near_shoulder = (cx + half - 1, 23 + bob) if facing == "Down" else (cx - half, 23 + bob)
        far_shoulder = (cx - half, 23 + bob) if facing == "Down" else (cx + half - 1, 23 + bob)
        cell.line(*far_shoulder, *far, shade, width=arm_w)
        cell.line(*near_shoulder, hand[0], hand[1] + raised, shade, width=arm_w)
        if style["gear"] == "fists":
            cell.disc(far[0], far[1], 3.2, "Grey2")
            cell.disc(far[0] - 1, far[1] - 1, 1.4, "Paper")
    if style["gear"] == "fists" and taunt:
        hand = (hand[0], hand[1] + raised)
    if not behind or shielded:
        gear(cell, style, facing, hand, bob, pose)
    if shielded and facing == "Down":
        tower(cell, cx - 3, 31 + bob, "Down")
    elif shielded and side:
        tower(cell, cx + 7 + lean, 29 + bob, "Side")
    return cell


def man_sheets(name, look=None):
    style = MEN[name]
    n = "" if look is None else f"0{look}"
    lk = look or 1
    sheets = {}
    for facing in FACINGS:
        sheets[f"Idle{n}{facing}"] = [man(name, facing, bob=b, look=lk).finish(True) for b in (0, 0, 1, 0)]
        sheets[f"Walk{n}{facing}"] = [man(name, facing, bob=b, stride=s, look=lk).finish(True) for b, s in WALK]
        if style["gear"] != "lantern":
            lean = 2 if facing == "Side" else 0
            sheets[f"Attack{n}{facing}"] = [
                man(name, facing, pose=p, bob=b, stride=s, lean=lean if p == 2 else 0, angry=True, look=lk)
                .finish(True) for p, b, s in zip(range(4), (1, 0, 0, 0), (0, 1, 2, 1))]
        struck = man(name, facing, recoil=-1, angry=True, look=lk).finish(True)
        sheets[f"Hit{n}{facing}"] = [flash(struck), man(name, facing, recoil=-1, bob=1, look=lk).finish(True)]
        if style["gear"] == "fists":
            sheets[f"Taunt{facing}"] = [man(name, facing, taunt=t, bob=b, angry=True).finish(True)
                                        for t, b in ((0, 0), (1, -1), (1, 0), (0, 1))]
        if style["gear"] == "lantern":
            sheets[f"Alert{facing}"] = [man(name, facing, pose="alert", bob=b, angry=True).finish(True)
                                        for b in (0, -2, -1, 0)]
    if look in (None, 1):
        # A bulwark falls only once his shield is gone.
        last = 2 if look else 1
        fall = man(name, "Down", bob=3, look=last).finish(True)
        sheets["Death"] = [flash(man(name, "Down", look=last).finish(True)), fall,
                           lying(lambda: man(name, "Down", look=last)), lying(lambda: man(name, "Down", look=last))]
    return sheets


def bulwark_sheets():
    sheets = man_sheets("Bulwark", 1)
    sheets.update(man_sheets("Bulwark", 2))
    return sheets


def shield_sheets():
    """The bulwark's shield knocked off him: it spins end over end and is gone in a puff."""
    frames = []
    for turn in range(4):
        cell = Canvas(32, 32)
        if turn % 2:
            tower(cell, 16, 16, "Side")
        else:
            tower(cell, 16, 16, "Down")
        img = cell.finish()
        frames.append(img.rotate(turn * 90, resample=Image.Resampling.NEAREST) if turn >= 2 else img)
    shrinking = []
    for scale in (1.0, 0.6, 0.3):
        small = frames[0].resize((max(1, int(32 * scale)),) * 2, Image.Resampling.NEAREST)
        frame = Image.new("RGBA", (32, 32), (0, 0, 0, 0))
        frame.paste(small, ((32 - small.width) // 2, (32 - small.height) // 2), small)
        shrinking.append(frame)
    return {"Idle": frames, "Death": [flash(frames[0])] + shrinking}


# ---------------------------------------------------------------- the clockwork sweeper

def sweeper(facing, turn=0, lunge=0, recoil=0, broken=0, puff=0):
    """A squat brass drum on two iron wheels with a chimney, driving a bristle roller before it. turn steps its
    wheels and brush, lunge throws the brush forward, broken scatters it."""
    cell = Canvas(W, H)
    cx, base = 16 + recoil, FOOT_Y
    side = facing == "Side"
    half = 9 if side else 10
    top = base - 18
    x0 = cx - half + (lunge if side else 0)
    if broken < 2:
        # the chimney and its puff
        chx = cx - 4 if side else cx + 4
        cell.fill(chx - 2, top - 7, chx + 2, top, "Grey1")
        cell.fill(chx - 3, top - 8, chx + 3, top - 6, "Night")
        if puff:
            cell.disc(chx + puff, top - 11 - puff, 2 + puff * 0.5, "Grey2")
        # the drum
        for y in range(top, base - 3):
            t = (y - top) / (base - 3 - top)
            for x in range(x0, x0 + 2 * half):
                tone = "Brass4" if t < 0.2 else "Brass3" if t < 0.55 else "Brass2"
                if x >= x0 + 2 * half - 2:
                    tone = "Brass1"
                cell.put(x, y, tone)
        for x in range(x0 + 2, x0 + 2 * half - 1, 4):
            cell.put(x, top + 2, "Brass0")
        cell.fill(x0, top + 8, x0 + 2 * half, top + 9, "Brass1")  # the seam
        if facing == "Down":
            cell.disc(cx - 4, top + 5, 1.6, "Amber4")  # two lamp eyes
            cell.disc(cx + 4, top + 5, 1.6, "Amber4")
        elif side:
            cell.disc(x0 + 2 * half - 4, top + 5, 1.6, "Amber4")
        # the turning key
        if not broken:
            kx = cx - 6 if not side else x0 + 3
            cell.line(kx, top, kx, top - 3, "Grey2")
            width = (3, 1, 3, 1)[turn % 4]
            cell.fill(kx - width, top - 6, kx + width + 1, top - 3, "Grey2")
    # wheels
    for wx in ((x0 + 4, x0 + 2 * half - 5) if side else (cx - half - 1, cx + half)):
        cell.disc(wx, base - 3, 3, "Night")
        a = math.radians(turn * 45)
        cell.put(wx + math.cos(a) * 2, base - 3 + math.sin(a) * 2, "Grey2")
        cell.put(wx - math.cos(a) * 2, base - 3 - math.sin(a) * 2, "Grey2")
    # the bristle roller in front
    if broken < 2:
        if side:
            bx = x0 + 2 * half + 1 + max(0, lunge)
            cell.fill(bx, base - 9, bx + 4, base, "Amber1")
            for y in range(base - 9, base, 2):
                cell.put(bx + 4, y + (turn % 2), "Amber3")
            cell.line(x0 + 2 * half - 1, base - 6, bx, base - 5, "Grey1")
        elif facing == "Down":
            by = base - 2 + (lunge // 2)
            cell.fill(cx - half + 1, by - 3, cx + half - 1, by + 1, "Amber1")
            for x in range(cx - half + 1 + (turn % 2), cx + half - 1, 2):
                cell.put(x, by + 1, "Amber3")
        else:
            cell.fill(cx - half + 2, top - 1, cx + half - 2, top, "Amber1")
    if broken:
        for gx, gy in ((cx - 12, base - 3), (cx + 8, base - 2), (cx - 2, base - 9), (cx + 11, base - 10)):
            cell.disc(gx, gy, 2, "Brass3")
            cell.put(gx, gy, "Ink")
        if broken >= 2:
            cell.fill(cx - 8, base - 5, cx + 8, base - 1, "Brass1")
            cell.disc(cx, base - 9, 3, "Grey2")
    return cell


def sweeper_sheets():
    sheets = {}
    for facing in FACINGS:
        sheets[f"Idle{facing}"] = [sweeper(facing, turn=0, puff=p).finish(True) for p in (0, 1, 2, 0)]
        sheets[f"Walk{facing}"] = [sweeper(facing, turn=t, puff=t % 3).finish(True) for t in range(4)]
        lunges = (-2, 0, 5, 3)
        sheets[f"Attack{facing}"] = [sweeper(facing, turn=t, lunge=l, puff=2).finish(True)
                                     for t, l in zip(range(4), lunges)]
        sheets[f"Hit{facing}"] = [flash(sweeper(facing, recoil=-2).finish(True)),
                                  sweeper(facing, recoil=-1).finish(True)]
    sheets["Death"] = [flash(sweeper("Down").finish(True)), sweeper("Down", broken=1, puff=2).finish(True),
                       sweeper("Down", broken=2).finish(True), sweeper("Down", broken=2).finish(True)]
    return sheets


# ---------------------------------------------------------------- the brass owl

def inside(x, y, points):
    """Whether the point is inside the polygon (even-odd rule)."""
    hit = False
    for (x0, y0), (x1, y1) in zip(points, points[1:] + points[:1]):
        if (y0 > y) != (y1 > y) and x < x0 + (y - y0) * (x1 - x0) / (y1 - y0):
            hit = not hit
    return hit


def wing(cell, root_x, root_y, span, lift, swept=False):
    """An owl's wing from its shoulder: a brass blade of feathers out to `span` pixels (negative: leftwards), its tip
    `lift` pixels below the shoulder (negative: raised); swept folds it back into a dive."""
    tip = (root_x + span, root_y + lift)
    trail = (root_x + span * (0.55 if not swept else 0.8), root_y + lift + 7)
    points = [(root_x, root_y - 1), tip, trail, (root_x, root_y + 9)]
    xs, ys = [p[0] for p in points], [p[1] for p in points]
    for y in range(int(min(ys)) - 1, int(max(ys)) + 2):
        for x in range(int(min(xs)) - 1, int(max(xs)) + 2):
            if inside(x + 0.5, y + 0.5, points):
                along = (x - root_x) / span if span else 0
                cell.put(x, y, "Brass3" if y < root_y + lift * along + 3 else "Brass2")
    # the feathers' ends along the trailing edge, and the brass of the leading edge
    for k in range(1, 5):
        fx = root_x + (trail[0] - root_x) * k / 4 + (tip[0] - trail[0]) * (k / 4) ** 2
        fy = root_y + 9 + (trail[1] - root_y - 9) * k / 4
        cell.line(fx, fy - 2, fx, fy, "Brass1")
    cell.line(root_x, root_y - 1, tip[0], tip[1], "Brass4")


def owl(facing, flap=None, lift=0, eyes=1.0, swoop=False, recoil=0, broken=0, breath=0):
    """A clockwork owl of polished brass with lamp eyes and tufted ears. flap None: perched with folded wings on a
    post; otherwise the wings are at that height (-1 up to 1 down) and the owl is `lift` pixels up in the air."""
    cell = Canvas(W, H)
    cx = 16 + recoil
    side = facing == "Side"
    perched = flap is None and not swoop
    if perched:
        cell.fill(cx - 2, FOOT_Y - 8, cx + 2, FOOT_Y, "Amber0")  # the post
        cell.fill(cx - 4, FOOT_Y - 9, cx + 4, FOOT_Y - 7, "Amber1")
    base = FOOT_Y - 9 - lift
    top = base - 17 - breath
    if broken >= 2:
        base, top = FOOT_Y - 1, FOOT_Y - 9
    # wings behind the body when spread
    if flap is not None or swoop:
        for s in (-1, 1):
            if side and s < 0:
                continue
            lift_y = int(8 * (flap or 0)) if not swoop else -2
            if side:
                root, span = cx - 1, -13 if not swoop else -14
            else:
                root, span = cx + 4 * s, 12 * s
            wing(cell, root, top + 6, span, lift_y, swept=swoop)
    # the body, an egg of feathers
    for y in range(top, base):
        t = (y - top) / (base - top)
        w = 6 * math.sin(min(1, 0.25 + t) * math.pi * 0.85) + 1 if broken < 2 else 8
        for x in range(int(cx - w), int(cx + w) + 1):
            tone = "Brass3" if t < 0.45 else "Brass2"
            if (x + y) % 3 == 0 and t > 0.45:
                tone = "Brass4"  # the scalloped breast
            cell.put(x, y, tone)
    if broken < 2:
        # ear tufts
        cell.line(cx - 5, top + 2, cx - 6, top - 3, "Brass1", width=2)
        if not side:
            cell.line(cx + 4, top + 2, cx + 5, top - 3, "Brass1", width=2)
        if facing == "Down" or side:
            ex = [cx - 3, cx + 3] if facing == "Down" else [cx + 3]
            for x in ex:
                cell.disc(x, top + 5, 2.4, "Brass5")
                if eyes > 0.5:
                    cell.disc(x, top + 5, 1.4, "Amber4" if not swoop else "Rose")
                    cell.put(x, top + 5, "Ink")
                else:
                    cell.line(x - 2, top + 5, x + 2, top + 5, "Brass0")
            bx = cx if facing == "Down" else cx + 6
            cell.fill(bx - 1, top + 7, bx + 1, top + 10, "Amber1")  # the beak
        else:
            cell.line(cx, top + 3, cx, base - 2, "Brass1")  # a seam of rivets down its back
        # talons
        if perched:
            cell.fill(cx - 3, base, cx - 1, base + 1, "Grey2")
            cell.fill(cx + 1, base, cx + 3, base + 1, "Grey2")
        else:
            reach = 4 if swoop else 1
            fx = cx + (3 if side else 0)
            cell.line(fx - 2, base, fx - 2 + (reach if side else 0), base + reach, "Grey2")
            cell.line(fx + 2, base, fx + 2 + (reach if side else 0), base + reach, "Grey2")
    if broken:
        for gx, gy in ((cx - 9, FOOT_Y - 3), (cx + 7, FOOT_Y - 2), (cx + 10, FOOT_Y - 7)):
            cell.disc(gx, gy, 1.8, "Brass4")
            cell.put(gx, gy, "Ink")
    return cell


def owl_finish(cell):
    return cell.finish(True, shadow_w=7)


def owl_sheets():
    sheets = {}
    for facing in FACINGS:
        # asleep on its post, its breast rising and falling
        sheets[f"Idle{facing}"] = [owl_finish(owl(facing, eyes=0, breath=b)) for b in (0, 0, 1, 1)]
        sheets[f"Walk{facing}"] = [owl_finish(owl(facing, flap=f, lift=l)) for f, l in
                                   ((-1, 12), (0, 11), (1, 10), (0, 11))]
        sheets[f"Attack{facing}"] = [owl_finish(owl(facing, swoop=True, lift=l)) for l in (12, 8, 4, 6)]
        sheets[f"Hit{facing}"] = [flash(owl_finish(owl(facing, flap=1, lift=9, recoil=-2))),
                                  owl_finish(owl(facing, flap=0, lift=10, recoil=-1))]
        sheets[f"WakeUp{facing}"] = [owl_finish(owl(facing, eyes=e)) for e in (0, 1, 0, 1)] + \
                                    [owl_finish(owl(facing, flap=f, lift=l)) for f, l in ((1, 3), (-1, 7), (0, 11))]
    sheets["Death"] = [flash(owl_finish(owl("Down", flap=1, lift=8))), owl_finish(owl("Down", flap=1, lift=3)),
                       owl_finish(owl("Down", broken=2)), owl_finish(owl("Down", broken=2))]
    return sheets


# ---------------------------------------------------------------- the clockwork watcher

def watcher(facing, lit=True, iris=0, recoil=0, broken=0):
    """A watcher of the Company: a brass eye in an iron housing on a bracket post, its shutter open (lit) or
    closed, the iris turning (0 to 3)."""
    cell = Canvas(W, H)
    cx = 16 + recoil
    side = facing == "Side"
    # the post and its tripod foot
    cell.fill(cx - 1, 24, cx + 2, FOOT_Y - 1, "Grey1")
    cell.line(cx, FOOT_Y - 3, cx - 5, FOOT_Y, "Night", width=2)
    cell.line(cx, FOOT_Y - 3, cx + 5, FOOT_Y, "Night", width=2)
    cy = 17 + (3 if broken else 0)
    # the housing
    cell.disc(cx, cy, 8, "Night", 7)
    cell.disc(cx, cy, 7, "Indigo2", 6)
    cell.disc(cx - 2, cy - 3, 3, "Indigo3", 2)
    for a in range(0, 360, 45):
        cell.put(cx + math.cos(math.radians(a)) * 7, cy + math.sin(math.radians(a)) * 6, "Brass3")
    # a little gear turning on top
    cell.disc(cx, cy - 8, 2, "Brass2")
    cell.put(cx + (-1, 0, 1, 0)[iris % 4], cy - 10 + (0, -1, 0, 1)[iris % 4] + 1, "Brass5")
    if facing == "Up":
        cell.fill(cx - 3, cy - 1, cx + 3, cy + 2, "Grey1")  # the back plate
        return cell
    ex = cx + (5 if side else 0)
    eye_r = 4 if not side else 3
    if side:
        cell.fill(cx + 4, cy - 4, cx + 9, cy + 5, "Brass1")  # the barrel of the lens
    cell.disc(ex, cy, eye_r, "Brass3")
    if broken:
        cell.disc(ex, cy, eye_r - 1, "Ink")
        cell.line(ex - 3, cy - 3, ex + 2, cy + 3, "Grey2")
        cell.put(ex + 3, cy - 4, "Amber4")
    elif lit:
        cell.disc(ex, cy, eye_r - 1, "Mist")
        cell.disc(ex + (0, 1, 0, -1)[iris % 4] * 0.7, cy, eye_r - 2.5, "Teal1")
        cell.put(ex - 1, cy - 1, "Paper")
    else:
        cell.disc(ex, cy, eye_r - 1, "Brass1")
        cell.line(ex - eye_r + 1, cy, ex + eye_r - 1, cy, "Brass0")
    return cell


def watcher_sheets():
    sheets = {}
    for facing in FACINGS:
        sheets[f"Idle{facing}"] = [watcher(facing, iris=i).finish(True, shadow_w=7) for i in range(4)]
        sheets[f"IdleOff{facing}"] = [watcher(facing, lit=False).finish(True, shadow_w=7)]
        sheets[f"Hit{facing}"] = [flash(watcher(facing, recoil=-1).finish(True, shadow_w=7)),
                                  watcher(facing, recoil=1).finish(True, shadow_w=7)]
    sheets["Death"] = [flash(watcher("Down").finish(True, shadow_w=7))] + \
                      [watcher("Down", broken=1, iris=i).finish(True, shadow_w=7) for i in range(3)]
    return sheets


# ---------------------------------------------------------------- the mere-slug

def slug(facing, squash=0.0, rear=0, recoil=0, melt=0):
    """A fat slug of the tidal mere, ochre and glistening, with eye stalks and a trail of slime (ochre, not the
    mere's teal, so that it stands out on the chapel's weeded flags). squash -1 to 1 bunches or stretches it as it
    crawls; rear lifts its front to spit; melt lays it out as a puddle."""
    cell = Canvas(W, H)
    cx, base = 16 + recoil, FOOT_Y
    side = facing == "Side"
    length = (14 if side else 10) * (1 + 0.15 * squash)
    height = (10 - 2 * squash) if not melt else max(1, 7 - melt * 2)
    # the slime trail behind it
    if side:
        cell.fill(cx - length - 6, base - 1, cx - length + 2, base + 1, "Grey2")
    for y in range(int(base - height - rear), base + 1):
        t = (y - (base - height - rear)) / (height + rear + 1)
        w = length * (0.55 + 0.45 * math.sin(min(1.0, t + 0.3) * math.pi / 1.3))
        shift = (rear * (1 - t) * 0.8) if side else 0
        for x in range(int(cx - w + shift), int(cx + w + shift) + 1):
            tone = "Amber3" if t < 0.3 else "Amber2" if t < 0.75 else "Amber1"
            cell.put(x, y, tone)
    # spots and its shine
    for sx, sy in ((-4, -4), (3, -5), (-1, -2), (6, -3)):
        cell.put(cx + sx * (1.3 if side else 1), base + sy, "Amber0")
    cell.put(cx - 2, base - height - rear + 1, "Glow")
    cell.put(cx - 1, base - height - rear + 1, "Paper")
    if melt < 2:
        # eye stalks
        if side:
            hx = cx + length - 3 + rear * 0.5
            for k, dx in enumerate((0, 3)):
                cell.line(hx + dx - 2, base - height - rear + 1, hx + dx, base - height - rear - 5 + k, "Amber1")
                cell.disc(hx + dx, base - height - rear - 6 + k, 1.2, "Paper")
            if rear > 3:
                cell.disc(hx + 4, base - height - rear + 3, 1.5, "Ink")  # the mouth opened to spit
                cell.put(hx + 7, base - height - rear + 3, "Mist")
        elif facing == "Down":
            for dx in (-3, 3):
                cell.line(cx + dx, base - height - rear + 1, cx + dx * 1.4, base - height - rear - 5, "Amber1")
                cell.disc(cx + dx * 1.4, base - height - rear - 6, 1.3, "Paper")
                cell.put(cx + dx * 1.4, base - height - rear - 6, "Ink")
            if rear > 3:
                cell.fill(cx - 2, base - 3, cx + 2, base - 1, "Ink")
        else:
            for dx in (-3, 3):
                cell.line(cx + dx, base - height - rear + 1, cx + dx * 1.4, base - height - rear - 5, "Amber1")
    return cell


def slug_sheets():
    sheets = {}
    for facing in FACINGS:
        sheets[f"Idle{facing}"] = [slug(facing, squash=s).finish(True, shadow_w=9) for s in (0, 0.3, 0.5, 0.3)]
        sheets[f"Walk{facing}"] = [slug(facing, squash=s).finish(True, shadow_w=9) for s in (-1, -0.3, 1, 0.3)]
        sheets[f"Attack{facing}"] = [slug(facing, rear=r, squash=s).finish(True, shadow_w=9)
                                     for r, s in ((3, 0.5), (6, 0.8), (4, -0.8), (1, 0))]
        sheets[f"Hit{facing}"] = [flash(slug(facing, recoil=-2, squash=1).finish(True, shadow_w=9)),
                                  slug(facing, recoil=-1, squash=0.5).finish(True, shadow_w=9)]
    sheets["Death"] = [flash(slug("Down", squash=1).finish(True, shadow_w=9))] + \
                      [slug("Down", squash=1, melt=m).finish(True, shadow_w=9) for m in (1, 2, 3)]
    return sheets


# ---------------------------------------------------------------- the searchlights

# The watcher's eye casts a cold sea-green light, the lanternman's lantern a warm amber one. Each beam is a start
# piece at the lens, a middle piece the beam stretches along its length, and the pool of light where it stops.
LIGHTS = {"": ("Mist", "Teal4", "Paper"), "New": ("Amber4", "Amber3", "Glow")}
BEAM_ALPHA = 120


def beam_piece(part, facing, colours, pulse=0):
    light, edge, core = colours
    img = Image.new("RGBA", (32, 32), (0, 0, 0, 0))
    px = img.load()
    horizontal = facing == "Side"
    for y in range(32):
        for x in range(32):
            along, across = (x, y - 16) if horizontal else (y if facing == "Down" else 31 - y, x - 16)
            if part == "Middle":
                width = 6 + pulse
            elif part == "Start":
                width = 2 + along * 0.2 if along >= 16 else 0
            else:
                width = 9 - abs(along - 16) * 0.55 + pulse
            if width <= 0 or abs(across) > width:
                continue
            if part == "End":
                d = ((along - 16) / 9) ** 2 + (across / (8 + pulse)) ** 2
                if d > 1:
                    continue
                name = core if d < 0.25 else light if d < 0.6 else edge
            else:
                name = core if abs(across) < width * 0.3 else light if abs(across) < width * 0.75 else edge
            alpha = 200 if name == core else BEAM_ALPHA if name == light else 80
            px[x, y] = rgba(name, alpha)
    if part == "Start":
        # the flare at the lens
        for y in range(32):
            for x in range(32):
                if (x - 16) ** 2 + (y - 16) ** 2 <= 6 + pulse:
                    px[x, y] = rgba(core, 230)
    return img


def beam_sheets():
    sheets = {}
    for prefix, colours in LIGHTS.items():
        for part in ("Start", "Middle", "End"):
            for facing in FACINGS:
                sheets[f"{prefix}{part}{facing}"] = [beam_piece(part, facing, colours, p) for p in (0, 1, 2, 1)]
    return sheets


# ---------------------------------------------------------------- definitions

ATTACK = [("Attack", 2)]
FIGHTER = [("Idle", "Idle", 4, []), ("Walk", "Walk", 8, []), ("Attack", "Attack", 10, ATTACK),
           ("Hit", "Hit", 10, []), ("Death", None, 6, [])]


def fighter(attack_sound=None, fps=10):
    sets = [list(s) for s in FIGHTER]
    sets[2][2] = fps
    if attack_sound:
        sets[2][3] = ATTACK + [("Sound", 1, attack_sound)]
    return [tuple(s) for s in sets]


def bulwark_sets():
    # His plain Death is the only one of the five leading sets he has, so it leads.
    sets = [("Death", None, 6, [])]
    for look in (1, 2):
        n = f"0{look}"
        sets += [(f"Idle{n}", f"Idle{n}", 4, []), (f"Walk{n}", f"Walk{n}", 8, []),
                 (f"Attack{n}", f"Attack{n}", 10, ATTACK + [("Sound", 1, "Foe_Swing")]),
                 (f"Hit{n}", f"Hit{n}", 10, [])]
    return sets


def beam_sets():
    return [(f"{prefix}{part}", f"{prefix}{part}", 8, []) for prefix in LIGHTS for part in ("Start", "Middle", "End")]


# figure -> (sheet maker, cell size, pivot y from the bottom, sets, faced)
FIGURES = {
    "Ironclad": (lambda: man_sheets("Ironclad"), fighter("Foe_Clank", 8) + [("Taunt", "Taunt", 6, [])], True),
    "Sweeper": (sweeper_sheets, fighter("Foe_Brush"), True),
    "Brassowl": (owl_sheets, [("Idle", "Idle", 2, []), ("Walk", "Walk", 10, []),
                              ("Attack", "Attack", 10, ATTACK + [("Sound", 0, "Foe_Screech")]),
                              ("Hit", "Hit", 10, []), ("Death", None, 6, []), ("WakeUp", "WakeUp", 10, [])], True),
    "Lanternman": (lambda: man_sheets("Lanternman"),
                   [("Idle", "Idle", 4, []), ("Walk", "Walk", 8, []), ("Hit", "Hit", 10, []), ("Death", None, 6, []),
                    ("Alert", "Alert", 8, [("Sound", 0, "Foe_Whistle")])], True),
    "Watcher": (watcher_sheets, [("Idle", "Idle", 4, []), ("Hit", "Hit", 10, []), ("Death", None, 6, []),
                                 ("Idle_Off", "IdleOff", 1, [])], True),
    "Bulwark": (bulwark_sheets, bulwark_sets(), True),
    "BulwarkShield": (shield_sheets, [("Idle", "Idle", 10, []), ("Death", "Death", 10, [])], False),
    "HumPike": (lambda: man_sheets("HumPike"), fighter("Foe_Hum"), True),
    "HumPikeSergeant": (lambda: man_sheets("HumPikeSergeant"), fighter("Foe_Hum", 8), True),
    "Carbineer": (lambda: man_sheets("Carbineer"), fighter("Foe_Carbine"), True),
    "Greatcoat": (lambda: man_sheets("Greatcoat"), fighter("Foe_Swing", 12), True),
    "Wrenchman": (lambda: man_sheets("Wrenchman"), fighter("Foe_Clank", 8), True),
    "MereSlug": (slug_sheets, fighter("Foe_Squelch", 8), True),
    "LightBeam": (beam_sheets, beam_sets(), True),
}
SIZES = {"BulwarkShield": ((32, 32), 0.5), "LightBeam": ((32, 32), 0.5)}


def defs_lines():
    lines = []
    for figure, (_, sets, faced) in FIGURES.items():
        lines.append(f'  <Figure Name="{figure}">')
        for anim_type, stem, fps, tags in sets:
            lines += set_xml(anim_type, stem, fps, tags, faced)
        lines.append("  </Figure>")
    return lines


def main(argv):
    if len(argv) not in (2, 3):
        print(__doc__)
        return 2
    assets = Path(argv[1])
    for figure, (make, _, _) in FIGURES.items():
        (w, h), pivot = SIZES.get(figure, ((W, H), PIVOT_Y))
        sheets = make()
        write_sheets(assets / "SpriteSheets" / figure, sheets, w, h, pivot)
        if len(argv) == 3:
            preview_sheet(sheets, w, h, Path(argv[2]) / f"{figure}.png")
    splice_block(assets / "Data" / "AnimDefs.xml", BEGIN_MARK, END_MARK, defs_lines())
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
