"""The figures' animation definitions name sheets that exist, cover every facing and keep the expected order."""
import json
import sys
import unittest
import xml.etree.ElementTree as ElementTree
from pathlib import Path

from PIL import Image

ROOT = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tools" / "art"))
import palette  # noqa: E402

ASSETS = ROOT / "assets"
FIRST_TYPES = ["Idle", "Walk", "Attack", "Hit", "Death"]
FACINGS = {"DOWN", "UP", "LEFT", "RIGHT"}


class FigureArtTest(unittest.TestCase):
    def test_every_set_plays_in_every_facing_from_a_sheet_that_exists(self):
        root = ElementTree.parse(ASSETS / "Data" / "AnimDefs.xml").getroot()
        colours = set(palette.PALETTE.values())
        for figure in root:
            name = figure.get("Name")
            sets = list(figure)
            # Of the five that lead, those a figure has come first and in their order; things have none of them
            # but their idle.
            types = [s.get("Type") for s in sets]
            leading = [t for t in FIRST_TYPES if t in types]
            self.assertEqual(types[:len(leading)], leading, name)
            for anim_set in sets:
                entries = anim_set.findall("Anim")
                self.assertEqual({e.get("Facing") for e in entries}, FACINGS, f"{name} {anim_set.get('Type')}")
                for entry in entries:
                    stem = ASSETS / "SpriteSheets" / name / entry.get("SpriteSheet")
                    cells = json.loads(stem.with_suffix(".json").read_text())
                    image = Image.open(stem.with_suffix(".png")).convert("RGBA")
                    self.assertEqual(image.height, cells["cellHeight"], stem.name)
                    self.assertEqual(image.width % cells["cellWidth"], 0, stem.name)
                    frames = image.width // cells["cellWidth"]
                    tags = [int(tag.get("Frame")) for tag in entry if tag.get("Type") == "Attack"]
                    if anim_set.get("Type") == "Attack":
                        self.assertTrue(tags, f"{stem.name}: an attack needs its Attack tag")
                    self.assertTrue(all(0 <= frame < frames for frame in tags), stem.name)
                    strays = {(r, g, b) for r, g, b, a in image.getdata() if a and (r, g, b) not in colours}
                    self.assertFalse(strays, f"{stem.name}: colours outside the palette")


if __name__ == "__main__":
    unittest.main()
