#!/usr/bin/python3
"""Pictures of every room for a person to judge the worlds by: the map's tile layers with each unit's figure
standing where the map places it, in its first idle frame.

    preview_rooms.py ASSETS_FOLDER OUTPUT_FOLDER [MAP ...]

Writes OUTPUT_FOLDER/<map>_<n>.png for room n of each map (all maps, or those named), at twice the size, and
OUTPUT_FOLDER/<map>.png with the whole map. Nothing here is shipped, and the game draws its own rooms: this only
lays the same pictures side by side as the room picture and the units would show them, without light, shadows of
the engine or animation, so that empty rooms, seams and figures that look alike show before a play.
"""
import json
import sys
import xml.etree.ElementTree as ElementTree
from pathlib import Path

from needs import need

need("PIL")
from PIL import Image

from draw_tiles import T

SCALE = 2


def properties(thing):
    found = thing.get("properties") or {}
    if isinstance(found, list):
        return {p["name"]: p["value"] for p in found}
    return found


def tile_pictures(maps, tileset_ref):
    path = (maps / tileset_ref["source"]).resolve()
    tileset = json.loads(path.read_text())
    return {int(i) + tileset_ref["firstgid"]: Image.open((path.parent / t["image"]).resolve()).convert("RGBA")
            for i, t in tileset["tiles"].items()}


def figures(assets):
    """Prototype name -> (first frame of its first set, pivot x, pivot y from the foot)."""
    visual = {}
    for proto in ElementTree.parse(assets / "Data" / "ProtoUnits.xml").getroot().iter("ProtoUnit"):
        visual[proto.get("Name")] = proto.get("Visual") or proto.get("Name")
    first = {}
    for figure in ElementTree.parse(assets / "Data" / "AnimDefs.xml").getroot().iter("Figure"):
        sets = list(figure.iter("Set"))
        idle = [s for s in sets if s.get("Type", "").startswith("Idle")] or sets
        for anim in idle[0].iter("Anim") if idle else ():
            first[figure.get("Name")] = anim.get("SpriteSheet")
            break
    frames = {}
    for proto, figure in visual.items():
        sheet = first.get(figure)
        png = assets / "SpriteSheets" / figure / f"{sheet}.png"
        if not sheet or not png.exists():
            continue
        meta = json.loads(png.with_suffix(".json").read_text())
        strip = Image.open(png).convert("RGBA")
        cell = strip.crop((0, 0, meta["cellWidth"], meta["cellHeight"]))
        frames[proto] = (cell, meta.get("pivotX", 0.5), meta.get("pivotY", 0.5))
    return frames


def draw_map(assets, name, frames):
    maps = assets / "Data" / "Maps"
    data = json.loads((maps / f"{name}.json").read_text())
    pictures = {}
    for ref in data["tilesets"]:
        pictures.update(tile_pictures(maps, ref))
    width, height = data["width"], data["height"]
    image = Image.new("RGBA", (width * T, height * T), (0, 0, 0, 255))
    rooms, units = [], []
    for layer in data["layers"]:
        if layer["type"] == "tilelayer":
            for i, gid in enumerate(layer["data"]):
                if gid in pictures:
                    image.alpha_composite(pictures[gid], ((i % width) * T, (i // width) * T))
        elif layer["name"] == "Rooms":
            rooms = layer["objects"]
        else:
            units += layer["objects"]
    # Lower units in front, as the game sorts them.
    for unit in sorted(units, key=lambda u: u["y"]):
        frame = frames.get(properties(unit).get("Proto"))
        if not frame:
            continue
        cell, pivot_x, pivot_y = frame
        cx, cy = unit["x"] + T // 2, unit["y"] + T // 2
        place = (round(cx - pivot_x * cell.width), round(cy - (1 - pivot_y) * cell.height))
        layer = Image.new("RGBA", image.size)
        layer.paste(cell, place)
        image.alpha_composite(layer)
    return image, rooms


def main(argv):
    if len(argv) < 3:
        print(__doc__)
        return 2
    assets, out = Path(argv[1]), Path(argv[2])
    out.mkdir(parents=True, exist_ok=True)
    names = argv[3:] or sorted(p.stem for p in (assets / "Data" / "Maps").glob("*.json"))
    frames = figures(assets)
    for name in names:
        image, rooms = draw_map(assets, name, frames)
        image.save(out / f"{name}.png")
        for n, room in enumerate(rooms):
            box = (room["x"], room["y"], room["x"] + room["width"], room["y"] + room["height"])
            picture = image.crop(box)
            picture.resize((picture.width * SCALE, picture.height * SCALE), Image.Resampling.NEAREST).save(
                out / f"{name}_{n}.png")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
