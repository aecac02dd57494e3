#!/usr/bin/python3
"""Draws three of Garrick's companions, Orrin, Bram and Rowenna, with their second outfits, the shots they throw,
their portraits and icons (Garrick's too), and Garrick's diving suit and red coat.

    draw_cast_b.py ASSETS_FOLDER [PREVIEW_FOLDER]

Figures are strips of 32 x 48 cells in ASSETS_FOLDER/SpriteSheets/<figure>/ as draw_figures.py lays them out: Idle,
Walk, Attack (its Attack tag on the frame where the blow lands), Hit and Death for Down, Up and Side (mirrored for
the left). A second outfit is a figure of its own, the character's name followed by "2": a unit wearing outfit
"2" plays its own animations from the sheets of that folder ("Garrick2" too, in his red coat, suit and all), and
the definitions listed for it let the content check see that every sheet is there. Garrick's suit is the set of each of his animations with "_Suited" appended, in his
own figure.

Run it after draw_figures.py, draw_chase.py, draw_world_hud.py and draw_ingame_pages.py, which write what it adds
to: its definitions are one marked block of ASSETS_FOLDER/Data/AnimDefs.xml and Garrick's suited sets one marked
block inside his figure; the heads and weapon icons go to AtlasSources/HUDAtlas/ and the portraits, silhouettes
and outfit cells to AtlasSources/UIAtlas/, in place of the plain ones drawn there first. With a preview folder, a
contact sheet per figure and one of the pictures.

Orrin the courier is slight, in a short amber jacket, a flat cap and a red scarf, with a satchel at his hip; he
whirls a sling. Bram the dockhand is the broadest of them, bald and bearded, in a sleeveless waistcoat, a cooper's
mallet hanging from his fist. Rowenna keeps the harbour's signal lamps: a long oilskin coat to her ankles, a
black braid down her back, and a lantern on a staff that throws flares.
"""
import math
import sys
from pathlib import Path

from needs import need

need("PIL")
from PIL import Image

import draw_figures as figures
from draw_boss_rooms import recolour, splice_block
from draw_chase import rider_sheets, BIKE_W, BIKE_H
from draw_figures import (CELL_W, CELL_H, FOOT_Y, PIVOT_Y, FACINGS, ENTRIES, Cell, flash, legs, person_legs,
                          person_head, preview_sheet, attack_tags, blow_sound, set_lines, write_sheets)
from draw_ingame_pages import AddedSheet, outfit_cell
from draw_interface import blank
from palette import rgba

BEGIN = "  <!-- companions: written by tools/art/draw_cast_b.py -->"
END = "  <!-- companions: end -->"
SUITED_BEGIN = "    <!-- diving suit: written by tools/art/draw_cast_b.py -->"
SUITED_END = "    <!-- diving suit: end -->"

# ---------------------------------------------------------------- looks

# Each look is one set of colours for a character; the second outfit is the same figure in other colours.
LOOKS = {
    "Orrin": dict(skin="Amber4", shade="Amber3", hair="Amber1", top="Amber2", top_shade="Amber1",
                  top_light="Amber3", trousers="Indigo2", cap="Indigo2", cap_light="Indigo3", scarf="Red2",
                  scarf_shade="Red1", satchel="Brass1"),
    "Orrin2": dict(skin="Amber4", shade="Amber3", hair="Amber1", top="Teal3", top_shade="Teal2", top_light="Teal4",
                   trousers="Night", cap="Brass1", cap_light="Brass2", scarf="Paper", scarf_shade="Grey2",
                   satchel="Amber1"),
    "Bram": dict(skin="Amber3", shade="Amber2", hair="Amber0", top="Teal1", top_shade="Teal0", top_light="Teal2",
                 shirt="Paper", shirt_shade="Grey2", trousers="Brass1", braces="Red1"),
    "Bram2": dict(skin="Amber3", shade="Amber2", hair="Amber0", top="Red1", top_shade="Red0", top_light="Red2",
                  shirt="Mist", shirt_shade="Teal4", trousers="Indigo1", braces="Brass3"),
    "Rowenna": dict(skin="Amber4", shade="Amber3", hair="Night", top="Red2", top_shade="Red1", top_light="Rose",
                    trim="Brass3", lamp="Brass2"),
    "Rowenna2": dict(skin="Amber4", shade="Amber3", hair="Night", top="Violet", top_shade="Indigo2",
                     top_light="Dusk", trim="Paper", lamp="Brass3"),
}
BOOTS = "Night"


def person_style(look, half, rise, dress=False, skirt=None, skirt_shade=None):
    """The townsfolk drawer's style for the parts of a character that are drawn like theirs."""
    return dict(skin=look["skin"], shade=look["shade"], hair=look["hair"], top=look["top"],
                top_shade=look["top_shade"], top_light=look["top_light"], skirt=skirt or look["top"],
                skirt_shade=skirt_shade or look["top_shade"], half=half, rise=rise, head=None, extra=None,
                dress=dress)


def sleeve(cell, x0, y0, x1, y1, colour, hand):
    cell.line(x0, y0, x1, y1, colour, width=2)
    cell.fill(x1 - 1, y1, x1 + 2, y1 + 2, hand)


def torso(cell, cx, top, bottom, half, look, side, back):
    for y in range(top, bottom):
        for x in range(cx - half, cx + half):
            colour = look["top_shade"] if x >= cx + half - 2 else look["top"]
            if x <= cx - half + 1 and not side:
                colour = look["top_light"]
            cell.put(x, y, colour)


# ---------------------------------------------------------------- Orrin

def sling(cell, hand_x, hand_y, angle, length=7):
    """The sling's cord from the hand, `angle` degrees from straight up; the pouch and its pebble at the end."""
    a = math.radians(angle)
    end = (hand_x + math.sin(a) * length, hand_y - math.cos(a) * length)
    cell.line(hand_x, hand_y, end[0], end[1], "Brass0")
    cell.fill(end[0] - 1, end[1] - 1, end[0] + 2, end[1] + 2, "Brass1")
    cell.put(end[0], end[1], "Grey2")


def orrin(look, facing, bob=0, stride=0, whirl=None, recoil=0):
    """One frame; whirl None: the sling hangs from his belt, else it is whirled at that angle over his head."""
    cell = Cell()
    cx = 16 + recoil
    side, back = facing == "Side", facing == "Up"
    half = 4 if side else 5
    top, bottom = 24 + bob, 34 + bob
    # legs in his own trousers
    saved = figures.TROUSERS
    figures.TROUSERS = look["trousers"]
    legs(cell, cx, bob, stride, side=side)
    figures.TROUSERS = saved
    torso(cell, cx, top, bottom, half, look, side, back)
    if not back and not side:
        cell.line(cx, top + 1, cx, bottom - 1, look["top_shade"])
        for y in range(top + 2, bottom - 1, 3):
            cell.put(cx + 1, y, "Brass4")
    # the satchel's strap across him and the satchel on his left hip
    sx = cx + half - 1 if facing != "Up" else cx - half - 3
    cell.line(cx - half + 1, top, cx + half - 1, bottom - 2, look["satchel"])
    if side:
        cell.fill(cx - half - 2, bottom - 5, cx - half + 2, bottom, look["satchel"])
        cell.put(cx - half - 1, bottom - 4, "Brass3")
    else:
        cell.fill(sx - 1, bottom - 5, sx + 4, bottom, look["satchel"])
        cell.fill(sx - 1, bottom - 5, sx + 4, bottom - 4, "Brass0")
    style = person_style(look, half, 2)
    person_head(cell, style, cx, bob, facing)
    head_top = 10 + bob + 2
    # the flat cap with its short peak
    cell.fill(cx - 6, head_top - 1, cx + 6, head_top + 3, look["cap"])
    cell.fill(cx - 5, head_top - 2, cx + 5, head_top - 1, look["cap_light"])
    if facing == "Down":
        cell.fill(cx - 6, head_top + 3, cx + 6, head_top + 4, "Ink")
    elif side:
        cell.fill(cx + 2, head_top + 2, cx + 9, head_top + 4, look["cap"])
    # the scarf at his neck, its tails flying behind
    cell.fill(cx - 4, top - 1, cx + 4, top + 1, look["scarf"])
    if side:
        for k in range(5):
            cell.put(cx - 5 - k, top + (k % 2) + k // 2, look["scarf"] if k % 2 else look["scarf_shade"])
    elif back:
        cell.fill(cx - 1, top, cx + 1, top + 6, look["scarf"])
        cell.put(cx, top + 6, look["scarf_shade"])
    else:
        cell.fill(cx + 2, top + 1, cx + 4, top + 5, look["scarf_shade"])
    shoulder = top + 1
    hand_y = bottom - 2
    skin = look["skin"]
    if whirl is None:
        if side:
            sleeve(cell, cx, shoulder, cx + 1 + stride // 2, hand_y, look["top_shade"], skin)
        else:
            sleeve(cell, cx - half - 1, shoulder, cx - half - 1 + stride // 4, hand_y, look["top_shade"], skin)
            sleeve(cell, cx + half - 1, shoulder, cx + half - 1 - stride // 4, hand_y, look["top_shade"], skin)
        return cell
    # the throwing arm raised, the sling whirled over his head
    if side:
        hand = (cx + 3, top - 8 + (4 if whirl > 90 else 0))
        sleeve(cell, cx, shoulder, hand[0], hand[1], look["top_shade"], skin)
    elif facing == "Down":
        hand = (cx + half + 1, top - 7)
        sleeve(cell, cx + half - 1, shoulder, hand[0], hand[1], look["top_shade"], skin)
        sleeve(cell, cx - half - 1, shoulder, cx - half - 2, hand_y, look["top_shade"], skin)
    else:
        hand = (cx - half - 1, top - 7)
        sleeve(cell, cx - half, shoulder, hand[0], hand[1], look["top_shade"], skin)
        sleeve(cell, cx + half - 1, shoulder, cx + half, hand_y, look["top_shade"], skin)
    sling(cell, hand[0], hand[1], whirl)
    return cell


ORRIN_THROW = {"Down": (-90, 0, 120, 160), "Up": (90, 0, -60, -20), "Side": (-120, -30, 60, 100)}


# ---------------------------------------------------------------- Bram

REST_HANDLE, SWING_HANDLE = 8, 14


def mallet(cell, hand_x, hand_y, angle, length):
    """The cooper's mallet from the hand, `angle` degrees from straight up: an ash handle and an iron-banded head."""
    a = math.radians(angle)
    dx, dy = math.sin(a), -math.cos(a)
    head = (hand_x + dx * length, hand_y + dy * length)
    cell.line(hand_x - dx * 2, hand_y - dy * 2, head[0], head[1], "Amber1", width=2)
    px, py = -dy, dx  # across the handle
    for along in range(-2, 3):
        for across in range(-4, 5):
            x = head[0] + dx * along + px * across
            y = head[1] + dy * along + py * across
            colour = "Brass1" if abs(across) >= 3 else ("Amber2" if along < 1 else "Amber1")
            cell.put(x, y, colour)


def bram(look, facing, bob=0, stride=0, swing=None, recoil=0):
    """One frame; swing None: the mallet rests on his shoulder, else it is swung to that angle."""
    cell = Cell()
    cx = 16 + recoil
    side, back = facing == "Side", facing == "Up"
    half = 6 if side else 9
    top, bottom = 21 + bob, 35 + bob
    skin = look["skin"]
    # At rest the mallet hangs from his hand, its head by his boots; swung, it is held high in both fists.
    rest = {"Down": (cx + half, top + 12, 180), "Up": (cx - half - 1, top + 12, 180),
            "Side": (cx + 2, top + 12, 160)}[facing]
    hand = rest[:2] if swing is None else {"Down": (cx + 6, top + 8), "Up": (cx - 6, top + 8),
                                           "Side": (cx + 3, top + 8)}[facing]
    angle = rest[2] if swing is None else swing
    length = REST_HANDLE if swing is None else SWING_HANDLE
    if back:
        mallet(cell, *hand, angle, length)
    saved = figures.TROUSERS
    figures.TROUSERS = look["trousers"]
    legs(cell, cx, bob, stride, side=side)
    if not side:
        legs(cell, cx - 1, bob, stride, side=False)  # a wider stance
    figures.TROUSERS = saved
    # his shirt, and the waistcoat over it open down the front
    for y in range(top, bottom):
        for x in range(cx - half, cx + half):
            cell.put(x, y, look["shirt_shade"] if x >= cx + half - 2 else look["shirt"])
    vest = half - (0 if side else 2)
    for y in range(top, bottom):
        for x in range(cx - half, cx + half):
            opening = not side and not back and abs(x - cx + 0.5) < 2
            if not opening and (side or back or abs(x - cx + 0.5) < vest):
                colour = look["top_shade"] if x >= cx + half - 2 else look["top"]
                cell.put(x, y, colour)
    if not side and not back:
        cell.line(cx - 4, top, cx - 4, bottom - 1, look["braces"])
        cell.line(cx + 3, top, cx + 3, bottom - 1, look["braces"])
    cell.fill(cx - half, bottom - 2, cx + half, bottom, "Brass0")  # his broad belt
    if not side:
        cell.fill(cx - 1, bottom - 2, cx + 1, bottom, "Brass3")
    # a bald head with a full beard, on a thick neck
    head_top = 8 + bob
    cell.fill(cx - 5, head_top + 2, cx + 5, head_top + 13, skin)
    cell.fill(cx - 5, head_top + 2, cx + 5, head_top + 3, look["shade"])
    cell.put(cx - 3, head_top + 3, "Glow")  # the lamplight on his scalp
    if facing == "Down":
        for ex in (cx - 3, cx + 2):
            cell.put(ex, head_top + 6, "Ink")
        cell.fill(cx - 4, head_top + 5, cx - 1, head_top + 5, look["hair"])
        cell.fill(cx - 5, head_top + 9, cx + 5, head_top + 14, look["hair"])
        cell.fill(cx - 2, head_top + 10, cx + 2, head_top + 11, "Red0")
    elif side:
        cell.put(cx + 2, head_top + 6, "Ink")
        cell.put(cx + 5, head_top + 7, skin)
        cell.fill(cx - 1, head_top + 9, cx + 5, head_top + 14, look["hair"])
        cell.put(cx - 2, head_top + 6, look["shade"])
    else:
        # from behind: the creased nape, his ears and the edges of his beard
        cell.fill(cx - 5, head_top + 10, cx + 5, head_top + 12, look["shade"])
        cell.put(cx - 6, head_top + 6, look["shade"])
        cell.put(cx + 5, head_top + 6, look["shade"])
        cell.fill(cx - 5, head_top + 9, cx - 3, head_top + 13, look["hair"])
        cell.fill(cx + 3, head_top + 9, cx + 5, head_top + 13, look["hair"])
    # arms bare to the shoulder, the sleeves rolled
    shoulder, hand_y = top + 2, bottom - 1
    if side:
        sleeve(cell, cx, shoulder, hand[0] if swing is not None else cx + 2 + stride // 2,
               hand[1] if swing is not None else hand_y, skin, skin)
    elif facing == "Down":
        sleeve(cell, cx - half - 1, shoulder, cx - half - 1 + stride // 3, hand_y, skin, skin)
        sleeve(cell, cx + half - 1, shoulder, hand[0], hand[1], skin, skin)
    else:
        sleeve(cell, cx - half, shoulder, hand[0], hand[1], skin, skin)
        sleeve(cell, cx + half - 1, shoulder, cx + half - 1 - stride // 3, hand_y, skin, skin)
    if not back:
        mallet(cell, *hand, angle, length)
    return cell


BRAM_SWING = {"Down": (-40, -10, 150, 170), "Up": (-50, -20, 20, 5), "Side": (-60, 0, 90, 75)}


# ---------------------------------------------------------------- Rowenna

def lantern_staff(cell, hand_x, hand_y, angle, look, glow=0):
    """Her signal lantern on a short staff; glow 0 is its steady light, 1 and 2 the flare leaving it."""
    a = math.radians(angle)
    dx, dy = math.sin(a), -math.cos(a)
    top = (hand_x + dx * 12, hand_y + dy * 12)
    cell.line(hand_x - dx * 6, hand_y - dy * 6, top[0], top[1], "Brass1")
    lx, ly = top[0], top[1] + 2
    cell.fill(lx - 2, ly - 3, lx + 3, ly + 4, look["lamp"])
    cell.fill(lx - 1, ly - 2, lx + 2, ly + 3, "Glow" if glow else "Amber4")
    cell.put(lx, ly - 4, look["lamp"])
    if glow:
        r = 2 + glow * 2
        for k in range(8):
            t = k * math.pi / 4
            cell.put(lx + math.cos(t) * r, ly + math.sin(t) * r, "Glow" if glow == 1 else "Amber4")


def rowenna(look, facing, bob=0, stride=0, raise_to=None, glow=0, recoil=0):
    """One frame; raise_to None: the lantern held low at her side, else raised to that angle."""
    cell = Cell()
    cx = 16 + recoil
    side, back = facing == "Side", facing == "Up"
    half = 4 if side else 6
    top = 22 + bob
    hand_low = {"Down": (cx + half + 1, 33 + bob), "Up": (cx - half - 2, 33 + bob), "Side": (cx + 2, 32 + bob)}
    hand = hand_low[facing] if raise_to is None else {"Down": (cx + half, 27 + bob), "Up": (cx - half - 1, 27 + bob),
                                                     "Side": (cx + 4, 27 + bob)}[facing]
    angle = 0 if raise_to is None else raise_to
    if back:
        lantern_staff(cell, *hand, angle, look, glow)
    # the long oilskin coat to her ankles, its hem swinging
    style = person_style(look, half, 0, dress=True, skirt=look["top"], skirt_shade=look["top_shade"])
    person_legs(cell, style, cx, bob, stride, side)
    torso(cell, cx, top, 35 + bob, half, look, side, back)
    if not back and not side:
        cell.line(cx, top + 1, cx, FOOT_Y - 2, look["top_shade"])
        for y in range(top + 2, 34 + bob, 4):
            cell.put(cx - 1, y, look["trim"])
    cell.fill(cx - half, 30 + bob, cx + half, 31 + bob, look["trim"])  # the belt of her coat
    # the hood lying back on her shoulders
    cell.fill(cx - 5, top - 1, cx + 5, top + 2, look["top_shade"])
    head_style = person_style(look, half, 0)
    person_head(cell, head_style, cx, bob, facing)
    head_top = 10 + bob
    cell.fill(cx - 5, head_top + 1, cx + 5, head_top + 3, look["hair"])  # parted black hair
    # the braid: down her back, over her shoulder seen from the front
    if back:
        cell.fill(cx - 1, head_top + 10, cx + 2, top + 10, look["hair"])
        cell.put(cx, top + 10, look["trim"])
    elif side:
        cell.fill(cx - 6, head_top + 4, cx - 4, top + 8, look["hair"])
        cell.put(cx - 5, top + 8, look["trim"])
    else:
        cell.fill(cx - 6, head_top + 6, cx - 4, top + 8, look["hair"])
        cell.put(cx - 5, top + 8, look["trim"])
    shoulder = top + 1
    skin = look["skin"]
    if side:
        sleeve(cell, cx, shoulder, hand[0], hand[1], look["top_shade"], skin)
    elif facing == "Down":
        sleeve(cell, cx - half - 1, shoulder, cx - half - 1 + stride // 4, 32 + bob, look["top_shade"], skin)
        sleeve(cell, cx + half - 1, shoulder, hand[0], hand[1], look["top_shade"], skin)
    else:
        sleeve(cell, cx - half, shoulder, hand[0], hand[1], look["top_shade"], skin)
        sleeve(cell, cx + half - 1, shoulder, cx + half - 1 - stride // 4, 32 + bob, look["top_shade"], skin)
    if not back:
        lantern_staff(cell, *hand, angle, look, glow)
    return cell


ROWENNA_RAISE = {"Down": (20, 30, 30, 20), "Up": (-20, -30, -30, -20), "Side": (30, 50, 55, 40)}


# ---------------------------------------------------------------- sheets

def fighter_sheets(draw, attack):
    """Idle, Walk, Attack, Hit and Death of a figure; draw(facing, bob=, stride=, pose=, recoil=) gives a Cell and
    attack(facing) the poses of the four attack frames."""
    sheets = {}
    for facing in FACINGS:
        sheets[f"Idle{facing}"] = [draw(facing, bob=b).finish() for b in (0, 0, 1, 0)]
        sheets[f"Walk{facing}"] = [draw(facing, bob=b, stride=s).finish()
                                   for b, s in ((0, 3), (-1, 0), (0, -3), (-1, 0))]
        sheets[f"Attack{facing}"] = [draw(facing, bob=b, stride=s, pose=pose).finish()
                                     for pose, b, s in zip(attack(facing), (1, 0, 0, 0), (0, 1, 2, 1))]
        struck = draw(facing, recoil=-1).finish()
        sheets[f"Hit{facing}"] = [flash(struck), draw(facing, recoil=-1, bob=1).finish()]
    sheets["Death"] = death_frames(lambda: draw("Down", bob=2).finish(shadow=False),
                                   lambda: draw("Down", bob=4).finish(), lambda: draw("Down").finish(shadow=False))
    return sheets


def death_frames(struck, kneeling, standing):
    lying = Image.new("RGBA", (CELL_W, CELL_H), (0, 0, 0, 0))
    fallen = standing().rotate(90, resample=Image.Resampling.NEAREST)
    lying.paste(fallen.crop((0, 0, CELL_W, CELL_H)), (0, 10), fallen.crop((0, 0, CELL_W, CELL_H)))
    return [flash(struck()), kneeling(), lying, lying]


def orrin_sheets(look):
    def draw(facing, bob=0, stride=0, pose=None, recoil=0):
        return orrin(LOOKS[look], facing, bob, stride, pose, recoil)
    return fighter_sheets(draw, lambda facing: ORRIN_THROW[facing])


def bram_sheets(look):
    def draw(facing, bob=0, stride=0, pose=None, recoil=0):
        return bram(LOOKS[look], facing, bob, stride, pose, recoil)
    return fighter_sheets(draw, lambda facing: BRAM_SWING[facing])


def rowenna_sheets(look):
    glows = (0, 1, 2, 0)

    def draw(facing, bob=0, stride=0, pose=None, recoil=0):
        raise_to, glow = pose if pose is not None else (None, 0)
        return rowenna(LOOKS[look], facing, bob, stride, raise_to, glow, recoil)
    return fighter_sheets(draw, lambda facing: list(zip(ROWENNA_RAISE[facing], glows)))


# ---------------------------------------------------------------- Garrick's diving suit

SUIT = {"Teal2": "Grey1", "Teal1": "Indigo2", "Teal3": "Grey2", "Indigo1": "Grey1", "Night": "Brass1",
        "Paper": "Grey2", "Red1": "Brass2"}


def suited(cell, facing, bob=0, recoil=0):
    """Garrick in the Hollowmere: his coat becomes waxed canvas, his boots weighted brass, and over his head a
    round brass helmet with a glass port; the lamp pole stays in his hand."""
    px = cell.px
    swap = {rgba(k): rgba(v) for k, v in SUIT.items()}
    for y in range(17 + bob, CELL_H):
        for x in range(CELL_W):
            if px[x, y] in swap:
                px[x, y] = swap[px[x, y]]
    cx, cy = 16 + recoil, 15 + bob
    for y in range(cy - 9, cy + 8):
        for x in range(cx - 8, cx + 9):
            d = math.hypot(x - cx, (y - cy) * 1.05)
            if d <= 8:
                cell.put(x, y, "Brass3" if x - cx < 3 else "Brass2")
                if d >= 7.2:
                    cell.put(x, y, "Brass1")
    cell.fill(cx - 7, cy + 6, cx + 8, cy + 8, "Brass1")  # the collar bolted to the suit
    for bx in (cx - 5, cx, cx + 5):
        cell.put(bx, cy + 7, "Brass4")
    if facing == "Up":
        cell.fill(cx - 2, cy - 2, cx + 3, cy + 3, "Brass1")  # the valve at the back
        cell.put(cx, cy, "Brass4")
        return cell
    port_x = cx + (3 if facing == "Side" else 0)
    port_r = 3.5 if facing == "Down" else 2.8
    for y in range(cy - 5, cy + 6):
        for x in range(port_x - 5, port_x + 6):
            d = math.hypot(x - port_x, y - cy)
            if d <= port_r + 1:
                cell.put(x, y, "Brass4")
            if d <= port_r:
                cell.put(x, y, "Teal3" if (x - port_x) + (y - cy) > 0 else "Mist")
    cell.put(port_x - 1, cy - 2, "Paper")
    cell.put(cx - 6, cy - 1, "Brass5")
    return cell


def garrick_suited_sheets():
    def draw(facing, bob=0, stride=0, pole_angle=None, recoil=0, lit=True):
        return suited(figures.garrick(facing, bob=bob, stride=stride, pole_angle=pole_angle, lit=lit,
                                      recoil=recoil), facing, bob, recoil)

    sheets = {}
    for facing in FACINGS:
        sheets[f"IdleSuited{facing}"] = [draw(facing, bob=b).finish() for b in (0, 0, 1, 0)]
        sheets[f"WalkSuited{facing}"] = [draw(facing, bob=b, stride=s).finish()
                                         for b, s in ((0, 2), (-1, 0), (0, -2), (-1, 0))]
        angles = {"Down": (-45, -5, 160, 175), "Up": (-60, -20, 20, 5), "Side": (-50, 10, 95, 70)}[facing]
        sheets[f"AttackSuited{facing}"] = [draw(facing, bob=b, stride=s, pole_angle=a).finish()
                                           for a, b, s in zip(angles, (1, 0, 0, 0), (0, 1, 2, 1))]
        struck = draw(facing, recoil=-1).finish()
        sheets[f"HitSuited{facing}"] = [flash(struck), draw(facing, recoil=-1, bob=1).finish()]
    sheets["DeathSuited"] = death_frames(lambda: draw("Down", bob=2).finish(shadow=False),
                                         lambda: draw("Down", bob=4).finish(),
                                         lambda: draw("Down", lit=False).finish(shadow=False))
    return sheets


# ---------------------------------------------------------------- Orrin's second outfit on his velocipede

BIKE_OUTFIT = {"Amber2": "Teal3", "Amber1": "Teal2", "Indigo2": "Brass1", "Indigo3": "Brass2", "Red2": "Paper",
               "Red1": "Grey2"}


# Garrick's second outfit: his coat in lamplighters' red for the festival of lamps; his suit stays as it is.
GARRICK_OUTFIT = {"Teal2": "Red1", "Teal1": "Red0", "Teal3": "Red2"}


def garrick_outfit_sheets():
    sheets = {name: [recolour(frame, GARRICK_OUTFIT) for frame in frames]
              for name, frames in figures.garrick_sheets().items()}
    sheets.update(garrick_suited_sheets())
    return sheets


def rider_outfit_sheets():
    return {name: [recolour(frame, BIKE_OUTFIT) for frame in frames] for name, frames in rider_sheets().items()}


# ---------------------------------------------------------------- the shots

SHOT = 32


def pebble(turn):
    cell = Cell()
    for k in range(3):  # its trail
        cell.put(12 - k * 2, 16 + (k % 2), "Grey1")
    cell.fill(14, 15, 18, 19, "Grey2")
    cell.put(14 + turn % 3, 15, "Paper")
    return cell.finish(shadow=False).crop((0, 0, SHOT, SHOT))


def flare(beat):
    cell = Cell()
    r = 3 + beat % 2
    for y in range(16 - 6, 16 + 7):
        for x in range(16 - 6, 16 + 7):
            d = math.hypot(x - 16, y - 16)
            if d <= r:
                cell.put(x, y, "Glow" if d < r - 1.5 else "Amber4")
    for k in range(4):  # sparks left behind
        cell.put(16 - 5 - k * 2, 16 + ((k + beat) % 3) - 1, "Amber3" if k % 2 else "Red2")
    return cell.image.crop((0, 0, SHOT, SHOT))


def pebble_hit(step):
    """The pebble striking: chips flying out and a puff of grit."""
    cell = Cell()
    r = 2 + step * 2
    for k in range(6):
        a = k * math.pi / 3 + step * 0.4
        cell.put(16 + math.cos(a) * r, 16 + math.sin(a) * r, "Grey2" if step < 2 else "Grey1")
    if step == 0:
        cell.fill(15, 15, 18, 18, "Paper")
    return cell.image.crop((0, 0, SHOT, SHOT))


def flare_burst(step):
    """The flare bursting into a ring of sparks that fade from white through amber to red."""
    cell = Cell()
    colours = ("Glow", "Amber4", "Amber3", "Red2")
    r = 2 + step * 2.5
    if step < 2:
        for y in range(10, 23):
            for x in range(10, 23):
                if math.hypot(x - 16, y - 16) <= 3 - step:
                    cell.put(x, y, "Glow")
    for k in range(10):
        a = k * math.pi / 5 + step * 0.3
        cell.put(16 + math.cos(a) * r, 16 + math.sin(a) * r, colours[step])
        if step >= 1:
            cell.put(16 + math.cos(a) * (r - 1.5), 16 + math.sin(a) * (r - 1.5), colours[step - 1])
    return cell.image.crop((0, 0, SHOT, SHOT))


# The shots in flight and the bursts where they land; each plays "Play".
SHOTS = {"SlingPebble": [pebble(k) for k in range(3)], "SignalFlare": [flare(k) for k in range(4)],
         "PebbleHit": [pebble_hit(k) for k in range(3)], "FlareBurst": [flare_burst(k) for k in range(4)]}


# ---------------------------------------------------------------- definitions

FIGHTER = [("Idle", "Idle", 4, None), ("Walk", "Walk", 8, None), ("Attack", "Attack", 12, 2),
           ("Hit", "Hit", 10, None), ("Death", "Death", 6, None)]
SUITED = [(kind + "_Suited", stem + "Suited", fps, tag) for kind, stem, fps, tag in FIGHTER]
RIDER_SETS = [("Idle", "Idle", 4, None), ("Walk", "Walk", 12, None), ("Hit", "Hit", 10, None),
              ("Death", "Death", 4, None), ("Bike", "Bike", 12, None), ("BikeJump", "BikeJump", 16, None)]
SIDE_ON = [("DOWN", "", False), ("UP", "", False), ("RIGHT", "", False), ("LEFT", "", True)]

# figure -> (sheets maker, cell size, pivot, sets, facing entries)
CAST = {
    "Garrick2": (garrick_outfit_sheets, (CELL_W, CELL_H), PIVOT_Y, FIGHTER + SUITED, ENTRIES),
    "Orrin": (lambda: orrin_sheets("Orrin"), (CELL_W, CELL_H), PIVOT_Y, FIGHTER, ENTRIES),
    "Orrin2": (lambda: orrin_sheets("Orrin2"), (CELL_W, CELL_H), PIVOT_Y, FIGHTER, ENTRIES),
    "OrrinOnABike2": (rider_outfit_sheets, (BIKE_W, BIKE_H), 16 / BIKE_H, RIDER_SETS, SIDE_ON),
    "Bram": (lambda: bram_sheets("Bram"), (CELL_W, CELL_H), PIVOT_Y, FIGHTER, ENTRIES),
    "Bram2": (lambda: bram_sheets("Bram2"), (CELL_W, CELL_H), PIVOT_Y, FIGHTER, ENTRIES),
    "Rowenna": (lambda: rowenna_sheets("Rowenna"), (CELL_W, CELL_H), PIVOT_Y, FIGHTER, ENTRIES),
    "Rowenna2": (lambda: rowenna_sheets("Rowenna2"), (CELL_W, CELL_H), PIVOT_Y, FIGHTER, ENTRIES),
}


def figure_sets(figure, sets, entries):
    lines = []
    for anim_type, stem, fps, tag in sets:
        single = stem.startswith("Death") or entries is SIDE_ON
        facing_entries = [(facing, stem if single else stem + suffix, flip) for facing, suffix, flip in entries]
        lines += set_lines(anim_type, fps, facing_entries, attack_tags(tag, blow_sound(figure)))
    return lines


def definitions():
    lines = []
    for name, (_, _, _, sets, entries) in CAST.items():
        lines.append(f'  <Figure Name="{name}">')
        lines += figure_sets(name, sets, entries)
        lines.append("  </Figure>")
    for name in SHOTS:
        lines.append(f'  <Figure Name="{name}">')
        lines += set_lines("Play", 12, [(facing, name, False) for facing, _, _ in ENTRIES])
        lines.append("  </Figure>")
    return lines


def splice_suited(path):
    """Garrick's suited sets go at the end of his own figure, so that his unit finds them by its one name."""
    text = path.read_text()
    if SUITED_BEGIN in text:
        start = text.index(SUITED_BEGIN)
        text = text[:start] + text[text.index(SUITED_END) + len(SUITED_END) + 1:]
    opening = text.index('<Figure Name="Garrick">')
    closing = text.index("  </Figure>", opening)
    block = [SUITED_BEGIN] + figure_sets("Garrick", SUITED, ENTRIES) + [SUITED_END]
    path.write_text(text[:closing] + "\n".join(block) + "\n" + text[closing:])


# ---------------------------------------------------------------- portraits and icons

# Garrick's portrait and head are drawn from his figure too, so that the picker shows the whole party alike; his
# lamp pole's plate stays the play page's own.
PLATE = {"Garrick": "Indigo2", "Orrin": "Teal1", "Bram": "Indigo2", "Rowenna": "Night"}
OUTFITS = {"Garrick": "000", "Orrin": "003", "Bram": "001", "Rowenna": "007"}


def enlarged(image, factor):
    return image.resize((image.width * factor, image.height * factor), Image.Resampling.NEAREST)


BUST_BOX = (5, 6, 26, 27)  # head and shoulders in a cell facing the viewer, 21 pixels square
BUST_SCALE = 3


def bust(sheets):
    """Head and shoulders from the first frame of the figure facing the viewer, three times its size."""
    return enlarged(sheets["IdleDown"][0].crop(BUST_BOX), BUST_SCALE)


def portrait(sheets, field):
    """The picker's portrait: the figure's bust on a lamplit field."""
    image = blank(64, 64)
    for y in range(64):
        for x in range(64):
            image.putpixel((x, y), rgba("Indigo1" if y > 40 else field))
    for y in range(40, 42):
        for x in range(64):
            image.putpixel((x, y), rgba("Ink"))
    image.alpha_composite(bust(sheets), (0, 1))
    return image


def white_shape(sheets):
    """The character's own outline in white, for the picker to tint while they are not met."""
    big = blank(64, 64)
    big.alpha_composite(bust(sheets), (0, 1))
    px = big.load()
    for y in range(big.height):
        for x in range(big.width):
            if px[x, y][3]:
                px[x, y] = rgba("Paper")
    return big


def hud_head(sheets, field):
    """The play page's head: the figure's face, four times its size, on a dark plate with a brass rim."""
    image = Image.new("RGBA", (24, 24), rgba("Brass0"))
    for y in range(1, 23):
        for x in range(1, 23):
            image.putpixel((x, y), rgba(field if y < 3 else "Night"))
    face = sheets["IdleDown"][0].crop((4, 4, 28, 28))
    image.alpha_composite(face.crop((1, 1, 23, 23)), (1, 1))
    return enlarged(image, 4)


def weapon_plate(draw):
    image = Cell()
    for y in range(24):
        for x in range(24):
            image.put(x, y, "Night" if 0 < x < 23 and 0 < y < 23 else "Brass0")
    for x in range(1, 23):
        image.put(x, 1, "Indigo1")
    draw(image)
    return enlarged(image.image.crop((0, 0, 24, 24)), 4)


def sling_icon(c):
    c.line(6, 4, 11, 13, "Brass1")
    c.line(18, 4, 13, 13, "Brass1")
    c.fill(10, 13, 15, 17, "Amber1")
    c.fill(11, 14, 14, 16, "Grey2")
    c.put(11, 14, "Paper")
    for x, y in ((5, 19), (8, 20), (17, 19), (19, 17)):
        c.fill(x, y, x + 2, y + 2, "Grey1")


def mallet_icon(c):
    c.line(5, 19, 14, 10, "Amber1", width=2)
    for k in range(-4, 5):
        for j in range(-2, 3):
            x, y = 16 + k * 0.7 + j * 0.7, 8 - k * 0.7 + j * 0.7
            c.put(x, y, "Brass1" if abs(k) >= 3 else "Amber2")
    c.put(15, 6, "Amber4")


def lantern_icon(c):
    c.line(12, 21, 12, 11, "Brass1")
    c.fill(9, 5, 16, 12, "Brass2")
    c.fill(10, 6, 15, 11, "Glow")
    c.put(12, 4, "Brass3")
    for x, y in ((6, 5), (18, 5), (5, 9), (19, 9), (12, 2)):
        c.put(x, y, "Amber4")


WEAPON_ICONS = {"Orrin": sling_icon, "Bram": mallet_icon, "Rowenna": lantern_icon}
SECOND_COAT = {"Garrick": ("Red1", "Brass3"), "Orrin": ("Teal3", "Brass1"), "Bram": ("Red1", "Brass3"), "Rowenna": ("Violet", "Paper")}


def draw_pictures(assets, sheets_by_figure, preview):
    hud = AddedSheet(assets / "AtlasSources" / "HUDAtlas")
    ui = AddedSheet(assets / "AtlasSources" / "UIAtlas")
    shown = []
    for name, number in OUTFITS.items():
        own, second = sheets_by_figure[name], sheets_by_figure[name + "2"]
        outfit = "Outfit" + number
        pictures = {
            (ui, name + "_Icon_Full.png"): portrait(own, PLATE[name]),
            (ui, outfit + "_Icon_Full.png"): portrait(second, PLATE[name]),
            (ui, name + "_Icon_White.png"): white_shape(own),
            (ui, outfit + "_Icon.png"): outfit_cell(48, *SECOND_COAT[name], False),
            (ui, outfit + "_IconUnselected.png"): outfit_cell(48, *SECOND_COAT[name], False),
            (ui, outfit + "_IconSelected.png"): outfit_cell(48, *SECOND_COAT[name], True),
            (hud, name + "_Icon_Head.png"): hud_head(own, PLATE[name]),
        }
        if name in WEAPON_ICONS:
            pictures[(hud, name + "_Icon_Weapon.png")] = weapon_plate(WEAPON_ICONS[name])
        # On his velocipede Orrin is still Orrin to the play page's character button.
        if name == "Orrin":
            pictures[(hud, "OrrinOnABike_Icon_Head.png")] = pictures[(hud, "Orrin_Icon_Head.png")]
        for (sheet, file), image in pictures.items():
            sheet.add(file, image)
            shown.append(image)
    hud.finish()
    ui.finish()
    if preview:
        width = sum(image.width + 4 for image in shown)
        board = Image.new("RGBA", (width, 100), (40, 40, 48, 255))
        x = 0
        for image in shown:
            board.alpha_composite(image, (x, 0))
            x += image.width + 4
        board.save(preview / "cast_b_pictures.png")


# ---------------------------------------------------------------- writing

def main(argv):
    if len(argv) not in (2, 3):
        print(__doc__)
        return 2
    assets = Path(argv[1])
    preview = Path(argv[2]) if len(argv) == 3 else None
    made = {}
    for name, (make, (w, h), pivot, _, _) in CAST.items():
        made[name] = make()
        write_sheets(assets / "SpriteSheets" / name, made[name], w, h, pivot)
        if preview:
            preview_sheet(made[name], w, h, preview / f"{name}.png")
    suit = garrick_suited_sheets()
    write_sheets(assets / "SpriteSheets" / "Garrick", suit, CELL_W, CELL_H, PIVOT_Y)
    if preview:
        preview_sheet(suit, CELL_W, CELL_H, preview / "GarrickSuited.png")
    for name, frames in SHOTS.items():
        write_sheets(assets / "SpriteSheets" / name, {name: frames}, SHOT, SHOT, 0.5)
    anim_defs = assets / "Data" / "AnimDefs.xml"
    splice_block(anim_defs, BEGIN, END, definitions())
    splice_suited(anim_defs)
    made["Garrick"] = figures.garrick_sheets()
    draw_pictures(assets, made, preview)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
