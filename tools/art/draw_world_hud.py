#!/usr/bin/python3
"""Draws the pictures of the play HUD over the world: its map, inventory and character buttons, the characters'
head and weapon icons, and the boss bar's frame and fill.

    draw_world_hud.py ASSETS_FOLDER

Writes the source images of the HUD atlas into ASSETS_FOLDER/AtlasSources/HUDAtlas/ (one PNG per element, named as
the play page names them, and an Info.json with the nine-slice borders). Small pictures are drawn on a coarse grid
and enlarged without smoothing, so that they share the menus' hard pixel look; colours come from the palette.
"""
import sys
from pathlib import Path

from PIL import Image, ImageDraw

from draw_interface import Sheet, blank, box, plate_button, rivet, round_plate
from palette import rgba

# Each character: hair, skin, coat, and the weapon icon's shape and colour.
CHARACTERS = {
    "Garrick": ("Brass1", "Amber3", "Teal2", "pole", "Amber4"),
    "Ysolde": ("Dusk", "Rose", "Indigo3", "bow", "Mist"),
    "Tobren": ("Amber1", "Amber3", "Red1", "bar", "Mist"),
    "Tamsin": ("Red1", "Rose", "Teal3", "sling", "Grey2"),
    "Corwin": ("Ink", "Amber2", "Violet", "sword", "Grey2"),
    "Orrin": ("Grey1", "Amber3", "Brass2", "wheel", "Brass4"),
    "Bram": ("Brass2", "Amber2", "Teal1", "hammer", "Grey2"),
    "Rowenna": ("Amber0", "Rose", "Red2", "staff", "Dusk"),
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


def weapon(shape, colour):
    """The special weapon on a round brass plate."""
    plate = round_plate(96, face="Brass2")
    icon = blank(24, 24)
    d = ImageDraw.Draw(icon)
    c = rgba(colour)
    dark = rgba("Ink")
    if shape == "pole":
        box(d, 11, 4, 13, 21, rgba("Brass1"))
        box(d, 8, 3, 16, 8, c)
        box(d, 10, 4, 14, 7, rgba("Glow"))
    elif shape == "bow":
        d.arc((5, 3, 17, 21), 270, 90, fill=c, width=2)
        box(d, 11, 4, 12, 20, rgba("Paper"))
    elif shape == "bar":
        for i in range(14):
            box(d, 5 + i, 18 - i, 8 + i, 20 - i, c)
        box(d, 16, 4, 20, 8, rgba("Mist"))
    elif shape == "sling":
        d.ellipse((8, 12, 16, 20), fill=c)
        d.line((12, 12, 7, 4), fill=rgba("Brass4"), width=1)
        d.line((12, 12, 17, 4), fill=rgba("Brass4"), width=1)
    elif shape == "sword":
        box(d, 11, 3, 13, 16, c)
        box(d, 7, 16, 17, 18, rgba("Brass3"))
        box(d, 11, 18, 13, 22, rgba("Brass1"))
    elif shape == "wheel":
        d.ellipse((4, 4, 20, 20), outline=c, width=2)
        d.line((12, 5, 12, 19), fill=c)
        d.line((5, 12, 19, 12), fill=c)
        box(d, 11, 11, 14, 14, rgba("Brass5"))
    elif shape == "hammer":
        box(d, 11, 9, 13, 21, rgba("Brass1"))
        box(d, 6, 4, 18, 10, c)
        box(d, 6, 9, 18, 10, dark)
    else:
        box(d, 11, 6, 13, 21, rgba("Brass1"))
        d.ellipse((7, 2, 17, 10), fill=c)
        box(d, 11, 5, 13, 7, rgba("Glow"))
    icon = enlarged(icon, 2)
    plate.alpha_composite(icon, (24, 24))
    return plate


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
    for name, (hair, skin, coat, shape, colour) in CHARACTERS.items():
        sheet.add(name + "_Icon_Head.png", head(hair, skin, coat))
        sheet.add(name + "_Icon_Weapon.png", weapon(shape, colour))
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
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
