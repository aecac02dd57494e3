#!/usr/bin/python3
"""Draws the interface pictures of the pages over the running world: the world map's and the dungeon tally's
buttons, the inventory's tabs, section frames and collection icons, the conversation panel, bubble and tab, and the
characters' portraits, silhouettes and second outfits that the character picker and inventory show.

    draw_ingame_pages.py ASSETS_FOLDER

Adds its PNGs to ASSETS_FOLDER/AtlasSources/UIAtlas/ and its nine-slice borders to that folder's Info.json, keeping
what draw_interface.py wrote there, so it runs after that script. Same palette, one pixel per point, hard edges.
"""
import json
import sys
from pathlib import Path

from needs import need

need("PIL")
from PIL import Image, ImageDraw

import draw_figures as fig

from draw_interface import Sheet, blank, box, brass_frame, dialog_panel, frame_lines, plate_button, rivet, round_plate
from palette import rgba


class AddedSheet(Sheet):
    """Pictures added to an atlas folder that draw_interface.py fills first: its pictures and borders stay."""

    def __init__(self, folder):
        self.folder = folder
        info_path = folder / "Info.json"
        self.info = json.loads(info_path.read_text())["frames"] if info_path.exists() else {}


def arrow_button(size, direction):
    """A round brass plate with an amber arrow: right for going on, up out of a tray for sharing."""
    image = round_plate(size)
    draw = ImageDraw.Draw(image)
    c = size / 2
    a = size * 0.16
    if direction == "right":
        points = [(c - a * 0.8, c - a), (c + a, c), (c - a * 0.8, c + a)]
    else:
        points = [(c, c - a * 1.2), (c + a, c - a * 0.1), (c - a, c - a * 0.1)]
        box(draw, int(c - a * 0.35), int(c - a * 0.2), int(c + a * 0.35), int(c + a * 0.9), rgba("Amber3"))
        box(draw, int(c - a * 1.1), int(c + a * 0.9), int(c + a * 1.1), int(c + a * 1.2), rgba("Brass4"))
    draw.polygon([(x + 1, y + 1) for x, y in points], fill=rgba("Amber0"))
    draw.polygon(points, fill=rgba("Amber3"))
    draw.point((int(points[0][0]) + 1, int(points[0][1]) + 2), fill=rgba("Glow"))
    return image


def tab(w, h):
    """A file tab: a plate whose lower edge runs under the frame it belongs to."""
    image = blank(w, h)
    draw = ImageDraw.Draw(image)
    box(draw, 2, 0, w - 2, h, rgba("Brass0"))
    box(draw, 0, 2, w, h, rgba("Brass0"))
    box(draw, 3, 1, w - 3, h, rgba("Brass2"))
    box(draw, 1, 3, w - 1, h, rgba("Brass2"))
    box(draw, 3, 1, w - 3, 2, rgba("Brass4"))
    box(draw, 5, 5, w - 5, h, rgba("Brass0"))
    box(draw, 6, 6, w - 6, h, rgba("Indigo1"))
    box(draw, 6, 6, w - 6, 8, rgba("Indigo2"))
    for x in (9, w - 10):
        rivet(draw, x, 9, 1)
    return image


def section_frame(size):
    """The thin brass rule around a section of the inventory; its middle stays open."""
    image = blank(size, size)
    draw = ImageDraw.Draw(image)
    brass_frame(draw, size, size, 5)
    for x, y in ((2, 2), (size - 3, 2), (2, size - 3), (size - 3, size - 3)):
        rivet(draw, x, y, 1)
    return image


def section_title_plate(w, h):
    """The name plate of an inventory section, standing on the frame's top rule: a brass rim round an indigo field,
    lit along its top, with a rivet in each corner (where the nine-slicing leaves them unstretched)."""
    image = blank(w, h)
    draw = ImageDraw.Draw(image)
    box(draw, 1, 0, w - 1, h, rgba("Brass0"))
    box(draw, 0, 1, w, h - 1, rgba("Brass0"))
    box(draw, 1, 1, w - 1, h - 1, rgba("Brass2"))
    box(draw, 2, 1, w - 2, 2, rgba("Brass4"))
    box(draw, 1, h - 2, w - 1, h - 1, rgba("Brass1"))
    box(draw, 3, 3, w - 3, h - 3, rgba("Brass0"))
    box(draw, 4, 4, w - 4, h - 4, rgba("Indigo1"))
    box(draw, 4, 4, w - 4, 6, rgba("Indigo2"))
    for x in (6, w - 7):
        for y in (6, h - 7):
            rivet(draw, x, y, 1)
    return image


def price_tag(w, h):
    """The paper tag a shop's price stands on: pale enough for black and red figures alike, whatever wall or floor
    is behind it, with a thin brass rim and a darker foot."""
    image = blank(w, h)
    draw = ImageDraw.Draw(image)
    box(draw, 1, 0, w - 1, h, rgba("Brass0"))
    box(draw, 0, 1, w, h - 1, rgba("Brass0"))
    box(draw, 1, 1, w - 1, h - 1, rgba("Brass3"))
    box(draw, 2, 2, w - 2, h - 2, rgba("Paper"))
    box(draw, 2, h - 4, w - 2, h - 2, rgba("Grey2"))
    return image


def lamp_crystal(size, lit):
    """A Crispel: the lamp crystal a dungeon gives up, faceted teal, glowing amber at its heart when chosen."""
    image = blank(size, size)
    draw = ImageDraw.Draw(image)
    c = size / 2
    outer = [(c, 3), (size - 10, c - 4), (size - 13, size - 6), (13, size - 6), (10, c - 4)]
    draw.polygon([(x + 1, y + 1) for x, y in outer], fill=rgba("Ink"))
    draw.polygon(outer, fill=rgba("Teal1"))
    draw.polygon([(c, 3), (size - 10, c - 4), (c, c)], fill=rgba("Teal3"))
    draw.polygon([(c, 3), (10, c - 4), (c, c)], fill=rgba("Mist" if lit else "Teal4"))
    draw.polygon([(c, c), (size - 13, size - 6), (13, size - 6)], fill=rgba("Teal0"))
    core = size * (0.16 if lit else 0.09)
    draw.ellipse((c - core, c - core, c + core, c + core), fill=rgba("Amber4" if lit else "Amber2"))
    if lit:
        draw.ellipse((c - core / 2, c - core / 2, c + core / 2, c + core / 2), fill=rgba("Glow"))
    box(draw, int(c - 8), size - 6, int(c + 8), size - 3, rgba("Brass2"))
    box(draw, int(c - 8), size - 6, int(c + 8), size - 5, rgba("Brass4"))
    return image


def figurine(size, lit):
    """A little brass statuette of a lamplighter on a plinth."""
    image = blank(size, size)
    draw = ImageDraw.Draw(image)
    c = size // 2
    body, light = ("Brass4", "Brass5") if lit else ("Brass3", "Brass4")
    box(draw, c - 12, size - 9, c + 12, size - 4, rgba("Brass1"))
    box(draw, c - 10, size - 11, c + 10, size - 9, rgba("Brass2"))
    draw.ellipse((c - 5, 7, c + 5, 17), fill=rgba(body))
    draw.polygon([(c - 8, size - 11), (c - 5, 17), (c + 5, 17), (c + 8, size - 11)], fill=rgba(body))
    draw.line((c + 6, 20, c + 13, 9), fill=rgba("Brass1"), width=2)
    draw.ellipse((c + 11, 5, c + 17, 11), fill=rgba("Amber4" if lit else "Amber2"))
    draw.line((c - 3, 9, c - 3, size - 13), fill=rgba(light))
    return image


def heart_piece(size):
    """A quarter of a heart, its lit glass in the corner of a dark outline of the whole."""
    image = blank(size, size)
    draw = ImageDraw.Draw(image)
    s = size / 24
    outline = [(12, 21), (3, 12), (2, 7), (5, 3), (9, 3), (12, 6), (15, 3), (19, 3), (22, 7), (21, 12)]
    draw.polygon([(x * s, y * s) for x, y in outline], outline=rgba("Red1"))
    piece = [(12, 6), (9, 3), (5, 3), (2, 7), (3, 12), (12, 12)]
    draw.polygon([(x * s, y * s) for x, y in piece], fill=rgba("Red0"))
    inner = [(11, 7), (8.5, 4.5), (5.5, 4.5), (3.5, 7.5), (4.3, 11), (11, 11)]
    draw.polygon([(x * s, y * s) for x, y in inner], fill=rgba("Red2"))
    box(draw, int(5 * s), int(6 * s), int(7 * s), int(8 * s), rgba("Rose"))
    return image


def wick_tin(size):
    """Widow Pellow's wick tin, the satchel's picture of her quest: a round brass tin, its lid ajar, coiled wicks
    showing."""
    image = blank(size, size)
    draw = ImageDraw.Draw(image)
    c = size // 2
    draw.ellipse((c - 16, size - 18, c + 16, size - 6), fill=rgba("Brass1"))
    box(draw, c - 16, 22, c + 16, size - 12, rgba("Brass2"))
    box(draw, c - 16, 22, c - 11, size - 12, rgba("Brass3"))
    box(draw, c + 12, 22, c + 16, size - 12, rgba("Brass1"))
    draw.ellipse((c - 16, 16, c + 16, 28), fill=rgba("Brass0"))
    for k in range(3):
        draw.arc((c - 11 + k * 4, 17 + k, c + 11 - k * 4, 27 - k), 0, 360, fill=rgba("Paper" if k % 2 else "Grey2"))
    draw.polygon([(c - 17, 15), (c + 15, 6), (c + 17, 10), (c - 15, 19)], fill=rgba("Brass3"))
    draw.line((c - 15, 16, c + 14, 8), fill=rgba("Brass5"))
    box(draw, c - 3, 30, c + 3, 34, rgba("Brass4"))
    return image


def unknown_item(size):
    """An empty slot with a question mark: something not yet known."""
    image = blank(size, size)
    draw = ImageDraw.Draw(image)
    box(draw, 4, 4, size - 4, size - 4, rgba("Night"))
    frame_lines(draw, 4, 4, size - 4, size - 4, rgba("Indigo2"))
    c = size // 2
    draw.arc((c - 8, 10, c + 8, 26), 180, 90, fill=rgba("Grey2"), width=3)
    box(draw, c - 1, 24, c + 2, 31, rgba("Grey2"))
    box(draw, c - 1, 34, c + 2, 38, rgba("Grey2"))
    return image


def outfit_icon(size):
    """A coat on a hanger: a character's second outfit before it is found."""
    image = blank(size, size)
    draw = ImageDraw.Draw(image)
    c = size // 2
    draw.line((c, 5, c, 9), fill=rgba("Brass3"), width=2)
    draw.line((c - 14, 15, c, 9, c + 14, 15), fill=rgba("Brass3"), width=2)
    coat = [(c - 13, 15), (c + 13, 15), (c + 16, size - 6), (c - 16, size - 6)]
    draw.polygon([(x + 1, y + 1) for x, y in coat], fill=rgba("Ink"))
    draw.polygon(coat, fill=rgba("Violet"))
    draw.polygon([(c - 4, 15), (c + 4, 15), (c, 28)], fill=rgba("Paper"))
    draw.line((c, 28, c, size - 6), fill=rgba("Indigo2"))
    for y in (31, 37):
        draw.point((c + 3, y), fill=rgba("Brass4"))
    return image


def speech_bubble(size, border):
    """The speech balloon: warm paper with a dark ink rim, for black words."""
    image = blank(size, size)
    draw = ImageDraw.Draw(image)
    r = border - 4
    draw.rounded_rectangle((0, 0, size - 1, size - 1), radius=r, fill=rgba("Ink"))
    draw.rounded_rectangle((2, 2, size - 3, size - 3), radius=r - 2, fill=rgba("Paper"))
    draw.line((r, 4, size - r, 4), fill=rgba("Glow"))
    return image


def bubble_tab(w, h):
    """The balloon's tail, pointing down at the speaker."""
    image = blank(w, h)
    draw = ImageDraw.Draw(image)
    points = [(w * 0.2, 0), (w * 0.6, 0), (w * 0.35, h - 1)]
    draw.polygon(points, fill=rgba("Ink"))
    draw.polygon([(w * 0.2 + 3, 0), (w * 0.6 - 3, 0), (w * 0.35, h - 6)], fill=rgba("Paper"))
    return image


def avatar_frame(size):
    """A brass frame around the speaker's portrait; the picture shows through its middle."""
    image = blank(size, size)
    draw = ImageDraw.Draw(image)
    brass_frame(draw, size, size, 8)
    frame_lines(draw, 8, 8, size - 8, size - 8, rgba("Ink"))
    for x, y in ((4, 4), (size - 5, 4), (4, size - 5), (size - 5, size - 5)):
        rivet(draw, x, y, 2)
    c = size // 2
    box(draw, c - 6, 0, c + 6, 4, rgba("Amber3"))
    return image


# The playable characters as the outfit registry numbers them: hair, skin, coat and trim, and second coat. Their
# weapon icons are the play page's, in its own atlas.
CHARACTERS = (
    ("Garrick", "000", "Amber1", "Rose", "Teal2", "Brass3", "Red1"),
    ("Bram", "001", "Grey1", "Rose", "Indigo3", "Brass2", "Teal3"),
    ("Ysolde", "002", "Amber3", "Paper", "Violet", "Brass4", "Teal2"),
    ("Orrin", "003", "Ink", "Amber2", "Teal1", "Brass3", "Amber1"),
    ("Corwin", "004", "Brass1", "Rose", "Red1", "Brass4", "Indigo2"),
    ("Tobren", "005", "Amber0", "Amber2", "Grey1", "Brass2", "Violet"),
    ("Tamsin", "006", "Red1", "Paper", "Teal3", "Brass4", "Amber1"),
    ("Rowenna", "007", "Night", "Amber3", "Indigo2", "Brass3", "Red1"),
)


def portrait(size, hair, skin, coat, trim):
    """A head-and-shoulders portrait on a dusk field, lit from the left by a lamp."""
    image = blank(size, size)
    draw = ImageDraw.Draw(image)
    box(draw, 0, 0, size, size, rgba("Indigo1"))
    box(draw, 0, 0, size, size // 3, rgba("Indigo2"))
    c = size // 2
    draw.ellipse((c - 22, size - 22, c + 22, size + 18), fill=rgba(coat))
    draw.polygon([(c - 5, size - 22), (c + 5, size - 22), (c, size - 12)], fill=rgba(trim))
    box(draw, c - 5, size - 28, c + 5, size - 20, rgba(skin))
    draw.ellipse((c - 12, 14, c + 12, size - 24), fill=rgba(skin))
    draw.pieslice((c - 14, 10, c + 14, 40), 180, 360, fill=rgba(hair))
    box(draw, c - 14, 24, c - 10, 34, rgba(hair))
    box(draw, c - 6, 28, c - 3, 31, rgba("Ink"))
    box(draw, c + 4, 28, c + 7, 31, rgba("Ink"))
    draw.line((c - 3, 38, c + 4, 38), fill=rgba("Red1"))
    draw.point((c - 10, 30), fill=rgba("Glow"))
    return image


def silhouette(size):
    """The shape of a character not yet met, in white for the page to tint."""
    image = blank(size, size)
    draw = ImageDraw.Draw(image)
    c = size // 2
    draw.ellipse((c - 22, size - 22, c + 22, size + 18), fill=rgba("Paper"))
    draw.ellipse((c - 13, 12, c + 13, size - 24), fill=rgba("Paper"))
    box(draw, c - 5, size - 28, c + 5, size - 20, rgba("Paper"))
    return image


def outfit_cell(size, coat, trim, lit):
    """A character's second coat as the inventory's outfit grid shows it."""
    image = blank(size, size)
    draw = ImageDraw.Draw(image)
    c = size // 2
    if lit:
        draw.ellipse((2, 2, size - 3, size - 3), fill=rgba("Amber1"))
    draw.line((c - 14, 15, c, 9, c + 14, 15), fill=rgba("Brass4" if lit else "Brass2"), width=2)
    coat_shape = [(c - 13, 15), (c + 13, 15), (c + 16, size - 6), (c - 16, size - 6)]
    draw.polygon(coat_shape, fill=rgba(coat))
    draw.polygon([(c - 4, 15), (c + 4, 15), (c, 28)], fill=rgba(trim))
    return image


# Garrick's second coat in place of his teal one, shade for shade.
GARRICK_OUTFIT = {fig.COAT: "Red1", fig.COAT_SHADE: "Red0", fig.COAT_LIGHT: "Red2"}
PORTRAIT_ZOOM = 3


def garrick_bust(outfit=False):
    """Garrick's head and shoulders as his figure shows them facing the viewer, without his pole."""
    cell = fig.Cell()
    fig.coat(cell, 16, 0)
    fig.head(cell, 16, 0, "Down")
    fig.arm(cell, 9, 24, 8, 32)
    fig.arm(cell, 23, 24, 24, 32)
    image = cell.finish(shadow=False)
    if outfit:
        swaps = {rgba(a): rgba(b) for a, b in GARRICK_OUTFIT.items()}
        image.putdata([swaps.get(p, p) for p in image.getdata()])
    return image.crop((5, 5, 27, 27))


def bust_portrait(bust, size=64):
    """The bust enlarged on the dusk field lit from the left, cut at the portrait's foot."""
    image = blank(size, size)
    draw = ImageDraw.Draw(image)
    box(draw, 0, 0, size, size, rgba("Indigo1"))
    box(draw, 0, 0, size, size // 3, rgba("Indigo2"))
    box(draw, 0, 0, 4, size, rgba("Teal1"))
    big = bust.resize((bust.width * PORTRAIT_ZOOM, bust.height * PORTRAIT_ZOOM), Image.NEAREST)
    image.alpha_composite(big, ((size - big.width) // 2, size - big.height + 2))
    return image


def bust_silhouette(bust, size=64):
    """The bust's shape in white, for the picker to tint while the character is not yet met."""
    mask = blank(size, size)
    big = bust.resize((bust.width * PORTRAIT_ZOOM, bust.height * PORTRAIT_ZOOM), Image.NEAREST)
    mask.alpha_composite(big, ((size - big.width) // 2, size - big.height + 2))
    out = blank(size, size)
    out.paste(Image.new("RGBA", (size, size), rgba("Paper")), (0, 0), mask.getchannel("A"))
    return out


def draw_characters(sheet):
    for name, number, hair, skin, coat, trim, second in CHARACTERS:
        outfit = "Outfit" + number
        if name == "Garrick":
            # The lead's portraits are his figure's own face, as the companions' are theirs.
            sheet.add(name + "_Icon_Full.png", bust_portrait(garrick_bust()))
            sheet.add(outfit + "_Icon_Full.png", bust_portrait(garrick_bust(outfit=True)))
            sheet.add(name + "_Icon_White.png", bust_silhouette(garrick_bust()))
        else:
            sheet.add(name + "_Icon_Full.png", portrait(64, hair, skin, coat, trim))
            sheet.add(outfit + "_Icon_Full.png", portrait(64, hair, skin, second, trim))
            sheet.add(name + "_Icon_White.png", silhouette(64))
        sheet.add(outfit + "_Icon.png", outfit_cell(48, second, trim, False))
        sheet.add(outfit + "_IconUnselected.png", outfit_cell(48, second, trim, False))
        sheet.add(outfit + "_IconSelected.png", outfit_cell(48, second, trim, True))


def draw_pages(sheet):
    sheet.add("HUDCrispel.png", lamp_crystal(48, False))
    sheet.add("HUDCrispel.Selected.png", lamp_crystal(48, True))
    sheet.add("HUDFigurine.png", figurine(48, False))
    sheet.add("HUDFigurine.Selected.png", figurine(48, True))
    sheet.add("HUDHeartPiece.png", heart_piece(48))
    sheet.add("InventoryItemUnknown.png", unknown_item(48))
    sheet.add("QuestIconWick.png", wick_tin(48))
    sheet.add("GarrickUpgrade000_Icon.png", outfit_icon(48))
    sheet.add("ContinueButtonBG.png", plate_button(64, 64, "Amber0", "Brass5", "Brass3", lamp="Amber1"), border=16)
    sheet.add("ShareButton.png", arrow_button(72, "up"))
    sheet.add("ConversationNextButton.png", arrow_button(64, "right"))
    sheet.add("UITab.png", tab(64, 48), border=14)
    sheet.add("DialogBorder001.png", section_frame(32), border=10, interior=False)
    sheet.add("SectionTitlePlate.png", section_title_plate(32, 24), border=10)
    sheet.add("PriceTag.png", price_tag(24, 24), border=6)
    sheet.add("ConversationBackground.png", dialog_panel(96, 96, "Ink", "Teal2", 22), border=30)
    sheet.add("TextBubble01.png", speech_bubble(64, 20), border=20)
    sheet.add("TextBubbleTab01.png", bubble_tab(64, 36))
    sheet.add("ConversationAvatarFrame.png", avatar_frame(64), border=14, interior=False)


def main(argv):
    sheet = AddedSheet(Path(argv[0]) / "AtlasSources" / "UIAtlas")
    draw_pages(sheet)
    draw_characters(sheet)
    sheet.finish()
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
