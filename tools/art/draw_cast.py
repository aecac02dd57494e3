#!/usr/bin/python3
"""Draws four of Garrick's companions as playable characters: Ysolde the smith, Tobren the honey-seller, Tamsin the
diver and Corwin the sweep, each in their own coat and in their second outfit, with the things they throw or leave.

    draw_cast.py ASSETS_FOLDER [PREVIEW_FOLDER]

Sheets go to ASSETS_FOLDER/SpriteSheets/<Figure>/ in the cells of draw_figures.py (32 x 48, pivot 16 pixels above
the foot): Idle, Walk, Attack (its Attack tag on the frame of the blow), Hit and Death for every facing, the cheer
over a find held up (Fanfare_Intro, _Idle and _Outro), and what a character's gift needs besides (Tamsin's leap
into a pool, Corwin ducking into a pipe). The second outfit is the figure named after the character with "2"
appended. The definitions are one block of Data/AnimDefs.xml between the
"companions" markers, written again on every run: run it after draw_figures.py, and after draw_ingame_pages.py and
draw_world_hud.py, whose place-holder portraits, silhouettes, heads and weapon icons of these four it replaces with
pictures cut from the figures themselves, so that every picture of a character has that character's outline.
"""
import math
import sys
from pathlib import Path

from needs import need

need("PIL")
from PIL import Image, ImageDraw

from draw_alchemist import outline
from draw_boss_rooms import splice_block
from draw_figures import (CELL_H, CELL_W, ENTRIES, FIGHTER, FOOT_Y, PIVOT_Y, Cell, flash, person_head, preview_sheet,
                          attack_tags, blow_sound, set_lines, write_sheets)
from draw_ingame_pages import AddedSheet
from draw_interface import blank, box
from draw_world_hud import enlarged
from palette import rgba

BEGIN = "  <!-- companions: written by tools/art/draw_cast.py -->"
END = "  <!-- companions: end -->"
FACINGS = ("Down", "Up", "Side")

# Each companion: colours, build (half the body's width, how much lower the head sits, the walk's stride), what they
# wear on their head, what they carry, and the coat of their second outfit with its outfit number.
CAST = {
    "Ysolde": dict(skin="Amber4", skin_shade="Amber3", hair="Dusk", coat="Indigo3", coat_shade="Indigo2",
                   coat_light="Violet", legs="Night", boots="Ink", half=8, rise=0, stride=3, head="braid",
                   apron="Amber1", weapon="hammer", second=("Teal2", "Teal1", "Teal3"), outfit="002"),
    "Tobren": dict(skin="Amber3", skin_shade="Amber2", hair="Amber1", coat="Red1", coat_shade="Red0",
                   coat_light="Red2", legs="Indigo1", boots="Night", half=9, rise=2, stride=2, head="veilhat",
                   apron="Paper", weapon="dipper", second=("Violet", "Indigo2", "Dusk"), outfit="005"),
    "Tamsin": dict(skin="Amber4", skin_shade="Amber3", hair="Red1", coat="Teal3", coat_shade="Teal2",
                   coat_light="Teal4", legs="Teal2", boots="Night", half=5, rise=-2, stride=4, head="goggles",
                   apron=None, weapon="boathook", second=("Amber1", "Amber0", "Amber2"), outfit="006"),
    "Corwin": dict(skin="Amber2", skin_shade="Amber1", hair="Ink", coat="Violet", coat_shade="Indigo2",
                   coat_light="Dusk", legs="Night", boots="Ink", half=6, rise=3, stride=3, head="stovepipe",
                   apron=None, weapon="brush", second=("Indigo2", "Indigo1", "Indigo3"), outfit="004"),
}


def outfit_style(style):
    second = dict(style)
    second["coat"], second["coat_shade"], second["coat_light"] = style["second"]
    return second


# ---------------------------------------------------------------- parts of a figure

def legs(cell, s, cx, bob, stride, side):
    top = 35 + bob + s["rise"] // 2
    if side:
        for offset, shade in ((stride, s["legs"]), (-stride, "Night")):
            cell.line(cx, top, cx + offset, FOOT_Y - 2, shade, width=3)
            cell.fill(cx + offset - 1, FOOT_Y - 1, cx + offset + 4, FOOT_Y + 1, s["boots"])
        return
    for x, lift in ((cx - 4, max(0, stride)), (cx + 1, max(0, -stride))):
        cell.fill(x, top, x + 3, FOOT_Y - 1 - lift, s["legs"])
        cell.fill(x - (1 if x < cx else 0), FOOT_Y - 2 - lift, x + 3 + (1 if x > cx else 0), FOOT_Y + 1 - lift,
                  s["boots"])


def body(cell, s, cx, bob, facing):
    side = facing == "Side"
    top, bottom = 22 + bob + s["rise"], 36 + bob + s["rise"] // 2
    half = s["half"] - (2 if side else 0)
    for y in range(top, bottom):
        # Tobren's belly rounds out his coat at the middle; the others taper a little to the waist.
        swell = int(2 * math.sin(math.pi * (y - top) / (bottom - top))) if s["weapon"] == "dipper" else 0
        for x in range(cx - half - swell, cx + half + swell):
            shade = s["coat_shade"] if x >= cx + half + swell - 2 else s["coat"]
            if x <= cx - half - swell + 1 and not side:
                shade = s["coat_light"]
            cell.put(x, y, shade)
    if s["apron"] and facing != "Up":
        # Ysolde's leather apron runs from her chest to her knees; Tobren's is a short one, tied at the waist.
        leather = s["apron"] != "Paper"
        inset = 2 if leather else 4
        x0 = cx - half + inset if not side else cx
        y0 = top + (3 if leather else 7)
        cell.fill(x0, y0, cx + half - inset, bottom + (2 if leather else 0), s["apron"])
        cell.fill(x0, y0, cx + half - inset, y0 + 1, "Amber0" if leather else "Grey2")
        if not leather:
            cell.fill(x0 + 1, y0 + 3, x0 + 3, y0 + 5, "Amber3")  # a smear of honey
    if s["weapon"] == "brush" and facing != "Up":
        for x, y in ((cx - 3, top + 4), (cx + 2, top + 8), (cx - 1, top + 11)):
            cell.put(x, y, "Night")  # soot on his jacket
    if s["weapon"] == "boathook" and facing == "Down":
        cell.line(cx - half, top + 1, cx + half - 1, top + 9, "Brass3")  # the strap of her diving knife
    cell.fill(cx - half, bottom - 1, cx + half, bottom, s["coat_shade"])


def head(cell, s, cx, bob, facing):
    top = 10 + bob + s["rise"]
    hair = s["hair"]
    # The face is drawn as the townsfolk's; what each of the four wears on their head is their own.
    person_head(cell, dict(skin=s["skin"], shade=s["skin_shade"], hair=hair, rise=s["rise"], head=None), cx, bob,
                facing)
    kind = s["head"]
    if kind == "braid":
        # Ysolde's hair is wound into a heavy knot on her crown, the end of its braid hanging behind, under the
        # kerchief that keeps the sparks off.
        bx = cx if facing != "Side" else cx - 3
        disc = [(dx, dy) for dx in range(-3, 4) for dy in range(-3, 3) if dx * dx + dy * dy <= 8]
        for dx, dy in disc:
            cell.put(bx + dx, top - 1 + dy, hair if dy < 1 else "Indigo2")
        cell.put(bx - 1, top - 3, "Violet")
        if facing != "Down":
            tail = cx - 5 if facing == "Side" else cx
            cell.fill(tail - 1, top + 4, tail + 1, top + 14, hair)
        cell.fill(cx - 6, top + 2, cx + 6, top + 4, "Red1")
        cell.put(cx + 5, top + 4, "Red2")
    elif kind == "veilhat":
        # Tobren's broad straw hat, with the beekeeper's veil rolled up on its crown.
        cell.fill(cx - 10, top + 2, cx + 10, top + 4, "Brass3")
        cell.fill(cx - 9, top + 4, cx + 9, top + 5, "Brass1")
        cell.fill(cx - 5, top - 3, cx + 5, top + 2, "Brass4")
        cell.fill(cx - 5, top, cx + 5, top + 2, "Mist")
        cell.put(cx - 3, top + 1, "Paper")
        cell.put(cx + 2, top + 1, "Paper")
        if facing == "Down":
            cell.fill(cx - 3, top + 11, cx + 3, top + 12, hair)  # his beard
    elif kind == "goggles":
        # Tamsin's diving goggles pushed up on her brow, and her plait swinging down her back.
        cell.fill(cx - 6, top + 2, cx + 6, top + 4, "Brass1")
        if facing != "Up":
            for gx in ((cx - 4, cx + 1) if facing == "Down" else (cx + 1,)):
                cell.fill(gx, top + 1, gx + 3, top + 4, "Brass4")
                cell.put(gx + 1, top + 2, "Mist")
        px = cx + (4 if facing == "Down" else -5 if facing == "Side" else 0)
        cell.line(px, top + 8, px + (1 if facing == "Side" else 0), top + 22, hair, width=2)
        cell.put(px, top + 23, "Teal4")
    elif kind == "stovepipe":
        # Corwin's tall sweep's hat, battered and sooty, and soot on his cheek.
        cell.fill(cx - 7, top + 1, cx + 7, top + 3, "Night")
        cell.fill(cx - 5, top - 8, cx + 5, top + 1, "Ink")
        cell.fill(cx - 5, top - 3, cx + 5, top - 2, "Indigo2")
        cell.put(cx - 4, top - 7, "Grey1")
        if facing == "Down":
            cell.put(cx + 3, top + 9, "Night")


# ---------------------------------------------------------------- what they carry

def tool(cell, kind, hand_x, hand_y, angle, lit=False):
    """The character's weapon from the hand, turned `angle` degrees from straight up."""
    a = math.radians(angle)
    dx, dy = math.sin(a), -math.cos(a)

    def at(d, side=0.0):
        return hand_x + dx * d - dy * side, hand_y + dy * d + dx * side

    if kind == "hammer":
        # A forge hammer: short ash haft, a heavy iron head banded in brass.
        (x0, y0), (x1, y1) = at(-3), at(11)
        cell.line(x0, y0, x1, y1, "Amber0", width=2)
        for d in range(10, 15):
            for side in range(-4, 5):
                x, y = at(d, side)
                cell.put(x, y, "Grey2" if side < 0 else "Grey1")
        x, y = at(12, 0)
        cell.fill(x - 1, y - 1, x + 1, y + 1, "Glow" if lit else "Brass3")
    elif kind == "dipper":
        # A honey dipper: a turned stick with a grooved, dripping head.
        (x0, y0), (x1, y1) = at(-2), at(10)
        cell.line(x0, y0, x1, y1, "Amber1")
        for d in range(10, 15):
            w = 2 if d % 2 == 0 else 3
            for side in range(-w, w + 1):
                x, y = at(d, side)
                cell.put(x, y, "Amber3" if d % 2 == 0 else "Amber2")
        x, y = at(15, 0)
        cell.put(x, y, "Glow")
    elif kind == "boathook":
        # A long boathook, longer than she is tall, its iron hook curled back.
        (x0, y0), (x1, y1) = at(-7), at(20)
        cell.line(x0, y0, x1, y1, "Amber0")
        cell.line(x0 + 0.6, y0, x1 + 0.6, y1, "Amber1")
        for d, side in ((20, 0), (21, 0), (22, 1), (22, 2), (21, 3), (20, 3)):
            x, y = at(d, side)
            cell.put(x, y, "Grey2")
    elif kind == "brush":
        # A sweep's brush: a thin rod and a round head of black bristles.
        (x0, y0), (x1, y1) = at(-4), at(14)
        cell.line(x0, y0, x1, y1, "Amber1")
        cx, cy = at(17)
        for ang in range(0, 360, 30):
            r = math.radians(ang)
            cell.line(cx, cy, cx + 4 * math.cos(r), cy + 4 * math.sin(r), "Night")
        cell.fill(cx - 1, cy - 1, cx + 2, cy + 2, "Grey1")


def arm(cell, s, x0, y0, x1, y1):
    cell.line(x0, y0, x1, y1, s["coat_shade"], width=2)
    cell.fill(x1 - 1, y1, x1 + 2, y1 + 2, s["skin"])


def companion(s, facing, bob=0, stride=0, swing=None, recoil=0, lit=False, crouch=0, armed=True, lift=0):
    """One frame; swing None: the weapon rests in the hand, else it is swung to that angle. Unarmed for the
    pages' pictures, where the weapon would cross the face; lift raises both hands that many pixels (a cheer)."""
    cell = Cell()
    cx = 16 + recoil
    bob += crouch
    side = facing == "Side"
    behind = facing == "Up"
    hand_y = 31 + bob + s["rise"] // 2 - lift
    hand = {"Down": (cx - s["half"] - 1, hand_y), "Up": (cx + s["half"], hand_y), "Side": (cx + 2, hand_y - 1)}[facing]
    angle = swing if swing is not None else (8 if s["weapon"] == "boathook" else 0)
    if side and swing is None:
        behind, hand, angle = True, (cx - 3, hand_y), -14
    if behind and armed:
        tool(cell, s["weapon"], *hand, angle, lit)
    legs(cell, s, cx, bob, stride, side)
    body(cell, s, cx, bob, facing)
    head(cell, s, cx, bob, facing)
    shoulder = 24 + bob + s["rise"]
    half = s["half"] - (2 if side else 0)
    if facing == "Down":
        arm(cell, s, cx - half, shoulder, *hand)
        arm(cell, s, cx + half - 1, shoulder, cx + half - stride // 2, hand_y)
    elif facing == "Up":
        arm(cell, s, cx - half, shoulder, cx - half - 1 + stride // 2, hand_y)
        arm(cell, s, cx + half - 1, shoulder, *hand)
    else:
        arm(cell, s, cx - 1, shoulder, *hand)
    if not behind and armed:
        tool(cell, s["weapon"], *hand, angle, lit)
    return cell


# Swing angles per weapon and facing: the raise, the blow and the follow-through.
SWINGS = {
    "hammer": {"Down": (-60, -10, 150, 175), "Up": (-70, -30, 30, 10), "Side": (-80, -20, 90, 120)},
    "dipper": {"Down": (-30, 20, 130, 150), "Up": (-40, -10, 25, 10), "Side": (-40, 20, 80, 95)},
    "boathook": {"Down": (-10, 60, 160, 170), "Up": (-20, 0, 10, 5), "Side": (-20, 40, 90, 90)},
    "brush": {"Down": (-45, 30, 140, 160), "Up": (-50, -15, 25, 10), "Side": (-50, 30, 85, 100)},
}


def lying(frame):
    out = Image.new("RGBA", (CELL_W, CELL_H), (0, 0, 0, 0))
    fallen = frame.rotate(90, resample=Image.Resampling.NEAREST)
    out.paste(fallen, (0, 10), fallen)
    return out


def companion_sheets(s, name):
    sheets = {}
    stride = s["stride"]
    for facing in FACINGS:
        sheets[f"Idle{facing}"] = [companion(s, facing, bob=b).finish() for b in (0, 0, 1, 0)]
        sheets[f"Walk{facing}"] = [companion(s, facing, bob=b, stride=st).finish()
                                   for b, st in ((0, stride), (-1, 0), (0, -stride), (-1, 0))]
        swing = SWINGS[s["weapon"]][facing]
        sheets[f"Attack{facing}"] = [companion(s, facing, bob=b, stride=st, swing=a, lit=i == 2).finish()
                                     for i, (a, b, st) in enumerate(zip(swing, (1, 0, 0, 0), (0, 1, 2, 1)))]
        struck = companion(s, facing, recoil=-1).finish()
        sheets[f"Hit{facing}"] = [flash(struck), companion(s, facing, recoil=-1, bob=1).finish()]
    down = companion(s, "Down").finish(shadow=False)
    sheets["Death"] = [flash(companion(s, "Down").finish()), companion(s, "Down", crouch=3).finish(),
                       lying(down), lying(down)]
    # A find held up high: the hands rise, stay up with the weapon lit, and come down.
    cheer = [companion(s, "Down", lift=lift, lit=lift > 8).finish() for lift in (4, 8, 12, 13, 8, 4)]
    sheets["FanfareIntro"], sheets["FanfareIdle"], sheets["FanfareOutro"] = cheer[:2], cheer[2:4], cheer[4:]
    if name.startswith("Tamsin"):
        # Her leap into a pool: a crouch, then arms up and away in a dive.
        sheets["JumpIntro"] = [companion(s, "Down", crouch=c).finish() for c in (1, 3, 2)]
        sheets["JumpEnd"] = [companion(s, "Down", bob=b, swing=180).finish(shadow=False) for b in (-3, -1, 1)]
    if name.startswith("Corwin"):
        # Ducking into a pipe: down and smaller, hat last.
        sheets["Duck"] = [companion(s, "Down", crouch=c).finish() for c in (2, 4, 6)]
    return sheets


# ---------------------------------------------------------------- the honey treat, the honey pot and the outfit bundle

PROP = 32


def treat(drip=0):
    """Tobren's Chillbar: a sticky honey cake in a twist of paper, glistening."""
    c = Image.new("RGBA", (PROP, PROP), (0, 0, 0, 0))
    d = ImageDraw.Draw(c)
    d.polygon([(9, 18), (16, 13), (23, 18), (16, 23)], fill=rgba("Paper"))
    d.ellipse((11, 12, 21, 21), fill=rgba("Amber2"))
    d.ellipse((12, 12, 19, 17), fill=rgba("Amber3"))
    d.point((14, 13), fill=rgba("Glow"))
    box(d, 15, 21, 17, 22 + drip, rgba("Amber2"))
    return outline(c)


def honey_pot(shine=0):
    """A squat crock of honey with a cloth tied over its mouth."""
    c = Image.new("RGBA", (PROP, PROP), (0, 0, 0, 0))
    d = ImageDraw.Draw(c)
    d.ellipse((9, 12, 23, 25), fill=rgba("Amber1"))
    d.ellipse((10, 13, 19, 21), fill=rgba("Amber2"))
    box(d, 11, 10, 21, 13, rgba("Paper"))
    box(d, 11, 13, 21, 14, rgba("Red1"))
    d.point((12 + shine, 16), fill=rgba("Glow"))
    return outline(c)


def bundle(lift=0):
    """A folded coat tied with string: an outfit waiting for its owner."""
    c = Image.new("RGBA", (PROP, PROP), (0, 0, 0, 0))
    d = ImageDraw.Draw(c)
    box(d, 8, 14 - lift, 24, 24 - lift, rgba("Teal2"))
    box(d, 8, 14 - lift, 24, 16 - lift, rgba("Teal3"))
    box(d, 15, 14 - lift, 17, 24 - lift, rgba("Brass3"))
    box(d, 8, 19 - lift, 24, 20 - lift, rgba("Brass3"))
    d.point((16, 13 - lift), fill=rgba("Glow"))
    return outline(c)


def diving_pool(phase):
    """The deep pool Tamsin dives into: a stone-rimmed basin over two tiles by two, dark water with rings that
    spread from its middle."""
    c = Image.new("RGBA", (2 * PROP, 2 * PROP), (0, 0, 0, 0))
    d = ImageDraw.Draw(c)
    d.rounded_rectangle((2, 4, 61, 61), radius=10, fill=rgba("Grey1"))
    d.rounded_rectangle((3, 4, 60, 8), radius=3, fill=rgba("Grey2"))
    d.rounded_rectangle((7, 10, 56, 56), radius=8, fill=rgba("Teal0"))
    d.rounded_rectangle((9, 12, 54, 30), radius=6, fill=rgba("Teal1"))
    r = 6 + phase * 5
    d.ellipse((32 - r, 33 - r * 0.6, 32 + r, 33 + r * 0.6), outline=rgba("Teal3"))
    if phase:
        r2 = phase * 5 - 3
        d.ellipse((32 - r2, 33 - r2 * 0.6, 32 + r2, 33 + r2 * 0.6), outline=rgba("Teal2"))
    d.point((18, 16), fill=rgba("Mist"))
    d.point((44, 20), fill=rgba("Mist"))
    return outline(c)


def sweep_pipe(puff):
    """The mouth of a brass pipe wide enough for a small sweep, with a wisp of soot breathing out of it."""
    c = Image.new("RGBA", (PROP, PROP), (0, 0, 0, 0))
    d = ImageDraw.Draw(c)
    box(d, 6, 18, 26, 30, rgba("Brass1"))
    d.ellipse((5, 8, 27, 28), fill=rgba("Brass2"))
    d.ellipse((7, 10, 25, 26), fill=rgba("Brass3"))
    d.ellipse((9, 12, 23, 24), fill=rgba("Ink"))
    d.point((10, 11), fill=rgba("Brass5"))
    for x in (6, 25):
        d.point((x, 22), fill=rgba("Brass4"))
    if puff:
        d.ellipse((12, 3 - puff, 19, 9 - puff), fill=rgba("Grey1"))
    return outline(c)


def thing_sheets():
    return {
        "ChillbarTreat": {"Idle": [treat(d) for d in (0, 0, 1, 2)]},
        "Chillbar": {"Play": [treat(0), treat(0).rotate(90), treat(0).rotate(180), treat(0).rotate(270)]},
        "Chillbar_Impact": {"Play": [treat(1), treat(2)]},
        "OutfitBundle": {"Idle": [bundle(b) for b in (0, 1, 1, 0)]},
        "HoneyPot": {"Idle": [honey_pot(i) for i in (0, 1, 2, 1)]},
        "SweepPipe": {"Idle": [sweep_pipe(p) for p in (0, 0, 1, 2)]},
    }


# Things bigger than a tile: figure -> (sheets, cell size, pivot from the left and from the foot). The pool's
# picture spreads from its own tile to the right and down, as the pool covers those tiles.
LARGE_THINGS = {
    "DivingPool": ({"Idle": [diving_pool(p) for p in (0, 1, 2, 3)]}, (2 * PROP, 2 * PROP), (0.25, 0.75)),
}


# ---------------------------------------------------------------- the pages' pictures

def bust(name, outfit=False):
    """The head and shoulders of the figure facing the viewer, unarmed, 22 pixels square."""
    s = outfit_style(CAST[name]) if outfit else CAST[name]
    frame = companion(s, "Down", armed=False).finish(shadow=False)
    return frame.crop((5, 5, 27, 27))


def framed(picture, size=64):
    """The picture enlarged three times and centred on a transparent square, cut at its edges."""
    big = enlarged(picture, 3)
    out = blank(size, size)
    offset = ((size - big.width) // 2, size - big.height + 2)
    out.paste(big, offset, big)
    return out


def portrait(name, outfit=False):
    """The picker's portrait: the bust on a dusk field lit from the left."""
    image = blank(64, 64)
    d = ImageDraw.Draw(image)
    box(d, 0, 0, 64, 64, rgba("Indigo1"))
    box(d, 0, 0, 64, 22, rgba("Indigo2"))
    box(d, 0, 0, 4, 64, rgba("Teal1"))
    image.alpha_composite(framed(bust(name, outfit)))
    return image


def silhouette(name):
    """The shape of a character not yet met, in white for the page to tint."""
    shape = framed(bust(name))
    white = Image.new("RGBA", shape.size, rgba("Paper"))
    out = blank(64, 64)
    out.paste(white, (0, 0), shape.getchannel("A"))
    return out


# The plate behind a head, where the night plate would swallow it: Corwin's top hat is as dark as the night.
HEAD_FIELDS = {"Corwin": "Indigo3"}


def head_plate(name):
    """The play page's head: the figure's face on a dark plate, 24 pixels enlarged four times."""
    image = blank(24, 24)
    d = ImageDraw.Draw(image)
    box(d, 0, 0, 24, 24, rgba("Brass0"))
    box(d, 1, 1, 23, 23, rgba(HEAD_FIELDS.get(name, "Night")))
    face = bust(name)
    image.alpha_composite(face, (1, 2))
    box(d, 0, 0, 24, 1, rgba("Brass0"))
    return enlarged(image, 4)


def weapon_plate(kind, angle=40):
    """A weapon on the dark plate of the play page's special-weapon button."""
    image = blank(24, 24)
    d = ImageDraw.Draw(image)
    box(d, 0, 0, 24, 24, rgba("Brass0"))
    box(d, 1, 1, 23, 23, rgba("Night"))
    box(d, 1, 1, 23, 2, rgba("Indigo1"))
    cell = Cell()
    if kind == "treat":
        image.alpha_composite(treat(0).crop((4, 6, 28, 30)), (0, 0))
    else:
        reach = {"hammer": 11, "dipper": 10, "boathook": 16, "brush": 12}[kind]
        tool(cell, kind, 16 - math.sin(math.radians(angle)) * reach / 2,
             24 + math.cos(math.radians(angle)) * reach / 2, angle)
        image.alpha_composite(outline(cell.image).crop((4, 12, 28, 36)), (0, 0))
    return enlarged(image, 4)


def draw_pictures(assets):
    ui = AddedSheet(assets / "AtlasSources" / "UIAtlas")
    hud = AddedSheet(assets / "AtlasSources" / "HUDAtlas")
    markers = assets / "Prefabs" / "UI"
    for name, s in CAST.items():
        ui.add(name + "_Icon_Full.png", portrait(name))
        ui.add(f"Outfit{s['outfit']}_Icon_Full.png", portrait(name, outfit=True))
        ui.add(name + "_Icon_White.png", silhouette(name))
        hud.add(name + "_Icon_Head.png", head_plate(name))
        hud.add(name + "_Icon_Weapon.png", weapon_plate(s["weapon"]))
        plate = head_plate(name)
        plate.resize((24, 24), Image.NEAREST).save(markers / (name + "_Head.png"), optimize=True)
    hud.add("Chillbar_Icon_Weapon.png", weapon_plate("treat"))
    ui.finish()
    hud.finish()


# ---------------------------------------------------------------- writing

CHEER_SETS = [("Fanfare_Intro", "FanfareIntro", 8, None), ("Fanfare_Idle", "FanfareIdle", 4, None),
              ("Fanfare_Outro", "FanfareOutro", 8, None)]
EXTRA_SETS = {
    "Tamsin": [("Jump_Intro", "JumpIntro", 10, None), ("Jump_End", "JumpEnd", 10, None)],
    "Corwin": [("Duck", "Duck", 10, None)],
}


def figures():
    """Figure name -> (sheets, animation sets, pivot, cell size)."""
    out = {}
    for name, s in CAST.items():
        extra = CHEER_SETS + EXTRA_SETS.get(name, [])
        out[name] = (companion_sheets(s, name), FIGHTER + extra, PIVOT_Y, (CELL_W, CELL_H))
        out[name + "2"] = (companion_sheets(outfit_style(s), name), FIGHTER + extra, PIVOT_Y, (CELL_W, CELL_H))
    for thing, sheets in thing_sheets().items():
        sets = [(anim, anim, 8, None) for anim in sheets]
        out[thing] = (sheets, sets, 0.5, (PROP, PROP))
    for thing, (sheets, size, pivot) in LARGE_THINGS.items():
        out[thing] = (sheets, [(anim, anim, 6, None) for anim in sheets], pivot, size)
    return out


def definitions(figs):
    lines = []
    for figure, (sheets, sets, _, _) in figs.items():
        lines.append(f'  <Figure Name="{figure}">')
        for anim_type, stem, fps, tag in sets:
            if stem in sheets:
                entries = [(facing, stem, False) for facing, _, _ in ENTRIES]
            else:
                entries = [(facing, stem if stem == "Death" else stem + suffix, flip)
                           for facing, suffix, flip in ENTRIES]
            lines += set_lines(anim_type, fps, entries, attack_tags(tag, blow_sound(figure)))
        lines.append("  </Figure>")
    return lines


def main(argv):
    if len(argv) not in (2, 3):
        print(__doc__)
        return 2
    assets = Path(argv[1])
    figs = figures()
    for figure, (sheets, _, pivot, (w, h)) in figs.items():
        pivot_x, pivot_y = pivot if isinstance(pivot, tuple) else (0.5, pivot)
        write_sheets(assets / "SpriteSheets" / figure, sheets, w, h, pivot_y, pivot_x)
        if len(argv) == 3:
            preview_sheet(sheets, w, h, Path(argv[2]) / f"{figure}.png")
    splice_block(assets / "Data" / "AnimDefs.xml", BEGIN, END, definitions(figs), to_end=True)
    draw_pictures(assets)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
