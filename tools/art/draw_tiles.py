#!/usr/bin/python3
"""Draws the tiles of the harbour town and of the first dungeon, and writes their tile sets.

    draw_tiles.py ASSETS_FOLDER [PREVIEW_FOLDER]

Each tile is a 32 x 32 picture of its own, ASSETS_FOLDER/Art/Tiles/<set>/<tile>.png, in the one palette; the tile
set ASSETS_FOLDER/Data/Tilesets/<set>.json lists them with their flags, in the map editor's older JSON form (an
image collection, properties as objects), so that maps open in the editor with their pictures. Tile ids are the
order of the lists below: add new tiles at the end of a set, or every map that uses the set changes.

The look says what a tile does. Floors are low in contrast and vary; what blocks stands up, with an outline, a lit
top and a shadow on the floor; what hurts is red-tipped; what can be used is brass, riveted and lamp-lit. Overlays
(fringes, rims, shadows, furnishings) are clear where the tile beneath shows through: maps lay them on layers above
"Tiles", where an impassable overlay makes its cell impassable.

With PREVIEW_FOLDER, also writes a contact sheet of each set there, at twice the size (not shipped).
"""
import json
import math
import random
import sys
from pathlib import Path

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


def fringe(edge, seed, body="Teal2", tip="Teal4", dark="Teal1"):
    """Grass spilling over the edge of the tile beside a lawn: a ragged border, clear beyond it."""
    rnd = random.Random(seed)
    tile = Tile()
    depth = [rnd.randint(2, 6) for _ in range(T)]
    for i in range(1, T - 1):
        depth[i] = (depth[i - 1] + depth[i] + depth[i + 1]) // 3 + rnd.choice((0, 0, 1))
    for i in range(T):
        for d in range(depth[i]):
            name = body if d < depth[i] - 1 else (tip if (i + seed) % 3 else dark)
            x, y = {"N": (i, d), "S": (i, T - 1 - d), "W": (d, i), "E": (T - 1 - d, i)}[edge]
            tile.put(x, y, name)
    return tile


def fringe_corner(corner, seed, body="Teal2", tip="Teal4"):
    """A tuft of grass in the corner of a tile that touches a lawn only across that corner."""
    rnd = random.Random(seed)
    tile = Tile()
    cx = 0 if "W" in corner else T - 1
    cy = 0 if "N" in corner else T - 1
    for y in range(T):
        for x in range(T):
            d = math.hypot(x - cx, y - cy)
            if d < 5 + rnd.random() * 1.5:
                tile.put(x, y, body if d < 4 else tip)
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


# ---------------------------------------------------------------- the two sets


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
    return tiles


def cistern_tiles():
    """The first dungeon: the old tidal cistern under the lighthouse, damp stone lit by braziers, brass works."""
    # Flagstones of half a tile in a running bond, cut alike in every variant: the floor reads as one paving, low
    # in contrast, with a darker stone here and there, instead of a chequer of tile-sized blocks.
    flags = dict(rows=[16, 16], widths=(16, 16), bases=["Teal1"] * 6 + ["Teal0"], light="Teal2", dark="Teal1",
                 mortar="Teal0", speckle=["Teal0", "Teal2"], round_corners=True, shape_seed=0)
    top = stones(41, [8, 8, 8, 8], (8, 12), ["Night"], "Indigo1", "Night", "Ink")
    face = stones(43, [8, 8, 8, 8], (12, 16), ["Indigo2", "Indigo3"], "Violet", "Indigo1", "Night")
    face_tile = Tile(face)
    for x in range(T):
        for y in range(T):
            if (x * 7 + y) % 29 == 0 or (x % 11 == 4 and y > 18 and dither(x, y, 0.6)):
                face_tile.put(x, y, "Teal1")
    face_tile.fill(0, 0, T, 3, "Indigo1")
    hline(face_tile, 0, T, 0, "Indigo3")
    hline(face_tile, 0, T, 3, "Ink")
    pipe = Tile(face_tile)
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
    outlet = Tile(face_tile)
    outlet.fill(9, 10, 23, 26, "Ink")
    for x in range(10, 23, 3):
        vline(outlet, x, 10, 26, "Grey1")
    hline(outlet, 8, 24, 9, "Grey2")
    for y in range(26, T):
        for x in (14, 15, 17):
            outlet.put(x, y, "Mist" if (y + x) % 3 else "Teal3")
    channel = [water(i + 4, deep="Teal0", body="Teal0", crest="Teal2", glint="Teal3") for i in range(2)]
    floor = {"Passable": True}
    wall = {"TileType": "Wall"}
    tiles = []
    for i in range(4):
        slab = stones(21 + i, **flags)
        cracks(slab, 31 + i, 1 + i % 2, "Teal0")
        tiles.append((f"Flag{i + 1:02}", slab, dict(floor, TileType="Stone")))
    tiles += [
        ("WallTop", top, wall),
        ("RimS", rim("S", "Teal3", "Teal1"), wall),
        ("RimN", rim("N", "Teal3", "Teal1"), wall),
        ("RimE", rim("E", "Teal3", "Teal1"), wall),
        ("RimW", rim("W", "Teal3", "Teal1"), wall),
        ("Wall", face_tile, wall),
        ("WallPipe", pipe, wall),
        ("WallOutlet", outlet, wall),
        ("ShadowN", shadow_north(), floor),
        ("Channel01", channel[0], {"TileType": "Water"}),
        ("Channel02", channel[1], {"TileType": "Water"}),
        ("ChannelUnderLedge", water_under_edge(water(6, deep="Teal0", body="Teal0", crest="Teal2", glint="Teal3"),
                                               foam="Teal3"), {"TileType": "Water"}),
        ("Grate", grate("Teal0"), dict(floor, TileType="Metal")),
        ("Pit", pit("Teal1", "Indigo2", "Teal2"), {"Hole": True, "TileType": "Pit"}),
        ("Spikes", spikes(stones(25, **flags)), dict(floor, TileType="Spikes")),
        ("Stairs", stairs("Indigo3", "Indigo2", "Indigo1"), dict(floor, TileType="Stone")),
        ("Pillar", pillar("Indigo3", "Grey1", "Indigo2"), {"TileType": "Stone"}),
        ("Brazier", brazier(), {"TileType": "Metal"}),
        ("DoorShut", door(True, "Brass1", "Brass2", "Brass4", "Indigo2"), {"TileType": "Metal"}),
        ("DoorOpen", door(False, "Brass1", "Brass2", "Brass4", "Indigo2"), dict(floor, TileType="Metal")),
        ("Plate", plate(False), dict(floor, TileType="Metal")),
        ("PlatePressed", plate(True), dict(floor, TileType="Metal")),
        ("ChestShut", chest(False), {"TileType": "Wood"}),
        ("ChestOpen", chest(True), {"TileType": "Wood"}),
        ("SwitchOff", switch(False), {"TileType": "Metal"}),
        ("SwitchOn", switch(True), {"TileType": "Metal"}),
        ("PitInner", pit("Teal1", "Indigo2", "Teal2", top=False), {"Hole": True, "TileType": "Pit"}),
        ("LipN", lip("Teal3", "Teal2"), floor),
        ("Puddle", puddle("Teal0", "Mist", "Teal1"), dict(floor, TileType="Water")),
    ]
    return tiles


SETS = {"Town": town_tiles, "Cistern": cistern_tiles}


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
