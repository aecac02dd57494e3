"""Every shipped map stands as its script writes it: a map edited by hand, or a script changed without its maps
written again, fails here, naming the map."""
import importlib
import json
import sys
import unittest
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
ART = ROOT / "tools" / "art"
MAPS = ROOT / "assets" / "Data" / "Maps"
sys.path.insert(0, str(ART))


def map_scripts():
    """The scripts of tools/art that write maps: each names its maps in a table `MAPS`."""
    return sorted(path.stem for path in ART.glob("*.py") if "\nMAPS = " in path.read_text())


class MapScriptsTest(unittest.TestCase):
    def test_every_map_is_as_its_script_writes_it(self):
        written = {}
        for script in map_scripts():
            for name, make in importlib.import_module(script).MAPS.items():
                self.assertNotIn(name, written, f"{script} and {written.get(name)} both write {name}")
                written[name] = script
                with self.subTest(name):
                    shipped = (MAPS / f"{name}.json").read_text()
                    self.assertTrue(shipped == json.dumps(make(), indent=1) + "\n",
                                    f"{name}.json is not as tools/art/{script}.py writes it: run the script")
        self.assertEqual(sorted(path.stem for path in MAPS.glob("*.json")), sorted(written),
                         "a shipped map that no script writes, or a script's map that is not shipped")


if __name__ == "__main__":
    unittest.main()
