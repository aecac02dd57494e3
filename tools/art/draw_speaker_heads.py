#!/usr/bin/python3
"""Draws the dialogue heads of the characters who speak but have none of their own, from their figures: the play
page shows "<speaker>_Icon_Head.png" beside a line, and the plain generic head for a speaker without one.

    draw_speaker_heads.py ASSETS_FOLDER [PREVIEW_FOLDER]

The speakers are read from ASSETS_FOLDER/Data/Dialogue.xml (the last part of each line's Speaker) together with
those of HEAD_TOO, who speak in scenes of their own; each is drawn from the first frame of its unit's first idle
set (the prototype's Visual, else its name, as the game finds a figure), cut at the head and shoulders and laid on
the dark plate that the play page's other heads stand on. A head that another script has drawn is kept. The heads
go to ASSETS_FOLDER/AtlasSources/HUDAtlas/; run this after draw_world_hud.py, draw_cast.py and draw_cast_b.py.
With a preview folder, a contact sheet of the heads drawn.
"""
import json
import sys
import xml.etree.ElementTree as ElementTree
from pathlib import Path

from needs import need

need("PIL")
from PIL import Image

from draw_ingame_pages import AddedSheet
from draw_world_hud import figure_head

HEAD_SUFFIX = "_Icon_Head.png"
# Speakers of the boss scenes and the watch: the constables' sergeant, the alchemist and the archivist.
HEAD_TOO = ("VibroGuard2", "HumPikeSergeant", "BossScientist", "Alchemist", "Archivist")
BUST = 22  # the plate's field, in the figure's own pixels


def speakers(assets):
    names = []
    for line in ElementTree.parse(assets / "Data" / "Dialogue.xml").getroot().iter("Dialogue"):
        speaker = (line.get("Speaker") or "").rsplit(".", 1)[-1]
        if speaker and speaker not in names:
            names.append(speaker)
    return names + [name for name in HEAD_TOO if name not in names]


def first_frames(assets):
    """Prototype or figure name -> the first frame of the figure's first idle set, as the game finds a figure: a
    prototype by its Visual, else by its own name."""
    visual = {proto.get("Name"): proto.get("Visual") or proto.get("Name")
              for proto in ElementTree.parse(assets / "Data" / "ProtoUnits.xml").getroot().iter("ProtoUnit")}
    sheets = {}
    for figure in ElementTree.parse(assets / "Data" / "AnimDefs.xml").getroot().iter("Figure"):
        sets = list(figure.iter("Set"))
        idle = [s for s in sets if s.get("Type", "").startswith("Idle")] or sets
        anims = list(idle[0].iter("Anim")) if idle else []
        if anims:
            sheets.setdefault(figure.get("Name"), anims[0].get("SpriteSheet"))
    for name in sheets:
        visual.setdefault(name, name)
    frames = {}
    for name, figure in visual.items():
        png = assets / "SpriteSheets" / figure / f"{sheets.get(figure)}.png"
        if figure not in sheets or not png.exists():
            continue
        meta = json.loads(png.with_suffix(".json").read_text())
        frames[name] = Image.open(png).convert("RGBA").crop((0, 0, meta["cellWidth"], meta["cellHeight"]))
    return frames


def bust_of(frame):
    """The head and shoulders: a square from just above the figure's crown, centred on its upper body. A figure
    wider than it is tall (a machine that speaks) is shown whole instead, made small enough to fit."""
    alpha = frame.getchannel("A")
    box = alpha.getbbox()
    if not box:
        return None
    if box[2] - box[0] > box[3] - box[1]:
        whole = frame.crop(box)
        scale = min(BUST / whole.width, BUST / whole.height)
        whole = whole.resize((max(1, round(whole.width * scale)), max(1, round(whole.height * scale))), Image.NEAREST)
        bust = Image.new("RGBA", (BUST, BUST), (0, 0, 0, 0))
        bust.alpha_composite(whole, ((BUST - whole.width) // 2, BUST - whole.height - 1))
        return bust
    top = box[1]
    band = alpha.crop((0, top, frame.width, min(frame.height, top + BUST)))
    columns = band.getbbox() or (0, 0, frame.width, BUST)
    centre = (columns[0] + columns[2]) // 2
    left = max(0, min(frame.width - BUST, centre - BUST // 2))
    bust = Image.new("RGBA", (BUST, BUST), (0, 0, 0, 0))
    bust.alpha_composite(frame.crop((left, max(0, top - 1), left + BUST, max(0, top - 1) + BUST)))
    return bust


def main(argv):
    if len(argv) not in (2, 3):
        print(__doc__)
        return 2
    assets = Path(argv[1])
    sheet = AddedSheet(assets / "AtlasSources" / "HUDAtlas")
    frames = first_frames(assets)
    drawn = []
    for name in speakers(assets):
        if (sheet.folder / (name + HEAD_SUFFIX)).exists() or name not in frames:
            continue
        bust = bust_of(frames[name])
        if bust is None:
            continue
        head = figure_head(bust)
        sheet.add(name + HEAD_SUFFIX, head)
        drawn.append(head)
    sheet.finish()
    if len(argv) == 3 and drawn:
        board = Image.new("RGBA", (sum(h.width + 4 for h in drawn), drawn[0].height), (40, 40, 48, 255))
        for i, head in enumerate(drawn):
            board.alpha_composite(head, (i * (head.width + 4), 0))
        board.save(Path(argv[2]) / "speaker_heads.png")
    print("heads drawn:", len(drawn))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
