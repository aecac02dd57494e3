#!/usr/bin/python3
"""Draws the thing under the Hollowmere's drowned chapel, its tentacles, the chapel's sea-lamp and the lamplight it
casts, lists their animations in Data/AnimDefs.xml in a block of their own, and writes the chapel's map.

    draw_mere.py ASSETS_FOLDER [PREVIEW_FOLDER]

Run it after draw_figures.py, which writes the rest of the file anew. The thing is a great dome of hide rising
from the black water across the top of its chapel, four tiles wide, with one amber eye; each lamplight burn leaves
a scar on it, so its staged animations (Idle01 to Idle06, Intro, Attack and Hit the same) show how often it has
been hit. The tentacles rise from rings of ripples and droop, stunned, when an egg bursts by them.
"""
import math
import sys
from pathlib import Path

import draw_figures as fig
import furnish
from draw_boss_rooms import Thing, flash, splice_block, write_sheets
from draw_tiles import T
from write_maps import CISTERN_LEGEND, MapWriter, write_map_files

BEGIN_MARK = "  <!-- The drowned chapel: written by tools/art/draw_mere.py. -->"
END_MARK = "  <!-- End of the drowned chapel. -->"

BODY_W, BODY_H = 4 * T, 3 * T
HIDE, HIDE_SHADE, HIDE_DARK, HIDE_LIGHT = "Indigo3", "Indigo2", "Indigo1", "Violet"
STAGES = range(1, 7)


# ---------------------------------------------------------------- the thing

def ripples(t, cx, y, rx, phase=0):
    for i, r in enumerate((rx, rx + 6, rx + 12)):
        for x in range(int(cx - r), int(cx + r) + 1):
            if (x + phase + i * 3) % 5 < 3:
                t.put(x, y + i, "Teal3" if i == 0 else "Teal2")


def body(stage, bob=0, eye=1.0, mouth=0.0, sink=0, shake=0, spit=None):
    """One frame of the thing: `eye` 0 shut to 1 open, `mouth` 0 to 1, `sink` pixels under the water."""
    t = Thing(BODY_W, BODY_H)
    water = BODY_H - T // 2
    cx, cy = 64 + shake, 58 + bob + sink
    rx, ry = 50, 42
    for y in range(BODY_H):
        for x in range(BODY_W):
            d = ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2
            if d <= 1 and y < water:
                shade = HIDE_LIGHT if y < cy - ry * 0.6 and x < cx else HIDE
                if y > cy + ry * 0.1:
                    shade = HIDE_SHADE
                if y > water - 6:
                    shade = HIDE_DARK
                t.put(x, y, shade)
    # barnacles and the ridge of its back
    for bx, by in ((30, 40), (38, 30), (92, 34), (100, 46), (56, 22), (78, 24), (44, 50), (86, 52)):
        if by + bob + sink < water - 2:
            t.disc(bx + shake, by + bob + sink, 1.5, "Grey2")
            t.put(bx + shake, by + bob + sink, "Paper")
    # scars of the lamplight, one per burn
    for s in range(stage - 1):
        sx = 28 + s * 17
        for k in range(7):
            y = 30 + k + bob + sink + (s % 2) * 6
            if y < water - 2:
                t.put(sx + k + shake, y, "Red1")
                t.put(sx + k + shake, y + 1, "Rose")
    # the eye
    ey = 40 + bob + sink
    if ey < water - 4:
        half = max(1, int(7 * eye))
        for y in range(ey - half, ey + half + 1):
            for x in range(cx - 10, cx + 11):
                if ((x - cx) / 10) ** 2 + ((y - ey) / max(half, 1)) ** 2 <= 1:
                    t.put(x, y, "Glow" if eye > 0.2 else HIDE_DARK)
        if eye > 0.2:
            dim = "Amber2" if stage >= 5 else "Amber4"
            t.disc(cx, ey, min(5, half), dim)
            t.fill(cx - 1, ey - half + 1, cx + 1, ey + half, "Ink")
        t.fill(cx - 11, ey - half - 1, cx + 12, ey - half, HIDE_DARK)
    # the mouth under the eye, with its teeth
    if mouth > 0:
        my = 58 + bob + sink
        open_h = int(10 * mouth)
        if my < water:
            t.fill(cx - 18, my, cx + 18, min(my + open_h, water), "Ink")
            for x in range(cx - 16, cx + 17, 5):
                t.fill(x, my, x + 2, my + 3, "Paper")
    # an egg flung up
    if spit is not None:
        t.disc(cx, 40 - spit * 12, 4, "Teal4")
        t.disc(cx - 1, 38 - spit * 12, 1.5, "Mist")
    # tentacle stubs at its sides
    for side in (-1, 1):
        base = cx + side * 46
        for k in range(18):
            x = base + side * int(6 * math.sin(k / 4 + bob))
            y = water - k - 2 + sink
            if y < water:
                t.fill(x - 2, y, x + 3, y + 1, HIDE_SHADE if k % 4 else "Rose")
    ripples(t, cx, water, 52, bob)
    return t.outline()


def body_sheets():
    sheets = {"Dormant": [body(1, bob=b, eye=0) for b in (0, 1)],
              "Dying": [body(6, eye=max(0, 1 - i / 4), sink=i * 7, mouth=0.3) for i in range(9)],
              "Dead": [body(6, eye=0, sink=62)]}
    for s in STAGES:
        sheets[f"Idle0{s}"] = [body(s, bob=b) for b in (0, 1, 1, 0)]
        sheets[f"Intro0{s}"] = [body(s, bob=-i // 2, eye=min(1, i / 3), mouth=max(0, (i - 2) / 3)) for i in range(6)]
        sheets[f"Attack0{s}"] = [body(s, mouth=m, spit=p) for m, p in ((0.4, None), (1, 0), (1, 1), (0.4, 2))]
        sheets[f"Hit0{s}"] = [flash(body(s, shake=2, mouth=1)), body(s, shake=-2, mouth=1, eye=0.6),
                              flash(body(s, shake=2, mouth=0.6)), body(s, shake=-1, mouth=0.4)]
    return sheets


# ---------------------------------------------------------------- the tentacles, the lamp and its light

def tentacle(sway=0.0, height=34, droop=0.0, stars=None, pale=False):
    t = Thing(T, 48)
    foot = 48 - 16
    for k in range(height):
        bend = sway * math.sin(k / 9) + droop * (k / height) ** 2 * 14
        x = 16 + bend
        y = foot - k * (1 - droop * 0.5)
        w = 4.5 - 3.2 * k / height
        t.fill(x - w, y, x + w, y + 1.5, "Violet" if not pale else "Grey2")
        t.put(x - w, y, HIDE_SHADE)
        if k % 5 == 2 and k < height - 4:
            t.put(x + w - 1, y, "Rose")
    if stars is not None:
        for i in range(3):
            a = stars + i * 2.1
            t.disc(16 + 8 * math.cos(a), 8 + 3 * math.sin(a), 1, "Glow")
    ring = Thing(T, 48)
    img = t.outline()
    ripples(ring, 16, foot + 1, 7)
    ring.image.alpha_composite(img)
    return ring.image


def tentacle_sheets():
    return {
        "TentacleIdle": [tentacle(sway=s) for s in (0, 2, 3, 2, 0, -2, -3, -2)],
        "TentacleHit": [flash(tentacle(sway=3)), tentacle(sway=-3)],
        "TentacleDeath": [tentacle(height=h, pale=True) for h in (30, 22, 14, 6)],
        "TentacleDead": [tentacle(height=3, pale=True)],
        "TentacleStunStart": [tentacle(droop=d) for d in (0.3, 0.6, 0.9)],
        "TentacleStunned": [tentacle(droop=1, stars=a) for a in (0, 0.8, 1.6, 2.4)],
        "TentacleStunEnd": [tentacle(droop=d) for d in (0.9, 0.5, 0.2)],
    }


def lamp(lit, flicker=0):
    t = Thing()
    t.fill(4, 14, 12, 17, "Brass1")  # the bracket from the wall
    t.fill(12, 6, 24, 26, "Brass2")
    t.fill(14, 8, 22, 24, ("Glow" if flicker else "Amber4") if lit else "Night")
    t.fill(17, 10, 19, 22, "Paper" if lit else "Indigo1")
    t.fill(11, 4, 25, 6, "Brass3")
    t.fill(11, 26, 25, 28, "Brass3")
    t.fill(22, 13, 28, 19, "Brass4")  # the lens facing the room
    image = t.outline()
    if lit:
        halo = Thing()
        halo.disc(18, 16, 13, "Amber3")
        glow = halo.image
        glow.putalpha(glow.getchannel("A").point(lambda a: a // 5))
        glow.alpha_composite(image)
        return glow
    return image


def beam(vertical, width=5, start=0, end=T, flare=False, bright=False):
    t = Thing()
    core = "Paper" if bright else "Glow"
    for a in range(start, end):
        for b in range(16 - width, 16 + width):
            d = abs(b - 15.5)
            name = core if d < 1.5 else ("Amber4" if d < width - 1.5 else "Amber3")
            if vertical:
                t.put(b, a, name)
            else:
                t.put(a, b, name)
    image = t.image
    if flare:
        f = Thing()
        fx, fy = (16, end - 2) if vertical else (end - 2, 16)
        f.disc(fx, fy, 5, "Glow")
        f.disc(fx, fy, 2, "Paper")
        image.alpha_composite(f.image)
    image.putalpha(image.getchannel("A").point(lambda a: a * 3 // 4))
    return image


def lamp_sheets():
    return {"LampLit": [lamp(True, f) for f in (0, 1, 0, 0)], "LampDark": [lamp(False)]}


def beam_sheets():
    sheets = {}
    for axis, vertical in (("H", False), ("V", True)):
        sheets[f"Beam{axis}"] = [beam(vertical, w) for w in (5, 4)]
        sheets[f"BeamStart{axis}"] = [beam(vertical, w, start=16) for w in (5, 4)]
        sheets[f"BeamEnd{axis}"] = [beam(vertical, w, end=18, flare=True) for w in (5, 4)]
        sheets[f"BeamEndFull{axis}"] = [beam(vertical, w, flare=True) for w in (5, 4)]
        sheets[f"BeamPulse{axis}"] = [beam(vertical, 6, bright=True), beam(vertical, 5)]
    return sheets


# ---------------------------------------------------------------- the animation list

def tag(kind, frame, **attrs):
    return (kind, frame, attrs)


def staged_sets():
    sets = [("Dormant", "Dormant", 2, [])]
    for s in STAGES:
        sets += [
            (f"Idle0{s}", f"Idle0{s}", 4, []),
            # The roar is there for the eye to see; the fight's stages are timed by its code and its hits.
            (f"Intro0{s}", f"Intro0{s}", 6, [tag("Sound", 1, Name="BossTentacles_Roar"),
                                               tag("ProcessMessage", 3, Name="Roar")]),
            (f"Attack0{s}", f"Attack0{s}", 8, []),
            (f"Hit0{s}", f"Hit0{s}", 10, [tag("Sound", 0, Name="BossTentacles_Howl")]),
        ]
    sets += [("Dying", "Dying", 6, [tag("Sound", 0, Name="BossTentacles_Sink")]), ("Dead", "Dead", 1, [])]
    return sets


TENTACLE_SETS = [
    ("Idle", "TentacleIdle", 8, []),
    ("Hit", "TentacleHit", 10, []),
    ("Death", "TentacleDeath", 8, []),
    ("Idle_Dead", "TentacleDead", 1, []),
    ("Stunned_Start", "TentacleStunStart", 10, []),
    ("Stunned_Idle", "TentacleStunned", 8, []),
    ("Stunned_End", "TentacleStunEnd", 10, []),
]
LAMP_SETS = [("Idle", "LampLit", 6, []), ("Idle_Off", "LampDark", 1, [])]
BEAM_SETS = [("Idle", "Beam", 8, []), ("Idle_Start", "BeamStart", 8, []), ("End", "BeamEnd", 8, []),
             ("EndFull", "BeamEndFull", 8, []), ("Pulse", "BeamPulse", 12, [])]

# figure -> (sheets maker, cell size, pivot, sets, how facings differ: None, "axis" (sheets by axis), "flip" (the
# drawing faces right and is mirrored for the left))
ADDED = {
    "Undertow": (body_sheets, (BODY_W, BODY_H), (0.5 * T / BODY_W, 0.5 * T / BODY_H), staged_sets(), None),
    "Tentacle": (tentacle_sheets, (T, 48), (0.5, 16 / 48), TENTACLE_SETS, None),
    "MereLamp": (lamp_sheets, (T, T), (0.5, 0.5), LAMP_SETS, "flip"),
    "MereBeam": (beam_sheets, (T, T), (0.5, 0.5), BEAM_SETS, "axis"),
}


def figure_lines(name, sets, facings):
    lines = [f'  <Figure Name="{name}">']
    for anim_type, stem, fps, tags in sets:
        # Loops is how many times the frames are laid out; whether the set repeats is the player's choice.
        entries = [(facing, stem + ("V" if facing in ("UP", "DOWN") else "H") if facings == "axis" else stem,
                    facings == "flip" and facing == "LEFT") for facing, _, _ in fig.ENTRIES]
        lines += fig.set_lines(anim_type, fps, entries, [fig.tag(kind, frame, **attrs) for kind, frame, attrs in tags])
    lines.append("  </Figure>")
    return lines


def splice_anim_defs(path):
    lines = []
    for name, (_, _, _, sets, facings) in ADDED.items():
        lines += figure_lines(name, sets, facings)
    splice_block(path, BEGIN_MARK, END_MARK, lines)


# ---------------------------------------------------------------- the map

# Three rooms of 13 columns of drowned flagstones, one above the other: the side chapel (Room_2, 9 rows), a
# dark chapel of the lamp-keepers through an arch in the nave's north-west corner, where the chapel's figurine is kept;
# the nave (Room_0) with the stair up to the quay in its north wall; and the chapel (Room_1) where the thing lies
# across the top row. The nave and the chapel open to each other on columns 6 and 7. Mere-weed hangs across the side
# chapel's arch, and only Rowenna's flare burns it away.
SIDE_CHAPEL_ROWS = 9

CHAPEL_PLAN = [
    # Room_2, the side chapel
    "#############",
    "#P==O===O==P#",
    "#.f.......f.#",
    "#...........#",
    "#...i...i...#",
    "#...........#",
    "#.....u.....#",
    "#.f.......f.#",
    "#.###########",
    # Room_0, the flooded nave
    "#.###########",
    "#.O==P=s=P=O#",
    "#...u.......#",
    "#.f~~....~~f#",
    "#..~~....~~.#",
    "#...........#",
    "#..i.....i..#",
    "#.....u.....#",
    "#.f.......f.#",
    "#...........#",
    "######..#####",
    # Room_1, the drowned chapel
    "######..#####",
    "#==P==..=O==#",
    "#...........#",
    "#...........#",
    "#.~.......~.#",
    "#...........#",
    "#.f.......f.#",
    "#...........#",
    "#...........#",
    "#...........#",
    "#############",
]


def at(y):
    """A row of the nave or the chapel, counted from the nave's top row."""
    return SIDE_CHAPEL_ROWS + y


def chapel_map():
    writer = MapWriter("DrownedChapel", CISTERN_LEGEND, CHAPEL_PLAN)
    writer.room(0, at(0), 13, 11, AreaName="Area.DrownedChapel.Nave")
    writer.room(0, at(11), 13, 11, AreaName="Area.DrownedChapel.Chapel")
    writer.room(0, 0, 13, SIDE_CHAPEL_ROWS, AreaName="Area.DrownedChapel.SideChapel")
    writer.stair_up(7, at(1), "VesperQuay.FromMere")
    writer.place("Unit", "NaveEgg", 3, at(7), Proto="AlienEgg")
    # Rowenna waits at the foot of the stair, where the dark begins; her storm cloak lies by the east pool.
    writer.place("Unit", "RowennaAtTheDoor", 6, at(2), Proto="FoundRowenna", Collectible="Rowenna")
    writer.place("Unit", "RowennaCloak", 9, at(2), Proto="OutfitBundle", Collectible="Outfit007")
    # The weed across the side chapel's arch, in the nave's north-west corner.
    writer.place("Unit", "SideChapelWeed", 1, at(0), Proto="MereWeed")
    writer.place("Unit", "SideChapelFigurine", 6, 3, Proto="FigurineBell", Collectible="FigurineChapel")
    writer.place("Unit", "SideChapelSlug", 9, 5, Proto="Slug")
    # The chapel: the thing across the west half of the top row (its own tile and the one three to the right,
    # clear of the way in from the nave), the sea-lamp at the east end of that row that shines along it once lit,
    # and the lever in the south-east corner that lights it, walled off by two tentacles beside a nest egg.
    # Bursting the egg stuns both, and kills them for the fight.
    writer.place("Unit", "Undertow", 1, at(13), Proto="Undertow", Facing="DOWN", TriggerUnit="ChapelLever",
                 LootTableOverride="UndertowSpoils",
                 BottomLeft_Tentacle="WestReach", BottomRight_Tentacle="EastReach")
    writer.place("Unit", "ChapelLamp", 11, at(13), Proto="MereLamp", Facing="LEFT", StartOff=True)
    writer.place("Unit", "ChapelLever", 11, at(20), Proto="Lever", TriggerUnit="ChapelLamp", TriggerMessage="Trigger")
    writer.place("Unit", "EastReach", 10, at(20), Proto="Tentacle")
    writer.place("Unit", "EastReach", 11, at(19), Proto="Tentacle")
    writer.place("Unit", "EastEgg", 10, at(19), Proto="AlienEgg")
    writer.place("Unit", "WestReach", 1, at(19), Proto="Tentacle")
    writer.place("Unit", "WestReach", 2, at(20), Proto="Tentacle")
    furnish_chapel(writer)
    return writer.to_json()


def furnish_chapel(writer):
    """Pews either side of the nave's aisle and lancets in its walls; the chapel below is left open for the fight,
    lit through its windows."""
    nave = furnish.Room(writer, 0, at(0))
    nave.put("WallWindow", (3, 1), (10, 1))
    for y in (5, 9):
        nave.pews(2, 4, y)
        nave.pews(8, 10, y)
    chapel = furnish.Room(writer, 0, at(11))
    chapel.put("WallWindow", (4, 1), (8, 1))
    # The keepers' chapel: its lancets, the sanctuary laid in the nave's tiles (the bell stands out on them, as it
    # would not on the weeded flags), an altar either side of the bell, a pew either side of the aisle.
    side = furnish.Room(writer, 0, 0)
    side.ground(4, 2, 5, 2)
    side.put("WallWindow", (3, 1), (6, 1), (9, 1))
    side.put("Altar", (5, 2), (7, 2))
    side.pews(3, 5, 6)
    side.pews(7, 8, 6)
    side.put("Lectern", (11, 4))


MAPS = {"DrownedChapel": chapel_map}


def main(argv):
    if len(argv) not in (2, 3):
        print(__doc__)
        return 2
    assets = Path(argv[1])
    for name, (make, size, pivot, _, _) in ADDED.items():
        sheets = make()
        write_sheets(assets / "SpriteSheets" / name, sheets, size, pivot)
        if len(argv) == 3:
            fig.preview_sheet(sheets, size[0], size[1], Path(argv[2]) / f"{name}.png")
    splice_anim_defs(assets / "Data" / "AnimDefs.xml")
    write_map_files(assets, MAPS)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
