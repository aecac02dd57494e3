"""The tiles and tile sets keep to what the map reader and the baker expect, and the sample map to its tile set."""
import json
import sys
import unittest
from pathlib import Path
from xml.etree import ElementTree

from PIL import Image

ROOT = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tools" / "art"))
import palette  # noqa: E402

ASSETS = ROOT / "assets"


class TileArtTest(unittest.TestCase):
    def tilesets(self):
        found = sorted((ASSETS / "Data" / "Tilesets").glob("*.json"))
        self.assertTrue(found)
        return [(path, json.loads(path.read_text())) for path in found]

    def test_each_tile_is_a_palette_picture_of_one_tile(self):
        colours = set(palette.PALETTE.values())
        for path, tileset in self.tilesets():
            for key, entry in tileset["tiles"].items():
                picture = (path.parent / entry["image"]).resolve()
                self.assertTrue(picture.is_file(), f"{path.name} tile {key}: {entry['image']} is missing")
                self.assertIn("/Art/Tiles/", picture.as_posix(), "the game names a tile by its path below Tiles/")
                image = Image.open(picture).convert("RGBA")
                self.assertEqual(image.size, (32, 32), picture.name)
                strays = {(r, g, b) for r, g, b, a in image.getdata() if a and (r, g, b) not in colours}
                self.assertFalse(strays, f"{picture.name}: colours outside the palette, e.g. {sorted(strays)[:3]}")
                self.assertTrue(all(a in (0, 255) for *_, a in image.getdata()), f"{picture.name}: soft alpha")

    def test_every_tile_has_its_flags(self):
        for path, tileset in self.tilesets():
            self.assertEqual(sorted(tileset["tiles"], key=int), [str(i) for i in range(len(tileset["tiles"]))])
            self.assertEqual(set(tileset["tileproperties"]), set(tileset["tiles"]), path.name)
            for key, flags in tileset["tileproperties"].items():
                self.assertIsInstance(flags["Passable"], bool)
                self.assertIsInstance(flags["Hole"], bool)
                self.assertTrue(flags["TileType"], f"{path.name} tile {key} has no surface kind")

    def test_maps_use_only_tiles_of_their_set_and_wall_their_rooms(self):
        maps = sorted((ASSETS / "Data" / "Maps").glob("*.json"))
        self.assertTrue(maps)
        # The lane chase is ridden, not walked: its road stays open at both ends.
        worlds = ElementTree.parse(ASSETS / "Data" / "Worlds.xml").getroot()
        ridden = {world.find("MapFile").get("Name") for world in worlds.iter("World")
                  if world.find("SpecialMapType") is not None and world.find("SpecialMapType").get("Name") == "VanChase"}
        for path in maps:
            level = json.loads(path.read_text())
            source = (path.parent / level["tilesets"][0]["source"]).resolve()
            tileset = json.loads(source.read_text())
            count = len(tileset["tiles"])
            width, height = level["width"], level["height"]
            layers = [layer for layer in level["layers"] if layer["type"] == "tilelayer"]
            for layer in layers:
                self.assertEqual(len(layer["data"]), width * height, f"{path.name} {layer['name']}")
                self.assertTrue(all(0 <= gid <= count for gid in layer["data"]), f"{path.name} {layer['name']}")

            def passable(x, y):
                cells = [layer["data"][y * width + x] for layer in layers]
                return all(tileset["tileproperties"][str(gid - 1)]["Passable"] for gid in cells if gid)

            rooms = next(layer for layer in level["layers"] if layer["name"] == "Rooms")["objects"]
            units = next(layer for layer in level["layers"] if layer["name"] == "Units")["objects"]
            # An entry that leads to another map is a way out even where nothing lies beyond it.
            ways_out = {(o["x"] // 32, o["y"] // 32) for o in units
                        if o["type"] == "Entry" and o.get("properties", {}).get("LeadsTo")}
            self.assertTrue(rooms)
            for room in rooms:
                x0, y0 = room["x"] // 32, room["y"] // 32
                x1, y1 = x0 + room["width"] // 32 - 1, y0 + room["height"] // 32 - 1
                border = [(x, y) for x in range(x0, x1 + 1) for y in (y0, y1)]
                border += [(x, y) for y in range(y0, y1 + 1) for x in (x0, x1)]
                openings = {(x, y) for x, y in border if passable(x, y) and path.stem not in ridden}
                # A passable border tile is an entrance: it must lead on into a neighbouring room.
                for x, y in openings - ways_out:
                    beyond = [(x + dx, y + dy) for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1))
                              if not (x0 <= x + dx <= x1 and y0 <= y + dy <= y1)]
                    self.assertTrue(any(0 <= bx < width and 0 <= by < height and passable(bx, by)
                                        for bx, by in beyond), f"{path.name}: ({x}, {y}) opens onto nothing")


if __name__ == "__main__":
    unittest.main()
