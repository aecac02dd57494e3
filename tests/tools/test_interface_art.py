"""The interface pictures keep to the game's one palette."""
import sys
import unittest
from pathlib import Path

from PIL import Image

ROOT = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tools" / "art"))
import palette  # noqa: E402

SOURCES = ROOT / "assets" / "AtlasSources"
# Plain fills and the spinner are tinted by the pages, so they are drawn in greys.
TINTED = {"WhiteSquare.png", "BlackSquare.png", "Spinner.png"}


class InterfaceArtTest(unittest.TestCase):
    def test_every_picture_keeps_to_the_palette(self):
        colours = set(palette.PALETTE.values())
        pictures = sorted(SOURCES.rglob("*.png"))
        self.assertTrue(pictures)
        for path in pictures:
            if path.name in TINTED:
                continue
            image = Image.open(path).convert("RGBA")
            strays = {(r, g, b) for r, g, b, a in image.getdata() if a and (r, g, b) not in colours}
            self.assertFalse(strays, f"{path.relative_to(ROOT)}: colours outside the palette, e.g. {sorted(strays)[:3]}")


if __name__ == "__main__":
    unittest.main()
