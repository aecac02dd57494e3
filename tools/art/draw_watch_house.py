#!/usr/bin/python3
"""Draws the figures and effects of the watch-house fight and adds their animations to Data/AnimDefs.xml.

    draw_watch_house.py ASSETS_FOLDER [PREVIEW_FOLDER]

Run it after draw_figures.py, which writes AnimDefs.xml afresh: this script replaces only its own block in it,
between the markers "watch-house begin" and "watch-house end".

The squad's constables ("BossGuard") are the Company's constables in four looks: 1 with crested helmet and round
brass shield, 2 with the helmet and no shield, 3 bareheaded with the shield, 4 bareheaded without (the final form,
once the helmet is thrown off). Each look has Idle, Walk, Attack, Hit, ChargeWindUp, Charge and Transition,
numbered 01 to 04; the plain Idle to Death lead the figure in the first look. The shield and the helmet are
things of their own that fly off and vanish. The sergeant ("BossGuardBrain") is unseen. The effects are the
burst of crates the constables spring from ("BossGuardReveal"), a puff of smoke ("PoofEffect"), the Company's
airship with its rope ("BossGuardHelicopter", "BossGuardRope"), the emotes over heads ("Emotes") and the brown
bear that carries the last constable off ("Bear").
"""
import math
import sys
from pathlib import Path

from needs import need

need("PIL")
from PIL import Image

import draw_figures as fig
from draw_boss_rooms import splice_block
from draw_figures import BAYER, ENTRIES, legs, flash, preview_sheet, write_sheets
from palette import rgba

FIG_W, FIG_H = 32, 48
FOOT_Y = 43
FACINGS = ("Down", "Up", "Side")
BEGIN = "<!-- watch-house begin: written by tools/art/draw_watch_house.py -->"
END = "<!-- watch-house end -->"


class Canvas:
    """A cell of any size, drawn in palette colours and outlined in ink."""

    def __init__(self, w, h):
        self.w, self.h = w, h
        self.image = Image.new("RGBA", (w, h), (0, 0, 0, 0))
        self.px = self.image.load()

    def put(self, x, y, name):
        x, y = int(round(x)), int(round(y))
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[x, y] = rgba(name)

    def fill(self, x0, y0, x1, y1, name):
        for y in range(int(round(y0)), int(round(y1))):
            for x in range(int(round(x0)), int(round(x1))):
                self.put(x, y, name)

    def line(self, x0, y0, x1, y1, name, width=1):
        steps = int(max(abs(x1 - x0), abs(y1 - y0))) + 1
        steep = abs(y1 - y0) >= abs(x1 - x0)
        for i in range(steps + 1):
            t = i / steps
            x, y = x0 + (x1 - x0) * t, y0 + (y1 - y0) * t
            for w in range(width):
                self.put(x + (w if steep else 0), y + (0 if steep else w), name)

    def disc(self, cx, cy, r, name, ry=None):
        ry = r if ry is None else ry
        for y in range(int(cy - ry - 1), int(cy + ry + 2)):
            for x in range(int(cx - r - 1), int(cx + r + 2)):
                if ((x - cx) / r) ** 2 + ((y - cy) / ry) ** 2 <= 1:
                    self.put(x, y, name)

    def clear(self, x, y):
        return 0 <= x < self.w and 0 <= y < self.h and self.px[x, y][3] == 0

    def finish(self, shadow=False, shadow_w=10, foot=FOOT_Y):
        solid = [(x, y) for y in range(self.h) for x in range(self.w) if self.px[x, y][3]]
        for x, y in solid:
            for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                if self.clear(x + dx, y + dy):
                    self.put(x + dx, y + dy, "Ink")
        if shadow:
            cx = self.w / 2
            for y in range(foot - 1, foot + 4):
                for x in range(self.w):
                    d = ((x - cx) / shadow_w) ** 2 + ((y - foot - 1) / 2.6) ** 2
                    if d <= 1 and self.clear(x, y) and (BAYER[y % 4][x % 4] + 0.5) / 16 < 0.6:
                        self.put(x, y, "Ink")
        return self.image


# ---------------------------------------------------------------- the constables


def shield(cell, cx, cy, edge=False):
    """The squad's round brass shield with the Company's lamp on its boss; edge: seen from the side."""
    if edge:
        cell.fill(cx - 1, cy - 7, cx + 2, cy + 7, "Brass1")
        cell.fill(cx, cy - 6, cx + 1, cy + 6, "Brass3")
        return
    cell.disc(cx, cy, 6.2, "Brass1")
    cell.disc(cx, cy, 5.2, "Brass3")
    cell.disc(cx - 1.2, cy - 1.4, 2.6, "Brass4")
    cell.fill(cx - 1, cy - 2, cx + 2, cy + 2, "Indigo2")  # the lamp on its boss
    cell.put(cx, cy - 3, "Indigo2")
    cell.put(cx, cy - 1, "Amber4")
    for a in range(0, 360, 60):
        cell.put(cx + math.cos(math.radians(a)) * 4.6, cy + math.sin(math.radians(a)) * 4.6, "Brass5")


def guard(facing, look, bob=0, stride=0, baton=None, recoil=0, lean=0, angry=False):
    """One constable of the squad in the given look (1-4). baton None hangs the truncheon at his side, else it is
    swung to that angle; lean tips him forward into a run."""
    helmet = look in (1, 2)
    has_shield = look in (1, 3)
    cell = Canvas(FIG_W, FIG_H)
    cx = 16 + recoil
    side = facing == "Side"
    half = 6 if side else 8
    if has_shield and facing == "Up":
        shield(cell, cx + half, 30 + bob)
    legs(cell, cx, bob, stride, side=side)
    top, bottom = 21 + bob, 36 + bob
    ux = cx + lean  # the upper body, tipped forward in a run
    for y in range(top, bottom):
        shift = round(lean * (bottom - y) / (bottom - top))
        for x in range(cx - half + shift, cx + half + shift):
            cell.put(x, y, "Indigo1" if x >= cx + half + shift - 2 else "Indigo2")
    cell.fill(ux - half, top, ux + half, top + 2, "Indigo3")  # shoulders
    if facing == "Down":
        for y in range(top + 3, bottom - 2, 3):
            cell.put(cx - 2, y, "Brass4")
            cell.put(cx + 1, y, "Brass4")
    cell.fill(cx - half, top + 9, cx + half, top + 10, "Ink")  # belt
    cell.put(cx, top + 9, "Brass3")
    htop = 9 + bob
    hx = ux
    cell.fill(hx - 5, htop + 3, hx + 5, htop + 12, "Amber3")
    cell.fill(hx - 5, htop + 10, hx + 5, htop + 12, "Amber2")
    if facing == "Down":
        cell.put(hx - 3, htop + 8, "Ink")
        cell.put(hx + 2, htop + 8, "Ink")
        cell.fill(hx - 3, htop + 10, hx + 3, htop + 11, "Red1" if angry else "Amber0")
        if angry or not helmet:
            cell.line(hx - 4, htop + 6, hx - 2, htop + 7, "Ink")  # knitted brows
            cell.line(hx + 3, htop + 6, hx + 1, htop + 7, "Ink")
    elif side:
        cell.put(hx + 2, htop + 8, "Ink")
        cell.put(hx + 5, htop + 9, "Amber3")
        if angry or not helmet:
            cell.line(hx + 1, htop + 6, hx + 3, htop + 7, "Ink")
    else:
        cell.fill(hx - 5, htop + 3, hx + 5, htop + 11, "Amber0")
    if helmet:
        # the crested helmet of the watch, with a brass crest running over it
        for y in range(htop - 6, htop + 6):
            w = min(6, 3 + (y - htop + 6) // 2)
            cell.fill(hx - w, y, hx + w, y + 1, "Indigo3" if y < htop + 4 else "Indigo2")
        cell.fill(hx - 7, htop + 5, hx + 7, htop + 6, "Night")
        cell.line(hx, htop - 7, hx, htop + 4, "Brass3")
        cell.put(hx, htop - 8, "Brass5")
        if facing == "Down":
            cell.fill(hx - 1, htop, hx + 2, htop + 3, "Brass4")  # the Company's badge
    else:
        # bareheaded: cropped rust-brown hair and red ears, the face of a man who has had enough
        cell.fill(hx - 5, htop + 1, hx + 5, htop + 5 if facing != "Up" else htop + 9, "Amber1")
        cell.fill(hx - 4, htop, hx + 4, htop + 1, "Amber1")
        cell.fill(hx - 3, htop + 1, hx + 1, htop + 2, "Amber2")
        if facing == "Down":
            cell.put(hx - 6, htop + 8, "Rose")
            cell.put(hx + 5, htop + 8, "Rose")
        elif side:
            cell.put(hx - 2, htop + 7, "Rose")
    # the truncheon
    if baton is None:
        bx, by = (cx + half, 30 + bob) if facing != "Up" else (cx - half - 1, 30 + bob)
        cell.line(bx, by, bx, by + 8, "Amber0", width=2)
        cell.put(bx, by + 8, "Brass4")
    else:
        a = math.radians(baton)
        bx, by = (ux + half - 1, 27 + bob) if facing != "Up" else (ux - half, 27 + bob)
        ex, ey = bx + math.sin(a) * 11, by - math.cos(a) * 11
        cell.line(bx, by, ex, ey, "Amber0", width=2)
        cell.fill(ex - 1, ey - 1, ex + 2, ey + 2, "Brass4")
    if side:
        cell.line(ux, top + 2, ux + 3, 30 + bob, "Indigo1", width=2)
    else:
        cell.line(ux - half, top + 2, ux - half - 1, 30 + bob, "Indigo1", width=2)
        cell.line(ux + half - 1, top + 2, ux + half, 29 + bob, "Indigo1", width=2)
    if has_shield and facing == "Down":
        shield(cell, cx - half + 1, 30 + bob)
    elif has_shield and side:
        shield(cell, ux + half, 28 + bob, edge=True)
    return cell


def guard_look_sheets(look):
    n = f"0{look}"
    sheets = {}
    for facing in FACINGS:
        swing = (-40, 10, 120, 150) if facing != "Up" else (40, -10, -120, -150)
        up = 1 if facing != "Up" else -1
        sheets[f"Idle{n}{facing}"] = [guard(facing, look, bob=b).finish(True) for b in (0, 0, 1, 0)]
        sheets[f"Walk{n}{facing}"] = [guard(facing, look, bob=b, stride=s).finish(True)
                                      for b, s in ((0, 3), (-1, 0), (0, -3), (-1, 0))]
        sheets[f"Attack{n}{facing}"] = [guard(facing, look, baton=a, bob=b, stride=s).finish(True)
                                        for a, b, s in zip(swing, (1, 0, 0, 0), (0, 1, 2, 1))]
        struck = guard(facing, look, recoil=-1).finish(True)
        sheets[f"Hit{n}{facing}"] = [flash(struck), guard(facing, look, recoil=-1, bob=1).finish(True)]
        # the wind-up: crouched, truncheon drawn back, trembling with the effort
        sheets[f"ChargeWindUp{n}{facing}"] = [guard(facing, look, bob=2, baton=-70 * up, recoil=r, angry=True)
                                              .finish(True) for r in (0, 1, 0, -1)]
        lean = 3 if facing == "Side" else 0
        sheets[f"Charge{n}{facing}"] = [guard(facing, look, bob=b, stride=s, baton=95 * up, lean=lean,
                                              angry=True).finish(True)
                                        for b, s in ((0, 4), (-1, 0), (0, -4), (-1, 0))]
        sheets[f"Transition{n}{facing}"] = [guard(facing, look, bob=b, baton=a * up, angry=True).finish(True)
                                            for b, a in ((0, 0), (-1, -20), (0, 0), (-1, 20))]
    return sheets


def guard_sheets():
    sheets = {}
    for look in (1, 2, 3, 4):
        sheets.update(guard_look_sheets(look))
    fall = guard("Down", 2, bob=3).finish(True)
    lying = Canvas(FIG_W, FIG_H)
    down = guard("Down", 2).finish().rotate(90, resample=Image.Resampling.NEAREST)
    lying.image.paste(down, (0, 12), down)
    sheets["Death"] = [flash(guard("Down", 2).finish(True)), fall, lying.image, lying.image]
    return sheets


def guard_sets():
    """(type, sheet stem or None for a single sheet, fps, tags); the first look also serves the plain names."""
    sets = [("Idle", "Idle01", 4, []), ("Walk", "Walk01", 8, []), ("Attack", "Attack01", 12, [("Attack", 2)]),
            ("Hit", "Hit01", 10, [("Sound", 0, "BossGuardClang")]), ("Death", None, 6, [])]
    for look in (1, 2, 3, 4):
        n = f"0{look}"
        thud = "BossGuardClang" if look in (1, 3) else "BossGuardThud"
        sets += [(f"Idle{n}", f"Idle{n}", 4, []), (f"Walk{n}", f"Walk{n}", 8, []),
                 (f"Attack{n}", f"Attack{n}", 12, [("Attack", 2)]), (f"Hit{n}", f"Hit{n}", 10, [("Sound", 0, thud)]),
                 (f"ChargeWindUp{n}", f"ChargeWindUp{n}", 10, []), (f"Charge{n}", f"Charge{n}", 12, []),
                 # A marker for the moment of the final form; the director's code, not the tag, moves the stage.
                 (f"Transition{n}", f"Transition{n}", 6, [("ProcessMessage", 0, "FinalForm")])]
    return sets


# ---------------------------------------------------------------- the squad's things

def prop_shield(t=0.0):
    cell = Canvas(32, 32)
    shield(cell, 16, 16)
    return cell


def prop_helmet(t=0.0):
    cell = Canvas(32, 32)
    cx, top = 16, 9
    for y in range(top, top + 12):
        w = min(7, 3 + (y - top) // 2)
        cell.fill(cx - w, y, cx + w, y + 1, "Indigo3" if y < top + 9 else "Indigo2")
    cell.fill(cx - 8, top + 11, cx + 8, top + 13, "Night")
    cell.line(cx, top - 2, cx, top + 9, "Brass3")
    cell.put(cx, top - 3, "Brass5")
    cell.fill(cx - 1, top + 5, cx + 2, top + 8, "Brass4")
    cell.put(cx - 4, top + 3, "Mist")
    return cell


def vanishing(make):
    """A thing's idle and its death: it flashes and shrinks into nothing."""
    idle = make().finish()
    frames = [flash(idle)]
    for scale in (0.7, 0.4, 0.15):
        small = idle.resize((max(1, int(32 * scale)), max(1, int(32 * scale))), Image.Resampling.NEAREST)
        frame = Image.new("RGBA", (32, 32), (0, 0, 0, 0))
        frame.paste(small, ((32 - small.width) // 2, (32 - small.height) // 2), small)
        frames.append(frame)
    return {"Idle": [idle], "Death": frames}


def unseen_sheets():
    return {"Idle": [Image.new("RGBA", (32, 32), (0, 0, 0, 0))]}


# ---------------------------------------------------------------- effects

CRATE_FPS = 4
# The crates stand still while the intro rustles them (at 1 s and 2 s, and before they burst), and burst at 6.5 s,
# when the constables show.
CRATE_STILL_FRAMES = 26
CRATE_RATTLES = {4, 5, 8, 9, 22, 23, 24, 25}


def crate(cell, shake):
    """A tall packing case of the stores, standing on the constable's tile and hiding him whole."""
    x0, top, foot = 17 + shake, 19, 59
    cell.fill(x0, top, x0 + 30, foot, "Brass1")
    cell.fill(x0 + 1, top + 1, x0 + 29, foot - 1, "Brass2")
    for y in (top + 13, top + 26):
        cell.fill(x0 + 1, y, x0 + 29, y + 1, "Brass1")
    cell.line(x0 + 1, top + 1, x0 + 28, top + 12, "Brass1", width=2)
    cell.line(x0 + 1, foot - 2, x0 + 28, top + 27, "Brass1", width=2)
    cell.fill(x0 + 1, top + 1, x0 + 29, top + 2, "Brass3")
    cell.fill(x0 + 11, top + 17, x0 + 19, top + 22, "Indigo2")  # the Company's stencilled lamp
    cell.fill(x0 + 14, top + 18, x0 + 16, top + 21, "Amber3")


def crate_burst():
    """A crate of the watch-house stores, which bursts apart where a constable stands."""
    frames = []
    for step in range(CRATE_STILL_FRAMES):
        cell = Canvas(64, 64)
        crate(cell, (1 if step % 2 else -1) if step in CRATE_RATTLES else 0)
        frames.append(cell.finish())
    planks = [(-1, -1), (1, -1), (-1.2, 0.3), (1.3, 0.2), (0, -1.4), (-0.5, 1), (0.6, 1.1)]
    for step in range(1, 6):
        cell = Canvas(64, 64)
        r = 6 + step * 5
        for i, (dx, dy) in enumerate(planks):
            x, y = 32 + dx * r, 40 + dy * r * 0.8 + step * step * 0.6
            a = step * 0.9 + i
            cell.line(x - math.cos(a) * 4, y - math.sin(a) * 2, x + math.cos(a) * 4, y + math.sin(a) * 2,
                      "Brass2" if i % 2 else "Brass1", width=2)
        if step < 5:
            for i in range(9):
                a = i * 0.7 + step
                dist = 4 + step * 3
                cell.disc(32 + math.cos(a) * dist, 42 + math.sin(a) * dist * 0.5, max(1.0, 4 - step * 0.6),
                          "Grey2" if i % 3 else "Paper")
        frames.append(cell.finish())
    return {"Play": frames}


def poof():
    frames = []
    for step in range(5):
        cell = Canvas(32, 32)
        for i in range(7):
            a = i * (2 * math.pi / 7) + step * 0.3
            dist = 3 + step * 2.4
            r = max(1.0, 4.5 - step * 0.8)
            cell.disc(16 + math.cos(a) * dist, 17 + math.sin(a) * dist * 0.8, r, "Paper" if step < 2 else "Grey2")
        if step < 2:
            cell.disc(16, 17, 4 - step * 2 + 1, "Glow")
        frames.append(cell.finish())
    return {"Play": frames}


def airship(frame):
    """The Company's airship: a brass-ribbed indigo envelope, a gondola with lit ports and a turning screw."""
    cell = Canvas(96, 72)
    cx = 48
    cell.disc(cx, 22, 38, "Indigo2", ry=15)
    cell.disc(cx - 6, 17, 28, "Indigo3", ry=8)
    for x in range(cx - 30, cx + 31, 10):
        depth = 15 * math.sqrt(max(0.0, 1 - ((x - cx) / 38) ** 2))
        cell.line(x, 22 - depth, x, 22 + depth, "Brass2")
    cell.fill(cx - 36, 21, cx + 36, 23, "Brass3")
    # fins at the stern
    cell.fill(cx + 33, 10, cx + 42, 13, "Indigo2")
    cell.fill(cx + 33, 31, cx + 42, 34, "Indigo2")
    # the gondola on its stays
    cell.line(cx - 14, 34, cx - 10, 44, "Brass1")
    cell.line(cx + 14, 34, cx + 10, 44, "Brass1")
    cell.fill(cx - 16, 44, cx + 16, 54, "Brass1")
    cell.fill(cx - 15, 45, cx + 15, 52, "Brass2")
    for x in range(cx - 12, cx + 13, 6):
        cell.fill(x, 47, x + 3, 50, "Amber4")
    cell.fill(cx - 16, 53, cx + 16, 55, "Brass0")
    # the screw at the stern turns
    sx, sy = cx + 44, 22
    cell.fill(sx - 2, sy - 1, sx + 1, sy + 2, "Brass0")
    blade = 9 - 6 * frame
    cell.line(sx, sy - blade, sx, sy + blade, "Grey2", width=2)
    cell.put(sx + 1, sy, "Brass4")
    # the Company's lamp painted on the envelope
    cell.fill(cx - 4, 14, cx + 4, 26, "Brass4")
    cell.fill(cx - 2, 16, cx + 2, 24, "Amber3")
    return cell.finish()


def airship_sheets():
    return {"Play": [airship(f) for f in (0, 1, 2, 1)]}


def rope_sheets():
    """The rope hangs from the airship; its hook, at the bottom of the cell, is the pivot."""
    frames = []
    for sway in (0, 1, 0, -1):
        cell = Canvas(16, 160)
        for y in range(0, 152):
            x = 8 + sway * (y / 152)
            cell.put(x, y, "Amber2" if (y // 3) % 2 else "Amber1")
        hx = 8 + sway
        cell.line(hx, 151, hx, 156, "Grey2")
        cell.line(hx, 156, hx + 3, 156, "Grey2")
        cell.line(hx + 3, 156, hx + 3, 153, "Grey2")
        frames.append(cell.finish())
    return {"Drop": frames}


def emote(kind, pop=1.0):
    cell = Canvas(32, 32)
    if kind == "Surprise":
        cell.disc(16, 14, 8 * pop, "Paper")
        if pop >= 1:
            cell.fill(15, 8, 18, 16, "Red2")
            cell.fill(15, 18, 18, 20, "Red2")
    elif kind == "Anger":
        cell.disc(16, 14, 8 * pop, "Red1")
        if pop >= 1:
            for dx, dy in ((-1, -1), (1, -1), (-1, 1), (1, 1)):
                cell.line(16 + dx * 2, 14 + dy * 2, 16 + dx * 5, 14 + dy * 5, "Rose", width=2)
    elif kind == "Love":
        # a heart in a bubble, for a bear at its honey
        cell.disc(16, 14, 8 * pop, "Paper")
        if pop >= 1:
            cell.disc(13.5, 12, 2.6, "Red2")
            cell.disc(18.5, 12, 2.6, "Red2")
            for i in range(5):
                cell.fill(11 + i, 13 + i, 22 - i, 14 + i, "Red2")
            cell.put(13, 11, "Rose")
    elif kind == "Confusion":
        # a question mark, for a bear that finds nothing to eat
        cell.disc(16, 14, 8 * pop, "Paper")
        if pop >= 1:
            cell.fill(13, 8, 19, 10, "Indigo2")
            cell.fill(18, 9, 20, 13, "Indigo2")
            cell.fill(15, 13, 19, 15, "Indigo2")
            cell.fill(15, 15, 17, 17, "Indigo2")
            cell.fill(15, 19, 17, 21, "Indigo2")
    else:
        cell.disc(16, 14, 7 * pop, "Paper")
    return cell.finish()


def emote_sheets():
    return {"Spawn": [emote("Bubble", 0.4), emote("Bubble", 0.8)],
            "Surprise": [emote("Surprise"), emote("Surprise", 1.1), emote("Surprise")],
            "Anger": [emote("Anger"), emote("Anger", 1.1), emote("Anger")],
            "Love": [emote("Love"), emote("Love", 1.1), emote("Love")],
            "Confusion": [emote("Confusion"), emote("Confusion", 1.1), emote("Confusion")],
            "Die": [emote("Bubble", 0.7), emote("Bubble", 0.3)]}


# ---------------------------------------------------------------- the bear

BEAR_W, BEAR_H = 48, 48


def bear(facing, step=0, bob=0, rear=0, open_jaw=False, crouch=0):
    """A big brown bear of the mere's woods: shaggy amber-brown coat, a paler muzzle, small round ears."""
    cell = Canvas(BEAR_W, BEAR_H)
    body, dark, light = "Amber1", "Amber0", "Amber2"
    foot = 43
    if facing == "Side":
        by = 30 + bob - rear + crouch
        cell.disc(22, by, 14, body, ry=8 - crouch / 2)
        cell.disc(20, by - 3, 11, light, ry=4)
        for x, s in ((12, step), (18, -step), (28, -step), (33, step)):
            cell.fill(x + s, by + 3, x + s + 4, foot, dark if x in (18, 33) else body)
            cell.fill(x + s - 1, foot - 1, x + s + 5, foot + 1, dark)
        hx, hy = 37, by - 6 - rear
        cell.disc(hx, hy, 6, body)
        cell.disc(hx + 5, hy + 2, 3.4, light, ry=2.6)
        cell.put(hx + 8, hy + 1, "Ink")
        cell.put(hx + 2, hy - 2, "Ink")
        cell.disc(hx - 2, hy - 6, 2, dark)
        if open_jaw:
            cell.fill(hx + 3, hy + 4, hx + 8, hy + 6, "Red1")
    else:
        by = 27 + bob + crouch
        cell.disc(24, by + 4, 12, body, ry=11)
        cell.disc(24, by + 7, 7, light if facing == "Down" else body, ry=6)
        for x, s in ((15, step), (28, -step)):
            cell.fill(x, by + 11 - max(0, s), x + 5, foot - max(0, s), dark)
        hy = by - 8
        cell.disc(24, hy, 7, body)
        cell.disc(18, hy - 6, 2, dark)
        cell.disc(30, hy - 6, 2, dark)
        if facing == "Down":
            cell.disc(24, hy + 3, 3.5, light, ry=2.5)
            cell.put(24, hy + 2, "Ink")
            cell.put(21, hy - 1, "Ink")
            cell.put(27, hy - 1, "Ink")
            if open_jaw:
                cell.fill(22, hy + 4, 27, hy + 6, "Red1")
    return cell.finish(True, shadow_w=16)


def bear_sheets():
    sheets = {}
    for facing in FACINGS:
        sheets[f"Idle{facing}"] = [bear(facing, bob=b) for b in (0, 0, 1, 0)]
        sheets[f"Walk{facing}"] = [bear(facing, step=s, bob=b) for s, b in ((2, 0), (0, -1), (-2, 0), (0, -1))]
        sheets[f"Attack{facing}"] = [bear(facing, rear=r, open_jaw=j) for r, j in ((2, False), (4, True), (0, True))]
        sheets[f"Hit{facing}"] = [flash(bear(facing)), bear(facing, bob=1)]
        sheets[f"Jump{facing}"] = [bear(facing, crouch=2), bear(facing, rear=5, step=2), bear(facing, rear=3)]
        sheets[f"Drag{facing}"] = [bear(facing, step=s, crouch=1) for s in (1, 0, -1, 0)]
    sheets["Death"] = [flash(bear("Side")), bear("Side", crouch=3), bear("Side", crouch=4)]
    return sheets


BEAR_SETS = [("Idle", "Idle", 4, []), ("Walk", "Walk", 8, []), ("Attack", "Attack", 10, [("Attack", 1)]),
             ("Hit", "Hit", 10, []), ("Death", None, 6, []), ("Jump", "Jump", 8, []), ("Drag", "Drag", 6, [])]


def single(anim_type, fps=10, tags=()):
    return [(anim_type, anim_type, fps, list(tags))]


# figure -> (sheet maker, cell size, pivot y from the bottom, sets); a stem of None is one sheet for all facings,
# a stem named like a sheet of the figure without facing suffix is faced.
FIGURES = {
    "BossGuard": (guard_sheets, (FIG_W, FIG_H), 16 / FIG_H, guard_sets(), True),
    "BossGuardShield": (lambda: vanishing(prop_shield), (32, 32), 0.5,
                        [("Idle", "Idle", 4, []), ("Death", "Death", 10, [])], False),
    "BossGuardHelmet": (lambda: vanishing(prop_helmet), (32, 32), 0.5,
                        [("Idle", "Idle", 4, []), ("Death", "Death", 10, [])], False),
    # The sergeant's drill beat: a marker like the constables' "FinalForm", which no code waits for.
    "BossGuardBrain": (unseen_sheets, (32, 32), 0.5, single("Idle", 1, [("ProcessMessage", 0, "Drill")]), False),
    "BossGuardReveal": (crate_burst, (64, 64), 16 / 64, single("Play", CRATE_FPS), False),
    "PoofEffect": (poof, (32, 32), 0.5, single("Play", 14), False),
    "BossGuardHelicopter": (airship_sheets, (96, 72), 0.5, single("Play", 16), False),
    "BossGuardRope": (rope_sheets, (16, 160), 4 / 160, single("Drop", 6), False),
    "Emotes": (emote_sheets, (32, 32), 0.5,
               [("Spawn", "Spawn", 12, []), ("Surprise", "Surprise", 8, []), ("Anger", "Anger", 8, []),
                ("Die", "Die", 12, []), ("Love", "Love", 8, []), ("Confusion", "Confusion", 8, [])], False),
    "Bear": (bear_sheets, (BEAR_W, BEAR_H), 16 / BEAR_H, BEAR_SETS, True),
}


def tag_xml(tag):
    """("Attack", frame), or (type, frame, name)."""
    return fig.tag("Attack", tag[1]) if tag[0] == "Attack" else fig.tag(tag[0], tag[1], Name=tag[2])


def set_xml(anim_type, stem, fps, tags, faced):
    entries = [(facing, "Death" if stem is None else (stem + suffix if faced else stem),
                flip and faced and stem is not None) for facing, suffix, flip in ENTRIES]
    return fig.set_lines(anim_type, fps, entries, [tag_xml(tag) for tag in tags])


def defs_lines():
    lines = []
    for figure, (_, _, _, sets, faced) in FIGURES.items():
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
    for figure, (make, (w, h), pivot_y, _, _) in FIGURES.items():
        sheets = make()
        write_sheets(assets / "SpriteSheets" / figure, sheets, w, h, pivot_y)
        if len(argv) == 3:
            preview_sheet(sheets, w, h, Path(argv[2]) / f"{figure}.png")
    splice_block(assets / "Data" / "AnimDefs.xml", "  " + BEGIN, "  " + END, defs_lines(), to_end=True)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
