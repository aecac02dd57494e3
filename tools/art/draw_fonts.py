#!/usr/bin/python3
"""Draws the game's two TrueType fonts from geometry: "Vesper", a sturdy slab-serif of lamplit shop signs, and
"VesperMono", the same letters set to one advance for the console.

    draw_fonts.py OUTPUT_FOLDER        writes Vesper.ttf, its kerning table VesperKern.bytes, and VesperMono.ttf

Letters are unions of bars, strokes and elliptic rings (overlapping contours, filled by the non-zero rule), so that
every shape stays a few lines of numbers. Accented letters are composites of a base letter and a mark. The fonts carry
no hinting instructions, so FreeType's auto-hinter aligns stems and heights at small sizes.
"""
import math
import struct
import sys
from pathlib import Path

from needs import need

need("fontTools")
from fontTools.fontBuilder import FontBuilder
from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.ttLib.tables._g_l_y_f import flagOverlapSimple

UPM = 1000
X = 520  # x-height
C = 720  # cap height
ASC = 770
DESC = -210
V = 118  # vertical stem
H = 84  # horizontal bar
SH = 52  # slab serif height
SO = 46  # slab serif overhang
SIDE = 48  # side bearing
ARC_STEPS = 40
FIXED_TIMESTAMP = 3_880_000_000  # seconds since 1904, the font format's epoch (in 2026)


# ---------------------------------------------------------------- shapes: each a list of closed point lists


def rect(x0, y0, x1, y1):
    return [orient([(x0, y0), (x0, y1), (x1, y1), (x1, y0)], True)]


def stroke(p0, p1, w0, w1=None):
    """A straight stroke of horizontal width w0 at p0 and w1 at p1 (widths measured along x, as a pen cut)."""
    w1 = w0 if w1 is None else w1
    (x0, y0), (x1, y1) = p0, p1
    return [orient([(x0 - w0 / 2, y0), (x1 - w1 / 2, y1), (x1 + w1 / 2, y1), (x0 + w0 / 2, y0)], True)]


def ellipse_points(cx, cy, rx, ry, a0, a1, steps=ARC_STEPS):
    n = max(2, int(steps * abs(a1 - a0) / 360) + 1)
    return [(cx + rx * math.cos(math.radians(a0 + (a1 - a0) * i / (n - 1))),
             cy + ry * math.sin(math.radians(a0 + (a1 - a0) * i / (n - 1)))) for i in range(n)]


def disc(cx, cy, rx, ry=None):
    return [orient(ellipse_points(cx, cy, rx, ry or rx, 0, 360)[:-1], True)]


def ring(cx, cy, rx, ry, tx=V, ty=H):
    """A closed elliptic ring: its outer edge, and its counter as a contour of the other direction."""
    outer = ellipse_points(cx, cy, rx, ry, 0, 360)[:-1]
    inner = ellipse_points(cx, cy, rx - tx, ry - ty, 0, 360)[:-1]
    return [orient(outer, True), orient(inner, False)]


def arc(cx, cy, rx, ry, a0, a1, tx=V, ty=H):
    """Part of a ring from angle a0 to a1 (degrees, counter-clockwise from +x), as one solid band."""
    outer = ellipse_points(cx, cy, rx, ry, a0, a1)
    inner = ellipse_points(cx, cy, rx - tx, ry - ty, a1, a0)
    return [orient(outer + inner, True)]


def mirrored(contours, fx=None, fy=None):
    """The contours under a reflection in x (x -> fx - x) or y; a reflection turns every contour the other way,
    so each is reversed to keep solids clockwise and counters counter-clockwise."""
    result = []
    for contour in contours:
        points = [(fx - x if fx is not None else x, fy - y if fy is not None else y) for x, y in contour]
        flips = (fx is not None) + (fy is not None)
        result.append(points[::-1] if flips % 2 else points)
    return result


def terminal(cx, cy, rx, ry, a, tx=V, ty=H, scale=0.56):
    """A ball at the end of an arc drawn with the same numbers, sitting on the middle of the band."""
    t = math.radians(a)
    r = scale * (tx * abs(math.cos(t)) + ty * abs(math.sin(t)))
    return disc(cx + (rx - tx / 2) * math.cos(t), cy + (ry - ty / 2) * math.sin(t), r, r)


def area(points):
    return sum(x0 * y1 - x1 * y0 for (x0, y0), (x1, y1) in zip(points, points[1:] + points[:1])) / 2


def orient(points, clockwise):
    return points if (area(points) < 0) == clockwise else points[::-1]


def union(*shapes):
    contours = []
    for shape in shapes:
        contours.extend(shape)
    return contours


# ---------------------------------------------------------------- serifs and common parts


def foot(x, w=V, y=0):
    """A slab serif under a stem standing at x."""
    return rect(x - SO, y, x + w + SO, y + SH)


def head(x, w=V, y=C):
    return rect(x - SO, y - SH, x + w + SO, y)


def half_foot(x, w=V, side="left", y=0):
    return rect(x - SO, y, x + w, y + SH) if side == "left" else rect(x, y, x + w + SO, y + SH)


def lhead(x, top=ASC, w=V):
    """The wedge-like entry serif of a lower-case stem: a slab to the left only."""
    return rect(x - SO - 6, top - SH, x + w, top)


def bowl_right(xs, y0, y1, xr, tx=V, ty=H):
    """A D-shaped bowl from a stem edge at xs out to xr: flat top and bottom, round on the right."""
    ry = (y1 - y0) / 2
    rx = min(xr - xs, ry * 1.05)
    cx, cy = xr - rx, y0 + ry
    outer = [(xs, y1), (cx, y1)] + ellipse_points(cx, cy, rx, ry, 90, -90)[1:-1] + [(cx, y0), (xs, y0)]
    inner = [(xs, y0 + ty), (cx, y0 + ty)] + ellipse_points(cx, cy, rx - tx, ry - ty, -90, 90)[1:-1] + \
        [(cx, y1 - ty), (xs, y1 - ty)]
    return [orient(outer, True), orient(inner, False)]


def bowl_left(xs, y0, y1, xl, tx=V, ty=H):
    return mirrored(bowl_right(-xs, y0, y1, -xl, tx, ty), fx=0)


def arch(x0, x1, top, low, tx=V, ty=H):
    """The shoulder of n, h and m: an upper half ring from the left stem's edge to the right stem."""
    cx = (x0 + x1) / 2
    rx = (x1 - x0) / 2
    return arc(cx, low, rx, top - low, 0, 180, tx, ty)


def dot(cx, cy, r=70):
    return disc(cx, cy, r, r)


# ---------------------------------------------------------------- the letters

GLYPHS = {}


def glyph(char, advance):
    def register(fn):
        GLYPHS[char] = (advance, fn)
        return fn
    return register


def L(x):  # left stem position after the side bearing
    return SIDE + SO + x


# Capitals
@glyph("A", 700)
def _A():
    left, right, apex = SIDE + 20, 700 - SIDE - 20, 350
    return union(stroke((left + 40, 0), (apex - 28, C), 96, 110), stroke((right - 50, 0), (apex + 28, C), 132, 120),
                 rect(apex - 78, C - 40, apex + 78, C), rect(160, 190, 540, 190 + H),
                 rect(left - 30, 0, left + 130, SH), rect(right - 150, 0, right + 30, SH))


@glyph("B", 660)
def _B():
    x = L(0)
    return union(rect(x, 0, x + V, C), bowl_right(x + V, C * 0.46, C, 560), bowl_right(x + V, 0, C * 0.5 + H / 2, 600),
                 rect(x - SO, C - SH, x + V, C), rect(x - SO, 0, x + V, SH))


@glyph("C", 660)
def _C():
    return union(arc(340, C / 2, 300, C / 2, 38, 322, 130, H + 6), rect(540, C - 230, 540 + 70, C - 60))


@glyph("D", 700)
def _D():
    x = L(0)
    return union(rect(x, 0, x + V, C), bowl_right(x + V, 0, C, 650, 130), rect(x - SO, C - SH, x + V, C),
                 rect(x - SO, 0, x + V, SH))


@glyph("E", 620)
def _E():
    x = L(0)
    return union(rect(x, 0, x + V, C), rect(x, C - H, 560, C), rect(x, C / 2 - H / 2 + 10, 480, C / 2 + H / 2 + 10),
                 rect(x, 0, 575, H), rect(560 - 60, C - 190, 560, C), rect(575 - 60, 0, 575, 190),
                 rect(480 - 50, C / 2 - 90, 480, C / 2 + 110), rect(x - SO, C - SH, x, C), rect(x - SO, 0, x, SH))


@glyph("F", 590)
def _F():
    x = L(0)
    return union(rect(x, 0, x + V, C), rect(x, C - H, 550, C), rect(x, C / 2 - H / 2, 470, C / 2 + H / 2),
                 rect(550 - 60, C - 190, 550, C), rect(470 - 50, C / 2 - 100, 470, C / 2 + 100), head(x), foot(x))


@glyph("G", 710)
def _G():
    return union(arc(360, C / 2, 310, C / 2, 40, 335, 132, H + 6), rect(565, C - 230, 565 + 70, C - 60),
                 rect(560, 40, 560 + V, C * 0.46), rect(400, C * 0.46 - H, 670, C * 0.46))


@glyph("H", 740)
def _H():
    x0, x1 = L(0), 740 - SIDE - SO - V
    return union(rect(x0, 0, x0 + V, C), rect(x1, 0, x1 + V, C), rect(x0, C / 2 - H / 2, x1 + 10, C / 2 + H / 2),
                 head(x0), foot(x0), head(x1), foot(x1))


@glyph("I", 340)
def _I():
    x = (340 - V) / 2
    return union(rect(x, 0, x + V, C), head(x), foot(x))


@glyph("J", 460)
def _J():
    x = 460 - SIDE - SO - V
    return union(rect(x, 170, x + V, C), arc(x - 95, 190, 95 + V, 190, 180, 360, V, H), head(x),
                 disc(x - 160, 185, 62))


@glyph("K", 700)
def _K():
    x = L(0)
    return union(rect(x, 0, x + V, C), stroke((x + V - 20, C * 0.34), (590, C), 120, 96),
                 stroke((x + V + 80, C * 0.48), (600, 0), 100, 140), head(x), foot(x),
                 rect(500, C - SH, 680, C), rect(520, 0, 690, SH))


@glyph("L", 600)
def _L():
    x = L(0)
    return union(rect(x, 0, x + V, C), rect(x, 0, 560, H), rect(560 - 60, 0, 560, 200), head(x),
                 rect(x - SO, 0, x, SH))


@glyph("M", 860)
def _M():
    x0, x1 = L(0), 860 - SIDE - SO - 90
    mid = 430
    return union(rect(x0, 0, x0 + 90, C), rect(x1, 0, x1 + 90, C), stroke((x0 + 60, C), (mid, 30), 120, 110),
                 stroke((x1 + 30, C), (mid, 30), 90, 90), rect(x0 - SO, C - SH, x0 + 90 + 10, C),
                 rect(x1 - 10, C - SH, x1 + 90 + SO, C), foot(x0, 90), foot(x1, 90))


@glyph("N", 760)
def _N():
    x0, x1 = L(0), 760 - SIDE - SO - 84
    return union(rect(x0, 0, x0 + 84, C), rect(x1, 0, x1 + 84, C), stroke((x0 + 70, C), (x1 + 20, 0), 150, 150),
                 rect(x0 - SO, C - SH, x0 + 120, C), foot(x0, 84), head(x1, 84))


@glyph("O", 740)
def _O():
    return ring(370, C / 2, 320, C / 2 + 8, 136, H + 6)


@glyph("P", 640)
def _P():
    x = L(0)
    return union(rect(x, 0, x + V, C), bowl_right(x + V, C * 0.40, C, 600), rect(x - SO, C - SH, x + V, C), foot(x))


@glyph("Q", 740)
def _Q():
    return union(ring(370, C / 2, 320, C / 2 + 8, 136, H + 6), stroke((380, 110), (560, -150), 130, 90),
                 rect(520, -150, 690, -150 + SH))


@glyph("R", 690)
def _R():
    x = L(0)
    return union(rect(x, 0, x + V, C), bowl_right(x + V, C * 0.42, C, 590), stroke((420, C * 0.42 + 20), (580, 0), 120,
                                                                                      140),
                 rect(x - SO, C - SH, x + V, C), foot(x), rect(520, 0, 680, SH))


@glyph("S", 600)
def _S():
    upper = arc(300, C * 0.745, 230, C * 0.255 + 8, 18, 270, 120, H)
    lower = arc(300, C * 0.255 + 2, 250, C * 0.255 + 10, 90, -160, 126, H)
    return union(upper, lower, rect(470, C - 220, 530, C - 60), rect(60, 60, 125, 230))


@glyph("T", 640)
def _T():
    x = (640 - V) / 2
    return union(rect(40, C - H, 600, C), rect(40, C - 200, 100, C), rect(540, C - 200, 600, C), rect(x, 0, x + V, C),
                 foot(x))


@glyph("U", 720)
def _U():
    x0, x1 = L(0), 720 - SIDE - SO - 90
    return union(rect(x0, 250, x0 + V, C), rect(x1, 250, x1 + 90, C), arc((x0 + x1 + 90) / 2, 270,
                                                                          (x1 + 90 - x0) / 2, 270, 180, 360, 118, H),
                 head(x0), head(x1, 90))


@glyph("V", 700)
def _V():
    return union(stroke((110, C), (350, 0), 130, 110), stroke((590, C), (350, 0), 96, 90), rect(20, C - SH, 230, C),
                 rect(500, C - SH, 680, C), rect(300, 0, 400, 60))


@glyph("W", 960)
def _W():
    return union(stroke((110, C), (290, 0), 120, 100), stroke((470, C - 40), (290, 0), 90, 90),
                 stroke((480, C - 40), (670, 0), 120, 100), stroke((850, C), (670, 0), 90, 90),
                 rect(20, C - SH, 220, C), rect(770, C - SH, 940, C), rect(420, C - 80, 530, C - 20))


@glyph("X", 700)
def _X():
    return union(stroke((130, C), (560, 0), 140, 140), stroke((560, C), (130, 0), 100, 100), rect(30, C - SH, 240, C),
                 rect(470, C - SH, 670, C), rect(30, 0, 240, SH), rect(460, 0, 670, SH))


@glyph("Y", 680)
def _Y():
    x = (680 - V) / 2
    return union(stroke((130, C), (x + V / 2, C * 0.42), 140, 130), stroke((560, C), (x + V / 2, C * 0.42), 96, 110),
                 rect(x, 0, x + V, C * 0.45), rect(30, C - SH, 240, C), rect(460, C - SH, 650, C), foot(x))


@glyph("Z", 620)
def _Z():
    return union(rect(60, C - H, 560, C), rect(60, 0, 575, H), stroke((500, C - H), (110, H), 150, 150),
                 rect(60, C - 190, 120, C), rect(515, 0, 575, 190))


# Small letters
def o_ring(cx, w=235, tx=V, ty=76):
    return ring(cx, X / 2, w, X / 2 + 8, tx, ty)


@glyph("a", 560)
def _a():
    x = 560 - SIDE - 40 - V
    cx, cy = x + V - 170, X - 170
    return union(rect(x, 0, x + V, X - 150), arc(cx, cy, 170, 176, 0, 155, V, 72), terminal(cx, cy, 170, 176, 155, V, 72),
                 bowl_left(x + 10, 0, X * 0.56, 60, 100, 70), rect(x, 0, x + V + SO, SH))


@glyph("b", 600)
def _b():
    x = L(-20)
    return union(rect(x, 0, x + V, ASC), ring(x + 215, X / 2, 225, X / 2 + 8, 110, 76), lhead(x))


@glyph("c", 510)
def _c():
    return union(arc(270, X / 2, 225, X / 2 + 8, 40, 320, 112, 74), terminal(270, X / 2, 225, X / 2 + 8, 40, 112, 74))


@glyph("d", 600)
def _d():
    x = 600 - SIDE - 20 - V
    return union(rect(x, 0, x + V, ASC), ring(x - 105 + V - 110, X / 2, 225, X / 2 + 8, 110, 76),
                 rect(x - 40, ASC - SH, x + V, ASC), rect(x, 0, x + V + SO, SH))


@glyph("e", 550)
def _e():
    return union(arc(280, X / 2, 235, X / 2 + 8, 0, 325, 112, 74), rect(90, X / 2 - 40, 510, X / 2 + 30),
                 rect(400, X / 2 - 40, 515, X / 2 + 10))


@glyph("f", 380)
def _f():
    x = SIDE + 50
    return union(rect(x, 0, x + V, ASC - 150), arc(x + 150, ASC - 150, 150, 150 + 6, 30, 180, V, 70),
                 rect(x - 60, X - H, x + 220, X), foot(x))


@glyph("g", 580)
def _g():
    x = 580 - SIDE - 20 - V
    return union(ring(x - 105 + V - 110, X / 2 + 10, 215, X / 2 - 4, 108, 74), rect(x, -70, x + V, X),
                 arc(x - 175 + V, -70, 175, 140, 180, 360, V, 70), rect(x, X - SH, x + V + SO, X))


@glyph("h", 620)
def _h():
    x0, x1 = L(-20), 620 - SIDE - SO - V + 20
    return union(rect(x0, 0, x0 + V, ASC), arch(x0, x1 + V, X, X - 190, V, 76), rect(x1, 0, x1 + V, X - 190),
                 lhead(x0), foot(x0), foot(x1))


@glyph("i", 300)
def _i():
    x = (300 - V) / 2
    return union(rect(x, 0, x + V, X), lhead(x, X), foot(x), dot(x + V / 2, X + 150, 66))


@glyph("j", 300)
def _j():
    x = (300 - V) / 2 + 20
    return union(rect(x, -60, x + V, X), arc(x - 90 + V, -60, 90, 140, 190, 360, V, 68), lhead(x, X),
                 dot(x + V / 2, X + 150, 66))


@glyph("k", 590)
def _k():
    x = L(-20)
    return union(rect(x, 0, x + V, ASC), stroke((x + V - 10, X * 0.28), (490, X), 110, 90),
                 stroke((x + V + 60, X * 0.45), (510, 0), 96, 130), lhead(x), foot(x), rect(410, X - SH, 570, X),
                 rect(430, 0, 580, SH))


@glyph("l", 300)
def _l():
    x = (300 - V) / 2
    return union(rect(x, 0, x + V, ASC), lhead(x), foot(x))


@glyph("m", 900)
def _m():
    x0, x1, x2 = L(-20), 425, 900 - SIDE - SO - V + 20
    return union(rect(x0, 0, x0 + V, X), arch(x0, x1 + V, X, X - 180, V, 74), rect(x1, 0, x1 + V, X - 180),
                 arch(x1, x2 + V, X, X - 180, V, 74), rect(x2, 0, x2 + V, X - 180), lhead(x0, X), foot(x0),
                 foot(x1), foot(x2))


@glyph("n", 620)
def _n():
    x0, x1 = L(-20), 620 - SIDE - SO - V + 20
    return union(rect(x0, 0, x0 + V, X), arch(x0, x1 + V, X, X - 190, V, 76), rect(x1, 0, x1 + V, X - 190),
                 lhead(x0, X), foot(x0), foot(x1))


@glyph("o", 580)
def _o():
    return o_ring(290, 240, 116, 76)


@glyph("p", 600)
def _p():
    x = L(-20)
    return union(rect(x, DESC, x + V, X), ring(x + 215, X / 2, 225, X / 2 + 8, 110, 76), lhead(x, X),
                 rect(x - SO, DESC, x + V + SO, DESC + SH))


@glyph("q", 600)
def _q():
    x = 600 - SIDE - 20 - V
    return union(rect(x, DESC, x + V, X), ring(x - 215 + V, X / 2, 225, X / 2 + 8, 110, 76),
                 rect(x - SO, DESC, x + V + SO, DESC + SH))


@glyph("r", 450)
def _r():
    x = L(-20)
    cx, cy = x + V + 120, X - 170
    return union(rect(x, 0, x + V, X), arc(cx, cy, 170, 176, 60, 180, 100, 74), terminal(cx, cy, 170, 176, 60, 100, 74),
                 lhead(x, X), rect(x - SO, 0, x + V + SO + 30, SH))


@glyph("s", 500)
def _s():
    upper = arc(250, X * 0.745, 185, X * 0.255 + 8, 20, 270, 104, 70)
    lower = arc(250, X * 0.255 + 2, 200, X * 0.255 + 10, 90, -160, 108, 70)
    return union(upper, lower, rect(385, X - 150, 435, X - 40), rect(54, 56, 100, 140))


@glyph("t", 380)
def _t():
    # The hook's ring starts flush with the stem (its left edge on the stem's, its band the stem's width) and turns
    # up short of the advance, so that it reads as the stem's own foot and never touches the next letter.
    x = SIDE + 60
    rx, cy = V + 40, 150
    return union(rect(x, cy - 10, x + V, X + 150), arc(x + rx, cy, rx, cy, 180, 305, V, 66),
                 rect(x - 60, X - H, x + 230, X))


@glyph("u", 620)
def _u():
    x0, x1 = L(-20), 620 - SIDE - SO - V + 20
    return union(rect(x0, 190, x0 + V, X), arc((x0 + x1 + V) / 2, 190, (x1 + V - x0) / 2, 190, 180, 360, V, 76),
                 rect(x1, 0, x1 + V, X), lhead(x0, X), lhead(x1, X), rect(x1, 0, x1 + V + SO, SH))


@glyph("v", 560)
def _v():
    return union(stroke((100, X), (280, 0), 120, 104), stroke((460, X), (280, 0), 90, 86), rect(20, X - SH, 200, X),
                 rect(380, X - SH, 540, X), rect(230, 0, 330, 50))


@glyph("w", 820)
def _w():
    return union(stroke((100, X), (250, 0), 114, 96), stroke((410, X - 30), (250, 0), 86, 86),
                 stroke((410, X - 30), (570, 0), 114, 96), stroke((720, X), (570, 0), 86, 86),
                 rect(20, X - SH, 190, X), rect(640, X - SH, 800, X))


@glyph("x", 560)
def _x():
    return union(stroke((110, X), (450, 0), 130, 130), stroke((450, X), (110, 0), 92, 92), rect(20, X - SH, 200, X),
                 rect(370, X - SH, 540, X), rect(20, 0, 200, SH), rect(360, 0, 540, SH))


@glyph("y", 570)
def _y():
    return union(stroke((100, X), (300, 0), 120, 110), stroke((470, X), (200, DESC + 40), 90, 90),
                 rect(20, X - SH, 200, X), rect(390, X - SH, 550, X), rect(90, DESC, 260, DESC + 70))


@glyph("z", 520)
def _z():
    return union(rect(60, X - H + 6, 460, X), rect(60, 0, 470, H - 6), stroke((410, X - H), (110, H - 6), 140, 140),
                 rect(60, X - 150, 110, X), rect(420, 0, 470, 150))


# Figures (lining, all one width so that counters do not jump)
FIG = 580


@glyph("0", FIG)
def _0():
    return ring(290, C / 2, 235, C / 2 + 6, 118, 84)


@glyph("1", FIG)
def _1():
    x = 250
    return union(rect(x, 0, x + V, C), stroke((x + 10, C - 30), (x - 110, C - 150), 70, 70), foot(x),
                 rect(x - 90, 0, x + V + 90, SH))


@glyph("2", FIG)
def _2():
    cx, cy, rx, ry = 290, C * 0.7, 215, C * 0.3
    end = (cx + (rx - 59) * math.cos(math.radians(-40)), cy + (ry - 42) * math.sin(math.radians(-40)))
    return union(arc(cx, cy, rx, ry, -40, 165, 118, 84), terminal(cx, cy, rx, ry, 165, 118, 84),
                 stroke((end[0] + 10, end[1] + 20), (140, H / 2), 150, 150), rect(80, 0, 510, H), rect(450, 0, 510, 150))


@glyph("3", FIG)
def _3():
    return union(arc(280, C * 0.75, 200, C * 0.25 + 4, -90, 160, 112, 80),
                 arc(290, C * 0.28, 230, C * 0.28 + 4, -160, 90, 122, 84), rect(230, C / 2 - 45, 300, C / 2 + 45),
                 terminal(280, C * 0.75, 200, C * 0.25 + 4, 160, 112, 80),
                 terminal(290, C * 0.28, 230, C * 0.28 + 4, -160, 122, 84))


@glyph("4", FIG)
def _4():
    x = 360
    return union(rect(x, 0, x + V, C), stroke((x + 50, C), (70, 230), 120, 120), rect(60, 180, 540, 180 + H),
                 rect(x - 70, 0, x + V + 70, SH))


@glyph("5", FIG)
def _5():
    cx, cy, rx, ry = 290, C * 0.3, 235, C * 0.3 + 4
    return union(rect(130, C - H, 500, C), rect(450, C - 160, 500, C), rect(115, C * 0.5, 115 + 104, C),
                 arc(cx, cy, rx, ry, -160, 112, 120, 84), terminal(cx, cy, rx, ry, -160, 120, 84))


@glyph("6", FIG)
def _6():
    cx, cy, rx, ry = 315, C * 0.32, 260, C * 0.68
    return union(ring(295, C * 0.3, 235, C * 0.3 + 6, 118, 84), arc(cx, cy, rx, ry, 75, 180, 118, 84),
                 terminal(cx, cy, rx, ry, 75, 118, 84))


@glyph("7", FIG)
def _7():
    return union(rect(70, C - H, 520, C), rect(70, C - 160, 130, C), stroke((470, C - H), (220, 0), 150, 120))


@glyph("8", FIG)
def _8():
    return union(ring(290, C * 0.75, 190, C * 0.25 + 4, 108, 80), ring(290, C * 0.27, 230, C * 0.27 + 4, 122, 84))


@glyph("9", FIG)
def _9():
    return mirrored(_6(), fx=FIG, fy=C)


# Punctuation and signs
@glyph(" ", 260)
def _space():
    return []


@glyph(".", 260)
def _period():
    return dot(130, 62, 68)


@glyph(",", 260)
def _comma():
    return union(dot(130, 62, 68), stroke((170, 62), (90, -150), 70, 40))


@glyph(":", 260)
def _colon():
    return union(dot(130, 62, 68), dot(130, X - 62, 68))


@glyph(";", 260)
def _semicolon():
    return union(_comma(), dot(130, X - 62, 68))


@glyph("!", 300)
def _exclaim():
    return union(stroke((150, C), (150, 200), 120, 60), dot(150, 62, 68))


@glyph("?", 520)
def _question():
    return union(arc(260, C * 0.72, 190, C * 0.28, -80, 170, 112, 80), rect(220, 200, 220 + 90, C * 0.5),
                 dot(265, 62, 68), terminal(260, C * 0.72, 190, C * 0.28, 170, 112, 80))


@glyph("'", 220)
def _quotesingle():
    return stroke((110, C + 30), (110, C - 230), 80, 50)


@glyph('"', 380)
def _quotedbl():
    return union(stroke((110, C + 30), (110, C - 230), 80, 50), stroke((270, C + 30), (270, C - 230), 80, 50))


@glyph("\u2019", 240)
def _quoteright():
    return union(dot(130, C - 50, 64), stroke((165, C - 50), (80, C - 260), 66, 36))


@glyph("\u2018", 240)
def _quoteleft():
    return union(dot(115, C - 140, 64), stroke((80, C - 140), (150, C + 60), 66, 36))


@glyph("\u201d", 400)
def _quotedblright():
    return union(_quoteright(), [[(x + 160, y) for x, y in c] for c in _quoteright()])


@glyph("\u201c", 400)
def _quotedblleft():
    return union(_quoteleft(), [[(x + 160, y) for x, y in c] for c in _quoteleft()])


@glyph("-", 360)
def _hyphen():
    return rect(50, 230, 310, 230 + H)


@glyph("\u2013", 520)
def _endash():
    return rect(30, 230, 490, 230 + H - 10)


@glyph("\u2014", 900)
def _emdash():
    return rect(30, 230, 870, 230 + H - 10)


@glyph("_", 520)
def _underscore():
    return rect(0, -140, 520, -140 + 70)


@glyph("(", 340)
def _parenleft():
    return arc(330, C / 2 - 40, 240, C / 2 + 170, 110, 250, 96, 40)


@glyph(")", 340)
def _parenright():
    return arc(10, C / 2 - 40, 240, C / 2 + 170, -70, 70, 96, 40)


@glyph("[", 340)
def _bracketleft():
    return union(rect(90, -140, 90 + V - 20, C + 60), rect(90, C, 290, C + 60), rect(90, -140, 290, -80))


@glyph("]", 340)
def _bracketright():
    return union(rect(250 - V + 20, -140, 250, C + 60), rect(50, C, 250, C + 60), rect(50, -140, 250, -80))


@glyph("{", 380)
def _braceleft():
    return union(rect(150, 40, 150 + 80, C / 2 - 20), rect(150, C / 2 + 40, 150 + 80, C - 40),
                 arc(310, 40, 160, 180, 180, 270, 80, 60), arc(310, C - 40, 160, 180, 90, 180, 80, 60),
                 stroke((150 + 40, C / 2 - 40), (60, C / 2 + 10), 80, 40), stroke((60, C / 2 + 10), (190, C / 2 + 60), 40, 80))


@glyph("}", 380)
def _braceright():
    return mirrored(_braceleft(), fx=380)


@glyph("`", 300)
def _grave():
    return stroke((100, C + 20), (200, C - 130), 100, 60)


@glyph("/", 420)
def _slash():
    return stroke((360, C + 40), (60, -100), 100, 100)


@glyph("\\", 420)
def _backslash():
    return stroke((60, C + 40), (360, -100), 100, 100)


@glyph("&", 760)
def _ampersand():
    return union(ring(290, C * 0.77, 150, C * 0.23, 100, 76), arc(300, C * 0.28, 230, C * 0.28 + 4, 40, 320, 120, 84),
                 stroke((235, C * 0.58), (640, 0), 120, 130), rect(560, 0, 730, SH), rect(520, C * 0.40, 720, C * 0.40 + SH))


@glyph("%", 800)
def _percent():
    return union(ring(190, C * 0.74, 130, C * 0.22 + 20, 80, 60), ring(610, C * 0.26, 130, C * 0.22 + 20, 80, 60),
                 stroke((650, C), (150, 0), 86, 86))


@glyph("+", 600)
def _plus():
    return union(rect(70, 260, 530, 260 + H), rect(300 - V / 2 + 10, 60, 300 + V / 2 - 10, 480))


@glyph("=", 600)
def _equal():
    return union(rect(70, 160, 530, 160 + H - 10), rect(70, 360, 530, 360 + H - 10))


@glyph("*", 500)
def _asterisk():
    return union(*[stroke((250 + 150 * math.cos(math.radians(a)), 560 + 150 * math.sin(math.radians(a))),
                          (250, 560), 50, 90) for a in (90, 162, 234, 306, 18)])


@glyph("#", 700)
def _numbersign():
    return union(stroke((290, C), (190, 0), 90, 90), stroke((520, C), (420, 0), 90, 90),
                 rect(60, 210, 640, 210 + 76), rect(80, 450, 660, 450 + 76))


@glyph("@", 900)
def _at():
    return union(ring(450, 300, 400, 400, 80, 76), ring(440, 300, 150, 170, 90, 76), rect(560, 100, 560 + 90, 470),
                 arc(670, 300, 120, 200, 180, 360, 80, 70))


@glyph("<", 560)
def _less():
    return union(stroke((480, 520), (90, 300), 100, 100), stroke((90, 300), (480, 80), 100, 100))


@glyph(">", 560)
def _greater():
    return union(stroke((80, 520), (470, 300), 100, 100), stroke((470, 300), (80, 80), 100, 100))


@glyph("\u2026", 900)
def _ellipsis():
    return union(dot(150, 62, 68), dot(450, 62, 68), dot(750, 62, 68))


@glyph("\u00a9", 900)
def _copyright():
    return union(ring(450, C / 2, 400, 400, 70, 70), arc(470, C / 2, 180, 200, 40, 320, 80, 60))


@glyph("\u00b7", 260)
def _periodcentered():
    return dot(130, 300, 60)


@glyph("\u00a1", 300)
def _exclamdown():
    return mirrored(_exclaim(), fy=X)


@glyph("\u00bf", 520)
def _questiondown():
    return [[(520 - x, X - 20 - y) for x, y in c] for c in _question()]


@glyph("\u00ab", 560)
def _guillemetleft():
    return union(stroke((260, 470), (80, 270), 90, 90), stroke((80, 270), (260, 70), 90, 90),
                 stroke((470, 470), (290, 270), 90, 90), stroke((290, 270), (470, 70), 90, 90))


@glyph("\u00bb", 560)
def _guillemetright():
    return mirrored(_guillemetleft(), fx=560)


@glyph("\u00b0", 400)
def _degree():
    return ring(200, C - 120, 120, 120, 60, 60)


@glyph("|", 260)
def _bar():
    return rect(100, -160, 170, C + 60)


@glyph("~", 600)
def _asciitilde():
    return union(arc(190, 260, 120, 80, 20, 160, 70, 60), arc(410, 340, 120, 80, 200, 340, 70, 60))


@glyph("^", 560)
def _asciicircum():
    return union(stroke((90, 400), (280, C), 90, 90), stroke((470, 400), (280, C), 90, 90))


@glyph("$", 600)
def _dollar():
    return union(_S_scaled(), rect(270, -90, 340, C + 90))


def _S_scaled():
    return [[(x * 0.95 + 15, y) for x, y in c] for c in _S()]


@glyph("\u20ac", 660)
def _euro():
    return union(arc(380, C / 2, 300, C / 2, 40, 320, 120, H), rect(20, C / 2 + 30, 420, C / 2 + 30 + 66),
                 rect(20, C / 2 - 110, 400, C / 2 - 110 + 66))


@glyph("\u00a3", 620)
def _sterling():
    return union(arc(380, C - 200, 190, 200, 0, 180, 110, 80), rect(190, 80, 190 + V, C - 200),
                 rect(60, 0, 560, H), rect(80, C / 2 - 40, 420, C / 2 + 30))


# ---------------------------------------------------------------- marks and accented letters

MARKS = {
    "grave": (lambda: stroke((150, 760), (260, 610), 110, 70)),
    "acute": (lambda: stroke((350, 760), (240, 610), 110, 70)),
    "circumflex": (lambda: union(stroke((150, 610), (250, 760), 80, 90), stroke((350, 610), (250, 760), 80, 90))),
    "caron": (lambda: union(stroke((150, 760), (250, 610), 80, 90), stroke((350, 760), (250, 610), 80, 90))),
    "dieresis": (lambda: union(dot(160, 680, 60), dot(340, 680, 60))),
    "tilde": (lambda: union(arc(190, 640, 80, 60, 20, 160, 60, 50), arc(310, 700, 80, 60, 200, 340, 60, 50))),
    "ring": (lambda: ring(250, 690, 90, 90, 50, 50)),
    "macron": (lambda: rect(130, 640, 370, 700)),
    "breve": (lambda: arc(250, 740, 120, 110, 200, 340, 60, 50)),
    "dotaccent": (lambda: dot(250, 680, 62)),
    "hungarumlaut": (lambda: union(stroke((260, 760), (180, 610), 80, 60), stroke((400, 760), (320, 610), 80, 60))),
    "cedilla": (lambda: union(stroke((240, 20), (270, -70), 50, 50), arc(250, -110, 80, 60, -170, 90, 50, 40))),
    "ogonek": (lambda: arc(300, -70, 100, 90, 90, 270, 50, 40)),
    "commaaccent": (lambda: union(dot(250, -95, 50), stroke((280, -95), (215, -230), 56, 30))),
    "caronright": (lambda: stroke((60, ASC + 10), (10, ASC - 180), 70, 40)),
}
BELOW_MARKS = ("cedilla", "ogonek", "commaaccent")
MARK_CAP_LIFT = C - X + 10  # marks are drawn for small letters and lifted over capitals
LINE_ASCENT = 1000  # above the marks of accented capitals, so that no label's box cuts them
LINE_DESCENT = -250

# name -> (base, mark)
ACCENTED = {}


def accents(marks_to_letters):
    for mark, pairs in marks_to_letters.items():
        for accented, base in pairs:
            ACCENTED[accented] = (base, mark)


accents({
    "grave": ["ÀA", "ÈE", "ÌI", "ÒO", "ÙU", "àa", "èe", "ìı", "òo", "ùu"],
    "acute": ["ÁA", "ÉE", "ÍI", "ÓO", "ÚU", "ÝY", "áa", "ée", "íı", "óo", "úu", "ýy", "ĆC", "ćc", "ŃN", "ńn", "ŚS",
              "śs", "ŹZ", "źz", "ĹL", "ĺl", "ŔR", "ŕr"],
    "circumflex": ["ÂA", "ÊE", "ÎI", "ÔO", "ÛU", "âa", "êe", "îı", "ôo", "ûu", "ĈC", "ĉc", "ĜG", "ĝg", "ŴW", "ŵw",
                   "ŶY", "ŷy"],
    "dieresis": ["ÄA", "ËE", "ÏI", "ÖO", "ÜU", "äa", "ëe", "ïı", "öo", "üu", "ÿy", "ŸY"],
    "tilde": ["ÃA", "ÑN", "ÕO", "ãa", "ñn", "õo"],
    "ring": ["ÅA", "åa", "ŮU", "ůu"],
    "caron": ["ČC", "čc", "ĎD", "ĚE", "ěe", "ŇN", "ňn", "ŘR", "řr", "ŠS", "šs", "ŤT", "ŽZ", "žz"],
    "macron": ["ĀA", "āa", "ĒE", "ēe", "ĪI", "īı", "ŌO", "ōo", "ŪU", "ūu"],
    "breve": ["ĂA", "ăa", "ĞG", "ğg"],
    "dotaccent": ["ĖE", "ėe", "ŻZ", "żz", "İI"],
    "hungarumlaut": ["ŐO", "őo", "ŰU", "űu"],
    "cedilla": ["ÇC", "çc", "ŞS", "şs", "ŢT", "ţt"],
    "ogonek": ["ĄA", "ąa", "ĘE", "ęe"],
    "commaaccent": ["ȘS", "șs", "ȚT", "țt"],
    "caronright": ["ďd", "ťt", "ľl", "ĽL"],
})


@glyph("\u0131", 300)
def _dotlessi():
    x = (300 - V) / 2
    return union(rect(x, 0, x + V, X), lhead(x, X), foot(x))


@glyph("ß", 640)
def _germandbls():
    x = L(-20)
    return union(rect(x, 0, x + V, ASC - 150), arc(x + 190, ASC - 150, 190, 150, 0, 180, V, 70),
                 bowl_right(x + V, 0, X, 590, 110, 70), foot(x))


@glyph("Æ", 960)
def _AE():
    return union(stroke((90, 0), (440, C), 110, 110), rect(380, C - H, 900, C), rect(420, 0, 420 + V, C),
                 rect(420, C / 2 - 42, 820, C / 2 + 42), rect(420, 0, 920, H), rect(200, 200, 460, 200 + H),
                 rect(20, 0, 200, SH))


@glyph("æ", 860)
def _ae():
    return union([[(x, y) for x, y in c] for c in _a()], [[(x + 330, y) for x, y in c] for c in _e()])


@glyph("Ø", 740)
def _Oslash():
    return union(_O(), stroke((600, C + 40), (140, -40), 80, 80))


@glyph("ø", 580)
def _oslash():
    return union(_o(), stroke((470, X + 40), (110, -40), 70, 70))


@glyph("Œ", 1020)
def _OE():
    return union(arc(370, C / 2, 320, C / 2 + 8, 90, 270, 136, H + 6), rect(370, C - H, 960, C),
                 rect(370, 0, 980, H), rect(470, 0, 470 + V, C), rect(470, C / 2 - 42, 880, C / 2 + 42))


@glyph("œ", 900)
def _oe():
    return union(_o(), [[(x + 340, y) for x, y in c] for c in _e()])


@glyph("Ł", 600)
def _Lslash():
    return union(_L(), stroke((40, 260), (320, 480), 60, 60))


@glyph("ł", 300)
def _lslash():
    return union(_l(), stroke((20, 260), (280, 460), 60, 60))


@glyph("Đ", 700)
def _Dcroat():
    return union(_D(), rect(20, C / 2 - 40, 300, C / 2 + 40))


@glyph("đ", 600)
def _dcroat():
    return union(_d(), rect(330, ASC - 170, 600, ASC - 110))


@glyph("Þ", 640)
def _Thorn():
    x = L(0)
    return union(rect(x, 0, x + V, C), bowl_right(x + V, C * 0.2, C * 0.8, 600), head(x), foot(x))


@glyph("þ", 600)
def _thorn():
    x = L(-20)
    return union(rect(x, DESC, x + V, ASC), ring(x + 215, X / 2, 225, X / 2 + 8, 110, 76), lhead(x),
                 rect(x - SO, DESC, x + V + SO, DESC + SH))


@glyph("Ð", 700)
def _Eth():
    return _Dcroat()


@glyph("ð", 580)
def _eth():
    return union(o_ring(290, 240, 116, 76), arc(170, X, 330, 280, 0, 70, 100, 60),
                 stroke((200, ASC - 40), (420, ASC - 200), 70, 70))


# ---------------------------------------------------------------- building the fonts


def glyph_name(char):
    special = {" ": "space", "\u00a0": "uni00A0"}
    if char in special:
        return special[char]
    if char.isascii() and char.isalnum():
        return char if not char.isdigit() else ["zero", "one", "two", "three", "four", "five", "six", "seven",
                                                "eight", "nine"][int(char)]
    return "uni%04X" % ord(char)


def draw_contours(pen, contours, transform):
    for contour in contours:
        points = [transform(p) for p in contour]
        points = [(round(x), round(y)) for x, y in points]
        cleaned = [p for i, p in enumerate(points) if p != points[i - 1]]
        if len(cleaned) < 3:
            continue
        pen.moveTo(cleaned[0])
        for p in cleaned[1:]:
            pen.lineTo(p)
        pen.closePath()



def build(family, mono_advance=None):
    chars = dict(GLYPHS)
    order = [".notdef"]
    glyphs, advances, cmap = {}, {}, {}

    def place(contours, advance):
        """Mono: squeeze wide letters and centre every letter in the one advance."""
        if mono_advance is None or advance == 0:
            return (lambda p: p), advance
        factor = min(1.0, (mono_advance - 60) / max(1, advance - 2 * SIDE + 40))
        offset = (mono_advance - advance * factor) / 2
        return (lambda p: (p[0] * factor + offset, p[1])), mono_advance

    def add(name, contours, advance):
        pen = TTGlyphPen(None)
        transform, advance = place(contours, advance)
        draw_contours(pen, contours, transform)
        g = pen.glyph()
        if g.numberOfContours > 0:
            g.flags[0] |= flagOverlapSimple
        glyphs[name] = g
        advances[name] = advance
        if name not in order:
            order.append(name)

    notdef = union(rect(60, 0, 440, C), [orient([(130, 70), (370, 70), (370, C - 70), (130, C - 70)], False)])
    add(".notdef", notdef, 500)

    resolved = {}
    for char, (advance, fn) in chars.items():
        contours = fn()
        resolved[char] = (contours, advance)
        add(glyph_name(char), contours, advance)
        cmap[ord(char)] = glyph_name(char)

    space_advance = resolved[" "][1]
    add("uni00A0", [], space_advance)
    cmap[0xA0] = "uni00A0"

    for accented, (base, mark) in ACCENTED.items():
        base_contours, advance = resolved[base]
        lift = MARK_CAP_LIFT if base.isupper() or base == "I" else 0
        if mark in BELOW_MARKS or mark == "caronright":
            lift = 0
        shift = (advance - 500) / 2
        if mark == "ogonek":
            shift = advance - 560
        if mark == "caronright":  # a small stroke beside the ascender, not over the letter
            shift = {"d": advance - 40, "t": 250, "l": 220, "L": 200}[base]
            lift = -(ASC - C) if base == "L" else -60 if base == "t" else 0
        mark_contours = [[(x + shift, y + lift) for x, y in c] for c in MARKS[mark]()]
        add(glyph_name(accented), base_contours + mark_contours, advance)
        cmap[ord(accented)] = glyph_name(accented)

    fb = FontBuilder(UPM, isTTF=True)
    fb.setupGlyphOrder(order)
    fb.setupCharacterMap(cmap)
    fb.setupGlyf(glyphs)
    metrics = {}
    for name in order:
        g = glyphs[name]
        g.recalcBounds(fb.font["glyf"])
        metrics[name] = (advances[name], g.xMin if g.numberOfContours else 0)
    fb.setupHorizontalMetrics(metrics)
    fb.setupHorizontalHeader(ascent=LINE_ASCENT, descent=LINE_DESCENT)
    style = "Regular"
    fb.setupNameTable({"familyName": family, "styleName": style, "uniqueFontIdentifier": f"{family}-{style}",
                       "fullName": f"{family} {style}", "psName": f"{family}-{style}", "version": "Version 1.000",
                       "copyright": "Drawn for Gloaming Vesper by its own font script"})
    fb.setupOS2(sTypoAscender=ASC, sTypoDescender=DESC, sTypoLineGap=120, usWinAscent=LINE_ASCENT,
                usWinDescent=-LINE_DESCENT, sxHeight=X, sCapHeight=C, achVendID="GLVS",
                fsType=0, ulUnicodeRange1=0b11)
    fb.setupPost(isFixedPitch=1 if mono_advance else 0)
    fb.setupMaxp()
    # Fixed time stamps, so that drawing the font again gives the same file.
    fb.updateHead(created=FIXED_TIMESTAMP, modified=FIXED_TIMESTAMP)
    fb.font.recalcTimestamp = False
    return fb.font



# Pairs that sit too far apart when set by their advances alone, in font units (negative: closer).
KERNING = {
    -90: ["T.", "T,", "V.", "V,", "Y.", "Y,", "P.", "P,"],
    -80: ["AV", "AY", "LT", "LY", "VA", "YA", "Ta", "Te", "To", "Tc", "F.", "F,", "L\u2019", "L'"],
    -70: ["AT", "TA", "LV", "Ya", "Ye", "Yo", "W.", "W,"],
    -60: ["AW", "WA", "Va", "Ve", "Vo", "Ty", "Tw"],
    -50: ["LW", "Tr", "Tu", "Wa", "We", "Wo", "FA", "PA", "r.", "r,", "y.", "y,", "v.", "v,"],
    -30: ["Av", "Aw", "Ay", "w.", "w,", "ka", "ke", "ko"],
}
# The text layout reads an amount k as P / 48 x k x 3/64 points at P points, so a font unit is 1.024 of its units.
KERNING_UNITS_PER_FONT_UNIT = 48 / UPM / 0.046875


def kerning_table():
    """The binary table of pair amounts: a count, then (first << 16 | second, amount) pairs, little-endian."""
    pairs = []
    for amount, names in sorted(KERNING.items()):
        for pair in names:
            first, second = pair
            pairs.append(((ord(first) << 16) | ord(second), round(amount * KERNING_UNITS_PER_FONT_UNIT)))
    return struct.pack("<i", len(pairs)) + b"".join(struct.pack("<ii", key, value) for key, value in pairs)


def main(argv):
    out = Path(argv[0] if argv else ".")
    out.mkdir(parents=True, exist_ok=True)
    build("Vesper").save(out / "Vesper.ttf")
    (out / "VesperKern.bytes").write_bytes(kerning_table())
    build("VesperMono", mono_advance=600).save(out / "VesperMono.ttf")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
