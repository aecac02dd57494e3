#!/usr/bin/python3
"""Pictures for a person to judge the interface art by: a contact sheet of every atlas image and mock-ups of the
title page, an OK dialog and a menu page at 1334 x 750, laid out as the pages lay them out.

    preview.py ASSETS_FOLDER OUTPUT_FOLDER

Nothing here is shipped; the mock-ups only approximate the game's own drawing (nine-slice panels, point filtering).
"""
import json
import sys
from pathlib import Path

from needs import need

need("PIL")
from PIL import Image, ImageDraw, ImageFont

from draw_interface import ATLASES, FIRST_ROW_SIZES, SECOND_ROW_SIZES
from palette import rgb

SCREEN = (1334, 750)


def load_sheet(assets, atlas):
    folder = assets / "AtlasSources" / atlas
    info = json.loads((folder / "Info.json").read_text())["frames"]
    return {p.name: Image.open(p).convert("RGBA") for p in sorted(folder.glob("*.png"))}, info


def contact_sheet(assets, out):
    tiles = []
    label_font = ImageFont.truetype(str(assets / "Fonts" / "VesperMono.ttf"), 13)
    for atlas in ATLASES:
        images, _ = load_sheet(assets, atlas)
        for name, image in images.items():
            if name == "AppLoadHD.png":
                image = image.resize((image.width // 2, image.height // 2), Image.Resampling.NEAREST)
            tiles.append((f"{atlas}/{name}", image))
    width, x, y, row_h = 1600, 10, 10, 0
    places = []
    for name, image in tiles:
        w, h = max(image.width, 150), image.height + 20
        if x + w > width:
            x, y, row_h = 10, y + row_h + 10, 0
        places.append((x, y, name, image))
        x += w + 10
        row_h = max(row_h, h)
    sheet = Image.new("RGB", (width, y + row_h + 10), (40, 40, 48))
    draw = ImageDraw.Draw(sheet)
    for x, y, name, image in places:
        for cy in range(0, image.height, 8):
            for cx in range(0, image.width, 8):
                shade = (70, 70, 80) if (cx + cy) // 8 % 2 else (55, 55, 64)
                draw.rectangle((x + cx, y + cy, x + min(cx + 7, image.width - 1), y + min(cy + 7, image.height - 1)),
                               fill=shade)
        sheet.paste(image, (x, y), image)
        draw.text((x, y + image.height + 3), name.split("/")[-1], font=label_font, fill=(220, 220, 220))
    sheet.save(out / "contact_sheet.png")


def sliced(image, border, size, interior=True):
    """A nine-slice drawing of the image at the size, as the game's sliced sprite draws it."""
    w, h = size
    b = border
    sw, sh = image.size
    result = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    xs = [(0, b, 0, b), (b, sw - b, b, w - b), (sw - b, sw, w - b, w)]
    ys = [(0, b, 0, b), (b, sh - b, b, h - b), (sh - b, sh, h - b, h)]
    for i, (sx0, sx1, dx0, dx1) in enumerate(xs):
        for j, (sy0, sy1, dy0, dy1) in enumerate(ys):
            if i == 1 and j == 1 and not interior:
                continue
            if dx1 > dx0 and dy1 > dy0:
                piece = image.crop((sx0, sy0, sx1, sy1)).resize((dx1 - dx0, dy1 - dy0), Image.Resampling.NEAREST)
                result.paste(piece, (dx0, dy0))
    return result


def put(canvas, image, centre, size=None):
    if size:
        image = image.resize(size, Image.Resampling.NEAREST)
    canvas.alpha_composite(image, (int(centre[0] - image.width / 2), int(centre[1] - image.height / 2)))


def text(canvas, words, font, size, colour, centre, shadow=None):
    f = ImageFont.truetype(font, size)
    draw = ImageDraw.Draw(canvas)
    box = draw.textbbox((0, 0), words, font=f)
    x = centre[0] - (box[2] - box[0]) / 2 - box[0]
    y = centre[1] - (box[3] - box[1]) / 2 - box[1]
    if shadow:
        draw.text((x + 2, y + 2), words, font=f, fill=shadow)
    draw.text((x, y), words, font=f, fill=colour)


def title_page(assets, font):
    images, _ = load_sheet(assets, "MainMenuAtlas")
    ui, _ = load_sheet(assets, "UIAtlas")
    w, h = SCREEN
    canvas = Image.new("RGBA", SCREEN, (0, 0, 0, 255))
    s = h / 1080
    put(canvas, images["AppLoadHD.png"], (w / 2, h / 2), (round(1920 * s), round(1080 * s)))
    put(canvas, images["StaticStars.png"], (w / 2, 194), (844, 388))
    for row, (first, sizes, centre_y) in enumerate(((1, FIRST_ROW_SIZES, 196), (9, SECOND_ROW_SIZES, 286))):
        total = sum(size[0] for size in sizes)
        x = w / 2 - total / 2
        offsets = [(0, -14), (-12, 0), (0, 0), (-12, 0), (-4, 0), (0, 0), (0, 0), (-6, -14)] if row == 0 else \
            [(0, 0), (0, 0), (4, 0), (4, 0), (0, 0), (0, 0)]
        for i, size in enumerate(sizes):
            image = images["Letter%02d.png" % (first + i)]
            put(canvas, image, (x + size[0] / 2 + offsets[i][0], centre_y - offsets[i][1]))
            x += size[0]
    put(canvas, images["TopBar.png"], (w / 2, 140))
    put(canvas, images["SideBar.png"], (167 + 200 + 46, 278))
    put(canvas, images["SideBar.png"], (w - 167 - 200 - 46, 278))
    text(canvas, "The Lamplighter's Return", font, 32, rgb("Rose"), (w / 2, 356), shadow=rgb("Ink"))
    text(canvas, "Light the Lamp", font, 48, rgb("Brass4"), (w / 2, h / 2 + 170), shadow=rgb("Ink"))
    put(canvas, ui["ButtonMenu.png"], (w - 16 - 64, 16 + 64))
    text(canvas, "\u00a9 2026 The Vesper Lamplighters' Guild. Made with lamplight.", font, 24, rgb("Rose"),
         (w / 2, h - 16 - 36))
    return canvas


def darkened(under):
    """The page below a modal page, darkened as the pages darken it."""
    canvas = under.copy()
    canvas.alpha_composite(Image.new("RGBA", SCREEN, (0, 0, 0, 150)))
    return canvas


def ok_dialog(assets, font, under):
    ui, info = load_sheet(assets, "UIAtlas")
    canvas = darkened(under)
    w, h = SCREEN
    border = info["Dialog002.png"]["borderSize"]["left"]
    put(canvas, sliced(ui["Dialog002.png"], border, (828, 544)), (w / 2, h / 2))
    top = h / 2 - 272
    text(canvas, "Reset Save?", font, 64, (255, 0, 0), (w / 2, top + 32 + 48))
    text(canvas, "Every save slot will be wiped clean.", font, 24, (255, 0, 0), (w / 2, top + 176 + 40))
    text(canvas, "The lamps of Vesper will have to be lit anew.", font, 24, (255, 0, 0), (w / 2, top + 176 + 80))
    for i, label in enumerate(("Yes", "No")):
        cx = w / 2 + (-200 if i == 0 else 200)
        put(canvas, ui["BlackSquare.png"], (cx, h / 2 + 272 - 48 - 48), (300, 96))
        text(canvas, label, font, 32, rgb("Brass4"), (cx, h / 2 + 272 - 96))
    return canvas


def menu_page(assets, font, under):
    ui, info = load_sheet(assets, "UIAtlas")
    canvas = darkened(under)
    w, h = SCREEN
    put(canvas, sliced(ui["Dialog003.png"], info["Dialog003.png"]["borderSize"]["left"], (600, 730)), (w / 2, h / 2))
    text(canvas, "Choose Your Lamp", font, 64, (255, 0, 0), (w / 2, h / 2 - 365 + 70))
    for i, (title, detail) in enumerate((("Lamplighter", "Ysolde, Garrick  01:12:09  37.5%"),
                                         ("Old Lantern", "A harder road: one heart fewer, no second chances."))):
        cy = h / 2 - 110 + i * 262
        name = "Button003.png" if i == 0 else "Button002.png"
        put(canvas, sliced(ui[name], 16, (500, 256)), (w / 2, cy))
        text(canvas, title, font, 64, rgb("Brass4"), (w / 2, cy - 50), shadow=rgb("Ink"))
        text(canvas, detail, font, 24, rgb("Paper"), (w / 2, cy + 60))
    text(canvas, "Reset Save removes a slot.", font, 32, (128, 128, 128), (w / 2, h / 2 + 330))
    return canvas


def main(argv):
    assets, out = Path(argv[0]), Path(argv[1])
    out.mkdir(parents=True, exist_ok=True)
    font = str(assets / "Fonts" / "Vesper.ttf")
    contact_sheet(assets, out)
    title = title_page(assets, font)
    title.convert("RGB").save(out / "title.png")
    ok_dialog(assets, font, title).convert("RGB").save(out / "dialog.png")
    menu_page(assets, font, title).convert("RGB").save(out / "menu.png")
    widgets_page(assets, font, title).convert("RGB").save(out / "widgets.png")
    return 0



def widgets_page(assets, font, under):
    """The credits box (a box with a frame laid over it), standard buttons, toggles and a scrollbar."""
    ui, info = load_sheet(assets, "UIAtlas")
    pre, pre_info = load_sheet(assets, "PregameAtlas")
    canvas = darkened(under)
    w, h = SCREEN

    def border(name, table=info):
        return table[name]["borderSize"]["left"]

    put(canvas, sliced(ui["UIBox001.png"], border("UIBox001.png"), (740, 640)), (w / 2 - 200, h / 2))
    put(canvas, sliced(ui["UIBorder001.png"], border("UIBorder001.png"), (740, 640), interior=False), (w / 2 - 200, h / 2))
    text(canvas, "Lamplighters", font, 72, rgb("Brass4"), (w / 2 - 200, h / 2 - 320 + 68))
    text(canvas, "Made By", font, 48, rgb("Amber4"), (w / 2 - 200, h / 2 - 120))
    text(canvas, "The Vesper Lamplighters' Guild", font, 36, rgb("Paper"), (w / 2 - 200, h / 2 - 60))
    put(canvas, sliced(ui["ScrollBarGutter.png"], border("ScrollBarGutter.png"), (16, 480)), (w / 2 + 120, h / 2 + 48))
    put(canvas, sliced(ui["ScrollBarPip.png"], border("ScrollBarPip.png"), (16, 120)), (w / 2 + 120, h / 2 - 80))
    put(canvas, ui["ButtonClose.png"], (w / 2 - 570 + 36 + 32, h / 2 - 320 + 36 + 32))
    for i, label in enumerate(("Sounds: On", "Music: Off")):
        cy = h / 2 - 150 + i * 130
        put(canvas, sliced(ui["UIBox001.png"], border("UIBox001.png"), (420, 108)), (w / 2 + 400, cy))
        text(canvas, label, font, 48, rgb("Brass4"), (w / 2 + 400, cy))
    put(canvas, ui["ButtonOn.png"], (w / 2 + 250, h / 2 + 140))
    put(canvas, ui["ButtonOff.png"], (w / 2 + 320, h / 2 + 140))
    put(canvas, sliced(ui["Button004.png"], border("Button004.png"), (192, 64)), (w / 2 + 480, h / 2 + 140))
    text(canvas, "Close", font, 24, (255, 0, 0), (w / 2 + 480, h / 2 + 140))
    put(canvas, sliced(pre["ProgressBarBack.png"], border("ProgressBarBack.png", pre_info), (400, 24)),
        (w / 2 + 400, h / 2 + 240))
    put(canvas, sliced(pre["ProgressBarFill.png"], border("ProgressBarFill.png", pre_info), (260, 24)),
        (w / 2 + 400 - 70, h / 2 + 240))
    put(canvas, sliced(pre["ProgressBarFrame.png"], border("ProgressBarFrame.png", pre_info), (400, 24),
                       interior=False), (w / 2 + 400, h / 2 + 240))
    for i, name in enumerate(("HUDHeartFull.png", "HUDHeartHalf.png", "HUDHeartEmpty.png", "HUDCoin.png",
                              "HUDKeyCard.png", "UIButtonBug.png", "UIButtonOptions.png", "Spinner.png")):
        put(canvas, ui[name], (w / 2 + 220 + i * 50 + (20 if i > 4 else 0), h / 2 + 310))
    return canvas


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
