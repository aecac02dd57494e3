#!/usr/bin/python3
"""Draws the pictures of the play HUD over the world: its map, inventory and character buttons, the characters'
heads and special weapons, and the boss bar's frame and fill; and the world map's markers.

    draw_world_hud.py ASSETS_FOLDER

Writes the source images of the HUD atlas into ASSETS_FOLDER/AtlasSources/HUDAtlas/ (one PNG per element, named as
the play page names them, and an Info.json with the nine-slice borders), and the map's loose marker pictures (each
character's head as "<name>_Head.png", the lock on a blocked passage as "Lock.png", the quest's flame as "QuestMarker.png") into ASSETS_FOLDER/Prefabs/UI/. Small pictures are drawn on a coarse grid
and enlarged without smoothing, so that they share the menus' hard pixel look; colours come from the palette.
"""
import sys
from pathlib import Path

from needs import need

need("PIL")
from PIL import Image, ImageDraw

from draw_ingame_pages import garrick_bust
from draw_interface import Sheet, blank, box, plate_button, rivet, round_plate
from palette import rgba

# Each character's hair, skin and coat.
CHARACTERS = {
    "Garrick": ("Brass1", "Amber3", "Teal2"),
    "Ysolde": ("Dusk", "Rose", "Indigo3"),
    "Tobren": ("Amber1", "Amber3", "Red1"),
    "Tamsin": ("Red1", "Rose", "Teal3"),
    "Corwin": ("Ink", "Amber2", "Violet"),
    "Orrin": ("Grey1", "Amber3", "Brass2"),
    "Bram": ("Brass2", "Amber2", "Teal1"),
    "Rowenna": ("Amber0", "Rose", "Red2"),
}
GENERIC = ("Night", "Grey2", "Indigo2")


def enlarged(image, factor):
    return image.resize((image.width * factor, image.height * factor), Image.NEAREST)


def head(hair, skin, coat):
    """A portrait on a dark plate: shoulders in the coat's colour, a face, hair and two eyes."""
    image = blank(24, 24)
    d = ImageDraw.Draw(image)
    box(d, 0, 0, 24, 24, rgba("Brass0"))
    box(d, 1, 1, 23, 23, rgba("Night"))
    box(d, 1, 1, 23, 2, rgba("Indigo1"))
    box(d, 4, 18, 20, 23, rgba(coat))
    box(d, 4, 18, 20, 19, rgba("Ink"))
    box(d, 10, 16, 14, 18, rgba(skin))
    box(d, 7, 6, 17, 16, rgba(skin))
    box(d, 6, 4, 18, 8, rgba(hair))
    box(d, 6, 8, 7, 13, rgba(hair))
    box(d, 17, 8, 18, 13, rgba(hair))
    box(d, 9, 10, 11, 11, rgba("Ink"))
    box(d, 13, 10, 15, 11, rgba("Ink"))
    box(d, 10, 13, 14, 14, rgba("Amber0"))
    d.point((8, 7), fill=rgba("Glow"))
    return enlarged(image, 4)


def lamp_pole():
    """Garrick's lamplighter's pole on a dark plate: a long brass pole across the plate, its hooked tip holding a
    lit wick."""
    image = blank(24, 24)
    d = ImageDraw.Draw(image)
    box(d, 0, 0, 24, 24, rgba("Brass0"))
    box(d, 1, 1, 23, 23, rgba("Night"))
    box(d, 1, 1, 23, 2, rgba("Indigo1"))
    d.line((4, 21, 17, 8), fill=rgba("Brass2"), width=2)
    d.line((4, 20, 16, 8), fill=rgba("Brass4"))
    box(d, 3, 20, 6, 23, rgba("Brass1"))
    d.line((17, 8, 17, 5, 20, 5, 20, 7), fill=rgba("Brass3"))
    box(d, 19, 7, 22, 11, rgba("Amber2"))
    box(d, 20, 8, 21, 10, rgba("Glow"))
    d.point((20, 6), fill=rgba("Amber4"))
    return enlarged(image, 4)


# The special weapon that each playable character's button shows.
WEAPONS = {"Garrick": lamp_pole}


def lock():
    """A brass padlock, the map's mark on a passage that is still shut."""
    image = blank(16, 16)
    d = ImageDraw.Draw(image)
    d.arc((4, 1, 12, 10), 180, 360, fill=rgba("Grey2"), width=2)
    box(d, 4, 5, 12, 7, rgba("Grey2"))
    box(d, 2, 7, 14, 15, rgba("Brass1"))
    box(d, 3, 7, 13, 14, rgba("Brass3"))
    box(d, 3, 7, 13, 8, rgba("Brass5"))
    box(d, 7, 9, 9, 13, rgba("Ink"))
    return enlarged(image, 4)


def quest_marker():
    """A lamplighter's flame on a brass pin, the map's mark on where a quest sends the player next."""
    image = blank(16, 16)
    d = ImageDraw.Draw(image)
    box(d, 7, 9, 9, 16, rgba("Brass1"))
    box(d, 7, 9, 8, 16, rgba("Brass3"))
    d.ellipse((3, 1, 12, 11), fill=rgba("Amber1"))
    d.ellipse((4, 2, 11, 10), fill=rgba("Amber2"))
    d.ellipse((5, 4, 10, 10), fill=rgba("Amber4"))
    box(d, 7, 6, 9, 9, rgba("Glow"))
    return enlarged(image, 4)

def figure_head(bust):
    """A portrait on the dark plate from a figure's own head and shoulders (22 pixels square)."""
    image = blank(24, 24)
    d = ImageDraw.Draw(image)
    box(d, 0, 0, 24, 24, rgba("Brass0"))
    box(d, 1, 1, 23, 23, rgba("Night"))
    image.alpha_composite(bust, (1, 2))
    box(d, 0, 0, 24, 1, rgba("Brass0"))
    return enlarged(image, 4)


# Heads drawn from the figure itself, cap and all, so that the play page shows the one the room shows.
FIGURE_HEADS = {"Garrick": garrick_bust}


def character_head(name):
    if name in FIGURE_HEADS:
        return figure_head(FIGURE_HEADS[name]())
    return head(*CHARACTERS[name])


def unenlarged(image, factor=4):
    return image.resize((image.width // factor, image.height // factor), Image.NEAREST)


def draw_markers(folder):
    """The map draws a marker at 32 pixels to a world unit, over rooms at a quarter of a unit to the tile: the
    pictures keep their coarse grid, so that a head covers about three of the map's tiles."""
    folder.mkdir(parents=True, exist_ok=True)
    for name in CHARACTERS:
        unenlarged(character_head(name)).save(folder / (name + "_Head.png"), optimize=True)
    unenlarged(lock()).save(folder / "Lock.png", optimize=True)
    unenlarged(quest_marker()).save(folder / "QuestMarker.png", optimize=True)


def satchel():
    plate = round_plate(96)
    icon = blank(24, 24)
    d = ImageDraw.Draw(icon)
    box(d, 4, 8, 20, 21, rgba("Amber0"))
    box(d, 5, 9, 19, 20, rgba("Amber1"))
    box(d, 4, 8, 20, 13, rgba("Amber2"))
    box(d, 10, 11, 14, 15, rgba("Brass4"))
    d.arc((7, 2, 17, 12), 180, 360, fill=rgba("Amber2"), width=2)
    plate.alpha_composite(enlarged(icon, 2), (24, 24))
    return plate


def folded_map():
    plate = round_plate(96)
    icon = blank(24, 24)
    d = ImageDraw.Draw(icon)
    for i, x in enumerate(range(3, 21, 6)):
        box(d, x, 5 if i % 2 == 0 else 6, x + 6, 19 if i % 2 == 0 else 20, rgba("Paper" if i % 2 == 0 else "Grey2"))
    d.line((5, 15, 10, 10, 15, 13, 19, 8), fill=rgba("Teal2"), width=1)
    box(d, 17, 7, 20, 10, rgba("Red2"))
    plate.alpha_composite(enlarged(icon, 2), (24, 24))
    return plate


def swap_arrow():
    """A small chevron between the two heads, pointing from the one to switch to toward the current one."""
    image = blank(20, 20)
    d = ImageDraw.Draw(image)
    d.polygon([(6, 3), (10, 7), (14, 3), (14, 6), (10, 10), (6, 6)], fill=rgba("Amber3"))
    d.line((6, 3, 10, 7), fill=rgba("Glow"))
    return enlarged(image, 4)


def frame_piece(kind):
    """One square of the boss bar's riveted frame: a dark channel between brass rails."""
    image = blank(32, 32)
    d = ImageDraw.Draw(image)
    box(d, 0, 4, 32, 28, rgba("Brass0"))
    box(d, 0, 5, 32, 8, rgba("Brass3"))
    box(d, 0, 24, 32, 27, rgba("Brass2"))
    box(d, 0, 5, 32, 6, rgba("Brass5"))
    box(d, 0, 8, 32, 24, rgba("Ink"))
    if kind == 1:
        rivet(d, 8, 6, 1)
        rivet(d, 24, 25, 1)
    elif kind == 2:
        box(d, 15, 4, 17, 28, rgba("Brass1"))
        rivet(d, 16, 6, 1)
    return enlarged(image, 2)


def frame_left():
    image = frame_piece(0)
    d = ImageDraw.Draw(image)
    d.ellipse((0, 0, 63, 63), fill=rgba("Brass0"))
    d.ellipse((2, 2, 61, 61), fill=rgba("Brass3"))
    d.ellipse((8, 8, 55, 55), fill=rgba("Red0"))
    d.polygon([(32, 18), (18, 30), (32, 48), (46, 30)], fill=rgba("Red2"))
    box(d, 24, 24, 28, 28, rgba("Rose"))
    return image


def frame_right():
    image = frame_piece(0)
    d = ImageDraw.Draw(image)
    box(d, 40, 4, 64, 60, rgba("Brass0"))
    box(d, 42, 6, 62, 58, rgba("Brass3"))
    box(d, 42, 6, 62, 9, rgba("Brass5"))
    rivet(d, 52, 16, 2)
    rivet(d, 52, 48, 2)
    return image


def fill_piece(kind):
    """The boss bar's fill: glowing red with a lighter top; the ends round off or end square."""
    image = blank(32, 32)
    d = ImageDraw.Draw(image)
    if kind == "middle":
        box(d, 0, 9, 32, 23, rgba("Red1"))
        box(d, 0, 10, 32, 14, rgba("Red2"))
        box(d, 0, 10, 32, 11, rgba("Rose"))
    elif kind == "cap":
        d.ellipse((-8, 9, 15, 22), fill=rgba("Red1"))
        d.ellipse((-8, 10, 13, 16), fill=rgba("Red2"))
    elif kind == "right":
        box(d, 0, 9, 20, 23, rgba("Red1"))
        box(d, 0, 10, 20, 14, rgba("Red2"))
        box(d, 0, 10, 20, 11, rgba("Rose"))
    else:
        box(d, 18, 9, 32, 23, rgba("Red1"))
        box(d, 18, 10, 32, 14, rgba("Red2"))
    return enlarged(image, 2)


def draw_hud(sheet):
    sheet.add("ButtonInventory.png", satchel())
    sheet.add("ButtonMap.png", folded_map())
    sheet.add("CharacterSwap_button.png", round_plate(80, face="Teal2"))
    sheet.add("CharacterSwap_Arrow.png", swap_arrow())
    sheet.add("Button001.png", plate_button(64, 64, "Indigo1", "Brass4", "Brass3", lamp="Teal2"), border=16)
    sheet.add("Generic_Icon_Head.png", head(*GENERIC))
    for name in CHARACTERS:
        sheet.add(name + "_Icon_Head.png", character_head(name))
    for name, weapon in WEAPONS.items():
        sheet.add(name + "_Icon_Weapon.png", weapon())
    sheet.add("HealthFrame_Left.png", frame_left())
    sheet.add("HealthFrame_Middle01.png", frame_piece(1))
    sheet.add("HealthFrame_Middle02.png", frame_piece(2))
    sheet.add("HealthFrame_Middle03.png", frame_right())
    sheet.add("Healthbar_Left.png", fill_piece("left"))
    sheet.add("Healthbar_Middle.png", fill_piece("middle"), border=8)
    sheet.add("Healthbar_Right.png", fill_piece("right"))
    sheet.add("Healthbar_Cap.png", fill_piece("cap"))


def main(argv):
    sheet = Sheet(Path(argv[0]) / "AtlasSources" / "HUDAtlas")
    draw_hud(sheet)
    sheet.finish()
    draw_markers(Path(argv[0]) / "Prefabs" / "UI")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
