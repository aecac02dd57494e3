#!/usr/bin/python3
"""Draws the tiles of the harbour town and of each dungeon, and writes their tile sets.

    draw_tiles.py ASSETS_FOLDER [PREVIEW_FOLDER]

Each tile is a 32 x 32 picture of its own, ASSETS_FOLDER/Art/Tiles/<set>/<tile>.png, in the one palette; the tile
set ASSETS_FOLDER/Data/Tilesets/<set>.json lists them with their flags, in the map editor's older JSON form (an
image collection, properties as objects), so that maps open in the editor with their pictures. Tile ids are the
order of the lists below: add new tiles at the end of a set, or every map that uses the set changes.

The look says what a tile does. Floors are low in contrast and vary; what blocks stands up, with an outline, a lit
top and a shadow on the floor; what hurts is red-tipped; what can be used is brass, riveted and lamp-lit. Overlays
(fringes, rims, shadows, furnishings) are clear where the tile beneath shows through: maps lay them on layers above
"Tiles", where an impassable overlay makes its cell impassable.

The dungeons' sets share one list of tile names and kinds (dungeon_tiles), each drawn in its own floors and
walls, so that a dungeon's map plan needs only its set's name; after them come a second floor ("Ground") and the
furnishings that tools/art/furnish.py sets in rooms.

With PREVIEW_FOLDER, also writes a contact sheet of each set there, at twice the size (not shipped).
"""
import json
import math
import random
import sys
from pathlib import Path

from needs import need

need("PIL")
from PIL import Image, ImageDraw

from palette import rgba

T = 32
BAYER = [[0, 8, 2, 10], [12, 4, 14, 6], [3, 11, 1, 9], [15, 7, 13, 5]]


# ---------------------------------------------------------------- pixel helpers


class Tile:
    """One 32 x 32 picture drawn pixel by pixel in palette names."""

    def __init__(self, base=None):
        self.image = Image.new("RGBA", (T, T), (0, 0, 0, 0))
        self.px = self.image.load()
        if base is not None:
            self.image.paste(base.image)
            self.px = self.image.load()

    def put(self, x, y, name):
        if 0 <= x < T and 0 <= y < T:
            self.px[x, y] = rgba(name)

    def fill(self, x0, y0, x1, y1, name):
        """Pixels x0..x1-1, y0..y1-1."""
        for y in range(max(0, y0), min(T, y1)):
            for x in range(max(0, x0), min(T, x1)):
                self.px[x, y] = rgba(name)

    def get(self, x, y):
        return self.px[x % T, y % T]

    def clear_at(self, x, y):
        return 0 <= x < T and 0 <= y < T and self.px[x, y][3] == 0

    def outline(self, name="Ink"):
        """A one-pixel outline around everything drawn, so that objects stand out from any floor."""
        solid = {(x, y) for y in range(T) for x in range(T) if self.px[x, y][3]}
        for x, y in solid:
            for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                if self.clear_at(x + dx, y + dy):
                    self.put(x + dx, y + dy, name)

    def shadow(self, cx, cy, rx, ry):
        """A dithered shadow on the floor beneath an object, drawn before it."""
        for y in range(cy - ry, cy + ry + 1):
            for x in range(cx - rx, cx + rx + 1):
                d = ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2
                if d <= 1 and (x + y) % 2 == 0:
                    self.put(x, y, "Ink")


def dither(x, y, t):
    """True on a share t of the pixels, in the ordered pattern."""
    return (BAYER[y % 4][x % 4] + 0.5) / 16 < t


def hline(tile, x0, x1, y, name):
    for x in range(x0, x1):
        tile.put(x, y, name)


def vline(tile, x, y0, y1, name):
    for y in range(y0, y1):
        tile.put(x, y, name)


def disc(tile, cx, cy, r, name):
    for y in range(int(cy - r) - 1, int(cy + r) + 2):
        for x in range(int(cx - r) - 1, int(cx + r) + 2):
            if (x - cx) ** 2 + (y - cy) ** 2 <= r * r:
                tile.put(x, y, name)


# ---------------------------------------------------------------- surfaces


def stones(seed, rows, widths, bases, light, dark, mortar, speckle=None, round_corners=False, shape_seed=None):
    """Stones laid in courses that wrap at the tile's edges, so that neighbouring tiles join without a seam: each
    stone lit along its top and left, shaded along its bottom and right, with mortar between. Variants of one floor
    share a shape_seed: their stones are cut alike and only their colours differ, so that two different variants
    side by side still join stone to stone instead of leaving slivers along the tile's edge."""
    rnd = random.Random(seed)
    cut = random.Random(shape_seed) if shape_seed is not None else rnd
    tile = Tile()
    owner = [[0] * T for _ in range(T)]
    colour = {}
    y, stone = 0, 0
    for height in rows:
        x = cut.randrange(T)
        cuts = []
        covered = 0
        while covered < T:
            w = cut.randint(*widths)
            w = min(w, T - covered) if T - covered - w < widths[0] else w
            cuts.append(w)
            covered += w
        for w in cuts:
            stone += 1
            colour[stone] = rnd.choice(bases)
            for yy in range(y, y + height):
                for xx in range(x, x + w):
                    owner[yy][xx % T] = stone
            x += w
        y += height
    for yy in range(T):
        for xx in range(T):
            me = owner[yy][xx]
            right, below = owner[yy][(xx + 1) % T], owner[(yy + 1) % T][xx]
            left, above = owner[yy][(xx - 1) % T], owner[(yy - 1) % T][xx]
            corner = (owner[(yy - 1) % T][(xx - 1) % T] != me and (left != me or above != me)) or \
                     (owner[(yy + 1) % T][(xx + 1) % T] != me and (right != me or below != me)) or \
                     (owner[(yy - 1) % T][(xx + 1) % T] != me and right != me) or \
                     (owner[(yy + 1) % T][(xx - 1) % T] != me and left != me)
            if right != me or below != me or (round_corners and corner and (left != me or above != me)):
                name = mortar
            elif left != me or above != me:
                name = light
            elif owner[yy][(xx + 2) % T] != me or owner[(yy + 2) % T][xx] != me:
                name = dark
            else:
                name = colour[me]
                if speckle and rnd.random() < 0.025:
                    name = rnd.choice(speckle)
            tile.put(xx, yy, name)
    return tile


def cobbles(seed, count, bases, light, dark, mortar):
    """Round cobbles: each pixel belongs to the nearest of a few scattered centres, measured across the tile's
    edges as well, so that the stones run on into the neighbouring tile. Lit on the top left, shaded below."""
    rnd = random.Random(seed)
    centres = []
    grid = int(math.sqrt(count))
    for gy in range(grid):
        for gx in range(grid):
            cx = (gx + 0.5 + rnd.uniform(-0.3, 0.3)) * T / grid
            cy = (gy + 0.5 + rnd.uniform(-0.3, 0.3)) * T / grid
            centres.append((cx, cy, rnd.choice(bases)))

    def nearest(x, y):
        best, second, owner = 1e9, 1e9, 0
        for index, (cx, cy, _) in enumerate(centres):
            dx = min(abs(x - cx), T - abs(x - cx))
            dy = min(abs(y - cy), T - abs(y - cy))
            d = math.hypot(dx, dy * 1.15)
            if d < best:
                best, second, owner = d, best, index
            elif d < second:
                second = d
        return owner, second - best

    tile = Tile()
    owners = {}
    for y in range(T):
        for x in range(T):
            owners[x, y] = nearest(x + 0.5, y + 0.5)
    for y in range(T):
        for x in range(T):
            owner, margin = owners[x, y]
            if margin < 1.3:
                name = mortar
            else:
                up, _ = owners[x, (y - 2) % T]
                left, _ = owners[(x - 2) % T, y]
                down, _ = owners[x, (y + 2) % T]
                if up != owner or left != owner:
                    name = light
                elif down != owner or margin < 2.6:
                    name = dark
                else:
                    name = centres[owner][2]
            tile.put(x, y, name)
    return tile


def cracks(tile, seed, count, name):
    rnd = random.Random(seed)
    for _ in range(count):
        x, y = rnd.randrange(4, 28), rnd.randrange(4, 28)
        for _ in range(rnd.randint(3, 6)):
            tile.put(x, y, name)
            x += rnd.choice((-1, 0, 1))
            y += 1


def planks(seed):
    """Dock boards running across, silvered by salt: grain, seams and nail heads."""
    rnd = random.Random(seed)
    tile = Tile()
    for board in range(4):
        y0 = board * 8
        base = ("Brass1", "Brass2")[(board + seed) % 2]
        tile.fill(0, y0, T, y0 + 8, base)
        hline(tile, 0, T, y0, "Brass3" if base == "Brass2" else "Brass2")
        hline(tile, 0, T, y0 + 7, "Brass0")
        for _ in range(3):
            gx, gy, glen = rnd.randrange(T), y0 + rnd.randint(2, 5), rnd.randint(5, 12)
            for i in range(glen):
                tile.put((gx + i) % T, gy, "Brass0" if base == "Brass1" else "Brass1")
        seam = rnd.randrange(4, 28)
        vline(tile, seam, y0 + 1, y0 + 7, "Brass0")
        for nx in (seam - 2, seam + 2):
            tile.put(nx, y0 + 2, "Grey2")
            tile.put(nx, y0 + 5, "Grey1")
    return tile


def grass(seed):
    """A lawn in clumps: darker hollows, lit tufts, a flower here and there."""
    rnd = random.Random(seed)
    tile = Tile()
    tile.fill(0, 0, T, T, "Teal2")
    for _ in range(5):
        cx, cy, r = rnd.randrange(T), rnd.randrange(T), rnd.randint(3, 6)
        for y in range(cy - r, cy + r + 1):
            for x in range(cx - r, cx + r + 1):
                if (x - cx) ** 2 + (y - cy) ** 2 <= r * r and dither(x, y, 0.55):
                    tile.put(x % T, y % T, "Teal1")
    for _ in range(16):
        blade(tile, rnd.randrange(T), rnd.randrange(3, T), rnd)
    if seed % 3 == 1:
        fx, fy = rnd.randrange(4, 28), rnd.randrange(4, 28)
        petal = rnd.choice(("Amber3", "Rose", "Paper"))
        for dx, dy in ((0, -1), (-1, 0), (1, 0), (0, 1)):
            tile.put(fx + dx, fy + dy, petal)
        tile.put(fx, fy, "Amber4")
    return tile


def blade(tile, x, y, rnd):
    tile.put(x % T, y, "Teal1")
    tile.put(x % T, y - 1, "Teal3")
    tile.put(x % T, y - 2, "Teal4")
    if rnd.random() < 0.5:
        tile.put((x + 1) % T, y - 1, "Teal4")


def water(seed, deep="Teal0", body="Teal1", crest="Teal3", glint="Mist"):
    """Open water with rolling ripples; the ripple period divides the tile, so water tiles join in any order."""
    rnd = random.Random(seed)
    tile = Tile()
    for y in range(T):
        for x in range(T):
            tile.put(x, y, deep if dither(x, y, 0.35 + 0.15 * math.sin((x + y * 2) * math.pi / 16)) else body)
    phase = seed * 5
    for band in range(4):
        y0 = band * 8 + 3
        for x in range(T):
            y = y0 + round(1.5 * math.sin((x + phase + band * 7) * 2 * math.pi / 16))
            if (x + band * 3 + phase) % 16 < 9:
                tile.put(x, y % T, "Teal2")
                if (x + phase) % 16 in (3, 4, 5):
                    tile.put(x, (y - 1) % T, crest)
    for _ in range(3):
        tile.put(rnd.randrange(T), rnd.randrange(T), glint)
    return tile


def water_under_edge(base, lip="Ink", foam="Mist"):
    """Water at the foot of a quay or ledge: the stone's shadow on it and a line of foam."""
    tile = Tile(base)
    for y in range(6):
        for x in range(T):
            if y < 2 or dither(x, y, 1 - y / 6):
                tile.put(x, y, lip)
    for x in range(T):
        if (x // 3) % 3 != 2:
            tile.put(x, 6 + (x % 5 == 0), foam)
    return tile


# ---------------------------------------------------------------- walls


def slate_roof(seed, slate, light, dark, line):
    """A roof seen from above: courses of rounded slates, lit on their lower rims."""
    rnd = random.Random(seed)
    tile = Tile()
    tile.fill(0, 0, T, T, slate)
    for course in range(5):
        y0 = course * 7 - 2
        offset = 0 if course % 2 else 4
        for x in range(T):
            hline(tile, x, x + 1, y0 + 6, line)
            if (x + offset) % 8 == 0:
                vline(tile, x, y0 + 1, y0 + 6, line)
            elif (x + offset) % 8 in (1, 2):
                tile.put(x, y0 + 5, light)
            elif (x + offset) % 8 == 7:
                tile.put(x, y0 + 4, dark)
        for _ in range(2):
            tile.put(rnd.randrange(T), y0 + rnd.randint(2, 4), dark)
    return tile


def rim(edge, light, mid, shade="Ink"):
    """The coping of a wall top along one edge where it falls away to the floor: a lit lip, then its shadow.
    Overlays a top tile."""
    tile = Tile()
    for i in range(T):
        points = {"S": [(i, T - 1, shade), (i, T - 2, mid), (i, T - 3, light), (i, T - 4, mid)],
                  "N": [(i, 0, shade), (i, 1, light), (i, 2, mid)],
                  "E": [(T - 1, i, shade), (T - 2, i, mid), (T - 3, i, light)],
                  "W": [(0, i, shade), (1, i, mid), (2, i, light)]}[edge]
        for x, y, name in points:
            tile.put(x, y, name)
    return tile


def brick_face(seed, bases, light, mortar, cap, cap_light):
    """A wall's face below its top: a string course under the eaves, then brick in running bond."""
    face = stones(seed, [4] * 8, (7, 9), bases, light, bases[0], mortar, speckle=None)
    tile = Tile(face)
    tile.fill(0, 0, T, 4, cap)
    hline(tile, 0, T, 0, cap_light)
    hline(tile, 0, T, 4, "Ink")
    for x in range(T):
        tile.put(x, 5, mortar if x % 2 else "Ink")
    return tile


def window(face, lit=True):
    """A tall window with a brass frame; lit panes glow amber from within."""
    tile = Tile(face)
    x0, y0, x1, y1 = 9, 8, 23, 27
    tile.fill(x0 - 1, y0 - 1, x1 + 1, y1 + 1, "Brass0")
    tile.fill(x0, y0, x1, y1, "Brass1")
    for y in range(y0 + 1, y1 - 1):
        for x in range(x0 + 1, x1 - 1):
            t = (y - y0) / (y1 - y0)
            tile.put(x, y, ("Glow" if t < 0.3 else "Amber4" if t < 0.7 else "Amber3") if lit else
                     ("Indigo2" if dither(x, y, t) else "Indigo1"))
    vline(tile, (x0 + x1) // 2, y0 + 1, y1 - 1, "Brass1")
    hline(tile, x0 + 1, x1 - 1, (y0 + y1) // 2, "Brass1")
    tile.fill(x0 - 2, y1, x1 + 2, y1 + 2, "Grey2")
    hline(tile, x0 - 2, x1 + 2, y1 + 1, "Grey1")
    return tile


def wall_lamp(face):
    """A gas lamp on a bracket, and the warm pool its light throws on the brick."""
    tile = Tile(face)
    cx, cy = 16, 15
    for y in range(T):
        for x in range(T):
            d = math.hypot(x - cx, (y - cy) * 1.2)
            if 6 < d < 13 and dither(x, y, 0.45 * (1 - (d - 6) / 7)) and tile.px[x, y][3]:
                tile.put(x, y, "Amber1" if d > 9 else "Amber2")
    hline(tile, 10, 16, 12, "Ink")
    vline(tile, 10, 11, 14, "Ink")
    tile.fill(13, 10, 20, 11, "Brass1")
    tile.fill(13, 11, 20, 19, "Brass0")
    tile.fill(14, 12, 19, 18, "Glow")
    tile.fill(15, 13, 17, 16, "Paper")
    hline(tile, 13, 20, 19, "Brass2")
    tile.fill(15, 20, 18, 22, "Brass1")
    tile.put(14, 12, "Amber4")
    return tile


def lower_storey(face_of, bases, light, mortar, plinth, plinth_light):
    """The ground storey of a house under its upper face: the same brick, standing on a stone plinth."""
    tile = Tile(stones(face_of, [4] * 8, (7, 9), bases, light, bases[0], mortar))
    tile.fill(0, 25, T, T, plinth)
    hline(tile, 0, T, 25, plinth_light)
    hline(tile, 0, T, 24, "Ink")
    for x in range(0, T, 8):
        vline(tile, x, 26, T, mortar)
    return tile


def shop_window(face):
    """A wide shop window, lamp-lit within, goods on the sill, under a striped awning."""
    tile = Tile(face)
    tile.fill(2, 9, 30, 24, "Brass0")
    for y in range(10, 23):
        for x in range(3, 29):
            t = (y - 10) / 13
            tile.put(x, y, "Amber4" if t < 0.35 else "Amber3" if t < 0.75 else "Amber2")
    for x in (10, 21):
        vline(tile, x, 10, 23, "Brass1")
    for x, name in ((5, "Teal3"), (7, "Red1"), (13, "Brass3"), (16, "Teal3"), (24, "Red1"), (26, "Brass3")):
        tile.fill(x, 19, x + 2, 23, name)
        tile.put(x, 19, "Paper")
    for x in range(0, T):
        stripe = "Red1" if (x // 4) % 2 else "Paper"
        for y in range(2, 8):
            tile.put(x, y, stripe if y < 7 else "Red0")
        tile.put(x, 8, "Ink" if x % 4 == 1 else "Red0")
    return tile


def doorway(face):
    """An arched opening in the brick where a door stands; walkable, dark within."""
    tile = Tile(face)
    for y in range(4, T):
        for x in range(6, 26):
            if y > 9 or (x - 16) ** 2 + ((y - 10) * 1.6) ** 2 <= 100:
                tile.put(x, y, "Ink")
    for y in range(3, T):
        for x in range(4, 28):
            inside = y > 9 or (x - 16) ** 2 + ((y - 10) * 1.6) ** 2 <= 100
            near = y > 8 or (x - 16) ** 2 + ((y - 10) * 1.6) ** 2 <= 144
            if near and not inside:
                tile.put(x, y, "Grey1" if x < 16 else "Indigo2")
    tile.fill(4, 29, 28, T, "Grey2")
    for y in range(20, 29):
        for x in range(7, 25):
            if dither(x, y, (y - 20) / 14):
                tile.put(x, y, "Amber0")
    return tile


def bench():
    tile = Tile()
    tile.shadow(16, 25, 13, 2)
    tile.fill(3, 12, 29, 17, "Brass2")
    hline(tile, 3, 29, 12, "Brass3")
    hline(tile, 3, 29, 16, "Brass1")
    tile.fill(3, 8, 29, 11, "Brass1")
    hline(tile, 3, 29, 8, "Brass2")
    for x in (5, 25):
        tile.fill(x, 17, x + 2, 25, "Night")
        vline(tile, x, 11, 25, "Indigo2")
    tile.outline()
    return tile


def puddle(body, glint, rim_colour):
    """Standing rain or seep water, mirroring the lamplight; overlays a floor. Two pools run into one, so that the
    edge is uneven; the near edge is wet floor a shade darker, the far half of the water holds a dithered
    reflection of the sky, and lamplight glints in streaks across it."""
    tile = Tile()
    pools = ((14, 17, 10, 5.5), (20, 15, 6, 4))

    def inside(x, y, grow=0.0):
        return any(((x - cx) / (rx + grow)) ** 2 + ((y - cy) / (ry + grow)) ** 2 <= 1 for cx, cy, rx, ry in pools)

    for y in range(T):
        for x in range(T):
            if inside(x, y):
                reflection = y < 16 and dither(x, y, 0.35)
                tile.put(x, y, rim_colour if reflection else body)
            elif inside(x, y, 1.2) and y >= 15:
                tile.put(x, y, rim_colour if (x + y) % 2 else body)
    for x0, x1, y in ((9, 15, 16), (17, 21, 14), (12, 14, 19)):
        for x in range(x0, x1):
            tile.put(x, y, glint)
    tile.put(22, 17, glint)
    return tile


def shadow_north():
    """The shade a wall throws on the floor at its foot; overlays the floor tile below a face."""
    tile = Tile()
    for y in range(10):
        for x in range(T):
            if y < 2 or dither(x, y, 0.9 - y / 11):
                tile.put(x, y, "Ink")
    return tile


def lip(light, mid):
    """The near edge of a floor where it overhangs water or a pit to its north; overlays the floor tile."""
    tile = Tile()
    for x in range(T):
        tile.put(x, 0, "Ink")
        tile.put(x, 1, light)
        tile.put(x, 2, mid if x % 4 else light)
        if x % 9 == 3:
            tile.put(x, 3, "Ink")
    return tile


KERB_BANDS = ("Grey2", "Grey2", "Grey1", "Grey1", "Indigo1")  # from the lawn's side out: lit top, side, shade


def kerb_pixel(edge, i, d):
    """The tile's pixel at distance d in from an edge, at place i along it."""
    return {"N": (i, d), "S": (i, T - 1 - d), "W": (d, i), "E": (T - 1 - d, i)}[edge]


def fringe(edge, seed, joint=10):
    """The kerb of a lawn, on the tile beside it: a strip of dressed stone along the edge it shares with the grass,
    cut into lengths, with blades of the lawn leaning over it. Without it a lawn is a bare rectangle in the paving."""
    rnd = random.Random(seed)
    tile = Tile()
    for i in range(T):
        for d, name in enumerate(KERB_BANDS):
            tile.put(*kerb_pixel(edge, i, d), name)
        if (i + seed * 3) % joint == 0:
            for d in range(3):
                tile.put(*kerb_pixel(edge, i, d), "Indigo2")
    for _ in range(7):
        i = rnd.randrange(T)
        tile.put(*kerb_pixel(edge, i, 0), "Teal3")
        if rnd.random() < 0.6:
            tile.put(*kerb_pixel(edge, i, 1), "Teal4")
    return tile


def fringe_corner(corner, seed):
    """The corner stone of a lawn's kerb, on a tile that touches the lawn only across that corner."""
    rnd = random.Random(seed)
    tile = Tile()
    across = len(KERB_BANDS)
    for a in range(across):
        for b in range(across):
            x = a if "W" in corner else T - 1 - a
            y = b if "N" in corner else T - 1 - b
            tile.put(x, y, KERB_BANDS[max(a, b)])
    x = 0 if "W" in corner else T - 1
    y = 0 if "N" in corner else T - 1
    tile.put(x, y, "Teal3" if rnd.random() < 0.5 else "Grey2")
    return tile


# ---------------------------------------------------------------- furnishings: what blocks


def crate():
    tile = Tile()
    tile.shadow(16, 27, 12, 3)
    tile.fill(5, 6, 27, 27, "Brass2")
    tile.fill(5, 6, 27, 11, "Brass3")
    hline(tile, 5, 27, 11, "Brass1")
    for y in range(12, 27):
        x = 6 + (y - 12) * 20 // 15
        tile.put(x, y, "Brass1")
        tile.put(x + 1, y, "Brass3")
    for x0 in (5, 25):
        tile.fill(x0, 11, x0 + 2, 27, "Brass1")
    hline(tile, 5, 27, 26, "Brass0")
    for x, y in ((6, 12), (25, 12), (6, 25), (25, 25)):
        tile.put(x, y, "Grey2")
    hline(tile, 6, 26, 6, "Brass4")
    tile.outline()
    return tile


def barrel():
    tile = Tile()
    tile.shadow(16, 28, 10, 3)
    for y in range(8, 28):
        bulge = 1 if 12 < y < 24 else 0
        for x in range(8 - bulge, 24 + bulge):
            tile.put(x, y, "Amber1" if x < 12 or x > 20 else "Amber2")
        tile.put(8 - bulge, y, "Amber0")
        tile.put(23 + bulge, y, "Amber0")
    for y in (11, 24):
        hline(tile, 7, 25, y, "Grey1")
        hline(tile, 7, 25, y + 1, "Indigo2")
    for y in range(4, 10):
        w = 8 if y in (5, 6, 7, 8) else 6
        hline(tile, 16 - w, 16 + w, y, "Amber1" if y in (4, 9) else "Amber2")
    hline(tile, 10, 22, 6, "Amber3")
    tile.put(16, 7, "Amber0")
    vline(tile, 14, 12, 24, "Amber3")
    tile.outline()
    return tile


def lamp_post():
    """The town's lamps: an iron post with a brass lantern that throws a pool of light."""
    tile = Tile()
    for y in range(20, 32):
        for x in range(T):
            d = math.hypot((x - 16) / 1.6, y - 28)
            if d < 6 and dither(x, y, 0.5 - d / 12):
                tile.put(x, y, "Amber2")
    tile.shadow(16, 29, 5, 2)
    vline(tile, 15, 9, 29, "Night")
    vline(tile, 16, 9, 29, "Indigo2")
    tile.fill(13, 27, 19, 30, "Night")
    hline(tile, 13, 19, 27, "Indigo3")
    tile.fill(11, 1, 21, 3, "Brass1")
    hline(tile, 12, 20, 0, "Brass3")
    tile.fill(11, 3, 21, 10, "Brass0")
    tile.fill(12, 3, 20, 9, "Glow")
    tile.fill(14, 4, 18, 7, "Paper")
    vline(tile, 16, 3, 9, "Brass1")
    tile.fill(12, 9, 20, 11, "Brass2")
    tile.outline()
    for x, y in ((9, 5), (23, 5), (16, -1), (10, 9), (22, 9)):
        tile.put(x, y, "Amber3")
    return tile


def bollard():
    tile = Tile()
    tile.shadow(16, 26, 7, 2)
    tile.fill(11, 12, 21, 26, "Indigo2")
    vline(tile, 12, 12, 26, "Indigo3")
    vline(tile, 20, 12, 26, "Indigo1")
    tile.fill(9, 8, 23, 13, "Indigo3")
    hline(tile, 9, 23, 8, "Grey2")
    for x in range(6, 27):
        y = 17 + round(2 * math.sin((x - 6) * math.pi / 10))
        tile.put(x, y, "Brass3")
        tile.put(x, y + 1, "Brass1")
    tile.outline()
    return tile


def pillar(stone, light, dark):
    tile = Tile()
    tile.shadow(16, 28, 11, 3)
    tile.fill(6, 22, 26, 29, dark)
    hline(tile, 6, 26, 22, light)
    tile.fill(9, 6, 23, 22, stone)
    vline(tile, 10, 6, 22, light)
    vline(tile, 11, 6, 22, light)
    vline(tile, 21, 6, 22, dark)
    vline(tile, 22, 6, 22, dark)
    for y in (10, 16):
        hline(tile, 9, 23, y, dark)
    tile.fill(6, 2, 26, 7, light)
    hline(tile, 6, 26, 6, dark)
    hline(tile, 7, 25, 2, "Paper")
    tile.outline()
    return tile


def brazier():
    """A brass fire bowl on three legs; its flames light the stones around it."""
    tile = Tile()
    for y in range(T):
        for x in range(T):
            d = math.hypot(x - 16, y - 14)
            if 9 < d < 15 and dither(x, y, 0.35 * (1 - (d - 9) / 6)):
                tile.put(x, y, "Amber1")
    tile.shadow(16, 28, 9, 2)
    for x0, x1 in ((9, 12), (16, 16), (23, 20)):
        for y in range(20, 29):
            tile.put(x0 + (x1 - x0) * (y - 20) // 8, y, "Brass1")
    tile.fill(7, 15, 25, 20, "Brass2")
    hline(tile, 7, 25, 15, "Brass4")
    hline(tile, 8, 24, 19, "Brass1")
    tile.put(10, 17, "Brass5")
    flames = [(11, 14, 4), (14, 14, 8), (17, 14, 10), (20, 14, 6), (16, 14, 12)]
    for fx, base, height in flames:
        for i in range(height):
            y = base - i
            w = max(0, 2 - i * 2 // height)
            for x in range(fx - w, fx + w + 1):
                tile.put(x, y, "Glow" if i < height // 3 else "Amber4" if i < 2 * height // 3 else "Amber3")
    tile.put(16, 1, "Amber2")
    tile.outline()
    return tile


# ---------------------------------------------------------------- what can be used


def door(shut, wood, wood_light, band, frame, inside="Ink"):
    """A door in its frame, filling the opening in a wall; open, it stands swung back against the jamb."""
    tile = Tile()
    tile.fill(0, 0, T, T, frame)
    tile.fill(4, 3, 28, T, inside)
    hline(tile, 0, T, 0, "Brass4")
    tile.fill(0, 1, 4, T, "Brass1")
    tile.fill(28, 1, T, T, "Brass1")
    vline(tile, 3, 1, T, "Ink")
    vline(tile, 28, 1, T, "Ink")
    if shut:
        tile.fill(4, 3, 28, T, wood)
        for x in range(4, 28, 6):
            vline(tile, x, 3, T, "Amber0")
            vline(tile, x + 1, 3, T, wood_light)
        for y in (8, 24):
            hline(tile, 4, 28, y, band)
            hline(tile, 4, 28, y + 1, "Brass1")
            for x in (6, 16, 26):
                tile.put(x, y, "Brass5")
        disc(tile, 21, 17, 2, band)
        tile.put(21, 17, "Ink")
        tile.put(20, 16, "Brass5")
    else:
        for y in range(3, T):
            tile.put(4, y, wood_light)
            tile.put(5, y, wood)
            tile.put(6, y, "Amber0")
        for y in range(T - 6, T):
            for x in range(7, 28):
                if dither(x, y, (y - (T - 6)) / 8):
                    tile.put(x, y, "Night")
    return tile


def plate(pressed):
    """A brass floor plate. Raised, it catches the light; pressed, it sits flush and its sigil glows."""
    tile = Tile()
    x0, y0, x1, y1 = 5, 5, 27, 27
    tile.fill(x0 - 1, y0 - 1, x1 + 1, y1 + 1, "Ink")
    if pressed:
        tile.fill(x0, y0, x1, y1, "Brass1")
        hline(tile, x0, x1, y0, "Brass0")
        vline(tile, x0, y0, y1, "Brass0")
        glyph, core = "Amber4", "Glow"
    else:
        tile.fill(x0, y0, x1, y1 - 2, "Brass3")
        tile.fill(x0, y1 - 2, x1, y1, "Brass1")
        hline(tile, x0, x1, y0, "Brass5")
        vline(tile, x0, y0, y1 - 2, "Brass4")
        vline(tile, x1 - 1, y0, y1 - 2, "Brass2")
        glyph, core = "Brass1", "Brass2"
    cy = 15 if not pressed else 16
    for i in range(-5, 6):
        tile.put(16 + i, cy, glyph)
        tile.put(16, cy + i, glyph)
    disc(tile, 16, cy, 2.2, glyph)
    tile.put(16, cy, core)
    for x, y in ((x0 + 2, y0 + 2), (x1 - 3, y0 + 2), (x0 + 2, y1 - 4), (x1 - 3, y1 - 4)):
        tile.put(x, y + (1 if pressed else 0), "Brass0" if pressed else "Brass5")
    return tile


def chest(open_):
    """A lamplighter's strongbox: dark wood bound in brass, with a lock that shines."""
    tile = Tile()
    tile.shadow(16, 28, 12, 3)
    if open_:
        tile.fill(5, 4, 27, 11, "Amber0")
        tile.fill(6, 5, 26, 10, "Red0")
        hline(tile, 5, 27, 4, "Brass3")
        tile.fill(5, 12, 27, 27, "Amber1")
        tile.fill(6, 12, 26, 16, "Ink")
        for x in (10, 15, 20):
            tile.put(x, 13, "Glow")
        tile.put(15, 14, "Amber4")
    else:
        tile.fill(5, 7, 27, 16, "Amber1")
        hline(tile, 5, 27, 7, "Amber2")
        hline(tile, 5, 27, 8, "Amber2")
        hline(tile, 5, 27, 15, "Amber0")
        tile.fill(5, 16, 27, 27, "Amber1")
    for x0 in (8, 22):
        tile.fill(x0, 7 if not open_ else 12, x0 + 2, 27, "Brass3")
        vline(tile, x0 + 1, 7 if not open_ else 12, 27, "Brass1")
    hline(tile, 5, 27, 26, "Amber0")
    if not open_:
        tile.fill(14, 13, 19, 19, "Brass4")
        tile.put(16, 15, "Ink")
        tile.put(16, 16, "Ink")
        tile.put(14, 13, "Brass5")
    tile.outline()
    return tile


def switch(on, lean=None):
    """A lever on a riveted base. Off it leans left with a red knob; on it leans right and its lamp is lit. A lean
    between -1 and 1 draws it part of the way over, as it turns."""
    if lean is None:
        lean = 1 if on else -1
    tile = Tile()
    tile.shadow(16, 27, 10, 2)
    tile.fill(7, 20, 25, 27, "Grey1")
    hline(tile, 7, 25, 20, "Grey2")
    hline(tile, 7, 25, 26, "Indigo1")
    for x in (9, 22):
        tile.put(x, 23, "Brass4")
    tile.fill(13, 18, 19, 21, "Brass1")
    for i in range(12):
        x = 16 + math.floor(lean * i * 7 / 12)
        tile.put(x, 19 - i, "Brass3")
        tile.put(x + 1, 19 - i, "Brass1")
    kx = 16 + math.floor(lean * 7)
    disc(tile, kx, 6, 2.6, "Teal4" if on else "Red2")
    tile.put(kx - 1, 5, "Mist" if on else "Rose")
    lamp = "Glow" if on and lean >= 1 else "Amber2" if on else "Indigo2"
    tile.fill(15, 22, 18, 25, lamp)
    tile.outline()
    if on and lean >= 1:
        for x, y in ((13, 22), (20, 22), (16, 20)):
            tile.put(x, y, "Amber3")
    return tile


# ---------------------------------------------------------------- what hurts, and holes


def spikes(stone):
    """Spikes through a floor plate: red tips, plain at a glance."""
    tile = Tile(stone)
    tile.fill(3, 3, 29, 29, "Indigo1")
    tile.fill(4, 4, 28, 28, "Grey1")
    hline(tile, 4, 28, 4, "Grey2")
    for row in range(3):
        for col in range(3):
            cx, cy = 8 + col * 8 + (row % 2) * 2 - 1, 10 + row * 8
            for i in range(5):
                w = (5 - i) // 2
                hline(tile, cx - w, cx + w + 1, cy - i, "Grey2" if i < 2 else "Paper")
            tile.put(cx, cy - 5, "Red2")
            tile.put(cx, cy - 4, "Red2")
            hline(tile, cx - 2, cx + 3, cy + 1, "Ink")
    return tile


def pit(lip, wall, light, top=True):
    """A shaft into the dark: at its far edge the wall shows below the lip, then nothing."""
    tile = Tile()
    tile.fill(0, 0, T, T, "Ink")
    if not top:
        for y in range(T):
            for x in range(T):
                if (x * 5 + y * 3) % 37 == 0:
                    tile.put(x, y, "Night")
        return tile
    tile.fill(0, 0, T, 3, lip)
    hline(tile, 0, T, 0, light)
    for y in range(3, 14):
        for x in range(T):
            if dither(x, y, 1 - (y - 3) / 11):
                tile.put(x, y, wall if (x // 8 + y // 5) % 2 else "Indigo1")
    for x in range(0, T, 8):
        vline(tile, x, 3, 8, "Ink")
    return tile


def stairs(light, mid, dark):
    tile = Tile()
    for step in range(5):
        y0 = step * 6 + 1
        shade = (light, light, mid, mid, dark)[step]
        tile.fill(2, y0, 30, y0 + 6, shade)
        hline(tile, 2, 30, y0, "Paper" if step == 0 else light)
        hline(tile, 2, 30, y0 + 5, "Ink")
    tile.fill(0, 0, 2, T, "Brass1")
    tile.fill(30, 0, T, T, "Brass1")
    vline(tile, 1, 0, T, "Brass3")
    vline(tile, 30, 0, T, "Brass0")
    return tile


def grate(under):
    tile = Tile()
    tile.fill(0, 0, T, T, under)
    for y in range(T):
        for x in range(T):
            if dither(x, y, 0.5):
                tile.put(x, y, "Ink")
    for x in range(2, T, 6):
        tile.fill(x, 0, x + 3, T, "Grey1")
        vline(tile, x, 0, T, "Grey2")
    for y in (0, 15, 30):
        tile.fill(0, y, T, y + 2, "Indigo2")
        hline(tile, 0, T, y, "Grey1")
    return tile


# ---------------------------------------------------------------- the town



def town_tiles():
    """The harbour town of Vesper: cobbled lanes, lawns, boardwalks over the harbour, brick and slate."""
    cobble = dict(count=16, bases=["Indigo3", "Indigo3", "Violet", "Indigo3"], light="Grey1", dark="Indigo2",
                  mortar="Indigo1")
    quay = stones(71, [10, 11, 11], (10, 14), ["Grey1", "Indigo3"], "Grey2", "Indigo2", "Night")
    for x in range(T):
        quay.put(x, T - 1, "Ink")
        quay.put(x, T - 2, "Indigo1")
        quay.put(x, T - 3, "Grey2")
    roof = slate_roof(3, "Indigo1", "Indigo2", "Night", "Ink")
    face = brick_face(5, ["Red0", "Amber0", "Red0"], "Red1", "Indigo1", "Violet", "Dusk")
    lower = lower_storey(6, ["Red0", "Amber0", "Red0"], "Red1", "Indigo1", "Grey1", "Grey2")
    floor = {"Passable": True}
    wall = {"TileType": "Wall"}
    tiles = []
    for i in range(4):
        tiles.append((f"Cobble{i + 1:02}", cobbles(11 + i, **cobble), dict(floor, TileType="Stone")))
    for i in range(3):
        tiles.append((f"Plank{i + 1:02}", planks(i), dict(floor, TileType="Wood")))
    for i in range(3):
        tiles.append((f"Grass{i + 1:02}", grass(i), dict(floor, TileType="Grass")))
    tiles += [
        ("Quay", quay, dict(floor, TileType="Stone")),
        ("Water01", water(0), {"TileType": "Water"}),
        ("Water02", water(1), {"TileType": "Water"}),
        ("WaterUnderQuay", water_under_edge(water(2)), {"TileType": "Water"}),
        ("Roof", roof, wall),
        ("RimS", rim("S", "Dusk", "Violet"), wall),
        ("RimN", rim("N", "Dusk", "Violet"), wall),
        ("RimE", rim("E", "Dusk", "Violet"), wall),
        ("RimW", rim("W", "Dusk", "Violet"), wall),
        ("Brick", face, wall),
        ("BrickWindow", window(face), wall),
        ("BrickLamp", wall_lamp(face), wall),
        ("ShadowN", shadow_north(), floor),
        ("GrassN", fringe("N", 1), floor),
        ("GrassS", fringe("S", 2), floor),
        ("GrassE", fringe("E", 3), floor),
        ("GrassW", fringe("W", 4), floor),
        ("Crate", crate(), {"TileType": "Wood"}),
        ("Barrel", barrel(), {"TileType": "Wood"}),
        ("LampPost", lamp_post(), {"TileType": "Metal"}),
        ("Bollard", bollard(), {"TileType": "Metal"}),
        ("DoorShut", door(True, "Amber1", "Amber2", "Brass3", "Violet"), {"TileType": "Wood"}),
        ("DoorOpen", door(False, "Amber1", "Amber2", "Brass3", "Violet"), dict(floor, TileType="Wood")),
        ("Plate", plate(False), dict(floor, TileType="Metal")),
        ("PlatePressed", plate(True), dict(floor, TileType="Metal")),
        ("ChestShut", chest(False), {"TileType": "Wood"}),
        ("ChestOpen", chest(True), {"TileType": "Wood"}),
        ("SwitchOff", switch(False), {"TileType": "Metal"}),
        ("SwitchOn", switch(True), {"TileType": "Metal"}),
        ("BrickLower", lower, wall),
        ("ShopWindow", shop_window(lower), wall),
        ("Doorway", doorway(lower), dict(floor, TileType="Stone")),
        ("Bench", bench(), {"TileType": "Wood"}),
        ("Puddle", puddle("Indigo1", "Amber3", "Indigo2"), dict(floor, TileType="Water")),
        ("GrassNE", fringe_corner("NE", 5), floor),
        ("GrassNW", fringe_corner("NW", 6), floor),
        ("GrassSE", fringe_corner("SE", 7), floor),
        ("GrassSW", fringe_corner("SW", 8), floor),
    ]
    # The dungeons' furnishings after the town's own, for the town's halls; the town keeps its own crates.
    names = {name for name, _, _ in tiles}
    return tiles + [piece for piece in furnishings() if piece[0] not in names]


# ---------------------------------------------------------------- floors and walls of the dungeons


def gravel(seed, bed, stones, light, shade):
    """Packed gravel, quiet enough for figures to stand on: a bed of one tone with a sparse grit of a lighter and a
    darker one, and a few pebbles of a near tone, each lit on top and shaded below by a single pixel."""
    rnd = random.Random(seed)
    tile = Tile()
    tile.fill(0, 0, T, T, bed)
    for y in range(T):
        for x in range(T):
            grit = rnd.random()
            if grit < 0.05:
                tile.put(x, y, light)
            elif grit < 0.11:
                tile.put(x, y, shade)
    for _ in range(10):
        x, y = rnd.randrange(T), rnd.randrange(T)
        tile.put(x, y, rnd.choice(stones))
        tile.put((x + 1) % T, y, rnd.choice(stones))
        tile.put(x, (y - 1) % T, light)
        tile.put(x, (y + 1) % T, shade)
    return tile


def boards(seed, bases, light, seam, width=8, nails="Grey1"):
    """Floorboards running across the room: each board its own shade, grain lines, butt joints and nails."""
    rnd = random.Random(seed)
    tile = Tile()
    for board in range(T // width):
        y0 = board * width
        base = bases[(board + seed) % len(bases)]
        tile.fill(0, y0, T, y0 + width, base)
        hline(tile, 0, T, y0, light)
        hline(tile, 0, T, y0 + width - 1, seam)
        for _ in range(2):
            gx, gy, glen = rnd.randrange(T), y0 + rnd.randint(2, width - 3), rnd.randint(5, 12)
            for i in range(glen):
                tile.put((gx + i) % T, gy, light)
        joint = (board * 11 + seed * 7) % T
        vline(tile, joint, y0 + 1, y0 + width - 1, seam)
        for nx in (joint - 2, joint + 2):
            tile.put(nx % T, y0 + 2, nails)
            tile.put(nx % T, y0 + width - 3, nails)
    return tile


def parquet(seed, pair, light, seam):
    """Parquet in a basket weave: squares of two boards, the grain of each square turned against its neighbours'."""
    rnd = random.Random(seed)
    tile = Tile()
    for by in range(0, T, 8):
        for bx in range(0, T, 8):
            across = (bx // 8 + by // 8) % 2 == 0
            for board in range(2):
                base = pair[(board + bx // 8 + seed) % 2]
                for along in range(8):
                    for width in range(4):
                        x, y = (bx + along, by + board * 4 + width) if across else (bx + board * 4 + width, by + along)
                        name = seam if width == 3 else light if width == 0 and along % 4 == 1 else base
                        if width in (1, 2) and rnd.random() < 0.08:
                            name = seam
                        tile.put(x, y, name)
    return tile


def glazed(seed, pair, grout, glint, size=8):
    """Glazed tiles in a chequer, set in grout, each with a glint of lamplight in its corner."""
    rnd = random.Random(seed)
    tile = Tile()
    for y in range(T):
        for x in range(T):
            cell = (x // size + y // size) % 2
            if x % size == size - 1 or y % size == size - 1:
                name = grout
            else:
                name = pair[cell]
            tile.put(x, y, name)
    for cy in range(0, T, size):
        for cx in range(0, T, size):
            tile.put(cx + 1, cy + 1, glint)
            if rnd.random() < 0.15:
                tile.put(cx + rnd.randint(2, size - 3), cy + rnd.randint(2, size - 3), grout)
    return tile


def iron_plates(seed, plate, light, dark, rivet, tread):
    """Iron floor plates of half a tile, riveted at the corners, with a raised tread across them."""
    rnd = random.Random(seed)
    tile = Tile()
    tile.fill(0, 0, T, T, plate)
    for y in range(T):
        for x in range(T):
            if (x + y) % 6 == 0 and (x // 3 + y // 3) % 2 == seed % 2:
                tile.put(x, y, tread)
    for p in range(0, T, 16):
        hline(tile, 0, T, p, light)
        hline(tile, 0, T, p + 15, "Ink")
        vline(tile, p, 0, T, light)
        vline(tile, p + 15, 0, T, "Ink")
        for q in range(0, T, 16):
            for dx, dy in ((2, 2), (13, 2), (2, 13), (13, 13)):
                tile.put(p + dx, q + dy, rivet)
                tile.put(p + dx + 1, q + dy + 1, dark)
    for _ in range(3):
        x, y = rnd.randrange(T), rnd.randrange(T)
        for dx in range(rnd.randint(2, 4)):
            tile.put((x + dx) % T, y, dark)
    return tile


def carpet(pile, light, border, edge):
    """A runner of carpet laid across the floor: a patterned field between two borders."""
    tile = Tile()
    tile.fill(0, 0, T, T, pile)
    for y in range(T):
        for x in range(T):
            d = abs((x % 16) - 8) + abs((y % 16) - 8)
            if d == 6:
                tile.put(x, y, light)
            elif d == 2:
                tile.put(x, y, border)
            elif dither(x, y, 0.12):
                tile.put(x, y, edge)
    return tile


def plank_face(seed, bases, light, seam, beam, beam_light):
    """A wall of upright timber boards under a heavy beam, with a post at its joints."""
    rnd = random.Random(seed)
    tile = Tile()
    # Boards of eight pixels, so that they join board to board across the tiles' edges.
    for x in range(T):
        base = bases[(x // 8 + seed) % len(bases)]
        vline(tile, x, 0, T, seam if x % 8 == 7 else light if x % 8 == 0 else base)
    for _ in range(10):
        x, y = rnd.randrange(T), rnd.randrange(6, T)
        vline(tile, x, y, min(T, y + rnd.randint(3, 7)), seam)
    tile.fill(0, 3, T, 9, beam)
    hline(tile, 0, T, 3, beam_light)
    hline(tile, 0, T, 9, "Ink")
    for x in (4, 27):
        tile.put(x, 6, "Grey2")
    tile.fill(0, 28, T, T, beam)
    hline(tile, 0, T, 28, beam_light)
    return tile


def panelling(wood, light, dark, rail):
    """Wooden panelling: raised panels between stiles, a dado rail, a skirting board."""
    tile = Tile()
    tile.fill(0, 0, T, T, wood)
    for x0 in (0, 16):
        tile.fill(x0 + 3, 6, x0 + 13, 20, dark)
        tile.fill(x0 + 4, 7, x0 + 12, 19, wood)
        hline(tile, x0 + 3, x0 + 13, 6, "Ink")
        vline(tile, x0 + 3, 6, 20, "Ink")
        hline(tile, x0 + 4, x0 + 13, 20, light)
        vline(tile, x0 + 13, 7, 21, light)
        tile.fill(x0 + 3, 24, x0 + 13, 29, dark)
        hline(tile, x0 + 3, x0 + 13, 24, "Ink")
    tile.fill(0, 21, T, 23, rail)
    hline(tile, 0, T, 21, "Brass4")
    tile.fill(0, 29, T, T, dark)
    hline(tile, 0, T, 29, light)
    return tile


def glazed_face(upper, lower, grout, band):
    """A laboratory wall in glazed tile: pale bricks above, a dark dado below, a coloured band between."""
    tile = Tile()
    for y in range(T):
        for x in range(T):
            row = y // 4
            shift = 4 if row % 2 else 0
            if y % 4 == 3 or (x + shift) % 8 == 7:
                name = grout
            else:
                name = upper if y < 20 else lower
            tile.put(x, y, name)
    tile.fill(0, 19, T, 22, band)
    hline(tile, 0, T, 19, "Ink")
    hline(tile, 0, T, 22, "Ink")
    for x in range(0, T, 8):
        tile.put(x + 1, 1, "Paper" if upper != "Paper" else "Mist")
    return tile


def riveted_face(plate, light, dark, rivet):
    """A wall of riveted iron sheet in bands, streaked with rust under the seams."""
    tile = Tile()
    tile.fill(0, 0, T, T, plate)
    for y0 in (0, 11, 22):
        hline(tile, 0, T, y0, light)
        hline(tile, 0, T, y0 + 10, "Ink")
        for x in range(2, T, 4):
            tile.put(x, y0 + 2, rivet)
            tile.put(x, y0 + 8, rivet)
        for x in (7, 19, 26):
            for y in range(y0 + 1, y0 + 9):
                if dither(x, y, 0.5 - (y - y0) / 20):
                    tile.put(x, y, "Amber0")
    vline(tile, 15, 0, T, dark)
    vline(tile, 16, 0, T, light)
    return tile


def wall_face(face, cap, cap_light, seep=None):
    """The face of a wall under its top: a dark coping with a lit edge over the stone, and seep where it is damp."""
    tile = Tile(face)
    if seep:
        for x in range(T):
            for y in range(T):
                if (x * 7 + y) % 29 == 0 or (x % 11 == 4 and y > 18 and dither(x, y, 0.6)):
                    tile.put(x, y, seep)
    tile.fill(0, 0, T, 3, cap)
    hline(tile, 0, T, 0, cap_light)
    hline(tile, 0, T, 3, "Ink")
    return tile


def wall_pipe(face):
    """A brass pipe along the wall with a red valve wheel above its coupling."""
    pipe = Tile(face)
    pipe.fill(0, 12, T, 19, "Brass2")
    hline(pipe, 0, T, 12, "Ink")
    hline(pipe, 0, T, 13, "Brass4")
    hline(pipe, 0, T, 17, "Brass1")
    hline(pipe, 0, T, 19, "Ink")
    pipe.fill(14, 10, 19, 21, "Brass3")
    for y in (11, 19):
        pipe.put(16, y, "Brass5")
    disc(pipe, 24, 8, 3, "Red1")
    pipe.put(23, 7, "Rose")
    vline(pipe, 24, 11, 12, "Brass1")
    return pipe


def wall_outlet(face, water="Teal3"):
    """A barred outlet low in the wall, with a trickle running out of it."""
    outlet = Tile(face)
    outlet.fill(9, 10, 23, 26, "Ink")
    for x in range(10, 23, 3):
        vline(outlet, x, 10, 26, "Grey1")
    hline(outlet, 8, 24, 9, "Grey2")
    for y in range(26, T):
        for x in (14, 15, 17):
            outlet.put(x, y, "Mist" if (y + x) % 3 else water)
    return outlet


def timber_post(wood, light, dark):
    """A squared timber post on a stone pad, bound with iron."""
    tile = Tile()
    tile.shadow(16, 28, 10, 3)
    tile.fill(9, 24, 23, 29, "Grey1")
    hline(tile, 9, 23, 24, "Grey2")
    tile.fill(11, 3, 21, 24, wood)
    vline(tile, 11, 3, 24, light)
    vline(tile, 12, 3, 24, light)
    vline(tile, 20, 3, 24, dark)
    for y in (7, 19):
        hline(tile, 11, 21, y, "Indigo1")
        tile.put(13, y, "Grey2")
    for y in range(5, 23, 4):
        tile.put(15 + y % 3, y, dark)
    tile.outline()
    return tile


# ---------------------------------------------------------------- furnishings that stand in rooms
#
# Each stands on a floor tile of its own and blocks it; the "Wall" ones are drawn over a wall's face. They are the
# same in every dungeon, in brass, wood and iron, so that the lamplight of the one palette ties them to any floor.


def shelved_case(frame, frame_light, ledge, ledge_under, stock):
    """A case of three shelves against the wall; stock(tile, shelf_row, y0) fills the shelf whose opening starts
    at row y0 (eight pixels high, columns 5 to 26)."""
    tile = Tile()
    tile.shadow(16, 30, 14, 2)
    tile.fill(3, 1, 29, 30, frame)
    hline(tile, 3, 29, 1, frame_light)
    for shelf_row, y0 in enumerate((3, 12, 21)):
        tile.fill(5, y0, 27, y0 + 7, "Ink")
        stock(tile, shelf_row, y0)
        hline(tile, 4, 28, y0 + 7, ledge)
        hline(tile, 4, 28, y0 + 8, ledge_under)
    tile.outline()
    return tile


def shelf():
    """A bookcase against the wall: three shelves of books of many spines, in a dark frame."""
    spines = ["Red1", "Teal2", "Brass2", "Indigo3", "Amber2", "Violet", "Teal3", "Red0"]

    def books(tile, shelf_row, y0):
        x = 5
        i = shelf_row * 3
        while x < 27:
            w = 2 + (i * 5) % 3
            h = 7 - (i * 3) % 3
            tile.fill(x, y0 + 7 - h, min(27, x + w), y0 + 7, spines[i % len(spines)])
            tile.put(x, y0 + 8 - h, "Brass4" if i % 3 == 0 else spines[(i + 3) % len(spines)])
            x += w + (1 if i % 4 == 3 else 0)
            i += 1

    return shelved_case("Amber0", "Amber1", "Amber1", "Amber2", books)


def desk():
    """A clerk's writing desk with a ledger, an inkwell and a candle."""
    tile = Tile()
    tile.shadow(16, 28, 14, 3)
    tile.fill(3, 10, 29, 22, "Amber1")
    hline(tile, 3, 29, 10, "Amber3")
    hline(tile, 3, 29, 21, "Amber0")
    tile.fill(3, 22, 29, 25, "Amber0")
    for x in (4, 26):
        tile.fill(x, 22, x + 2, 29, "Amber0")
    tile.fill(7, 12, 17, 19, "Paper")
    vline(tile, 12, 12, 19, "Grey2")
    for y in (14, 16):
        hline(tile, 8, 11, y, "Grey1")
        hline(tile, 13, 16, y, "Grey1")
    tile.fill(20, 14, 23, 18, "Ink")
    tile.put(21, 13, "Grey2")
    tile.fill(25, 9, 27, 14, "Paper")
    tile.put(25, 8, "Amber4")
    tile.put(25, 7, "Glow")
    tile.outline()
    return tile


def pew(ends="WE"):
    """A pew seen from behind: a high back and the seat before it. A row of them joins tile to tile; ends names
    the sides that end in a carved end board (W, E, both or none)."""
    tile = Tile()
    tile.fill(0, 6, T, 14, "Amber1")
    hline(tile, 0, T, 6, "Amber3")
    hline(tile, 0, T, 7, "Amber2")
    hline(tile, 0, T, 13, "Amber0")
    tile.fill(0, 14, T, 20, "Amber0")
    tile.fill(0, 20, T, 24, "Amber1")
    hline(tile, 0, T, 20, "Amber2")
    hline(tile, 0, T, 23, "Ink")
    for x in range(3, T, 8):
        vline(tile, x, 8, 13, "Amber0")
    for side, x0 in (("W", 0), ("E", 29)):
        if side in ends:
            tile.fill(x0, 4, x0 + 3, 27, "Amber0")
            hline(tile, x0, x0 + 3, 4, "Amber2")
            vline(tile, x0 + (2 if side == "W" else 0), 24, 28, "Ink")
    tile.outline()
    return tile


def machine():
    """A clockwork engine in an iron frame: a great brass cog turning a small one, a gauge and a valve."""
    tile = Tile()
    tile.shadow(16, 29, 14, 2)
    tile.fill(2, 4, 30, 28, "Indigo2")
    hline(tile, 2, 30, 4, "Grey1")
    vline(tile, 2, 4, 28, "Grey1")
    hline(tile, 2, 30, 27, "Ink")
    for x, y in ((4, 6), (27, 6), (4, 25), (27, 25)):
        tile.put(x, y, "Grey2")
    for cx, cy, r, teeth in ((12, 16, 8, 10), (23, 21, 4, 6)):
        for k in range(teeth):
            a = 2 * math.pi * k / teeth
            disc(tile, cx + (r + 1) * math.cos(a), cy + (r + 1) * math.sin(a), 1.2, "Brass2")
        disc(tile, cx, cy, r, "Brass2")
        disc(tile, cx, cy, r - 2, "Brass1")
        disc(tile, cx - 1, cy - 1, r - 3, "Brass3")
        disc(tile, cx, cy, 1.5, "Ink")
    disc(tile, 24, 10, 3, "Paper")
    tile.put(24, 10, "Ink")
    tile.put(25, 9, "Red2")
    tile.outline()
    return tile


def boiler_pipes():
    """Upright pipes from floor to ceiling, bundled in brass bands, with a steam valve."""
    tile = Tile()
    tile.shadow(16, 29, 12, 2)
    for x0, base in ((6, "Brass2"), (13, "Grey1"), (20, "Brass2")):
        tile.fill(x0, 0, x0 + 6, 29, base)
        vline(tile, x0 + 1, 0, 29, "Brass4" if base == "Brass2" else "Grey2")
        vline(tile, x0 + 5, 0, 29, "Brass0" if base == "Brass2" else "Indigo1")
    for y in (6, 20):
        tile.fill(5, y, 27, y + 2, "Brass3")
        hline(tile, 5, 27, y + 2, "Ink")
    disc(tile, 16, 13, 3, "Red1")
    tile.put(15, 12, "Rose")
    tile.fill(5, 27, 27, 30, "Indigo1")
    tile.outline()
    return tile


def retorts():
    """The alchemist's bench: glass retorts and flasks, one bubbling green over a burner."""
    tile = Tile()
    tile.shadow(16, 28, 14, 3)
    tile.fill(2, 17, 30, 22, "Grey1")
    hline(tile, 2, 30, 17, "Grey2")
    hline(tile, 2, 30, 21, "Indigo1")
    for x in (4, 26):
        tile.fill(x, 22, x + 2, 29, "Indigo2")
    disc(tile, 9, 11, 4.5, "Teal3")
    disc(tile, 8, 10, 1.5, "Mist")
    tile.fill(12, 8, 20, 9, "Teal3")
    tile.fill(9, 15, 10, 17, "Amber4")
    tile.fill(17, 8, 19, 16, "Mist")
    for y in range(11, 17):
        w = (y - 10) // 2
        hline(tile, 22 - w, 25 + w, y, "Teal4" if y > 12 else "Mist")
    tile.put(23, 9, "Teal4")
    tile.put(24, 7, "Mist")
    tile.fill(27, 11, 29, 17, "Red1")
    tile.put(27, 11, "Rose")
    tile.outline()
    return tile


def still():
    """A copper still on its furnace: the pot, its swan neck, the worm that cools what it drips."""
    tile = Tile()
    tile.shadow(16, 29, 13, 2)
    tile.fill(6, 20, 22, 29, "Grey1")
    hline(tile, 6, 22, 20, "Grey2")
    tile.fill(11, 23, 17, 28, "Ink")
    tile.fill(12, 25, 16, 28, "Amber3")
    disc(tile, 14, 14, 7, "Amber1")
    disc(tile, 12, 12, 4, "Amber2")
    tile.put(11, 10, "Amber4")
    tile.fill(13, 3, 16, 8, "Amber1")
    for i in range(10):
        tile.put(16 + i, 4 + i // 2, "Amber2")
        tile.put(16 + i, 5 + i // 2, "Amber0")
    tile.fill(23, 10, 29, 25, "Brass1")
    for y in range(11, 25, 3):
        hline(tile, 23, 29, y, "Brass3")
    tile.outline()
    return tile


def rack():
    """The watch's arms rack: pikes upright in a wooden stand, helmets on its top."""
    tile = Tile()
    tile.shadow(16, 29, 13, 2)
    tile.fill(3, 22, 29, 28, "Amber1")
    hline(tile, 3, 29, 22, "Amber2")
    hline(tile, 3, 29, 27, "Amber0")
    for x in range(6, 28, 5):
        vline(tile, x, 4, 24, "Amber0")
        vline(tile, x + 1, 4, 24, "Brass1")
        tile.fill(x - 1, 1, x + 3, 4, "Grey2")
        tile.put(x, 0, "Paper")
    tile.fill(3, 12, 29, 14, "Amber1")
    hline(tile, 3, 29, 12, "Amber3")
    tile.outline()
    return tile


def table():
    """A plain trestle table with a tankard, a lantern and a deck of cards, where the watch sits out its hours."""
    tile = Tile()
    tile.shadow(16, 28, 14, 3)
    tile.fill(2, 9, 30, 21, "Brass1")
    for y in (9, 13, 17):
        hline(tile, 2, 30, y, "Brass2")
    hline(tile, 2, 30, 20, "Brass0")
    for x in (4, 25):
        tile.fill(x, 21, x + 3, 28, "Brass0")
    tile.fill(6, 12, 10, 17, "Grey2")
    hline(tile, 6, 10, 12, "Paper")
    tile.fill(10, 13, 11, 16, "Grey1")
    tile.fill(15, 11, 18, 15, "Paper")
    tile.fill(18, 13, 21, 17, "Paper")
    tile.put(16, 12, "Red2")
    tile.put(19, 14, "Ink")
    tile.fill(23, 8, 28, 16, "Brass0")
    tile.fill(24, 10, 27, 15, "Glow")
    tile.put(25, 7, "Brass3")
    tile.outline()
    return tile


def lectern():
    """A reading stand of carved wood with a great book open on it and a ribbon hanging down."""
    tile = Tile()
    tile.shadow(16, 29, 9, 2)
    tile.fill(11, 26, 21, 29, "Amber0")
    tile.fill(14, 14, 18, 26, "Amber1")
    vline(tile, 14, 14, 26, "Amber2")
    tile.fill(6, 6, 26, 14, "Amber1")
    hline(tile, 6, 26, 13, "Amber0")
    tile.fill(7, 4, 16, 12, "Paper")
    tile.fill(16, 4, 25, 12, "Paper")
    vline(tile, 16, 4, 12, "Grey2")
    for y in (6, 8, 10):
        hline(tile, 8, 15, y, "Grey1")
        hline(tile, 17, 24, y, "Grey1")
    vline(tile, 18, 12, 18, "Red1")
    tile.outline()
    return tile


def bottle_rack():
    """The alchemist's bottle rack: three shelves of stoppered flasks and jars in many glasses, labelled."""
    glasses = ["Teal3", "Amber3", "Red1", "Mist", "Violet", "Teal4", "Brass3"]

    def bottles(tile, shelf_row, y0):
        x, i = 6, shelf_row * 2
        while x < 25:
            glass = glasses[i % len(glasses)]
            w = 3 if i % 3 else 4
            top = y0 + 2 + (i % 2)
            tile.fill(x, top + 2, x + w, y0 + 7, glass)
            tile.fill(x + w // 2 - (w > 3), top, x + w // 2 + 1, top + 2, glass)
            tile.put(x + w // 2 - (w > 3), top - 1, "Amber0")
            tile.put(x, top + 3, "Paper" if i % 2 else "Mist")
            x += w + 1
            i += 1

    return shelved_case("Grey1", "Grey2", "Grey2", "Indigo1", bottles)


def altar():
    """A small altar of the keepers: a block of stone under a white cloth, a candle and the tide-bell's mark."""
    tile = Tile()
    tile.shadow(16, 29, 13, 2)
    tile.fill(4, 12, 28, 29, "Grey1")
    vline(tile, 4, 12, 29, "Grey2")
    hline(tile, 4, 28, 28, "Indigo1")
    tile.fill(3, 10, 29, 17, "Paper")
    hline(tile, 3, 29, 10, "Mist")
    for x in range(5, 28, 4):
        vline(tile, x, 17, 19, "Paper")
    tile.fill(14, 20, 18, 25, "Brass2")
    hline(tile, 13, 19, 25, "Brass3")
    tile.put(16, 19, "Brass3")
    tile.fill(22, 4, 24, 10, "Paper")
    tile.put(22, 3, "Amber4")
    tile.put(22, 2, "Glow")
    tile.fill(8, 6, 11, 10, "Brass1")
    tile.put(9, 5, "Brass3")
    tile.outline()
    return tile


def wall_shelf():
    """Shelves set into a wall's face, drawn over it: books, a jar, a rolled chart."""
    tile = Tile()
    tile.fill(3, 5, 29, T, "Amber0")
    spines = ["Red1", "Teal2", "Brass2", "Indigo3", "Amber2", "Violet"]
    for row, y0 in enumerate((7, 18)):
        tile.fill(5, y0, 27, y0 + 9, "Ink")
        for i, x in enumerate(range(5, 27, 3)):
            h = 9 - (i + row) % 3
            tile.fill(x, y0 + 9 - h, x + 2, y0 + 9, spines[(i + row * 2) % len(spines)])
        hline(tile, 4, 28, y0 + 9, "Amber2")
    tile.put(6, 18, "Brass4")
    vline(tile, 3, 5, T, "Amber1")
    vline(tile, 28, 5, T, "Ink")
    return tile


def wall_rack():
    """A board of pegs on a wall's face: coats, a lantern, a ring of keys and the duty roster."""
    tile = Tile()
    tile.fill(2, 8, 30, 12, "Amber1")
    hline(tile, 2, 30, 8, "Amber3")
    hline(tile, 2, 30, 12, "Ink")
    for x in (5, 12, 19, 26):
        tile.put(x, 10, "Brass4")
    tile.fill(3, 11, 9, 26, "Indigo2")
    vline(tile, 3, 11, 26, "Indigo3")
    hline(tile, 3, 9, 26, "Ink")
    tile.fill(11, 11, 14, 17, "Brass1")
    tile.fill(12, 12, 13, 16, "Glow")
    disc(tile, 19, 15, 2.5, "Brass3")
    disc(tile, 19, 15, 1, "Amber0")
    tile.fill(23, 13, 29, 24, "Paper")
    for y in (15, 17, 19, 21):
        hline(tile, 24, 28, y, "Grey1")
    return tile


def wall_gauges():
    """Gauges and a speaking tube on a wall's face, piped together in brass."""
    tile = Tile()
    hline(tile, 0, T, 22, "Brass2")
    hline(tile, 0, T, 23, "Brass1")
    hline(tile, 0, T, 24, "Ink")
    for cx in (8, 22):
        vline(tile, cx, 16, 22, "Brass1")
        disc(tile, cx, 11, 5.5, "Brass2")
        disc(tile, cx, 11, 4.2, "Paper")
        tile.put(cx, 11, "Ink")
        tile.put(cx + 1, 10, "Red2")
        tile.put(cx + 2, 9, "Red2")
        tile.put(cx - 3, 11, "Grey1")
        tile.put(cx + 3, 11, "Grey1")
    tile.fill(14, 14, 17, 22, "Brass3")
    disc(tile, 15, 13, 2.5, "Brass4")
    tile.put(15, 13, "Ink")
    return tile


def wall_window(glass, lead):
    """A tall lancet window in a wall's face, its leaded panes lit from the water beyond."""
    tile = Tile()
    for y in range(4, 30):
        for x in range(9, 23):
            inside = y > 12 or (x - 16) ** 2 + ((y - 12) * 1.3) ** 2 <= 49
            if inside:
                pane = glass[(x // 4 + y // 5) % len(glass)]
                tile.put(x, y, lead if x % 4 == 1 or y % 5 == 0 else pane)
    tile.outline("Grey1")
    tile.fill(7, 29, 25, 31, "Grey2")
    return tile


def sacks():
    """Sacks of grain stacked two high, tied at the neck."""
    tile = Tile()
    tile.shadow(16, 29, 13, 2)
    for cx, cy in ((10, 22), (22, 22), (16, 12)):
        for y in range(cy - 6, cy + 7):
            w = 6 - abs(y - cy) // 3
            hline(tile, cx - w, cx + w, y, "Brass3" if y < cy - 2 else "Brass2")
        hline(tile, cx - 6, cx + 6, cy + 6, "Brass1")
        tile.fill(cx - 1, cy - 8, cx + 1, cy - 6, "Brass1")
        tile.put(cx - 3, cy - 3, "Brass4")
    tile.outline()
    return tile


def furnishings():
    """The pieces a map script sets in its rooms (tools/art/furnish.py), the same in every set that has them."""
    stands = {"TileType": "Wood"}
    iron = {"TileType": "Metal"}
    return [
        ("Shelf", shelf(), stands),
        ("Desk", desk(), stands),
        ("Table", table(), stands),
        ("Pew", pew(), stands),
        ("PewRun", pew(ends=""), stands),
        ("PewWest", pew(ends="W"), stands),
        ("PewEast", pew(ends="E"), stands),
        ("Machine", machine(), iron),
        ("BoilerPipes", boiler_pipes(), iron),
        ("Retorts", retorts(), iron),
        ("Still", still(), iron),
        ("Rack", rack(), stands),
        ("Lectern", lectern(), stands),
        ("Crate", crate(), stands),
        ("Barrel", barrel(), stands),
        ("Sacks", sacks(), stands),
        ("BenchSeat", bench(), stands),
        ("WallShelf", wall_shelf(), {"TileType": "Wall"}),
        ("WallRack", wall_rack(), {"TileType": "Wall"}),
        ("WallGauges", wall_gauges(), {"TileType": "Wall"}),
        ("WallWindow", wall_window(["Teal3", "Teal2", "Mist", "Teal4"], "Indigo1"), {"TileType": "Wall"}),
        # Added after the wall pieces, so that the ids of those before stay what the maps hold.
        ("BottleRack", bottle_rack(), stands),
        ("Altar", altar(), {"TileType": "Stone"}),
    ]


# ---------------------------------------------------------------- the dungeons' sets


def dungeon_tiles(look):
    """A dungeon's set: the same tiles under the same names in every dungeon, so that a map plan reads alike in
    each, drawn in the dungeon's own floors, walls and stonework. look names what differs; the rest is the
    cistern's. After the first tiles come a second floor ("Ground", for a room laid otherwise) and the
    furnishings; keep that order, since the ids are the list's."""
    floor = {"Passable": True}
    wall = {"TileType": "Wall"}
    kind = look.get("floor_kind", "Stone")
    rim_light, rim_mid = look["rim"]
    deep, body, crest, glint = look.get("channel", ("Teal0", "Teal0", "Teal2", "Teal3"))
    face = look["face"]
    tiles = [(f"Flag{i + 1:02}", tile, dict(floor, TileType=kind)) for i, tile in enumerate(look["floors"])]
    tiles += [
        ("WallTop", look["top"], wall),
        ("RimS", rim("S", rim_light, rim_mid), wall),
        ("RimN", rim("N", rim_light, rim_mid), wall),
        ("RimE", rim("E", rim_light, rim_mid), wall),
        ("RimW", rim("W", rim_light, rim_mid), wall),
        ("Wall", face, wall),
        ("WallPipe", wall_pipe(face), wall),
        ("WallOutlet", wall_outlet(face, glint), wall),
        ("ShadowN", shadow_north(), floor),
        ("Channel01", water(4, deep=deep, body=body, crest=crest, glint=glint), {"TileType": "Water"}),
        ("Channel02", water(5, deep=deep, body=body, crest=crest, glint=glint), {"TileType": "Water"}),
        ("ChannelUnderLedge", water_under_edge(water(6, deep=deep, body=body, crest=crest, glint=glint),
                                               foam=glint), {"TileType": "Water"}),
        ("Grate", grate(look.get("grate", "Teal0")), dict(floor, TileType="Metal")),
        ("Pit", pit(*look.get("pit", ("Teal1", "Indigo2", "Teal2"))), {"Hole": True, "TileType": "Pit"}),
        ("Spikes", spikes(look.get("spike_floor", look["floors"][0])), dict(floor, TileType="Spikes")),
        ("Stairs", stairs(*look.get("stairs", ("Indigo3", "Indigo2", "Indigo1"))), dict(floor, TileType="Stone")),
        ("Pillar", look.get("pillar") or pillar("Indigo3", "Grey1", "Indigo2"), {"TileType": "Stone"}),
        ("Brazier", brazier(), {"TileType": "Metal"}),
        ("DoorShut", door(True, "Brass1", "Brass2", "Brass4", "Indigo2"), {"TileType": "Metal"}),
        ("DoorOpen", door(False, "Brass1", "Brass2", "Brass4", "Indigo2"), dict(floor, TileType="Metal")),
        ("Plate", plate(False), dict(floor, TileType="Metal")),
        ("PlatePressed", plate(True), dict(floor, TileType="Metal")),
        ("ChestShut", chest(False), {"TileType": "Wood"}),
        ("ChestOpen", chest(True), {"TileType": "Wood"}),
        ("SwitchOff", switch(False), {"TileType": "Metal"}),
        ("SwitchOn", switch(True), {"TileType": "Metal"}),
        ("PitInner", pit(*look.get("pit", ("Teal1", "Indigo2", "Teal2")), top=False), {"Hole": True,
                                                                                        "TileType": "Pit"}),
        ("LipN", lip(*look.get("lip", ("Teal3", "Teal2"))), floor),
        ("Puddle", puddle(*look.get("puddle", ("Teal0", "Mist", "Teal1"))), dict(floor, TileType="Water")),
    ]
    ground_kind = look.get("ground_kind", kind)
    tiles += [(f"Ground{i + 1:02}", tile, dict(floor, TileType=ground_kind)) for i, tile in enumerate(look["ground"])]
    return tiles + furnishings()


def flagstones(seed_base, bases, light, dark, mortar, speckle, crack):
    """Four variants of one paving of half-tile flags in a running bond, cut alike so that they join stone to
    stone, differing in colour and cracks only."""
    out = []
    for i in range(4):
        slab = stones(seed_base + i, rows=[16, 16], widths=(16, 16), bases=bases, light=light, dark=dark,
                      mortar=mortar, speckle=speckle, round_corners=True, shape_seed=0)
        cracks(slab, seed_base + 10 + i, 1 + i % 2, crack)
        out.append(slab)
    return out


def cistern_tiles():
    """The first dungeon: the old tidal cistern under the lighthouse, damp stone lit by braziers, brass works."""
    # Flagstones of half a tile in a running bond, cut alike in every variant: the floor reads as one paving, low
    # in contrast, with a darker stone here and there, instead of a chequer of tile-sized blocks.
    face = stones(43, [8, 8, 8, 8], (12, 16), ["Indigo2", "Indigo3"], "Violet", "Indigo1", "Night")
    return dungeon_tiles(dict(
        floors=flagstones(21, ["Teal1"] * 6 + ["Teal0"], "Teal2", "Teal1", "Teal0", ["Teal0", "Teal2"], "Teal0"),
        spike_floor=stones(25, rows=[16, 16], widths=(16, 16), bases=["Teal1"] * 6 + ["Teal0"], light="Teal2",
                           dark="Teal1", mortar="Teal0", speckle=["Teal0", "Teal2"], round_corners=True, shape_seed=0),
        ground=flagstones(51, ["Teal0"] * 5 + ["Indigo1"], "Teal1", "Teal0", "Night", ["Teal1"], "Night"),
        top=stones(41, [8, 8, 8, 8], (8, 12), ["Night"], "Indigo1", "Night", "Ink"),
        face=wall_face(face, "Indigo1", "Indigo3", seep="Teal1"),
        rim=("Teal3", "Teal1")))


def watch_house_tiles():
    """The Company's watch house: a whitewashed guardroom on grey flags, and the drill yard's raked gravel."""
    face = stones(143, [8, 8, 8, 8], (10, 14), ["Grey2", "Grey2", "Paper"], "Paper", "Grey1", "Grey1")
    for x in range(T):
        for y in range(22, T):
            if dither(x, y, (y - 22) / 14):
                face.put(x, y, "Grey1")
    return dungeon_tiles(dict(
        floors=flagstones(121, ["Grey1"], "Grey2", "Indigo3", "Indigo2", ["Indigo3", "Grey2"], "Indigo2"),
        ground=[gravel(131 + i, "Grey1", ["Grey2", "Brass1"], "Grey2", "Indigo3") for i in range(4)],
        top=slate_roof(141, "Indigo2", "Indigo3", "Indigo1", "Night"),
        face=wall_face(face, "Indigo2", "Grey2"),
        rim=("Grey2", "Indigo3"),
        pillar=pillar("Grey2", "Paper", "Grey1"),
        stairs=("Grey2", "Grey1", "Indigo3"),
        puddle=("Indigo2", "Grey2", "Indigo3"),
        lip=("Grey2", "Grey1")))


def tollhouse_tiles():
    """The old turnpike's tollhouse: road setts in the yard, timber walls and a boarded den."""
    face = plank_face(241, ["Amber1", "Brass1", "Amber1"], "Brass2", "Amber0", "Brass0", "Brass2")
    return dungeon_tiles(dict(
        floors=[cobbles(211 + i, 16, ["Grey1", "Indigo3", "Grey1", "Violet"], "Grey2", "Indigo2", "Indigo1")
                for i in range(4)],
        ground=[boards(221 + i, ["Brass1", "Amber1", "Brass1"], "Brass2", "Amber0") for i in range(4)],
        ground_kind="Wood",
        top=slate_roof(231, "Amber0", "Amber1", "Brass0", "Ink"),
        face=wall_face(face, "Brass0", "Brass2"),
        rim=("Brass2", "Amber0"),
        pillar=timber_post("Amber1", "Brass2", "Amber0"),
        stairs=("Brass2", "Brass1", "Amber0"),
        puddle=("Indigo1", "Grey2", "Indigo2"),
        lip=("Grey2", "Grey1")))


def alembic_tiles():
    """The Brass Alembic: the laboratory's glazed tiles, and the still-room's red quarry tiles."""
    face = glazed_face("Grey2", "Teal1", "Grey1", "Teal3")
    return dungeon_tiles(dict(
        floors=[glazed(311 + i, ("Teal2", "Indigo2"), "Night", "Teal3") for i in range(4)],
        ground=[glazed(321 + i, ("Red0", "Red0"), "Night", "Red1", size=16) for i in range(4)],
        top=stones(331, [8, 8, 8, 8], (8, 12), ["Night"], "Indigo2", "Night", "Ink"),
        face=wall_face(face, "Indigo1", "Teal3"),
        rim=("Teal4", "Teal2"),
        pillar=pillar("Grey2", "Paper", "Grey1"),
        channel=("Teal0", "Teal1", "Teal4", "Mist"),
        lip=("Teal4", "Teal2")))


def athenaeum_tiles():
    """The Athenaeum, the town's library: parquet, panelled walls, a carpet down the reading hall."""
    face = panelling("Amber1", "Amber2", "Amber0", "Brass2")
    return dungeon_tiles(dict(
        floors=[parquet(411 + i, ("Brass1", "Amber1"), "Brass2", "Amber0") for i in range(4)],
        ground=[carpet("Red0", "Brass2", "Red1", "Amber0") for _ in range(4)],
        floor_kind="Wood",
        top=stones(431, [8, 8, 8, 8], (8, 12), ["Night"], "Brass0", "Night", "Ink"),
        face=wall_face(face, "Brass0", "Brass3"),
        rim=("Brass3", "Brass1"),
        pillar=pillar("Grey2", "Paper", "Grey1"),
        stairs=("Brass2", "Brass1", "Amber0"),
        puddle=("Indigo1", "Brass3", "Amber0"),
        lip=("Brass3", "Brass1")))


def chapel_tiles():
    """The drowned chapel: flagstones under a skin of water and weed, the nave's tiles, stone walls and lancets."""
    face = stones(543, [8, 8, 8, 8], (10, 14), ["Grey1", "Indigo3"], "Grey2", "Indigo2", "Night")
    for x in range(T):
        for y in range(20, T):
            if dither(x, y, 0.3 + (y - 20) / 20):
                face.put(x, y, "Teal1")
    floors = flagstones(521, ["Teal1"] * 6 + ["Teal0"], "Teal2", "Teal0", "Teal0", ["Teal2", "Teal3"],
                        "Teal0")
    for i, slab in enumerate(floors):
        for y in range(T):
            for x in range(T):
                if dither(x, y, 0.18) and (x * 3 + y * 5 + i * 7) % 11 < 4:
                    slab.put(x, y, "Teal2")
    return dungeon_tiles(dict(
        floors=floors,
        ground=[glazed(531 + i, ("Violet", "Indigo2"), "Teal0", "Dusk") for i in range(4)],
        top=stones(541, [8, 8, 8, 8], (8, 12), ["Teal0"], "Teal1", "Night", "Ink"),
        face=wall_face(face, "Indigo1", "Grey2", seep="Teal2"),
        rim=("Teal3", "Teal1"),
        pillar=pillar("Grey1", "Grey2", "Indigo2"),
        stairs=("Grey1", "Indigo3", "Indigo2"),
        channel=("Teal0", "Teal1", "Teal3", "Mist")))


def gearworks_tiles():
    """The Gearworks: riveted iron floor plates and iron walls; oily flags where the machines stood."""
    face = riveted_face("Indigo2", "Grey1", "Indigo1", "Grey2")
    return dungeon_tiles(dict(
        floors=[iron_plates(611 + i, "Grey1", "Grey2", "Indigo2", "Grey2", "Indigo3") for i in range(4)],
        floor_kind="Metal",
        ground=flagstones(621, ["Indigo2"] * 5 + ["Indigo1"], "Indigo3", "Indigo1", "Night", ["Night"], "Night"),
        ground_kind="Stone",
        top=stones(631, [8, 8, 8, 8], (8, 12), ["Night"], "Indigo1", "Night", "Ink"),
        face=wall_face(face, "Night", "Grey1"),
        rim=("Grey2", "Indigo3"),
        pillar=pillar("Indigo2", "Grey2", "Indigo1"),
        stairs=("Grey1", "Indigo3", "Indigo2"),
        grate="Night",
        puddle=("Night", "Amber3", "Indigo1"),
        lip=("Grey2", "Grey1")))


def weirmill_tiles():
    """The weir mill: boarded floors, rough mill-race stone where the water runs, stone walls with timber above."""
    face = stones(743, [10, 11, 11], (10, 16), ["Grey1", "Indigo3", "Grey1"], "Grey2", "Indigo2", "Night")
    for x in range(T):
        for y in range(24, T):
            if dither(x, y, (y - 24) / 10):
                face.put(x, y, "Teal1")
    return dungeon_tiles(dict(
        # Dark, worn boards, so that the amber arrows painted on them and the bear's brown coat stand out.
        floors=[boards(711 + i, ["Brass1", "Brass0", "Brass1", "Amber0"], "Brass2", "Ink") for i in range(4)],
        floor_kind="Wood",
        ground=[stones(721 + i, [10, 11, 11], (10, 16), ["Grey1", "Indigo3", "Teal1"], "Grey2", "Indigo2",
                       "Night", shape_seed=7) for i in range(4)],
        ground_kind="Stone",
        top=slate_roof(731, "Amber0", "Amber1", "Brass0", "Ink"),
        face=wall_face(face, "Brass0", "Brass2"),
        rim=("Brass2", "Amber0"),
        pillar=timber_post("Amber1", "Brass2", "Amber0"),
        stairs=("Brass2", "Brass1", "Amber0"),
        puddle=("Teal0", "Mist", "Teal1"),
        lip=("Brass3", "Brass1")))


SETS = {"Town": town_tiles, "Cistern": cistern_tiles, "WatchHouse": watch_house_tiles, "Tollhouse": tollhouse_tiles,
        "Alembic": alembic_tiles, "Athenaeum": athenaeum_tiles, "DrownedChapel": chapel_tiles,
        "Gearworks": gearworks_tiles, "Weirmill": weirmill_tiles}


# ---------------------------------------------------------------- files


def tileset_json(name, tiles):
    """The editor's older tile-set layout for a collection of images; paths relative to the tile set's file."""
    entries, properties, types = {}, {}, {}
    for tile_id, (tile_name, _, flags) in enumerate(tiles):
        key = str(tile_id)
        entries[key] = {"image": f"../../Art/Tiles/{name}/{tile_name}.png", "imageheight": T, "imagewidth": T}
        props = {"Hole": flags.get("Hole", False), "Passable": flags.get("Passable", False),
                 "TileType": flags.get("TileType", "Tile")}
        properties[key] = props
        types[key] = {"Hole": "bool", "Passable": "bool", "TileType": "string"}
    return {
        "columns": 0, "grid": {"height": 1, "orientation": "orthogonal", "width": 1}, "margin": 0, "name": name,
        "spacing": 0, "tilecount": len(tiles), "tileheight": T, "tilewidth": T, "tiles": entries,
        "tileproperties": properties, "tilepropertytypes": types, "type": "tileset",
    }


def write_set(assets, name, tiles):
    folder = assets / "Art" / "Tiles" / name
    folder.mkdir(parents=True, exist_ok=True)
    for old in folder.glob("*.png"):
        old.unlink()
    for tile_name, tile, _ in tiles:
        tile.image.save(folder / f"{tile_name}.png", optimize=True)
    tilesets = assets / "Data" / "Tilesets"
    tilesets.mkdir(parents=True, exist_ok=True)
    (tilesets / f"{name}.json").write_text(json.dumps(tileset_json(name, tiles), indent=1) + "\n")


def contact_sheet(tiles, path, columns=8, scale=2):
    cell = T * scale + 6
    rows = (len(tiles) + columns - 1) // columns
    sheet = Image.new("RGB", (columns * cell + 6, rows * cell + 6), (40, 40, 48))
    draw = ImageDraw.Draw(sheet)
    for i, (_, tile, flags) in enumerate(tiles):
        x, y = 6 + (i % columns) * cell, 6 + (i // columns) * cell
        for cy in range(0, T * scale, 8):
            for cx in range(0, T * scale, 8):
                draw.rectangle((x + cx, y + cy, x + cx + 7, y + cy + 7),
                               fill=(70, 70, 80) if (cx + cy) // 8 % 2 else (55, 55, 64))
        big = tile.image.resize((T * scale, T * scale), Image.Resampling.NEAREST)
        sheet.paste(big, (x, y), big)
        if not flags.get("Passable"):
            draw.rectangle((x - 2, y - 2, x + T * scale + 1, y + T * scale + 1), outline=(160, 40, 40))
    sheet.save(path)


def main(argv):
    if len(argv) not in (2, 3):
        print(__doc__)
        return 2
    assets = Path(argv[1])
    for name, make in SETS.items():
        tiles = make()
        write_set(assets, name, tiles)
        if len(argv) == 3:
            Path(argv[2]).mkdir(parents=True, exist_ok=True)
            contact_sheet(tiles, Path(argv[2]) / f"{name}Tiles.png")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
