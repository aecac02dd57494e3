#!/usr/bin/python3
"""Draws the puzzle things of the weir mill and lists their animations in Data/AnimDefs.xml in a block of their own.

    draw_puzzles.py ASSETS_FOLDER [PREVIEW_FOLDER]

Run it after draw_figures.py, which writes the rest of the file anew. The weir mill is where the Brass Company
tried its lamps: its millrace still runs through culverts in the weir ("Millrace", one unit per tile, flowing the
way it faces, with the foam about the ankles of whoever wades in, "SewerWaterSplash"), its lamps on brass posts
throw focused lamplight ("BeamLamp", "TrialLight": the sea-lamp's beam in a glow of its own) onto brass mirrors that turn
on their stands ("BrassMirror"), and a honey bear lives in its honey store ("HoneyBear", drawn as the watch-house's
bear, with its honey crocks "HoneyCrock", the hatch of its cupboard "HoneyHatch" and the burst of leaves it leaves in, "LeafPoof"). Painted arrows on the
floor show the way ("GuideArrow"), a great cog turns for show ("MillCog"), flour sacks and shelves of honey
jars furnish the rooms ("FlourSacks", "HoneyShelf"), and the spots where Garrick thinks
aloud have no picture ("HintSpot").

Things are 32 x 32 cells with the pivot in the middle of their tile; the bear is 48 x 48 with its pivot 16 pixels
above the cell's foot, as the watch-house drew it.
"""
import math
import sys
from pathlib import Path

from needs import need

need("PIL")
from PIL import Image

import draw_figures as fig
import draw_mere as mere
import draw_watch_house as wh
from draw_boss_rooms import Thing, splice_block, write_sheets
from draw_tiles import T, dither

BEGIN_MARK = "  <!-- The weir mill's puzzles: written by tools/art/draw_puzzles.py. -->"
END_MARK = "  <!-- End of the weir mill's puzzles. -->"

# Facings as the definitions name them, with the sheet suffix each one uses.
FACINGS = ("DOWN", "UP", "RIGHT", "LEFT")


def turned(image, facing):
    """A drawing made facing RIGHT, turned to face the given way on the screen."""
    if facing == "RIGHT":
        return image.copy()
    if facing == "LEFT":
        return image.transpose(Image.Transpose.FLIP_LEFT_RIGHT)
    if facing == "UP":
        return image.transpose(Image.Transpose.ROTATE_90)
    return image.transpose(Image.Transpose.ROTATE_270)


# ---------------------------------------------------------------- the millrace

KERB = 4  # the stone kerb along each bank, in pixels


def race(phase, still=False, fall=False, spring=False):
    """One frame of water running to the right between two stone kerbs. phase moves the ripples along; still water
    only shimmers; fall: the water drops away over the right edge; spring: it wells up at the left edge."""
    t = Thing()
    for y in range(KERB, T - KERB):
        for x in range(T):
            depth = abs(y - T / 2) / (T / 2 - KERB)
            t.put(x, y, "Teal0" if dither(x, y, 0.25 + 0.45 * depth) else "Teal1")
    # Ripples: chevrons that point downstream, carried along by the phase.
    for band, y0 in enumerate((10, 16, 22)):
        for k in range(0, T, 16):
            x0 = (k + phase * (4 if not still else 0) + band * 5) % T
            for i in range(-3, 4):
                x = (x0 + 3 - abs(i)) % T
                t.put(x, y0 + i, "Teal3" if abs(i) < 2 else "Teal2")
                t.put((x - 1) % T, y0 + i, "Teal2")
            if not still:
                t.put((x0 + 4) % T, y0, "Mist")
    if still:
        for x, y in ((5 + phase, 11), (20 - phase, 19), (12, 14 + phase % 2)):
            t.put(x % T, y, "Teal3")
    else:
        # foam streaks racing downstream
        for y, off in ((KERB + 1, 0), (T - KERB - 2, 9)):
            for i in range(5):
                t.put((phase * 8 + off + i) % T, y, "Mist" if i < 3 else "Teal3")
    if fall:
        for y in range(KERB, T - KERB):
            for x in range(24, T):
                t.put(x, y, "Ink" if x > 27 or dither(x, y, (x - 23) / 8) else "Teal0")
            if (y + phase) % 3:
                t.put(24 + (y + phase) % 4, y, "Mist")
    if spring:
        for y in range(KERB, T - KERB):
            for x in range(0, 6):
                if (x + y + phase) % 3 == 0:
                    t.put(x, y, "Mist")
                elif dither(x, y, 0.5):
                    t.put(x, y, "Teal3")
    # the kerbs: dressed stone, lit on the side that faces the water
    for x in range(T):
        for y in range(KERB):
            t.put(x, y, "Grey1" if y < KERB - 1 else "Grey2")
            t.put(x, T - 1 - y, "Indigo2" if y == 0 else "Grey1")
        if x % 8 == 0:
            t.put(x, 1, "Indigo2")
            t.put(x, T - 3, "Indigo2")
    return t.image


def millrace_sheets():
    sheets = {"Idle": [race(p, still=True) for p in range(2)]}
    for facing in FACINGS:
        name = facing.capitalize()
        flow = [race(p) for p in range(4)]
        sheets[f"Flow{name}"] = [turned(f, facing) for f in flow]
        sheets[f"Entrance{name}"] = [turned(race(p, spring=True), facing) for p in range(4)]
        sheets[f"Exit{name}"] = [turned(race(p, fall=True), facing) for p in range(4)]
    sheets["IdleEntrance"] = [race(p, still=True, spring=True) for p in range(2)]
    return sheets


def millrace_sets():
    per = lambda stem: {f: f"{stem}{f.capitalize()}" for f in FACINGS}
    same = lambda stem: {f: stem for f in FACINGS}
    # A corner shows the flow of the way it faces: the race turns under the kerb's edge.
    return [("Idle", same("Idle"), 3, []), ("Flow", per("Flow"), 8, []), ("Entrance", per("Entrance"), 8, []),
            ("Idle_Entrance", same("IdleEntrance"), 3, []), ("Exit", per("Exit"), 8, []),
            ("Turn_Left", per("Flow"), 8, []), ("Turn_Right", per("Flow"), 8, [])]


def splash(frame):
    """Foam about the ankles of a wader: two arcs that swell and break, drawn over the feet."""
    t = Thing()
    cy = 27
    for side, r in ((-1, 9 + frame % 2), (1, 9 + (frame + 1) % 2)):
        for a in range(0, 180, 12):
            x = 16 + side * r * math.cos(math.radians(a)) * 0.9
            y = cy + r * math.sin(math.radians(a)) * 0.25
            if (a // 12 + frame) % 3:
                t.put(x, y, "Mist" if a < 90 else "Teal3")
    for x, y in ((8 + frame, cy - 3), (23 - frame, cy - 4), (16, cy - 5 + frame % 2)):
        t.put(x, y, "Paper")
    return t.image


# ---------------------------------------------------------------- lamps and mirrors


def lamp_post(facing, lit, flicker=0):
    """A brass lantern on a post, its lens turned the way it shines."""
    t = Thing()
    t.shadow(16, 28, 9, 2)
    t.fill(14, 18, 18, 28, "Brass1")  # the post
    t.fill(11, 26, 21, 29, "Brass2")  # its foot
    t.fill(11, 26, 21, 27, "Brass3")
    t.fill(9, 6, 23, 19, "Brass2")  # the lantern's body
    t.fill(10, 7, 22, 18, "Night" if not lit else ("Amber4" if flicker == 0 else "Glow"))
    if lit:
        t.fill(13, 9, 19, 16, "Glow")
        t.fill(15, 10, 17, 15, "Paper")
    t.fill(8, 4, 24, 6, "Brass3")  # cap and base rings
    t.fill(8, 19, 24, 21, "Brass3")
    t.fill(14, 2, 18, 4, "Brass4")
    lens = "Paper" if lit else "Grey1"
    if facing == "RIGHT":
        t.fill(23, 8, 27, 17, "Brass4")
        t.fill(24, 9, 27, 16, lens)
    elif facing == "LEFT":
        t.fill(5, 8, 9, 17, "Brass4")
        t.fill(5, 9, 8, 16, lens)
    elif facing == "DOWN":
        t.fill(11, 15, 21, 21, "Brass4")
        t.fill(12, 16, 20, 20, lens)
    else:
        t.fill(11, 3, 21, 8, "Brass4")
        t.fill(12, 4, 20, 7, lens)
    image = t.outline()
    if not lit:
        return image
    halo = Thing()
    halo.disc(16, 12, 12, "Amber3")
    glow = halo.image
    glow.putalpha(glow.getchannel("A").point(lambda a: a // (5 if flicker else 6)))
    glow.alpha_composite(image)
    return glow


# The mirror's glass runs from the corner behind its right hand to the one behind its face: it faces the way it
# reflects from, and light that strikes its face leaves along its right.
GLASS = {"LEFT": ((4, 27), (27, 4), (-1, -1)), "UP": ((4, 4), (27, 27), (1, -1)),
         "RIGHT": ((27, 4), (4, 27), (1, 1)), "DOWN": ((27, 27), (4, 4), (-1, 1))}


def mirror(facing, lit=False, glint=0):
    t = Thing()
    t.shadow(16, 28, 10, 2)
    t.disc(16, 25, 6, "Brass1")  # the turntable
    t.disc(16, 24, 4, "Brass3")
    t.put(15, 23, "Brass5")
    (x0, y0), (x1, y1), (nx, ny) = GLASS[facing]
    steps = 40
    for i in range(steps + 1):
        x = x0 + (x1 - x0) * i / steps
        y = y0 + (y1 - y0) * i / steps
        # the brass back, then the glass on the side it faces
        t.put(x - 2 * nx, y - 2 * ny, "Brass1")
        t.put(x - nx, y - ny, "Brass2")
        t.put(x, y, "Mist" if not lit else "Glow")
        t.put(x + nx, y + ny, "Teal4" if not lit else "Paper")
    # the frame's rivets at both ends and the glint that runs along the glass
    for x, y in ((x0, y0), (x1, y1)):
        t.disc(x, y, 1.5, "Brass4")
    g = (glint % 4) / 4 * 0.6 + 0.2
    gx, gy = x0 + (x1 - x0) * g, y0 + (y1 - y0) * g
    t.put(gx + nx, gy + ny, "Paper")
    t.put(gx + nx * 2, gy + ny * 2, "Paper" if lit else "Mist")
    return t.outline()


def light(vertical, width, start=0, end=T, flare=False, bright=False):
    """Focused lamplight along one axis: the sea-lamp's beam with a soft halo of amber either side of it."""
    halo = Thing()
    for a in range(start, end):
        for b in range(16 - width - 5, 16 + width + 5):
            d = abs(b - 15.5)
            if d < width + 4 and (a + b) % 2 == 0 or d < width + 1:
                if vertical:
                    halo.put(b, a, "Amber3")
                else:
                    halo.put(a, b, "Amber3")
    image = halo.image
    image.putalpha(image.getchannel("A").point(lambda v: v // 4))
    # The beam takes the place of the halo where it lies, so that every pixel keeps a colour of the palette.
    beam = mere.beam(vertical, width, start, end, flare, bright)
    image.paste(beam, (0, 0), beam.getchannel("A").point(lambda v: 255 if v else 0))
    return image


def light_sheets():
    sheets = {}
    for axis, vertical in (("H", False), ("V", True)):
        sheets[f"Beam{axis}"] = [light(vertical, w) for w in (5, 4, 4, 5)]
        sheets[f"BeamStart{axis}"] = [light(vertical, w, start=16) for w in (5, 4, 4, 5)]
        sheets[f"BeamEnd{axis}"] = [light(vertical, w, end=18, flare=True) for w in (5, 4, 4, 5)]
        sheets[f"BeamEndFull{axis}"] = [light(vertical, w, flare=True) for w in (5, 4, 4, 5)]
        sheets[f"BeamPulse{axis}"] = [light(vertical, 6, bright=True), light(vertical, 5)]
    return sheets


def light_sets():
    by_axis = lambda stem: {f: stem + ("V" if f in ("UP", "DOWN") else "H") for f in FACINGS}
    # A beam burns what walks into it: its pulse plays the hiss.
    return [("Idle", by_axis("Beam"), 8, []), ("Idle_Start", by_axis("BeamStart"), 8, []),
            ("End", by_axis("BeamEnd"), 8, []), ("EndFull", by_axis("BeamEndFull"), 8, []),
            ("Pulse", by_axis("BeamPulse"), 12, [("Sound", 0, {"Name": "Beam_Burn"})])]


def lamp_sheets():
    sheets = {}
    for facing in FACINGS:
        name = facing.capitalize()
        sheets[f"Lit{name}"] = [lamp_post(facing, True, f) for f in (0, 1, 0, 0)]
        sheets[f"Dark{name}"] = [lamp_post(facing, False)]
    return sheets


def mirror_sheets():
    sheets = {}
    for facing in FACINGS:
        name = facing.capitalize()
        sheets[f"Lit{name}"] = [mirror(facing, True, g) for g in range(4)]
        sheets[f"Dark{name}"] = [mirror(facing, False, g) for g in (0, 0, 1, 2)]
    return sheets


def faced_pair_sets():
    per = lambda stem: {f: f"{stem}{f.capitalize()}" for f in FACINGS}
    return [("Idle", per("Lit"), 6, []), ("Idle_Off", per("Dark"), 4, [])]


# ---------------------------------------------------------------- the honey bear


def bear_sheets():
    sheets = wh.bear_sheets()
    for facing in wh.FACINGS:
        # Head down in the crock, jaws working, honey on its muzzle.
        frames = []
        for i, (crouch, jaw) in enumerate(((2, False), (3, True), (2, True), (3, False))):
            image = wh.bear(facing, crouch=crouch, open_jaw=jaw, bob=i % 2)
            drip = image.load()
            hx, hy = (44, 28 + crouch) if facing == "Side" else (24, 28 + crouch)
            for dy in range(2 + i % 2 if facing != "Up" else 0):
                if 0 <= hy + dy < image.height and 0 <= hx < image.width:
                    drip[hx if facing != "Side" else hx - 3, hy + dy] = (0xFF, 0xC7, 0x5A, 255)
            frames.append(image)
        sheets[f"Eat{facing}"] = frames
    for name in [n for n in sheets if n.startswith(("Jump", "Drag"))]:
        del sheets[name]
    return sheets


BEAR_SETS = [
    ("Idle", "Idle", 4, []),
    ("Walk", "Walk", 10, []),
    ("Attack", "Attack", 10, [("Attack", 1, {})]),
    ("Hit", "Hit", 10, []),
    ("Death", None, 6, []),
    ("Eat", "Eat", 6, []),
]


def bear_set_entries():
    out = []
    for anim_type, stem, fps, tags in BEAR_SETS:
        sheets = {}
        for facing, suffix, flip in fig.ENTRIES:
            sheets[facing] = ("Death", False) if stem is None else (stem + suffix, flip)
        out.append((anim_type, sheets, fps, tags))
    return out


def crock(lid=0.0, honey=False, wisps=0):
    """A fat clay crock of honey with a cloth tied over its mouth; lid 0 tied down to 1 thrown back."""
    t = Thing()
    t.shadow(16, 28, 10, 2)
    for y in range(10, 29):
        w = 9 - abs(y - 20) * 0.35
        t.fill(16 - w, y, 16 + w, y + 1, "Amber1" if y < 24 else "Amber0")
        t.put(16 - w, y, "Amber2")
    t.fill(10, 14, 22, 16, "Brass2")  # a band of twine
    t.fill(11, 8, 21, 11, "Amber2")  # the neck
    if honey:
        t.fill(11, 8, 21, 10, "Amber4")
        t.fill(13, 8, 19, 9, "Glow")
        t.fill(19, 10, 21, 15, "Amber4")  # a run down the side
        t.put(20, 15, "Amber3")
    if lid < 1:
        lift = int(lid * 8)
        t.fill(9, 6 - lift, 23, 9 - lift, "Paper")
        t.fill(9, 8 - lift, 23, 9 - lift, "Grey2")
        t.put(22, 9 - lift, "Red1")
    else:
        t.fill(22, 22, 29, 25, "Paper")  # the cloth thrown down beside it
        t.fill(22, 24, 29, 25, "Grey2")
    image = t.outline()
    for i in range(wisps):
        w = Thing()
        for k in range(5):
            w.put(12 + i * 4 + int(2 * math.sin(k + i)), 5 - k - i, "Amber4" if k % 2 else "Glow")
        image.alpha_composite(w.image)
    return image


def crock_sheets():
    opening = [crock(0), crock(0.4), crock(0.8, True), crock(1, True, 1), crock(1, True, 2)]
    return {"Sealed": [crock()], "Open": opening, "Close": [crock(1, True), crock(0.6, True), crock(0.2), crock()]}


def hatch(opening=0.0, latched=True):
    """The hatch of the honey store's cupboard: planks bound in brass on a stone sill, barred with a latch that
    any blow knocks up; opening swings it up into the dark (0 shut, 1 open)."""
    t = Thing()
    t.fill(2, 2, 30, 30, "Indigo1")  # the frame in the wall
    t.fill(4, 4, 28, 30, "Ink")
    t.fill(2, 28, 30, 31, "Grey1")  # the sill
    height = int(round(26 * (1 - opening)))
    bottom = 4 + height
    for x in range(4, 28):
        for y in range(4, bottom):
            t.put(x, y, "Amber0" if x % 6 == 0 else ("Amber1" if (x // 6) % 2 else "Amber2"))
    if height > 4:
        for y in (7, bottom - 3):
            t.fill(4, y, 28, y + 1, "Brass2")
        t.put(6, 7, "Brass5")
        t.put(25, 7, "Brass5")
    if latched:
        t.fill(13, 14, 19, 18, "Brass3")
        t.fill(15, 10, 17, 22, "Brass1")
        t.put(14, 15, "Brass5")
    if opening > 0:
        for x, y in ((9, 24), (20, 22), (14, 26)):
            t.put(x, y, "Amber4")  # honey jars glinting in the dark behind it
    return t.outline()


def hatch_sheets():
    swing = [hatch(0, False)] + [hatch(o, False) for o in (0.3, 0.6, 0.85, 1.0)]
    return {"Latched": [hatch()], "Swing": swing, "Open": [hatch(1.0, False)]}


def leaf_poof(frame):
    """Leaves and dust bursting out and drifting down: how the honey bear comes and goes."""
    t = Thing(T, 48)
    spread = 4 + frame * 3
    for i in range(10):
        a = i * 2 * math.pi / 10 + frame * 0.2
        x = 16 + math.cos(a) * spread
        y = 30 + math.sin(a) * spread * 0.6 + frame * 1.5
        colour = ("Teal3", "Teal4", "Amber2", "Brass3")[i % 4]
        if frame < 6:
            t.fill(x, y, x + 3, y + 2, colour)
            t.put(x + 2, y - 1, "Teal2")
    if frame < 4:
        r = 9 - frame
        for y in range(48):
            for x in range(T):
                if (x - 16) ** 2 + ((y - 30) * 1.4) ** 2 <= r * r and (x + y + frame) % 2 == 0:
                    t.put(x, y, "Grey2" if frame < 2 else "Grey1")
    return t.image


# ---------------------------------------------------------------- signs and scenery


def arrow(pulse):
    """An arrow painted on the flags in lamp-amber, pointing right; it brightens and dims."""
    t = Thing()
    body = ("Amber2", "Amber3", "Amber4", "Amber3")[pulse]
    for x in range(7, 19):
        for y in range(13, 19):
            t.put(x, y, body)
    for i in range(9):
        for y in range(16 - 9 + i, 16 + 9 - i):
            t.put(18 + i, y, body)
    for x in range(8, 18, 3):
        t.put(x, 14, "Glow" if pulse == 2 else "Amber4")
    image = t.image
    image.putalpha(image.getchannel("A").point(lambda a: a * 3 // 4))
    return image


def cog(angle):
    """The great cog of the weir's sluice gear, turning on its post."""
    t = Thing()
    t.shadow(16, 29, 11, 2)
    t.fill(14, 22, 18, 29, "Indigo2")
    cx, cy = 16, 15
    for y in range(T):
        for x in range(T):
            d = math.hypot(x - cx, y - cy)
            a = math.atan2(y - cy, x - cx) - angle
            tooth = math.cos(a * 8) > 0.3
            if d <= 10 or (d <= 13 and tooth):
                shade = "Brass2" if d > 7 else "Brass3"
                if x - cx + y - cy < -6 and d > 5:
                    shade = "Brass4"
                t.put(x, y, shade)
            if 3 <= d <= 5 and int(math.degrees(a) % 90) < 30:
                t.put(x, y, "Brass1")
    t.disc(cx, cy, 2, "Ink")
    t.put(cx - 1, cy - 1, "Grey2")
    return t.outline()


def sacks():
    """Flour sacks slumped against each other, tied at the neck, one split and spilling."""
    t = Thing()
    t.shadow(16, 28, 13, 3)
    # the one behind first, then the two in front of it
    for cx, cy, r in ((16, 12, 6.5), (9, 20, 7), (23, 20, 7)):
        t.disc(cx, cy, r + 1, "Indigo2")
        t.disc(cx, cy, r, "Grey1")
        t.disc(cx - 1, cy - 1, r - 1.5, "Grey2")
        t.disc(cx - 2, cy - 3, r - 4, "Paper")
        t.fill(cx - 2, cy - r - 2, cx + 2, cy - r + 1, "Grey1")  # the tied neck
        t.put(cx, cy - r - 3, "Amber1")
        t.put(cx + 2, cy + 2, "Indigo3")  # a patch stitched on
    t.fill(19, 24, 27, 27, "Paper")  # the spill
    t.put(28, 26, "Paper")
    t.put(24, 21, "Grey1")
    t.put(12, 18, "Grey1")
    return t.outline()


def shelf(glint):
    """A plank shelf of honey jars against the wall, their glass catching the lamplight."""
    t = Thing()
    t.shadow(16, 29, 14, 2)
    t.fill(2, 4, 30, 29, "Amber0")  # the back
    for y in (13, 26):
        t.fill(2, y, 30, y + 2, "Amber1")
        t.fill(2, y, 30, y + 1, "Amber2")
    for row, y in enumerate((5, 18)):
        for i, x in enumerate(range(4, 28, 6)):
            t.fill(x, y, x + 5, y + 8, "Amber3")
            t.fill(x, y, x + 5, y + 2, "Paper" if (i + row) % 3 else "Red1")  # cloth lids
            t.put(x + 1, y + 3, "Glow" if (i + row + glint) % 4 == 0 else "Amber4")
    return t.outline()


def arrow_sets():
    sheets = {}
    for facing in FACINGS:
        sheets[facing] = f"Arrow{facing.capitalize()}"
    return [("Idle", sheets, 6, [])]


def arrow_sheets():
    frames = [arrow(p) for p in range(4)]
    return {f"Arrow{f.capitalize()}": [turned(frame, f) for frame in frames] for f in FACINGS}


# ---------------------------------------------------------------- the table

def same(stem):
    return {f: stem for f in FACINGS}


# figure -> (sheets maker, cell size, pivot, [(animation type, {facing: sheet or (sheet, flip)}, fps, tags)])
ADDED = {
    "Millrace": (millrace_sheets, (T, T), (0.5, 0.5), millrace_sets()),
    "SewerWaterSplash": (lambda: {"Splash": [splash(f) for f in range(4)]}, (T, T), (0.5, 0.5),
                         [("Play", same("Splash"), 8, [])]),
    "TrialLight": (light_sheets, (T, T), (0.5, 0.5), light_sets()),
    "BeamLamp": (lamp_sheets, (T, T), (0.5, 0.5), faced_pair_sets()),
    "BrassMirror": (mirror_sheets, (T, T), (0.5, 0.5), faced_pair_sets()),
    "HoneyBear": (bear_sheets, (wh.BEAR_W, wh.BEAR_H), (0.5, 16 / wh.BEAR_H), bear_set_entries()),
    # A crock is a switch that is on while sealed: a blow throws its cloth back (TurnOff), and it is sealed again
    # when its time runs out and it is set back.
    "HoneyCrock": (crock_sheets, (T, T), (0.5, 0.5), [
        ("Idle", same("Sealed"), 4, []),
        ("TurnOff", same("Open"), 10, [("Sound", 0, {"Name": "HoneyCrock_Open"})]),
        ("TurnOn", same("Close"), 10, []),
    ]),
    # The cupboard hatch is a bear trap: latched, it bars the way and a blow opens it (Open, then Idle_Closed while
    # it stands open); when its time is up it is latched again (Idle_Locked).
    "HoneyHatch": (hatch_sheets, (T, T), (0.5, 0.5), [
        ("Idle", same("Latched"), 4, []),
        ("Idle_Locked", same("Latched"), 4, []),
        ("Open", same("Swing"), 10, [("Sound", 0, {"Name": "HoneyHatch_Open"})]),
        ("Idle_Closed", same("Open"), 4, []),
    ]),
    "LeafPoof": (lambda: {"Poof": [leaf_poof(f) for f in range(8)]}, (T, 48), (0.5, 16 / 48),
                 [("Play", same("Poof"), 14, [("Sound", 0, {"Name": "LeafPoof"})])]),
    "GuideArrow": (arrow_sheets, (T, T), (0.5, 0.5), arrow_sets()),
    "MillCog": (lambda: {"Turn": [cog(i * math.pi / 32) for i in range(4)]}, (T, T), (0.5, 0.5),
                [("Idle", same("Turn"), 6, [])]),
    "FlourSacks": (lambda: {"Sacks": [sacks()]}, (T, T), (0.5, 0.5), [("Idle", same("Sacks"), 1, [])]),
    "HoneyShelf": (lambda: {"Shelf": [shelf(g) for g in range(4)]}, (T, T), (0.5, 0.5),
                   [("Idle", same("Shelf"), 3, [])]),
    "HintSpot": (lambda: {"Nothing": [Image.new("RGBA", (T, T), (0, 0, 0, 0))]}, (T, T), (0.5, 0.5),
                 [("Idle", same("Nothing"), 1, [])]),
}


def figure_lines(name, sets):
    lines = [f'  <Figure Name="{name}">']
    for anim_type, sheets, fps, tags in sets:
        # Loops is how many times the frames are laid out; whether the set repeats is the player's choice.
        entries = [(facing,) + (sheets[facing] if isinstance(sheets[facing], tuple) else (sheets[facing], False))
                   for facing in FACINGS]
        lines += fig.set_lines(anim_type, fps, entries, [fig.tag(kind, frame, **attrs) for kind, frame, attrs in tags])
    lines.append("  </Figure>")
    return lines


def main(argv):
    if len(argv) not in (2, 3):
        print(__doc__)
        return 2
    assets = Path(argv[1])
    lines = []
    for name, (make, size, pivot, sets) in ADDED.items():
        sheets = make()
        write_sheets(assets / "SpriteSheets" / name, sheets, size, pivot)
        if len(argv) == 3:
            fig.preview_sheet(sheets, size[0], size[1], Path(argv[2]) / f"{name}.png")
        lines += figure_lines(name, sets)
    splice_block(assets / "Data" / "AnimDefs.xml", BEGIN_MARK, END_MARK, lines)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
