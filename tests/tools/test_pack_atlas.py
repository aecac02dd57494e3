"""The atlas packer: frames land where the frame list says, trimmed and padded."""
import json
import sys
import tempfile
import unittest
from pathlib import Path

from PIL import Image

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tools"))
import pack_atlas  # noqa: E402


def solid(size, colour, box=None):
    image = Image.new("RGBA", size, (0, 0, 0, 0))
    image.paste(Image.new("RGBA", (box[2] - box[0], box[3] - box[1]) if box else size, colour), box[:2] if box else (0, 0))
    return image


class PackAtlasTest(unittest.TestCase):
    def setUp(self):
        self.folder = Path(tempfile.mkdtemp())
        self.source = self.folder / "UI"
        (self.source / "Buttons").mkdir(parents=True)

    def pack(self):
        pack_atlas.pack(self.source, self.folder / "out" / "UI")
        listing = json.loads((self.folder / "out" / "UIHD.json").read_text())
        texture = Image.open(self.folder / "out" / "UIHD.png").convert("RGBA")
        return listing, texture

    def test_frames_hold_their_pixels_and_trim(self):
        solid((16, 8), (255, 0, 0, 255)).save(self.source / "Red.png")
        solid((20, 20), (0, 0, 255, 255), box=(4, 6, 14, 16)).save(self.source / "Buttons" / "Blue.png")
        listing, texture = self.pack()

        self.assertEqual(listing["meta"]["size"], {"w": texture.width, "h": texture.height})
        blue = listing["frames"]["Buttons/Blue.png"]
        self.assertTrue(blue["trimmed"])
        self.assertEqual(blue["spriteSourceSize"], {"x": 4, "y": 6, "w": 10, "h": 10})
        self.assertEqual(blue["sourceSize"], {"w": 20, "h": 20})
        red = listing["frames"]["Red.png"]
        self.assertFalse(red["trimmed"])
        for record, colour in ((blue, (0, 0, 255, 255)), (red, (255, 0, 0, 255))):
            f = record["frame"]
            for x, y in ((f["x"], f["y"]), (f["x"] + f["w"] - 1, f["y"] + f["h"] - 1)):
                self.assertEqual(texture.getpixel((x, y)), colour)
            # The padding repeats the edge, so bilinear filtering at the border stays inside the colour.
            self.assertEqual(texture.getpixel((f["x"] - 1, f["y"] - 1)), colour)

    def test_frames_never_overlap(self):
        for i in range(30):
            solid((5 + i, 3 + (i * 7) % 20), (i * 8, 100, 50, 255)).save(self.source / f"F{i:02}.png")
        listing, _ = self.pack()
        boxes = [(r["frame"]["x"], r["frame"]["y"], r["frame"]["w"], r["frame"]["h"]) for r in listing["frames"].values()]
        for i, a in enumerate(boxes):
            for b in boxes[i + 1:]:
                apart = a[0] + a[2] <= b[0] or b[0] + b[2] <= a[0] or a[1] + a[3] <= b[1] or b[1] + b[3] <= a[1]
                self.assertTrue(apart, f"{a} overlaps {b}")

    def test_info_file_is_checked_and_copied(self):
        solid((12, 12), (9, 9, 9, 255)).save(self.source / "Panel.png")
        (self.source / "Info.json").write_text(json.dumps(
            {"frames": {"Panel.png": {"borderSize": {"left": 4, "top": 4, "right": 4, "bottom": 4}}}}))
        self.pack()
        self.assertTrue((self.folder / "out" / "UIInfo.json").exists())

        (self.source / "Info.json").write_text(json.dumps({"frames": {"Missing.png": {}}}))
        with self.assertRaises(pack_atlas.PackError):
            self.pack()

    def test_too_large_is_refused(self):
        solid((64, 64), (1, 2, 3, 255)).save(self.source / "Big.png")
        with self.assertRaises(pack_atlas.PackError):
            pack_atlas.pack(self.source, self.folder / "out" / "UI", max_size=32)


if __name__ == "__main__":
    unittest.main()
