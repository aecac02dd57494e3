"""The map render check fails, naming the map, for the faults that keep the editor from showing a map."""
import json
import shutil
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
CHECK = ROOT / "tests" / "tools" / "render_maps.py"
SAMPLE = ROOT / "assets" / "Data" / "Maps" / "Sample.json"
TOWN = ROOT / "assets" / "Data" / "Tilesets" / "Town.json"


@unittest.skipUnless(shutil.which("tmxrasterizer"), "tmxrasterizer is not installed (Debian package tiled)")
class RenderMapsTest(unittest.TestCase):
    def test_each_fault_names_its_map(self):
        level = json.loads(SAMPLE.read_text())
        town = json.loads(TOWN.read_text())
        from_assets = dict(town, tiles={key: dict(tile, image=tile["image"].replace("../../", ""))
                                        for key, tile in town["tiles"].items()})
        blank = dict(level, layers=[dict(layer, data=[0] * len(layer["data"])) if "data" in layer else layer
                                    for layer in level["layers"]])
        cases = {  # map -> what its line says
            "Good": (level, "renders"),
            "NoSet": (dict(level, tilesets=[{"firstgid": 1, "source": "../Tilesets/Gone.json"}]),
                      "its tile set ../Tilesets/Gone.json does not open"),
            "FromAssets": (dict(level, tilesets=[{"firstgid": 1, "source": "../Tilesets/FromAssets.json"}]),
                           "the picture Art/Tiles/Town/"),
            "Blank": (blank, "renders empty"),
        }
        with tempfile.TemporaryDirectory() as folder:
            assets = Path(folder)
            (assets / "Data" / "Maps").mkdir(parents=True)
            (assets / "Data" / "Tilesets").mkdir()
            shutil.copytree(ROOT / "assets" / "Art" / "Tiles" / "Town", assets / "Art" / "Tiles" / "Town")
            shutil.copy(TOWN, assets / "Data" / "Tilesets")
            (assets / "Data" / "Tilesets" / "FromAssets.json").write_text(json.dumps(from_assets))
            for name, (content, _) in cases.items():
                (assets / "Data" / "Maps" / f"{name}.json").write_text(json.dumps(content))
            (assets / "Data" / "Maps" / "Torn.json").write_text('{"width": 3')
            done = subprocess.run([sys.executable, str(CHECK), str(assets)], capture_output=True, text=True)
        lines = dict(line.split(": ", 1) for line in done.stdout.splitlines() if ": " in line)
        for name, (_, said) in cases.items():
            self.assertIn(said, lines[f"{name}.json"], name)
        self.assertIn("is not readable JSON", lines["Torn.json"])
        self.assertIn("1 passed, 4 failed", done.stdout)
        self.assertEqual(done.returncode, 1)


if __name__ == "__main__":
    unittest.main()
