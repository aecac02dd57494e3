#!/usr/bin/python3
"""Draws the lamp room at the top of Vesper's lighthouse and the lit harbour of the ending, and writes their maps.

    write_lamp_room.py ASSETS_FOLDER [PREVIEW_FOLDER]

Writes:
  - the tile set "LampRoom" (Art/Tiles/LampRoom/*.png, Data/Tilesets/LampRoom.json): the gallery's iron deck, its
    glazing with the night over the harbour behind the brass bars, the stair down, the oil tank and the glass case;
  - the figures "GreatLens" (the lighthouse's lens, dark until Garrick sets it, then lit with turning beams) and
    "LighthouseBeam" (the light seen from the quay, sweeping over the harbour) as sprite sheets, and their
    definitions as one marked block of Data/AnimDefs.xml (run it after draw_figures.py, which writes that file anew);
  - the maps Data/Maps/LampRoom.json (the lamp room, one room) and Data/Maps/LitHarbour.json (the quay under the
    lit lighthouse, where the party watches the light come back; only watched, so it has no way out).

With PREVIEW_FOLDER, also writes a contact sheet of the tiles and a strip of each figure there (not shipped).
"""
import math
import random
import sys
from pathlib import Path

from needs import need

need("PIL")
from PIL import Image

import draw_tiles
from draw_boss_rooms import splice_block, write_sheets
from draw_figures import set_lines, strip as frame_strip
from draw_tiles import T, Tile, contact_sheet, dither, disc, hline, rim, shadow_north, stairs, stones, vline, \
    write_set
from palette import rgba
import write_maps
from write_maps import TOWN_LEGEND, VESPER_QUAY_PLAN, MapWriter, write_map_files

SET = "LampRoom"

# ---------------------------------------------------------------- tiles


def deck(seed):
    """The gallery's floor: iron plates in a running bond, bolted at their corners, worn bright where walked."""
    tile = stones(seed, rows=[16, 16], widths=(16, 16), bases=["Indigo2"] * 8 + ["Indigo3"], light="Indigo3",
                  dark="Indigo2", mortar="Indigo1", speckle=["Indigo1", "Violet"], shape_seed=3)
    rnd = random.Random(seed)
    for y in (3, 19):
        for x in range(3, T, 10):
            tile.put(x, y, "Grey1" if rnd.random() < 0.7 else "Brass2")
    for _ in range(3):
        x, y = rnd.randrange(T), rnd.randrange(T)
        tile.put(x, y, "Grey1")
    return tile


def parapet():
    """The top of the lantern's iron drum seen from above: dark riveted courses."""
    tile = stones(61, [8, 8, 8, 8], (10, 14), ["Night", "Indigo1"], "Indigo2", "Night", "Ink")
    for x in range(3, T, 8):
        tile.put(x, 4, "Brass2")
        tile.put(x + 4, 20, "Brass2")
    return tile


def frame(tile, top_bar, bottom_bar):
    """The glazing's brass: a mullion at each side of the tile and the bars across it."""
    for x in (0, 1, 30, 31):
        vline(tile, x, 0, T, "Brass2" if x in (1, 30) else "Brass1")
    vline(tile, 1, 0, T, "Brass4")
    for y in top_bar + bottom_bar:
        hline(tile, 0, T, y, "Brass3")
        hline(tile, 0, T, y + 1, "Brass1")
    for y in top_bar:
        tile.put(1, y, "Brass5")
        tile.put(30, y, "Brass5")


def glass_sky(seed, moon=False):
    """The upper panes: the night sky over the harbour, a few stars, on one pane the moon."""
    rnd = random.Random(seed)
    tile = Tile()
    for y in range(T):
        for x in range(T):
            tile.put(x, y, "Night" if y < 18 or not dither(x, y, (y - 18) / 16) else "Indigo1")
    for _ in range(7):
        x, y = rnd.randrange(3, 29), rnd.randrange(4, 26)
        tile.put(x, y, rnd.choice(["Mist", "Paper", "Grey2"]))
    if moon:
        disc(tile, 17, 12, 5, "Paper")
        disc(tile, 19, 11, 4, "Night")
        for y in range(6, 19):
            for x in range(11, 24):
                if tile.get(x, y)[:3] == rgba("Night")[:3] and (x - 17) ** 2 + (y - 12) ** 2 <= 49 and \
                        dither(x, y, 0.25):
                    tile.put(x, y, "Indigo1")
    # The glass itself: a faint streak of reflection across the pane.
    for i in range(10):
        tile.put(6 + i, 24 - i, "Indigo2")
    frame(tile, [0], [])
    return tile


def glass_sea(seed, lights):
    """The lower panes: the far shore with the town's windows lit, the harbour below with their reflections, and
    the brass sill the panes stand on."""
    rnd = random.Random(seed)
    tile = Tile()
    shore = [9 + int(2 * math.sin((x + seed * 5) / 3.0)) + (3 if (x // 5 + seed) % 3 == 0 else 0) for x in range(T)]
    for y in range(T):
        for x in range(T):
            if y < 12 - (shore[x] - 9):
                name = "Indigo1" if y > 2 else "Night"
            elif y < 14:
                name = "Night"
            else:
                name = "Teal0" if not dither(x, y, 0.15) else "Teal1"
            tile.put(x, y, name)
    for _ in range(lights):
        x = rnd.randrange(3, 28)
        y = rnd.randrange(6, 12)
        tile.put(x, y, "Amber4")
        tile.put(x + 1, y, "Amber3")
        for ry in range(15, 24, 2):
            if rnd.random() < 0.7:
                tile.put(x + rnd.randint(-1, 1), ry, "Amber2" if ry < 19 else "Amber1")
    for y in range(16, 25, 3):
        for x in range(3, 29):
            if (x + y * 3 + seed) % 11 == 0:
                tile.put(x, y, "Teal3")
    frame(tile, [], [12])
    tile.fill(0, 25, T, T, "Brass2")
    hline(tile, 0, T, 25, "Brass4")
    hline(tile, 0, T, 29, "Brass1")
    hline(tile, 0, T, 31, "Ink")
    for x in range(4, T, 8):
        tile.put(x, 27, "Brass5")
    return tile


def plinth(dx, dy):
    """A piece of the lens's brass ring on the deck around its pedestal, for the tile (dx, dy) from the lens; the
    lens stands over it, so it is not walked on."""
    tile = Tile()
    cx, cy = 16 - dx * T, 16 - dy * T
    for y in range(T):
        for x in range(T):
            d = math.hypot(x - cx, (y - cy) * 1.15)
            if 36 <= d < 40:
                tile.put(x, y, "Brass4" if d < 37 else "Brass3" if d < 39 else "Brass1")
            elif 40 <= d < 41:
                tile.put(x, y, "Ink")
            elif 30 <= d < 36 and dither(x, y, (36 - d) / 8):
                tile.put(x, y, "Night")
    for angle in range(0, 360, 30):
        x = round(cx + 38 * math.cos(math.radians(angle)))
        y = round(cy + 38 / 1.15 * math.sin(math.radians(angle)))
        if 0 <= x < T and 0 <= y < T:
            tile.put(x, y, "Brass5")
    return tile


def oil_tank():
    """The reservoir that feeds the lamp: a squat brass drum with a gauge and a tap."""
    tile = Tile()
    tile.shadow(16, 27, 12, 3)
    for y in range(7, 27):
        for x in range(6, 26):
            shade = "Brass3" if x < 11 else "Brass2" if x < 21 else "Brass1"
            tile.put(x, y, shade)
    tile.fill(6, 5, 26, 9, "Brass4")
    hline(tile, 7, 25, 5, "Brass5")
    for y in (12, 22):
        hline(tile, 6, 26, y, "Brass0")
    disc(tile, 16, 17, 3, "Paper")
    tile.put(16, 17, "Red2")
    tile.put(17, 16, "Red2")
    tile.fill(24, 23, 29, 25, "Grey1")
    tile.put(28, 25, "Amber3")
    tile.outline()
    return tile


def glass_case():
    """A case of spare lamp glass: a wooden box whose lid is up, the chimneys standing in straw."""
    tile = Tile()
    tile.shadow(16, 27, 12, 3)
    tile.fill(5, 10, 27, 27, "Amber1")
    tile.fill(5, 10, 27, 13, "Amber2")
    hline(tile, 5, 27, 26, "Amber0")
    for x0 in (6, 13, 20):
        tile.fill(x0 + 1, 4, x0 + 6, 12, "Mist")
        vline(tile, x0 + 1, 4, 12, "Paper")
        vline(tile, x0 + 5, 4, 12, "Teal3")
        hline(tile, x0 + 1, x0 + 6, 4, "Teal4")
    for x in range(6, 26, 3):
        tile.put(x, 13, "Amber3")
    tile.outline()
    return tile


PLINTH = {(-1, -1): "NW", (0, -1): "N", (1, -1): "NE", (-1, 0): "W", (1, 0): "E", (-1, 1): "SW", (0, 1): "S",
          (1, 1): "SE"}


def keeper_desk():
    """The keeper's desk: a slant-topped desk with the open logbook, an inkpot and a small brass lamp."""
    tile = Tile()
    tile.shadow(16, 28, 13, 3)
    tile.fill(4, 12, 28, 27, "Amber1")
    tile.fill(4, 9, 28, 13, "Amber2")
    hline(tile, 4, 28, 9, "Amber3")
    for x in (5, 26):
        tile.fill(x, 13, x + 2, 29, "Amber0")
    tile.fill(8, 6, 22, 12, "Paper")
    vline(tile, 15, 6, 12, "Grey2")
    for y in (7, 9):
        hline(tile, 9, 14, y, "Grey1")
        hline(tile, 16, 21, y, "Grey1")
    tile.fill(24, 4, 27, 9, "Brass3")
    tile.put(25, 3, "Glow")
    tile.put(25, 4, "Amber4")
    disc(tile, 6, 8, 1, "Night")
    tile.outline()
    return tile


def wick_reel():
    """A reel of lamp wick on its stand, a loose end trailing."""
    tile = Tile()
    tile.shadow(16, 27, 10, 3)
    for x in (8, 23):
        vline(tile, x, 10, 27, "Brass1")
    hline(tile, 7, 25, 27, "Brass1")
    disc(tile, 16, 16, 8, "Paper")
    disc(tile, 16, 16, 5, "Grey2")
    disc(tile, 16, 16, 2, "Brass3")
    for i in range(6):
        tile.put(20 + i, 22 + i // 2, "Paper")
    tile.outline()
    return tile


def lamp_room_tiles():
    """The lamp room at the top of the lighthouse: iron and brass, glass all round, the harbour at night beyond."""
    floor = {"Passable": True}
    wall = {"TileType": "Wall"}
    tiles = [(f"Deck{i + 1:02}", deck(21 + i), dict(floor, TileType="Metal")) for i in range(3)]
    tiles += [
        ("WallTop", parapet(), wall),
        ("RimS", rim("S", "Brass3", "Brass1"), wall),
        ("RimN", rim("N", "Brass3", "Brass1"), wall),
        ("RimE", rim("E", "Brass3", "Brass1"), wall),
        ("RimW", rim("W", "Brass3", "Brass1"), wall),
        ("GlassSky01", glass_sky(1), wall),
        ("GlassSky02", glass_sky(2), wall),
        ("GlassMoon", glass_sky(3, moon=True), wall),
        ("GlassSea01", glass_sea(1, 3), wall),
        ("GlassSea02", glass_sea(2, 1), wall),
        ("GlassSea03", glass_sea(3, 4), wall),
        ("ShadowN", shadow_north(), floor),
        ("Stairs", stairs("Grey1", "Indigo3", "Indigo2"), dict(floor, TileType="Metal")),
        ("OilTank", oil_tank(), {"TileType": "Metal"}),
        ("GlassCase", glass_case(), {"TileType": "Wood"}),
        ("KeeperDesk", keeper_desk(), {"TileType": "Wood"}),
        ("WickReel", wick_reel(), {"TileType": "Wood"}),
    ]
    # Behind and beside the lens its drum stands over the ring; in front the ring is a step up onto the pedestal,
    # where Garrick stands to set the lens.
    for (dx, dy), edge in PLINTH.items():
        flags = dict(floor, TileType="Metal") if dy == 1 else {"TileType": "Metal"}
        tiles.append((f"Plinth{edge}", plinth(dx, dy), flags))
    return tiles


# The map writer finds a set's tiles by name: the lamp room's set joins the others, and its glazing counts as a
# wall's face (shade at its foot, a rim where a top meets it).
draw_tiles.SETS[SET] = lamp_room_tiles
write_maps.FACES.update({"GlassSky", "GlassMoon", "GlassSea"})

LAMP_ROOM_LEGEND = {
    "#": ("WallTop", None),
    "^": ("GlassSky", None),
    "m": ("GlassMoon", None),
    "=": ("GlassSea", None),
    ".": ("Deck", None),
    "s": ("Stairs", None),
    "t": ("Deck", "OilTank"),
    "g": ("Deck", "GlassCase"),
    "k": ("Deck", "KeeperDesk"),
    "w": ("Deck", "WickReel"),
    "1": ("Deck", "PlinthNW"), "2": ("Deck", "PlinthN"), "3": ("Deck", "PlinthNE"),
    "4": ("Deck", "PlinthW"), "L": ("Deck", None), "6": ("Deck", "PlinthE"),
    "7": ("Deck", "PlinthSW"), "8": ("Deck", "PlinthS"), "9": ("Deck", "PlinthSE"),
}

# The lamp room (Room_0): glazed all along its north side, the night and the harbour beyond; the great lens on its
# pedestal in the middle (the lens stands on column 7, row 5), the oil tanks, the glass cases, the keeper's desk
# and the wick reel by the walls, and the stair down to the quay in the south (column 7, row 9), where Garrick
# comes up one tile north of it.
LAMP_ROOM_PLAN = [
    "###############",
    "#^^^m^^^^^^^^^#",
    "#=============#",
    "#.............#",
    "#t....123....g#",
    "#.....4L6.....#",
    "#.....789.....#",
    "#k...........w#",
    "#t...........g#",
    "#......s......#",
    "###############",
]
LENS = (7, 5)
STAIR = (7, 9)


def lamp_room_map():
    writer = MapWriter(SET, LAMP_ROOM_LEGEND, LAMP_ROOM_PLAN)
    writer.room(0, 0, 15, 11, AreaName="Area.LampRoom")
    writer.place("Start", "", STAIR[0], STAIR[1] - 1)
    writer.place("Entry", "Entrance", STAIR[0], STAIR[1] - 1)
    writer.place("Entry", "ToQuay", *STAIR, LeadsTo="VesperQuay.FromCistern")
    writer.place("Unit", "GreatLens", *LENS, Proto="GreatLens", Facing="DOWN")
    return writer.to_json()


# The quay of the ending: the town's quay (the same plan), the lighthouse lit above it and the party along the
# quay's edge, below the lines they speak; Garrick is one of them, since the watched scene hides the player.
LIT_HARBOUR_PARTY = [("Rowenna", 2, 7), ("Ysolde", 3, 7), ("Tamsin", 5, 7), ("Garrick", 7, 7), ("Corwin", 8, 7),
                     ("Tobren", 10, 7), ("Orrin", 11, 7), ("Bram", 12, 7)]
# The quay's ways west and east are walled: the scene has no way out.
LIT_HARBOUR_PLAN = [row if y != 6 else "#" + row[1:-1] + "#" for y, row in enumerate(VESPER_QUAY_PLAN)]
# The light's unit stands before the lighthouse door; its picture rises to the lantern three tiles above.
LIGHT = (9, 5)


def lit_harbour_map():
    writer = MapWriter("Town", TOWN_LEGEND, LIT_HARBOUR_PLAN)
    writer.room(0, 0, 15, 11, AreaName="Area.LitHarbour")
    # The hidden player stands where the light does, so that the view holds the lantern and the party below it.
    writer.place("Start", "", *LIGHT)
    writer.place("Entry", "Quay", *LIGHT)
    writer.place("Unit", "TheLight", *LIGHT, Proto="LighthouseBeam", Facing="DOWN")
    for name, x, y in LIT_HARBOUR_PARTY:
        writer.place("Unit", "Epilogue" + name, x, y, Proto="Epilogue" + name, Facing="DOWN")
    return writer.to_json()


# ---------------------------------------------------------------- figures

LENS_CELL = (96, 96)
BEAM_CELL = (224, 256)
# The lamp in the beam's picture, from its top left: three tiles above the cell's pivot.
BEAM_LAMP = (112, 80)
FACINGS = ("DOWN", "UP", "RIGHT", "LEFT")


class Canvas:
    """A figure's frame, drawn in palette names with an alpha of its own where light is see-through."""

    def __init__(self, size):
        self.image = Image.new("RGBA", size, (0, 0, 0, 0))
        self.px = self.image.load()
        self.w, self.h = size

    def put(self, x, y, name, alpha=255):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[x, y] = rgba(name, alpha)

    def blend(self, x, y, name, alpha):
        """Light laid over what is there, in the palette's own colours: a clear pixel takes the light, see-through
        by alpha; a drawn one takes it on a dithered share of alpha, so that no colour outside the palette
        arises."""
        if not (0 <= x < self.w and 0 <= y < self.h):
            return
        a = self.px[x, y][3]
        if a == 0:
            self.px[x, y] = rgba(name, alpha)
        elif dither(x, y, alpha / 255):
            self.px[x, y] = rgba(name, max(a, alpha))


def lens_frame(lit, turn):
    """The great lens seen from the gallery: a drum of glass prisms in brass rings on its cast pedestal, the lamp
    within. Dark, its glass is cold and the lamp a cinder; lit, the glass burns amber and two beams turn."""
    c = Canvas(LENS_CELL)
    cx, top, bottom, half = 48, 14, 70, 22
    # The pedestal: a cast drum under the lens, and its shadow on the deck.
    for y in range(74, 84):
        for x in range(cx - 30, cx + 31):
            if ((x - cx) / 30) ** 2 + ((y - 79) / 5) ** 2 <= 1 and (x + y) % 2 == 0:
                c.put(x, y, "Ink")
    for y in range(68, 80):
        for x in range(cx - 16, cx + 17):
            c.put(x, y, "Indigo2" if x < cx - 6 else "Indigo1" if x < cx + 8 else "Night")
    for x in range(cx - 16, cx + 17):
        c.put(x, 68, "Grey1")
    for x in range(cx - 18, cx + 19):
        c.put(x, 80, "Ink")
    # The glass drum: prism bands, brighter in the middle, between brass rings at top and bottom.
    for y in range(top, bottom):
        band = (y - top) // 5
        for x in range(cx - half, cx + half + 1):
            side = (x - cx) / half
            if lit:
                name = "Glow" if abs(side) < 0.25 else "Amber4" if abs(side) < 0.6 else "Amber3"
                if band % 2 and abs(side) >= 0.25:
                    name = "Amber3" if name == "Amber4" else "Amber2"
            else:
                name = "Mist" if abs(side) < 0.2 else "Teal3" if abs(side) < 0.6 else "Teal2"
                if band % 2:
                    name = {"Mist": "Teal4", "Teal3": "Teal2", "Teal2": "Teal1"}[name]
            if (y - top) % 5 == 0:
                name = "Paper" if lit and abs(side) < 0.5 else ("Teal4" if not lit else "Amber4")
            c.put(x, y, name)
    # The lamp inside, seen through the middle of the glass.
    for y in range(36, 50):
        for x in range(cx - 5, cx + 6):
            if ((x - cx) / 5) ** 2 + ((y - 43) / 7) ** 2 <= 1:
                c.put(x, y, "Paper" if lit else "Indigo1")
    if not lit:
        c.put(cx, 42, "Amber1")
        c.put(cx, 43, "Amber0")
    # Brass: the crown, the rings and the uprights that hold the prisms.
    for y in list(range(top - 6, top)) + list(range(bottom, bottom + 4)):
        for x in range(cx - half - 2, cx + half + 3):
            shade = "Brass4" if x < cx - 8 else "Brass3" if x < cx + 10 else "Brass2"
            c.put(x, y, shade)
    for x in range(cx - half - 2, cx + half + 3):
        c.put(x, top - 6, "Brass5")
        c.put(x, bottom + 3, "Brass1")
    for x in range(cx - 10, cx + 11):
        for y in range(top - 11, top - 6):
            if abs(x - cx) <= 10 - (top - 6 - y) * 2:
                c.put(x, y, "Brass3" if x < cx else "Brass2")
    c.put(cx, top - 12, "Brass5")
    for ux in (cx - half, cx - 8, cx + 8, cx + half):
        for y in range(top, bottom):
            c.put(ux, y, "Brass2")
            c.put(ux + 1, y, "Brass1")
    # The six settings in the lower ring where the Crispels go: dark and empty, or each with its shard alight.
    for i in range(6):
        sx = cx - 15 + i * 6
        for dx, dy in ((0, -1), (-1, 0), (0, 0), (1, 0), (0, 1)):
            name = ("Glow" if (dx, dy) == (0, 0) else "Mist") if lit else ("Night" if (dx, dy) == (0, 0) else "Brass1")
            c.put(sx + dx, bottom + 1 + dy, name)
    # Outline everything drawn so far.
    solid = [(x, y) for y in range(c.h) for x in range(c.w) if c.px[x, y][3] == 255]
    for x, y in solid:
        for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
            nx, ny = x + dx, y + dy
            if 0 <= nx < c.w and 0 <= ny < c.h and c.px[nx, ny][3] == 0:
                c.put(nx, ny, "Ink")
    if lit:
        # Two beams from the lamp, turning a step each frame, and the glow around the glass.
        for y in range(c.h):
            for x in range(c.w):
                d = math.hypot(x - cx, y - 42)
                if 24 < d < 47 and c.px[x, y][3] == 0 and dither(x, y, 0.7 * (1 - (d - 24) / 23)):
                    c.blend(x, y, "Glow" if d < 32 else "Amber4", 210)
        for k in range(2):
            angle = turn * math.pi / 8 + k * math.pi
            for r in range(24, 48):
                spread = r * 0.18
                for s in range(-int(spread), int(spread) + 1):
                    x = round(cx + math.cos(angle) * r - math.sin(angle) * s)
                    y = round(42 + math.sin(angle) * r * 0.6 + math.cos(angle) * s * 0.6)
                    if 0 <= x < c.w and 0 <= y < c.h and c.px[x, y][3] < 255:
                        c.blend(x, y, "Glow", int(80 + 175 * (1 - (r - 24) / 24)))
    return c.image


def beam_frame(turn):
    """The lighthouse's light from the quay: a bright lamp in the lantern and two long beams sweeping the harbour,
    drawn see-through, so that the town shows through the light."""
    c = Canvas(BEAM_CELL)
    cx, cy = BEAM_LAMP
    for k in range(2):
        angle = turn * math.pi / 12 + k * math.pi
        for r in range(8, cx):
            spread = 3 + r * 0.22
            fade = (1 - r / cx) ** 0.7
            for s in range(-int(spread), int(spread) + 1):
                x = round(cx + math.cos(angle) * r - math.sin(angle) * s)
                y = round(cy + math.sin(angle) * r * 0.45 + math.cos(angle) * s * 0.45)
                edge = 1 - abs(s) / (spread + 1)
                if dither(x, y, 0.5 + 0.5 * edge):
                    c.blend(x, y, "Amber4" if abs(s) > spread * 0.5 else "Glow", int(190 * fade * edge) + 30)
    for y in range(c.h):
        for x in range(c.w):
            d = math.hypot(x - cx, (y - cy) * 1.4)
            if d < 30 and dither(x, y, 1 - d / 30):
                c.blend(x, y, "Glow" if d < 10 else "Amber4", int(240 * (1 - d / 34)))
    for y in range(cy - 3, cy + 4):
        for x in range(cx - 3, cx + 4):
            if (x - cx) ** 2 + (y - cy) ** 2 <= 9:
                c.put(x, y, "Paper")
    return c.image


def stair_door_frame(flicker):
    """The lighthouse door on the quay once the lamp room is open: the door swung back and the stair inside
    climbing into lamplight, which spills out over the sill."""
    c = Canvas((T, T))
    for y in range(2, 30):
        for x in range(7, 25):
            if y < 6 and (x - 16) ** 2 + (y - 7) ** 2 > 81:
                continue
            c.put(x, y, "Amber1")
    for step in range(5):
        y0 = 26 - step * 5
        for x in range(8, 24):
            for y in range(y0, y0 + 4):
                c.put(x, y, "Amber3" if y == y0 else "Amber2")
            c.put(x, y0 + 4, "Amber0")
    for y in range(3, 12):
        for x in range(9, 23):
            d = math.hypot(x - 16, y - 6)
            if d < 7 and dither(x, y, 1 - d / (7 + flicker)):
                c.put(x, y, "Glow" if d < 3 else "Amber4")
    # The door, swung back against the left jamb, and the light on the sill.
    for y in range(4, 30):
        c.put(7, y, "Brass3")
        c.put(8, y, "Amber0")
    for y in range(29, 32):
        for x in range(6, 26):
            if dither(x, y, 0.6 - (y - 29) * 0.2):
                c.put(x, y, "Amber4" if y == 29 else "Amber3")
    return c.image


FIGURES = {
    "LighthouseStair": ((T, T), (0.5, 0.5), [
        ("Idle", "LighthouseStairIdle", lambda: [stair_door_frame(f) for f in (0, 1, 2, 1)], 4, 1),
    ]),
    # figure: cell size, pivot, [(set, sheet, frames, fps, loops)]
    # The lens's drum is centred on its tile, so that a tap on it reaches the lens; its pedestal stands on the ring's
    # front, where Garrick steps up to set it.
    "GreatLens": (LENS_CELL, (0.5, 0.5), [
        ("Idle", "GreatLensIdle", lambda: [lens_frame(False, 0)], 4, 1),
        ("Lit", "GreatLensLit", lambda: [lens_frame(True, t) for t in range(4)], 6, 1),
    ]),
    "LighthouseBeam": (BEAM_CELL, (0.5, (BEAM_CELL[1] - BEAM_LAMP[1] - 3 * T) / BEAM_CELL[1]), [
        ("Idle", "LighthouseBeamIdle", lambda: [beam_frame(t) for t in range(12)], 6, 1),
    ]),
}

BEGIN_MARK = "  <!-- Begin: the lamp room and the ending (tools/art/write_lamp_room.py). -->"
END_MARK = "  <!-- End: the lamp room and the ending. -->"


def figure_lines(name, sets):
    lines = [f'  <Figure Name="{name}">']
    for anim_type, sheet, _, fps, loops in sets:
        lines += set_lines(anim_type, fps, [(facing, sheet, False) for facing in FACINGS], loops=loops)
    lines.append("  </Figure>")
    return lines


def splice_anim_defs(path):
    """Puts the figures' block before the file's end, in place of the block written before."""
    lines = []
    for name, (_, _, sets) in FIGURES.items():
        lines += figure_lines(name, sets)
    splice_block(path, BEGIN_MARK, END_MARK, lines)


def write_figures(assets, preview):
    for name, (size, pivot, sets) in FIGURES.items():
        for _, sheet, make, _, _ in sets:
            frames = make()
            write_sheets(assets / "SpriteSheets" / name, {sheet: frames}, size, pivot)
            if preview:
                strip = frame_strip(frames, *size)
                backdrop = Image.new("RGBA", strip.size, rgba("Indigo2"))
                backdrop.alpha_composite(strip)
                backdrop.resize((strip.width * 2, strip.height * 2), Image.Resampling.NEAREST).save(
                    preview / f"{sheet}.png")


MAPS = {"LampRoom": lamp_room_map, "LitHarbour": lit_harbour_map}


def main(argv):
    if len(argv) not in (2, 3):
        print(__doc__)
        return 2
    assets = Path(argv[1])
    preview = Path(argv[2]) if len(argv) == 3 else None
    if preview:
        preview.mkdir(parents=True, exist_ok=True)
    tiles = lamp_room_tiles()
    write_set(assets, SET, tiles)
    if preview:
        contact_sheet(tiles, preview / f"{SET}Tiles.png")
    write_figures(assets, preview)
    splice_anim_defs(assets / "Data" / "AnimDefs.xml")
    write_map_files(assets, MAPS)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
