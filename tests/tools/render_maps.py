#!/usr/bin/python3
"""Renders every shipped map with the map editor's own rasterizer and fails, naming the map, when one does not open,
comes out empty, or shows another picture in a cell than its tile set names for that tile.

    render_maps.py ASSETS_FOLDER

The rasterizer reads a map the way the editor does: it finds the tile set from the map's folder and each tile's
picture from the tile set's folder, and where either is not found it draws a blank or a crossed-out box and still
exits 0. So each tile layer is drawn on its own and every cell that holds a tile is held against that tile's
picture. The object groups are left out: their outlines would cover the cells.

Exits 77 (a skip to CTest) when the rasterizer is not installed; CI installs it with the other test packages.
"""
import json
import os
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

from PIL import Image, ImageChops

SKIPPED = 77
RENDER_SECONDS = 120
FAULTS_NAMED = 5
GID_FLAGS = 0xE0000000  # the flip bits above a cell's tile number
# Pictures are drawn onto a premultiplied canvas, so a soft edge may come back a step or two off.
CHANNEL_TOLERANCE = 2


class MapFault(Exception):
    pass


def tile_layers(level):
    return [layer for layer in level.get("layers", [])
            if layer.get("type") == "tilelayer" and layer.get("visible", True)]


def tile_pictures(path, level):
    """gid -> the picture's path, for every tile of every tile set, found as the editor finds them."""
    pictures = {}
    for entry in level.get("tilesets", []):
        if "source" in entry:
            source = path.parent / entry["source"]
            try:
                tileset = json.loads(source.read_text())
            except (OSError, ValueError) as error:
                raise MapFault(f"its tile set {entry['source']} does not open ({error})")
            folder = source.parent
        else:
            tileset, folder = entry, path.parent
        if "image" in tileset:
            raise MapFault(f"its tile set {tileset.get('name', '')} is one picture; the game reads only sets of "
                           "one picture per tile")
        for key, tile in tileset.get("tiles", {}).items():
            pictures[entry["firstgid"] + int(key)] = (folder / tile.get("image", ""), tile.get("image", ""))
    return pictures


def render(rasterizer, path, layer, out):
    command = [rasterizer, "--no-smoothing", "--show-layer", layer, str(path), str(out)]
    environment = dict(os.environ, QT_QPA_PLATFORM="offscreen", XDG_RUNTIME_DIR=str(out.parent))
    try:
        done = subprocess.run(command, capture_output=True, text=True, timeout=RENDER_SECONDS, env=environment)
    except subprocess.TimeoutExpired:
        raise MapFault(f"did not render in {RENDER_SECONDS} s")
    if done.returncode != 0 or not out.is_file():
        said = " ".join((done.stdout + done.stderr).split())
        raise MapFault(f"does not open ({said or f'exit {done.returncode}'})")
    return Image.open(out).convert("RGBA")


def differs(drawn, picture):
    if drawn.size != picture.size:
        return True
    return max(high for _, high in ImageChops.difference(drawn, picture).getextrema()) > CHANNEL_TOLERANCE


def check(rasterizer, path, scratch):
    try:
        level = json.loads(path.read_text())
    except (OSError, ValueError) as error:
        raise MapFault(f"is not readable JSON ({error})")
    layers = tile_layers(level)
    if not layers:
        raise MapFault("has no visible tile layer")
    width, height = level["width"], level["height"]
    cell_width, cell_height = level["tilewidth"], level["tileheight"]
    pictures = tile_pictures(path, level)
    loaded = {}
    faults = {}  # what is wrong -> the cells where it shows
    shown = 0
    for layer in layers:
        drawn = render(rasterizer, path, layer["name"], scratch / f"{path.stem}.png")
        if drawn.size != (width * cell_width, height * cell_height):
            raise MapFault(f"renders {drawn.size[0]}x{drawn.size[1]} pixels, not "
                           f"{width * cell_width}x{height * cell_height}")
        for row in range(height):
            for column in range(width):
                gid = layer["data"][row * width + column]
                if not gid:
                    continue
                where = f"{layer['name']} ({column}, {row})"
                box = (column * cell_width, row * cell_height, (column + 1) * cell_width, (row + 1) * cell_height)
                cell = drawn.crop(box)
                shown += cell.getchannel("A").getbbox() is not None
                found = pictures.get(gid & ~GID_FLAGS)
                if found is None:
                    faults.setdefault(f"tile {gid} is in no tile set", []).append(where)
                    continue
                picture_path, written = found
                if picture_path not in loaded:
                    try:
                        loaded[picture_path] = Image.open(picture_path).convert("RGBA")
                    except OSError:
                        loaded[picture_path] = None
                picture = loaded[picture_path]
                if picture is None:
                    faults.setdefault(f"the picture {written} is not found from the tile set's folder or not a picture",
                                      []).append(where)
                    continue
                # A flipped tile or one of another size than a cell is only held to showing something.
                if gid & GID_FLAGS or picture.size != cell.size:
                    if cell.getchannel("A").getbbox() is None and picture.getchannel("A").getbbox() is not None:
                        faults.setdefault(f"tile {gid} is not drawn", []).append(where)
                elif differs(cell, picture):
                    faults.setdefault(f"another picture than {written} is drawn", []).append(where)
    if faults:
        named = [f"{fault} (at {cells[0]}" + (f" and {len(cells) - 1} more cells)" if len(cells) > 1 else ")")
                 for fault, cells in list(faults.items())[:FAULTS_NAMED]]
        more = f"; and {len(faults) - FAULTS_NAMED} more faults" if len(faults) > FAULTS_NAMED else ""
        raise MapFault("does not show its pictures: " + "; ".join(named) + more)
    if not shown:
        raise MapFault("renders empty")


def main(arguments):
    if len(arguments) != 2:
        print("usage: render_maps.py ASSETS_FOLDER", file=sys.stderr)
        return 2
    rasterizer = shutil.which("tmxrasterizer")
    if not rasterizer:
        print("SKIPPED: tmxrasterizer is not installed (Debian package tiled, listed in scripts/packages.txt)")
        return SKIPPED
    folder = Path(arguments[1]) / "Data" / "Maps"
    maps = sorted(folder.glob("*.json"))
    if not maps:
        print(f"no maps in {folder}", file=sys.stderr)
        return 1
    failed = 0
    with tempfile.TemporaryDirectory() as scratch:
        for path in maps:
            try:
                check(rasterizer, path, Path(scratch))
                print(f"{path.name}: renders")
            except MapFault as fault:
                print(f"{path.name}: {fault}")
                failed += 1
    print(f"{len(maps) - failed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
