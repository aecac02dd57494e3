#!/usr/bin/python3
"""Draws the interface pictures of the menus: panels, frames, buttons in their states, bars, icons, the title's
brass letter plates and the title background.

    draw_interface.py ASSETS_FOLDER

Writes the source images of the three interface atlases into ASSETS_FOLDER/AtlasSources/<atlas>/ (one PNG per
element, named as the pages name them, and an Info.json with the nine-slice borders) and the title background to
ASSETS_FOLDER/Backgrounds/AppLoadHD.png. Everything is drawn at one pixel per point, in the palette, with hard
edges: the atlases are drawn with point filtering. The letter plates use the game's own font, so draw_fonts.py runs
first.
"""
import json
import math
import random
import sys
from pathlib import Path

from needs import need

need("PIL")
from PIL import Image, ImageDraw, ImageFilter, ImageFont

from palette import rgb, rgba

ATLASES = ("UIAtlas", "PregameAtlas", "MainMenuAtlas")
TITLE_WORDS = ("GLOAMING", "VESPER")
# Plate sizes of the title letters, row by row, as the title page stacks them.
FIRST_ROW_SIZES = [(92, 104), (64, 76), (84, 76), (72, 76), (76, 76), (80, 76), (68, 76), (108, 104)]
SECOND_ROW_SIZES = [(64, 76), (80, 76), (36, 76), (72, 76), (76, 76), (68, 76)]
SQUEEZE_BOLDEN = 4  # pixels a letter is squeezed by before its strokes are thickened to match the others
BACKGROUND_SIZE = (960, 540)  # shown at twice its size on a 1080-line screen
STARS_SIZE = (422, 194)
BAYER = [[0, 8, 2, 10], [12, 4, 14, 6], [3, 11, 1, 9], [15, 7, 13, 5]]


class Sheet:
    """The images of one atlas and their nine-slice borders."""

    def __init__(self, folder):
        self.folder = folder
        self.info = {}
        folder.mkdir(parents=True, exist_ok=True)
        for old in folder.glob("*.png"):
            old.unlink()

    def add(self, name, image, border=None, interior=True):
        image.save(self.folder / name, optimize=True)
        if border is not None:
            entry = {"borderSize": {"left": border, "top": border, "right": border, "bottom": border}}
            if not interior:
                entry["showSlicedInterior"] = False
            self.info[name] = entry

    def finish(self):
        (self.folder / "Info.json").write_text(json.dumps({"frames": self.info}, indent=1, sort_keys=True) + "\n")


# ---------------------------------------------------------------- drawing helpers


def blank(w, h):
    return Image.new("RGBA", (w, h), (0, 0, 0, 0))


def box(draw, x0, y0, x1, y1, colour):
    """Fills the pixels x0..x1-1, y0..y1-1."""
    if x1 > x0 and y1 > y0:
        draw.rectangle((x0, y0, x1 - 1, y1 - 1), fill=colour)


def frame_lines(draw, x0, y0, x1, y1, colour, width=1):
    for i in range(width):
        draw.rectangle((x0 + i, y0 + i, x1 - 1 - i, y1 - 1 - i), outline=colour)


def rivet(draw, cx, cy, size=2):
    """A domed rivet head: dark rim, brass body, a bright point where the lamp catches it."""
    r = size
    draw.ellipse((cx - r - 1, cy - r - 1, cx + r + 1, cy + r + 1), fill=rgba("Brass0"))
    draw.ellipse((cx - r, cy - r, cx + r, cy + r), fill=rgba("Brass3"))
    draw.point((cx + r - 1, cy + r - 1), fill=rgba("Brass1"))
    draw.point((cx + r - 1, cy + r), fill=rgba("Brass1"))
    draw.point((cx - r + 1, cy - r + 1), fill=rgba("Brass5"))


def brass_frame(draw, w, h, thickness, inset=0):
    """A bevelled brass band around the edge: light from the top left, as from a lamp above."""
    x0, y0, x1, y1 = inset, inset, w - inset, h - inset
    frame_lines(draw, x0, y0, x1, y1, rgba("Brass0"))
    for i in range(1, thickness - 1):
        colour = rgba("Brass4") if i == 1 else rgba("Brass3") if i < thickness - 2 else rgba("Brass2")
        frame_lines(draw, x0 + i, y0 + i, x1 - i, y1 - i, colour)
    # shade the lower and right sides of the band
    for i in range(1, thickness - 1):
        shade = rgba("Brass2") if i < thickness - 2 else rgba("Brass1")
        draw.line((x0 + i, y1 - 1 - i, x1 - 1 - i, y1 - 1 - i), fill=shade)
        draw.line((x1 - 1 - i, y0 + i, x1 - 1 - i, y1 - 1 - i), fill=shade)
    frame_lines(draw, x0 + thickness - 1, y0 + thickness - 1, x1 - thickness + 1, y1 - thickness + 1, rgba("Brass0"))


def dither_mix(a, b, t, x, y):
    """Ordered dithering between two palette colours: t = 0 gives a, t = 1 gives b."""
    return b if (BAYER[y % 4][x % 4] + 0.5) / 16 < t else a


def vertical_bands(image, x0, y0, x1, y1, stops):
    """Fills a rectangle with palette colours that blend downwards by ordered dithering. stops: (position 0..1,
    colour name), ascending."""
    px = image.load()
    for y in range(y0, y1):
        f = (y - y0) / max(1, y1 - y0 - 1)
        for i in range(len(stops) - 1):
            if stops[i][0] <= f <= stops[i + 1][0]:
                a, b = stops[i], stops[i + 1]
                t = (f - a[0]) / max(1e-6, b[0] - a[0])
                break
        ca, cb = rgba(a[1]), rgba(b[1])
        for x in range(x0, x1):
            px[x, y] = dither_mix(ca, cb, t, x, y)


def crisp(image, threshold=110):
    """Hard edges: alpha above the threshold becomes opaque, the rest goes."""
    r, g, b, a = image.split()
    a = a.point(lambda v: 255 if v >= threshold else 0)
    return Image.merge("RGBA", (r, g, b, a))


# ---------------------------------------------------------------- panels and frames


def panel(w, h, fill, thickness, rivets=True, inner_line=None):
    image = blank(w, h)
    draw = ImageDraw.Draw(image)
    box(draw, 0, 0, w, h, rgba(fill))
    brass_frame(draw, w, h, thickness)
    if inner_line:
        frame_lines(draw, thickness + 1, thickness + 1, w - thickness - 1, h - thickness - 1, rgba(inner_line))
    if rivets:
        c = thickness // 2
        for x, y in ((c, c), (w - 1 - c, c), (c, h - 1 - c), (w - 1 - c, h - 1 - c)):
            rivet(draw, x, y, 1 if thickness < 8 else 2)
    return image


def dialog_panel(w, h, fill, edge, corner):
    """The framed dialog: a wide brass band with corner plates, a dark inner field and a thin inner rule."""
    image = blank(w, h)
    draw = ImageDraw.Draw(image)
    box(draw, 0, 0, w, h, rgba(fill))
    brass_frame(draw, w, h, 9)
    frame_lines(draw, 12, 12, w - 12, h - 12, rgba(edge))
    frame_lines(draw, 13, 13, w - 13, h - 13, rgba("Ink"))
    for cx, cy in ((0, 0), (w - corner, 0), (0, h - corner), (w - corner, h - corner)):
        box(draw, cx, cy, cx + corner, cy + corner, rgba("Brass0"))
        box(draw, cx + 1, cy + 1, cx + corner - 1, cy + corner - 1, rgba("Brass3"))
        box(draw, cx + 2, cy + 2, cx + corner - 2, cy + 3, rgba("Brass4"))
        box(draw, cx + 2, cy + corner - 3, cx + corner - 2, cy + corner - 2, rgba("Brass1"))
        box(draw, cx + 2, cy + 2, cx + 3, cy + corner - 3, rgba("Brass4"))
        box(draw, cx + corner - 3, cy + 3, cx + corner - 2, cy + corner - 2, rgba("Brass2"))
        rivet(draw, cx + corner // 2, cy + corner // 2, 2)
    return image


def ornate_border(w, h):
    """A frame laid over a box: double brass rule, corner brackets, nothing inside."""
    image = blank(w, h)
    draw = ImageDraw.Draw(image)
    frame_lines(draw, 0, 0, w, h, rgba("Brass0"))
    frame_lines(draw, 1, 1, w - 1, h - 1, rgba("Brass3"))
    frame_lines(draw, 2, 2, w - 2, h - 2, rgba("Brass1"))
    frame_lines(draw, 5, 5, w - 5, h - 5, rgba("Brass2"))
    for sx, sy in ((0, 0), (1, 0), (0, 1), (1, 1)):
        x = 0 if sx == 0 else w - 14
        y = 0 if sy == 0 else h - 14
        box(draw, x, y, x + 14, y + 14, rgba("Brass0"))
        box(draw, x + 1, y + 1, x + 13, y + 13, rgba("Brass3"))
        box(draw, x + 3, y + 3, x + 11, y + 11, rgba("Amber1"))
        box(draw, x + 5, y + 5, x + 9, y + 9, rgba("Amber3"))
        draw.point((x + 5, y + 5), fill=rgba("Glow"))
    return image


def rail(w, h, vertical=False):
    """A brass rail with rivets along it and a lamp-glass boss in the middle; w is its length, h its thickness."""
    if vertical:
        return rail(w, h).transpose(Image.Transpose.ROTATE_90)
    image = blank(w, h)
    draw = ImageDraw.Draw(image)
    mid = h // 2
    box(draw, 0, mid - 4, w, mid + 5, rgba("Brass0"))
    box(draw, 0, mid - 3, w, mid + 4, rgba("Brass3"))
    box(draw, 0, mid - 3, w, mid - 2, rgba("Brass5"))
    box(draw, 0, mid + 2, w, mid + 4, rgba("Brass1"))
    for x in range(12, w - 8, 32):
        rivet(draw, x, mid, 1)
    cx = w // 2
    draw.ellipse((cx - 7, 0, cx + 7, h - 1), fill=rgba("Brass0"))
    draw.ellipse((cx - 6, 1, cx + 6, h - 2), fill=rgba("Brass3"))
    draw.ellipse((cx - 4, 3, cx + 4, h - 4), fill=rgba("Amber2"))
    draw.ellipse((cx - 2, 4, cx + 1, 7), fill=rgba("Amber4"))
    return image


def title_line(w):
    image = blank(w, 3)
    draw = ImageDraw.Draw(image)
    for x in range(w):
        edge = min(x, w - 1 - x) / (w * 0.18)
        alpha = int(255 * min(1.0, edge))
        draw.point((x, 0), fill=rgba("Brass2", alpha))
        draw.point((x, 1), fill=rgba("Brass4", alpha))
        draw.point((x, 2), fill=rgba("Brass1", alpha))
    return image


def plate_button(w, h, fill, edge_light, edge, lamp=None):
    """A list entry: a plate with a narrow brass edge; the selected state is lit from within."""
    image = blank(w, h)
    draw = ImageDraw.Draw(image)
    box(draw, 1, 0, w - 1, h, rgba("Brass0"))
    box(draw, 0, 1, w, h - 1, rgba("Brass0"))
    box(draw, 1, 1, w - 1, h - 1, rgba(edge))
    box(draw, 2, 1, w - 2, 2, rgba(edge_light))
    box(draw, 1, 2, 2, h - 2, rgba(edge_light))
    box(draw, 4, 4, w - 4, h - 4, rgba("Brass0"))
    box(draw, 5, 5, w - 5, h - 5, rgba(fill))
    if lamp:
        box(draw, 5, 5, w - 5, 7, rgba(lamp))
    for x, y in ((8, 8), (w - 9, 8), (8, h - 9), (w - 9, h - 9)):
        rivet(draw, x, y, 1)
    return image


def dialog_button(w, h):
    """A dialog's answer: a raised brass plate over a teal field that darkens toward its foot, so that it reads as
    something to press on the dark dialog box."""
    image = plate_button(w, h, "Teal1", "Brass4", "Brass3")
    draw = ImageDraw.Draw(image)
    vertical_bands(image, 5, 5, w - 5, h - 5, [(0.0, "Teal2"), (0.45, "Teal1"), (1.0, "Teal0")])
    box(draw, 5, 5, w - 5, 6, rgba("Teal3"))
    box(draw, 5, h - 6, w - 5, h - 5, rgba("Ink"))
    for x, y in ((8, 8), (w - 9, 8), (8, h - 9), (w - 9, h - 9)):
        rivet(draw, x, y, 1)
    return image


# ---------------------------------------------------------------- round buttons and icons


def round_plate(size, face="Brass3", rim="Brass1"):
    image = blank(size, size)
    draw = ImageDraw.Draw(image)
    draw.ellipse((0, 0, size - 1, size - 1), fill=rgba("Brass0"))
    draw.ellipse((1, 1, size - 2, size - 2), fill=rgba(rim))
    draw.ellipse((2, 2, size - 4, size - 4), fill=rgba("Brass4"))
    draw.ellipse((4, 4, size - 4, size - 4), fill=rgba(face))
    inner = size // 7
    draw.ellipse((inner, inner, size - 1 - inner, size - 1 - inner), fill=rgba("Brass0"))
    draw.ellipse((inner + 1, inner + 1, size - 1 - inner, size - 1 - inner), fill=rgba("Indigo1"))
    draw.ellipse((inner + 2, inner + 2, size - 2 - inner, size - 2 - inner), fill=rgba("Night"))
    for a in range(0, 360, 90):
        r = size / 2 - size / 14
        rivet(draw, int(size / 2 + r * math.cos(math.radians(a + 45))), int(size / 2 + r * math.sin(math.radians(a + 45))),
              1)
    return image


def cog(draw, cx, cy, outer, inner, hole, teeth, body, light, dark):
    points = []
    for i in range(teeth * 4):
        a = 2 * math.pi * i / (teeth * 4)
        r = outer if i % 4 in (0, 1) else inner
        points.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    shadow = [(x + 1, y + 1) for x, y in points]
    draw.polygon(shadow, fill=dark)
    draw.polygon(points, fill=body)
    draw.ellipse((cx - inner * 0.7, cy - inner * 0.7, cx + inner * 0.7, cy + inner * 0.7), outline=light)
    draw.ellipse((cx - hole, cy - hole, cx + hole, cy + hole), fill=dark)


def cog_button(size):
    image = round_plate(size)
    draw = ImageDraw.Draw(image)
    c = size / 2 - 0.5
    cog(draw, c, c, size * 0.30, size * 0.23, size * 0.08, 8, rgba("Brass4"), rgba("Brass5"), rgba("Brass0"))
    return image


def close_button(size):
    image = round_plate(size)
    draw = ImageDraw.Draw(image)
    c = size / 2
    arm = size * 0.2
    width = max(3, size // 9)
    for dx in (1, 0):
        colour = rgba("Red0") if dx else rgba("Red2")
        draw.line((c - arm + dx, c - arm + dx, c + arm + dx, c + arm + dx), fill=colour, width=width)
        draw.line((c + arm + dx, c - arm + dx, c - arm + dx, c + arm + dx), fill=colour, width=width)
    draw.point((int(c - arm + 1), int(c - arm)), fill=rgba("Rose"))
    return image


def bug_button(size):
    image = round_plate(size)
    draw = ImageDraw.Draw(image)
    c = size / 2
    for i, dy in enumerate((-8, 0, 8)):
        draw.line((c - 15, c + dy - 3 + i * 2, c + 15, c + dy + 3 - i * 2), fill=rgba("Brass1"), width=2)
    draw.ellipse((c - 9, c - 10, c + 9, c + 14), fill=rgba("Teal2"))
    draw.ellipse((c - 9, c - 10, c + 9, c + 14), outline=rgba("Teal0"))
    draw.line((c, c - 6, c, c + 13), fill=rgba("Teal0"))
    draw.ellipse((c - 5, c - 17, c + 5, c - 8), fill=rgba("Teal1"))
    draw.point((int(c - 4), int(c - 5)), fill=rgba("Mist"))
    draw.line((c - 3, c - 16, c - 7, c - 21), fill=rgba("Brass1"))
    draw.line((c + 3, c - 16, c + 7, c - 21), fill=rgba("Brass1"))
    return image


def toggle(size, on):
    image = blank(size, size)
    draw = ImageDraw.Draw(image)
    box(draw, 0, 0, size, size, rgba("Brass0"))
    box(draw, 1, 1, size - 1, size - 1, rgba("Brass3"))
    box(draw, 1, 1, size - 1, 2, rgba("Brass5"))
    box(draw, 1, size - 3, size - 1, size - 1, rgba("Brass1"))
    box(draw, 6, 6, size - 6, size - 6, rgba("Brass0"))
    box(draw, 7, 7, size - 7, size - 7, rgba("Night"))
    c = size / 2 - 0.5
    r = size * 0.26
    if on:
        for k, name in ((1.5, "Amber1"), (1.2, "Amber2"), (1.0, "Amber3"), (0.6, "Amber4"), (0.25, "Glow")):
            draw.ellipse((c - r * k * 0.8, c - r * k * 0.8, c + r * k * 0.8, c + r * k * 0.8), fill=rgba(name))
    else:
        draw.ellipse((c - r * 0.8, c - r * 0.8, c + r * 0.8, c + r * 0.8), fill=rgba("Indigo2"))
        draw.ellipse((c - r * 0.5, c - r * 0.6, c, c - r * 0.1), fill=rgba("Indigo3"))
    for x, y in ((3, 3), (size - 4, 3), (3, size - 4), (size - 4, size - 4)):
        draw.point((x, y), fill=rgba("Brass5"))
    return image


def spinner(size):
    """A pale gear; the pages tint it, so it is drawn in light greys."""
    image = blank(size, size)
    draw = ImageDraw.Draw(image)
    c = size / 2 - 0.5
    cog(draw, c, c, size * 0.46, size * 0.36, size * 0.12, 10, (232, 232, 232, 255), (255, 255, 255, 255),
        (150, 150, 150, 255))
    for i in range(5):
        a = math.radians(i * 72 - 90)
        x, y = c + size * 0.2 * math.cos(a), c + size * 0.2 * math.sin(a)
        draw.ellipse((x - 3, y - 3, x + 3, y + 3), fill=(170, 170, 170, 255))
    return image


def heart(size, fill=1.0):
    """A heart: full, half (its left side lit) or empty (a dark glass)."""
    image = blank(size, size)
    draw = ImageDraw.Draw(image)
    s = size / 24
    outline = [(12, 21), (3, 12), (2, 7), (5, 3), (9, 3), (12, 6), (15, 3), (19, 3), (22, 7), (21, 12)]
    draw.polygon([(x * s, y * s) for x, y in outline], fill=rgba("Red0" if fill > 0 else "Red1"))
    inner = [(12, 19), (4.5, 11.5), (3.5, 7.5), (5.5, 4.5), (8.5, 4.5), (12, 8), (15.5, 4.5), (18.5, 4.5), (20.5, 7.5),
             (19.5, 11.5)]
    draw.polygon([(x * s, y * s) for x, y in inner], fill=rgba("Indigo2"))
    if fill > 0:
        lit = blank(size, size)
        lit_draw = ImageDraw.Draw(lit)
        lit_draw.polygon([(x * s, y * s) for x, y in inner], fill=rgba("Red2"))
        lit_draw.rectangle((5 * s, 6 * s, 7 * s, 8 * s), fill=rgba("Rose"))
        if fill < 1:
            lit.paste((0, 0, 0, 0), (int(size * 0.5), 0, size, size))
        image.alpha_composite(lit)
    return image


def coin(size):
    image = blank(size, size)
    draw = ImageDraw.Draw(image)
    draw.ellipse((1, 1, size - 2, size - 2), fill=rgba("Brass0"))
    draw.ellipse((2, 2, size - 3, size - 3), fill=rgba("Brass3"))
    draw.ellipse((4, 4, size - 5, size - 5), fill=rgba("Brass4"))
    draw.ellipse((6, 6, size - 7, size - 7), fill=rgba("Brass3"))
    c = size // 2
    box(draw, c - 1, 7, c + 1, size - 7, rgba("Brass1"))
    draw.point((5, 6), fill=rgba("Brass5"))
    draw.point((6, 5), fill=rgba("Brass5"))
    return image


def key_card(size):
    """A punched brass plate, the town's key card."""
    image = blank(size, size)
    draw = ImageDraw.Draw(image)
    box(draw, 4, 2, size - 4, size - 2, rgba("Brass0"))
    box(draw, 5, 3, size - 5, size - 3, rgba("Brass3"))
    box(draw, 5, 3, size - 5, 4, rgba("Brass5"))
    box(draw, 5, size - 5, size - 5, size - 3, rgba("Brass1"))
    for i, (x, y) in enumerate(((8, 7), (13, 7), (8, 12), (16, 12), (11, 17))):
        box(draw, x, y, x + 3, y + 3, rgba("Night"))
    box(draw, size // 2 - 2, size - 8, size // 2 + 2, size - 6, rgba("Teal2"))
    return image


def gutter(w, h):
    image = blank(w, h)
    draw = ImageDraw.Draw(image)
    box(draw, 0, 0, w, h, rgba("Brass1"))
    box(draw, 1, 1, w - 1, h - 1, rgba("Brass0"))
    box(draw, 3, 3, w - 3, h - 3, rgba("Ink"))
    box(draw, 3, 3, 4, h - 3, rgba("Night"))
    return image


def pip(w, h):
    image = blank(w, h)
    draw = ImageDraw.Draw(image)
    box(draw, 1, 0, w - 1, h, rgba("Brass0"))
    box(draw, 2, 1, w - 2, h - 1, rgba("Brass3"))
    box(draw, 2, 1, 3, h - 1, rgba("Brass5"))
    box(draw, w - 3, 1, w - 2, h - 1, rgba("Brass1"))
    for y in range(h // 2 - 4, h // 2 + 5, 4):
        box(draw, 5, y, w - 5, y + 1, rgba("Brass1"))
        box(draw, 5, y + 1, w - 5, y + 2, rgba("Brass5"))
    return image


def bar_back(w, h):
    image = blank(w, h)
    draw = ImageDraw.Draw(image)
    box(draw, 0, 0, w, h, rgba("Ink"))
    box(draw, 0, 0, w, 2, rgba("Night"))
    return image


def bar_fill(w, h):
    """The lit part of a bar: lamp glass, bright at the top; tinted by its owner, so mostly light."""
    image = blank(w, h)
    draw = ImageDraw.Draw(image)
    box(draw, 0, 0, w, h, rgba("Amber3"))
    box(draw, 0, 0, w, 2, rgba("Glow"))
    box(draw, 0, 2, w, 4, rgba("Amber4"))
    box(draw, 0, h - 3, w, h, rgba("Amber2"))
    return image


def bar_frame(w, h):
    image = blank(w, h)
    draw = ImageDraw.Draw(image)
    brass_frame(draw, w, h, 6)
    for x, y in ((3, h // 2), (w - 4, h // 2)):
        rivet(draw, x, y, 1)
    return image


# ---------------------------------------------------------------- the title


def letter_plate(letter, size, font_path):
    w, h = size
    image = blank(w, h)
    draw = ImageDraw.Draw(image)
    # the plate, hung upright, a little rounded at the corners
    draw.rounded_rectangle((0, 0, w - 1, h - 1), radius=4, fill=rgba("Brass0"))
    draw.rounded_rectangle((1, 1, w - 2, h - 2), radius=3, fill=rgba("Brass2"))
    for y in range(2, h - 2):
        t = (y - 2) / (h - 4)
        name = "Brass5" if t < 0.06 else "Brass4" if t < 0.30 else "Brass3" if t < 0.72 else "Brass2"
        for x in range(2, w - 2):
            colour = rgba(name)
            if 0.28 < t < 0.34 and (x + y) % 2:
                colour = rgba("Brass3")
            if 0.70 < t < 0.76 and (x + y) % 2:
                colour = rgba("Brass2")
            image.putpixel((x, y), colour)
    box(draw, 2, h - 4, w - 2, h - 2, rgba("Brass1"))
    box(draw, w - 3, 2, w - 2, h - 2, rgba("Brass1"))
    # the letter, cut into the plate: a dark groove with its lower edge catching the light
    margin_x = 7 if w > 50 else 5
    margin_y = 14 if h < 100 else 18
    glyph = render_letter(letter, w - 2 * margin_x, h - 2 * margin_y, font_path)
    gx = (w - glyph.width) // 2
    gy = (h - glyph.height) // 2
    light = Image.new("RGBA", glyph.size, rgba("Brass5"))
    image.paste(light, (gx + 1, gy + 1), glyph)
    image.paste(Image.new("RGBA", glyph.size, rgba("Brass0")), (gx, gy), glyph)
    # the groove's floor, a shade lighter than its walls
    floor = glyph.crop((1, 1, glyph.width, glyph.height))
    image.paste(Image.new("RGBA", floor.size, rgba("Amber0")), (gx + 1, gy + 1),
                Image.composite(floor, Image.new("L", floor.size, 0), glyph.crop((0, 0, floor.width, floor.height))))
    # rivets at the corners, clear of the letter; on a narrow plate rivets above and below the middle would cross
    # its letter into another sign (an S into a dollar)
    spots = ((5, 5), (w - 6, 5), (5, h - 7), (w - 6, h - 7))
    for x, y in spots:
        rivet(draw, x, y, 1)
    return image


def render_letter(letter, max_w, max_h, font_path):
    """The letter as a hard-edged mask that fits max_w x max_h (narrow plates squeeze it)."""
    big = ImageFont.truetype(str(font_path), 400)
    left, top, right, bottom = big.getbbox(letter)
    mask = Image.new("L", (right - left + 4, bottom - top + 4), 0)
    ImageDraw.Draw(mask).text((2 - left, 2 - top), letter, font=big, fill=255)
    scale = max_h / mask.height
    natural = max(1, round(mask.width * scale))
    width = min(max_w, natural)
    mask = mask.resize((width, max_h), Image.Resampling.LANCZOS).point(lambda v: 255 if v >= 128 else 0)
    if natural - width >= SQUEEZE_BOLDEN:
        # Squeezing thins the letter's upright strokes; one pixel more on each side keeps its weight that of its
        # neighbours on their wider plates.
        mask = mask.filter(ImageFilter.MaxFilter(3))
    return mask


def title_bar(w, h):
    image = rail(w, h)
    draw = ImageDraw.Draw(image)
    mid = h // 2
    for x in (3, w - 4):
        rivet(draw, x, mid, 1)
    return image


def stars(size, seed=7):
    rng = random.Random(seed)
    w, h = size
    image = blank(w, h)
    draw = ImageDraw.Draw(image)
    for _ in range(150):
        x, y = rng.randrange(w), int(rng.random() ** 1.6 * h)
        fade = 1 - y / h
        kind = rng.random()
        if kind < 0.72:
            draw.point((x, y), fill=rgba("Mist" if rng.random() < 0.5 else "Paper", int(120 + 120 * fade)))
        elif kind < 0.95:
            draw.point((x, y), fill=rgba("Paper", int(200 * fade + 55)))
            for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                draw.point((x + dx, y + dy), fill=rgba("Mist", int(110 * fade + 20)))
        else:
            draw.point((x, y), fill=rgba("Glow"))
            for d in (1, 2):
                for dx, dy in ((d, 0), (-d, 0), (0, d), (0, -d)):
                    draw.point((x + dx, y + dy), fill=rgba("Brass5", 200 // d))
    return image


def town_background(size, seed=11):
    """Vesper at dusk: the sky going from indigo to lamp-amber, the town on the quay with lit windows, the dark
    lighthouse on its headland, and everything again in the mere."""
    rng = random.Random(seed)
    w, h = size
    horizon = int(h * 0.66)
    image = Image.new("RGBA", (w, h), rgba("Ink"))
    vertical_bands(image, 0, 0, w, horizon, [(0.0, "Ink"), (0.22, "Night"), (0.42, "Indigo1"), (0.6, "Indigo2"),
                                             (0.74, "Violet"), (0.86, "Dusk"), (0.94, "Amber1"), (1.0, "Amber2")])
    draw = ImageDraw.Draw(image)
    # the moon, low and thin
    draw.ellipse((700, 70, 730, 100), fill=rgba("Brass5"))
    draw.ellipse((708, 64, 740, 96), fill=rgba("Night"))
    # far hills
    hill = [(0, horizon)]
    for x in range(0, w + 1, 8):
        hill.append((x, horizon - 24 - 14 * math.sin(x / 70) - 8 * math.sin(x / 23 + 1)))
    hill.append((w, horizon))
    draw.polygon(hill, fill=rgba("Indigo2"))
    # the headland and the lighthouse, right
    head = [(560, horizon), (620, horizon - 30), (650, horizon - 40), (700, horizon - 58), (790, horizon - 70), (880, horizon - 64),
            (960, horizon - 50), (960, horizon)]
    draw.polygon(head, fill=rgba("Indigo1"))
    lighthouse(draw, 800, horizon - 70)
    # the town on the quay, left and middle
    quay = horizon - 6
    x = -10
    while x < 560:
        width = rng.randrange(34, 62)
        height = rng.randrange(46, 110)
        house(draw, rng, x, quay, width, height)
        x += width - rng.randrange(0, 6)
    clock_tower(draw, 250, quay)
    box(draw, 0, quay, 660, quay + 8, rgba("Night"))
    box(draw, 0, quay, 660, quay + 1, rgba("Indigo2"))
    for lx in range(30, 600, 74):
        gas_lamp(draw, lx, quay)
    # the mere: the sky and the lights again, broken by the tide
    sky = image.crop((0, 0, w, horizon + 2))
    water_top = horizon + 2
    reflection = sky.transpose(Image.Transpose.FLIP_TOP_BOTTOM).resize((w, h - water_top))
    px = image.load()
    rp = reflection.load()
    for y in range(water_top, h):
        depth = (y - water_top) / (h - water_top)
        shift = int(3 * math.sin(y * 0.9) * (1 - depth))
        for x in range(w):
            r, g, b, _ = rp[min(w - 1, max(0, x + shift)), y - water_top]
            keep = 0.55 - 0.35 * depth
            tr, tg, tb = rgb("Teal0")
            px[x, y] = (int(r * keep + tr * (1 - keep)), int(g * keep + tg * (1 - keep)), int(b * keep + tb * (1 - keep)),
                        255)
    quantise_to_palette(image, (0, water_top, w, h))
    for y in range(water_top, h, 3):
        for _ in range(int(6 + 10 * (y - water_top) / (h - water_top))):
            x = rng.randrange(w)
            length = rng.randrange(4, 18)
            box(draw, x, y, x + length, y + 1, rgba("Teal1" if rng.random() < 0.7 else "Teal2"))
    for lx in range(30, 600, 74):
        for k in range(10):
            y = water_top + 4 + k * 7
            half = max(1, 5 - k // 2)
            box(draw, lx - half + rng.randrange(-2, 3), y, lx + half, y + 2, rgba("Amber3" if k < 4 else "Amber2"))
    box(draw, 0, water_top, w, water_top + 1, rgba("Amber1"))
    return image


def quantise_to_palette(image, area):
    names = ["Ink", "Night", "Indigo1", "Indigo2", "Teal0", "Teal1", "Teal2", "Violet", "Amber0", "Amber1", "Dusk"]
    colours = [rgb(n) for n in names]
    px = image.load()
    x0, y0, x1, y1 = area
    for y in range(y0, y1):
        for x in range(x0, x1):
            r, g, b, a = px[x, y]
            ranked = sorted(colours, key=lambda c: (c[0] - r) ** 2 + (c[1] - g) ** 2 + (c[2] - b) ** 2)
            best, second = ranked[0], ranked[1]
            d1 = sum((p - q) ** 2 for p, q in zip(best, (r, g, b))) ** 0.5
            d2 = sum((p - q) ** 2 for p, q in zip(second, (r, g, b))) ** 0.5
            t = d1 / max(1e-6, d1 + d2)
            px[x, y] = (second if (BAYER[y % 4][x % 4] + 0.5) / 16 < t else best) + (a,)


def house(draw, rng, x, base, width, height):
    body = rgba("Night")
    top = base - height
    box(draw, x, top, x + width, base, body)
    roof = rng.choice(("gable", "flat", "mansard"))
    if roof == "gable":
        draw.polygon([(x - 2, top), (x + width // 2, top - width // 3), (x + width + 2, top)], fill=body)
    elif roof == "mansard":
        draw.polygon([(x, top), (x + 6, top - 12), (x + width - 6, top - 12), (x + width, top)], fill=body)
    chimney = x + rng.randrange(6, max(7, width - 8))
    box(draw, chimney, top - 18, chimney + 5, top, body)
    box(draw, chimney - 1, top - 19, chimney + 6, top - 17, rgba("Indigo1"))
    box(draw, x, top, x + 1, base, rgba("Indigo1"))
    for wy in range(top + 10, base - 12, 16):
        for wx in range(x + 6, x + width - 8, 12):
            if rng.random() < 0.45:
                box(draw, wx, wy, wx + 5, wy + 8, rgba("Amber3"))
                box(draw, wx + 1, wy + 1, wx + 4, wy + 4, rgba("Amber4"))
                box(draw, wx, wy + 4, wx + 5, wy + 5, rgba("Amber1"))
                box(draw, wx + 2, wy, wx + 3, wy + 8, rgba("Amber1"))
            else:
                box(draw, wx, wy, wx + 5, wy + 8, rgba("Indigo1"))


def clock_tower(draw, x, base):
    body = rgba("Night")
    box(draw, x, base - 170, x + 30, base, body)
    draw.polygon([(x - 3, base - 170), (x + 15, base - 205), (x + 33, base - 170)], fill=body)
    box(draw, x + 14, base - 222, x + 16, base - 204, body)
    draw.ellipse((x + 5, base - 160, x + 25, base - 140), fill=rgba("Amber3"))
    draw.ellipse((x + 7, base - 158, x + 23, base - 142), fill=rgba("Glow"))
    draw.line((x + 15, base - 150, x + 15, base - 156), fill=rgba("Brass0"))
    draw.line((x + 15, base - 150, x + 19, base - 150), fill=rgba("Brass0"))


def gas_lamp(draw, x, base):
    for r, name in ((9, "Amber0"), (6, "Amber1"), (4, "Amber2")):
        draw.ellipse((x - r, base - 30 - r, x + r, base - 30 + r), fill=rgba(name))
    box(draw, x, base - 28, x + 1, base, rgba("Ink"))
    box(draw, x - 2, base - 33, x + 3, base - 28, rgba("Amber4"))
    box(draw, x - 1, base - 32, x + 2, base - 30, rgba("Glow"))
    box(draw, x - 3, base - 34, x + 4, base - 33, rgba("Ink"))


def lighthouse(draw, x, base):
    """The great lighthouse, its lantern dark: the lamp has gone out."""
    top = base - 150
    draw.polygon([(x - 16, base), (x - 10, top), (x + 10, top), (x + 16, base)], fill=rgba("Indigo3"))
    for i, y in enumerate(range(top + 10, base, 26)):
        draw.polygon([(x - 10 - (y - top) * 6 // 150, y), (x + 10 + (y - top) * 6 // 150, y),
                      (x + 11 + (y + 12 - top) * 6 // 150, y + 12), (x - 11 - (y + 12 - top) * 6 // 150, y + 12)],
                     fill=rgba("Night"))
    box(draw, x - 6, base - 20, x + 6, base, rgba("Ink"))
    box(draw, x - 14, top - 4, x + 14, top, rgba("Night"))
    box(draw, x - 8, top - 22, x + 8, top - 4, rgba("Ink"))
    for gx in range(x - 7, x + 8, 5):
        box(draw, gx, top - 22, gx + 1, top - 4, rgba("Indigo2"))
    draw.polygon([(x - 10, top - 22), (x, top - 32), (x + 10, top - 22)], fill=rgba("Night"))
    box(draw, x, top - 38, x + 1, top - 32, rgba("Night"))
    box(draw, x - 3, top - 16, x + 3, top - 10, rgba("Indigo1"))


# ---------------------------------------------------------------- the three atlases


def draw_ui(sheet):
    white = blank(8, 8)
    ImageDraw.Draw(white).rectangle((0, 0, 7, 7), fill=(255, 255, 255, 255))
    sheet.add("WhiteSquare.png", white)
    black = blank(8, 8)
    ImageDraw.Draw(black).rectangle((0, 0, 7, 7), fill=(4, 5, 10, 255))
    sheet.add("BlackSquare.png", black)
    sheet.add("UIBox001.png", panel(48, 48, "Indigo1", 7, inner_line="Indigo2"), border=14)
    sheet.add("UIBorder001.png", ornate_border(48, 48), border=16, interior=False)
    sheet.add("Dialog002.png", dialog_panel(96, 96, "Night", "Teal2", 22), border=30)
    sheet.add("Dialog003.png", dialog_panel(96, 96, "Ink", "Brass1", 18), border=26)
    sheet.add("DialogBorderOverlayH002.png", rail(512, 15))
    sheet.add("DialogBorderOverlayV002.png", rail(256, 15, vertical=True))
    sheet.add("TitleLine.png", title_line(768))
    sheet.add("Button002.png", plate_button(64, 64, "Teal0", "Brass3", "Brass2"), border=16)
    sheet.add("Button003.png", plate_button(64, 64, "Amber0", "Brass5", "Brass4", lamp="Amber1"), border=16)
    sheet.add("Button004.png", plate_button(64, 64, "Ink", "Brass4", "Brass3"), border=16)
    sheet.add("DialogButton.png", dialog_button(64, 64), border=16)
    sheet.add("ButtonClose.png", close_button(72))
    # The news page's link button: a plate of the page's indigo, so that it sits quietly in the list.
    sheet.add("ButtonInternal.png", plate_button(64, 64, "Indigo2", "Brass3", "Brass2"), border=16)
    sheet.add("ButtonMenu.png", cog_button(128))
    sheet.add("UIButtonOptions.png", cog_button(64))
    sheet.add("UIButtonBug.png", bug_button(64))
    sheet.add("ButtonOn.png", toggle(48, True))
    sheet.add("ButtonOff.png", toggle(48, False))
    sheet.add("Spinner.png", spinner(64))
    sheet.add("ScrollBarGutter.png", gutter(16, 64), border=6)
    sheet.add("ScrollBarPip.png", pip(16, 32), border=6)
    sheet.add("HUDHeartFull.png", heart(24))
    sheet.add("HUDHeartHalf.png", heart(24, 0.5))
    sheet.add("HUDHeartEmpty.png", heart(24, 0.0))
    sheet.add("HUDCoin.png", coin(24))
    sheet.add("HUDKeyCard.png", key_card(24))


def draw_pregame(sheet):
    sheet.add("ProgressBarBack.png", bar_back(32, 24), border=8)
    sheet.add("ProgressBarFill.png", bar_fill(16, 24), border=6)
    sheet.add("ProgressBarFrame.png", bar_frame(32, 24), border=8, interior=False)


def draw_main_menu(sheet, assets, font_path):
    background = town_background(BACKGROUND_SIZE)
    (assets / "Backgrounds").mkdir(parents=True, exist_ok=True)
    background.save(assets / "Backgrounds" / "AppLoadHD.png", optimize=True)
    sheet.add("AppLoadHD.png", background)
    sheet.add("StaticStars.png", stars(STARS_SIZE))
    letters = TITLE_WORDS[0] + TITLE_WORDS[1]
    for i, (letter, size) in enumerate(zip(letters, FIRST_ROW_SIZES + SECOND_ROW_SIZES)):
        sheet.add("Letter%02d.png" % (i + 1), letter_plate(letter, size, font_path))
    sheet.add("SideBar.png", title_bar(92, 12))
    sheet.add("TopBar.png", title_bar(592, 12))


def main(argv):
    assets = Path(argv[0])
    sources = assets / "AtlasSources"
    font_path = assets / "Fonts" / "Vesper.ttf"
    sheets = {name: Sheet(sources / name) for name in ATLASES}
    draw_ui(sheets["UIAtlas"])
    draw_pregame(sheets["PregameAtlas"])
    draw_main_menu(sheets["MainMenuAtlas"], assets, font_path)
    for sheet in sheets.values():
        sheet.finish()
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
