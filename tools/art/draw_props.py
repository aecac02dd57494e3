#!/usr/bin/python3
"""Draws the sprite sheets of the units that are things, not figures: doors, levers, floor plates, the ballast
block, chests, pickups and the walk marker. draw_figures.py writes them with the figures and lists their
animations in Data/AnimDefs.xml; this module only draws.

A thing's sheet is a strip of 32 x 32 cells whose pivot is the cell's centre, the centre of the thing's tile. The
door, plate, chest and lever are the map tiles of the same name caught between their two poses, so a thing on the
map looks as the tile did: a shut door swings back against its jamb, a plate sinks flush, a chest's lid lifts, a
lever leans over. Things are seen from one side, so each animation is listed for every facing with the same sheet.
"""
import math

from needs import need

need("PIL")
from PIL import Image

import draw_tiles as tiles
from draw_tiles import T, Tile, disc, hline, vline
from palette import rgba

CELL = T


def lerp_strip(first, last, steps):
    """The frames from one pose to the other; between them, the rows of the first pose give way from the top."""
    frames = [first.image.copy()]
    for i in range(1, steps - 1):
        cut = T * i // (steps - 1)
        frame = last.image.copy()
        frame.paste(first.image.crop((0, cut, T, T)), (0, cut))
        frames.append(frame)
    frames.append(last.image.copy())
    return frames


# ---------------------------------------------------------------- doors

DOOR_LOOKS = {
    # name: wood, wood light, band, frame
    "CisternDoor": ("Brass1", "Brass2", "Brass4", "Indigo2"),
    "KeycardDoor": ("Amber1", "Amber2", "Brass3", "Indigo2"),
    "SluiceGate": ("Grey1", "Grey2", "Brass2", "Indigo2"),
}


def door_panel(look, width):
    """The door leaf narrowed to `width` columns as it swings back on its left hinge."""
    shut = tiles.door(True, *look)
    opened = tiles.door(False, *look)
    if width >= 24:
        return shut
    out = Tile(opened)
    leaf = shut.image.crop((4, 3, 28, T)).resize((max(1, width), T - 3), Image.Resampling.NEAREST)
    out.image.paste(leaf, (4, 3))
    out.px = out.image.load()
    if width > 1:
        vline(out, 4 + width, 3, T, "Ink")
    return out


def door_sheets(name):
    look = DOOR_LOOKS[name]
    shut = tiles.door(True, *look)
    opened = tiles.door(False, *look)
    locked = Tile(shut)
    if name == "KeycardDoor":
        # The punched brass plate of its lock, with the slot the key card goes into.
        locked.fill(13, 12, 20, 21, "Brass4")
        hline(locked, 13, 20, 12, "Brass5")
        for x, y in ((14, 14), (16, 14), (18, 14), (15, 17), (17, 17)):
            locked.put(x, y, "Ink")
        hline(locked, 14, 19, 19, "Night")
    else:
        # A bar across it and the lamp above it burning red while it is held shut.
        locked.fill(4, 15, 28, 18, "Grey1")
        hline(locked, 4, 28, 15, "Grey2")
        hline(locked, 4, 28, 18, "Ink")
        disc(locked, 16, 6, 2, "Red2")
        locked.put(15, 5, "Rose")
    unlit = Tile(locked)
    if name != "KeycardDoor":
        disc(unlit, 16, 6, 2, "Red0")
    swing = [door_panel(look, w).image for w in (24, 16, 9, 3)] + [opened.image]
    return {
        f"{name}Idle": [shut.image],
        f"{name}IdleLocked": [locked.image, locked.image, unlit.image, locked.image],
        f"{name}Open": swing,
        f"{name}IdleOpen": [opened.image],
        f"{name}Close": list(reversed(swing)),
    }


def door_sets(name):
    return [("Idle", f"{name}Idle", 4, None), ("Idle_Locked", f"{name}IdleLocked", 4, None),
            ("Open", f"{name}Open", 12, None), ("Idle_Open", f"{name}IdleOpen", 4, None),
            ("Close", f"{name}Close", 12, None)]


# ---------------------------------------------------------------- the lever, the plate and the block


def lever_sheets():
    leans = (-1, -0.5, 0, 0.5, 1)
    turn_on = [tiles.switch(lean > 0, lean).image for lean in leans]
    return {"LeverIdle": [tiles.switch(True).image], "LeverTurnOn": turn_on, "LeverTurnOff": list(reversed(turn_on))}


def plate_sheets():
    up, down = tiles.plate(False), tiles.plate(True)
    glow = Tile(down)
    for x, y in ((16, 11), (12, 16), (20, 16), (16, 21)):
        glow.put(x, y, "Glow")
    press = [up.image, lerp_strip(up, down, 3)[1], down.image, glow.image]
    return {"FloorPlateIdle": [up.image], "FloorPlateTriggered": press, "FloorPlateTurnOn": press,
            "FloorPlateTurnOff": list(reversed(press))}


def block(shift=0, dust=False):
    """A ballast block of dressed stone bound in brass, heavier than it looks."""
    tile = Tile()
    tile.shadow(16, 28, 13, 3)
    x0, x1, y0, y1 = 4 + shift, 28 + shift, 5, 28
    tile.fill(x0, y0, x1, y1, "Indigo3")
    tile.fill(x0, y0, x1, y0 + 6, "Violet")  # its top face, lit
    hline(tile, x0, x1, y0, "Dusk")
    tile.fill(x0, y1 - 3, x1, y1, "Indigo2")
    for y in (y0 + 6, y1 - 4):
        hline(tile, x0, x1, y, "Brass2")
        hline(tile, x0, x1, y + 1, "Brass1")
    for x in (x0 + 2, x1 - 3):
        tile.put(x, y0 + 6, "Brass5")
        tile.put(x, y1 - 4, "Brass5")
    for x, y in ((x0 + 6, y0 + 12), (x0 + 15, y0 + 15), (x0 + 9, y0 + 18)):
        tile.put(x, y, "Indigo2")
        tile.put(x + 1, y, "Grey1")
    tile.outline()
    if dust:
        for x, y in ((x0 - 2, 27), (x0 - 4, 25), (x1 + 1, 28)):
            tile.put(x, y, "Grey2")
    return tile


def block_sheets():
    return {"PushBlockIdle": [block().image],
            "PushBlockMove": [block(0, True).image, block(1, True).image, block(0, False).image,
                              block(-1, True).image]}


# ---------------------------------------------------------------- chests


def chest_sheets():
    shut, opened = tiles.chest(False), tiles.chest(True)
    ajar = Tile(shut)
    # the lid lifted a crack, light spilling from under it
    ajar.fill(5, 5, 27, 14, "Amber1")
    hline(ajar, 5, 27, 5, "Amber2")
    hline(ajar, 6, 26, 14, "Glow")
    hline(ajar, 6, 26, 15, "Amber4")
    ajar.outline()
    struck = Tile(shut)
    for x in range(5, 27):
        for y in range(7, 27):
            if struck.px[x, y][3] and (x + y) % 3 == 0:
                struck.put(x, y, "Brass5")
    return {"StrongboxIdle": [shut.image], "StrongboxOpen": [shut.image, ajar.image, opened.image, opened.image],
            "StrongboxIdleOpened": [opened.image], "StrongboxHit": [struck.image, shut.image]}


# ---------------------------------------------------------------- pickups


def bobbed(draw, frames=4, height=2):
    """A pickup floating over its shadow, drawn at each height of its bob."""
    out = []
    for i in range(frames):
        tile = Tile()
        tile.shadow(16, 26, 6, 2)
        draw(tile, round(-height * (1 + math.sin(i * 2 * math.pi / frames)) / 2), i)
        tile.outline()
        out.append(tile.image)
    return out


def coin(tile, dy, i):
    width = (6, 4, 1, 4)[i]
    cy = 15 + dy
    for y in range(cy - 6, cy + 7):
        for x in range(16 - width, 16 + width + 1):
            if ((x - 16) / max(width, 0.5)) ** 2 + ((y - cy) / 6.5) ** 2 <= 1:
                tile.put(x, y, "Brass3")
    vline(tile, 16 - width, cy - 4, cy + 5, "Brass4")
    if width > 2:
        vline(tile, 16, cy - 3, cy + 4, "Brass1")  # the lamp stamped on it
        tile.put(16, cy - 4, "Amber4")
    tile.put(16 - width + 1, cy - 4, "Brass5")


def key_card(tile, dy, i):
    y0 = 9 + dy
    tile.fill(9, y0, 23, y0 + 13, "Brass3")
    hline(tile, 9, 23, y0, "Brass5")
    hline(tile, 9, 23, y0 + 12, "Brass1")
    for x, y in ((11, 3), (14, 3), (17, 3), (20, 3), (12, 6), (16, 6), (19, 9), (11, 9)):
        tile.put(x, y0 + y, "Ink")
    tile.fill(12, y0 - 3, 20, y0, "Brass2")  # its handle
    tile.fill(14, y0 - 2, 18, y0, "Ink")
    glint = 9 + (i * 5) % 14
    tile.put(glint, y0 + 1, "Paper")


def tonic(tile, dy, i):
    y0 = 8 + dy
    tile.fill(12, y0 + 6, 21, y0 + 17, "Teal3")
    tile.fill(13, y0 + 9, 20, y0 + 16, "Amber3")
    hline(tile, 13, 20, y0 + 9, "Amber4")
    tile.fill(14, y0 + 2, 19, y0 + 6, "Teal3")
    tile.fill(14, y0, 19, y0 + 2, "Amber0")  # its cork
    vline(tile, 13, y0 + 7, y0 + 15, "Mist")
    tile.put(15 + i % 3, y0 + 12, "Glow")


def heart_piece(tile, dy, i):
    cy = 15 + dy
    for y in range(-6, 7):
        for x in range(-7, 8):
            fx, fy = x / 6.5, -y / 6.5
            inside = (fx * fx + fy * fy - 0.55) ** 3 - fx * fx * fy ** 3 <= 0
            if inside and x <= 0:  # a quarter of a heart: its left half, notched
                tile.put(16 + x, cy + y, "Red2" if y < 0 else "Red1")
    tile.put(12, cy - 3, "Rose")
    tile.put(11, cy - 2, "Paper" if i % 2 else "Rose")
    vline(tile, 16, cy - 3, cy + 5, "Red0")


def figurine(tile, dy, i):
    base = 24 + dy
    tile.fill(11, base - 2, 21, base, "Brass1")
    for y in range(base - 16, base - 2):
        w = 2 + (y - base + 16) // 5
        tile.fill(16 - w, y, 16 + w, y + 1, "Paper" if (y // 3) % 2 else "Red1")
    tile.fill(13, base - 20, 19, base - 16, "Brass3")
    tile.fill(14, base - 19, 18, base - 17, "Glow" if i % 2 == 0 else "Amber4")
    tile.put(16, base - 21, "Brass4")


def wick_tin(tile, dy, i):
    y0 = 12 + dy
    tile.fill(9, y0, 23, y0 + 9, "Grey2")
    hline(tile, 9, 23, y0, "Paper")
    tile.fill(9, y0 + 7, 23, y0 + 9, "Grey1")
    tile.put(12, y0 + 3, "Grey1")  # the dent
    tile.put(13, y0 + 4, "Grey1")
    vline(tile, 17, y0 + 2, y0 + 6, "Red1")  # the P on its lid
    tile.put(18, y0 + 2, "Red1")
    tile.put(19, y0 + 3, "Red1")
    tile.put(18, y0 + 4, "Red1")


def crispel(tile, dy, i):
    """A shard of the great lens: a cut crystal, pale teal, that glows and throws off sparks as it turns."""
    cy = 14 + dy
    width = (7, 5, 3, 5)[i]
    for y in range(cy - 9, cy + 9):
        for x in range(16 - width, 16 + width + 1):
            if abs(x - 16) / (width + 0.5) + abs(y - cy) / 9 <= 1:
                facet = x < 16 if i % 2 == 0 else x >= 16
                tile.put(x, y, "Glow" if y < cy - 4 else "Mist" if facet else "Teal4")
    vline(tile, 16, cy - 8, cy + 8, "Paper")
    hline(tile, 16 - width + 2, 16 + width - 1, cy, "Teal3")
    for k in range(4):
        a = i * math.pi / 4 + k * math.pi / 2
        tile.put(16 + round(math.cos(a) * 11), cy + round(math.sin(a) * 11), "Amber4")


PICKUPS = {"Coin": coin, "KeyCard": key_card, "Tonic": tonic, "HeartPiece": heart_piece,
           "FigurineLighthouse": figurine, "WickTin": wick_tin, "Crispel": crispel}


def pickup_sheets(name):
    return {f"{name}Idle": bobbed(PICKUPS[name])}


def marker_sheets():
    frames = []
    for i in range(4):
        tile = Tile()
        r = 7 + i
        for a in range(0, 360, 6):
            x = 16 + round(math.cos(math.radians(a)) * r)
            y = 18 + round(math.sin(math.radians(a)) * r * 0.5)
            tile.put(x, y, "Amber4" if i < 3 else "Amber2")
        disc(tile, 16, 18, 1.5, "Glow")
        frames.append(tile.image)
    return {"MoveIndicatorIdle": frames}


# ---------------------------------------------------------------- the table

# thing -> (sheets maker, [(animation type, sheet, frames per second, Attack tag frame or None), ...])
PROPS = {name: ((lambda n=name: door_sheets(n)), door_sets(name)) for name in DOOR_LOOKS}
PROPS["Lever"] = (lever_sheets, [("Idle", "LeverIdle", 4, None), ("TurnOn", "LeverTurnOn", 12, None),
                                 ("TurnOff", "LeverTurnOff", 12, None)])
PROPS["FloorPlate"] = (plate_sheets, [("Idle", "FloorPlateIdle", 4, None),
                                      ("Triggered", "FloorPlateTriggered", 12, None),
                                      ("TurnOn", "FloorPlateTurnOn", 12, None),
                                      ("TurnOff", "FloorPlateTurnOff", 12, None)])
PROPS["PushBlock"] = (block_sheets, [("Idle", "PushBlockIdle", 4, None), ("Move", "PushBlockMove", 10, None)])
PROPS["Strongbox"] = (chest_sheets, [("Idle", "StrongboxIdle", 4, None), ("Hit", "StrongboxHit", 10, None),
                                     ("Open", "StrongboxOpen", 8, None),
                                     ("Idle_Opened", "StrongboxIdleOpened", 4, None)])
for _name in PICKUPS:
    PROPS[_name] = ((lambda n=_name: pickup_sheets(n)), [("Idle", f"{_name}Idle", 5, None)])
PROPS["MoveIndicator"] = (marker_sheets, [("Idle", "MoveIndicatorIdle", 8, None)])

