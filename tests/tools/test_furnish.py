"""Furnishings land on the map's Furniture layer, and a piece that would block a way is refused with its tile."""
import sys
import unittest
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tools" / "art"))
import furnish  # noqa: E402
from write_maps import CISTERN_LEGEND, MapWriter  # noqa: E402

# One room with the stair up at (2, 1), a brazier at (1, 2), a way out east at (6, 3) and an opening south at
# (3, 5).
PLAN = [
    "#######",
    "#=s===#",
    "#f....#",
    "#......",
    "#.....#",
    "###.###",
]


def writer_with(pieces):
    writer = MapWriter("Cistern", CISTERN_LEGEND, PLAN)
    writer.room(0, 0, 7, 6)
    writer.place("Start", "", 4, 2)
    writer.place("Entry", "Way", 6, 3, LeadsTo="Elsewhere.Entrance")
    writer.place("Unit", "Rat", 5, 2, Proto="Gearrat")
    room = furnish.Room(writer, 0, 0)
    for piece, cells in pieces:
        room.put(piece, *cells)
    return writer


class FurnishTest(unittest.TestCase):
    def test_pieces_go_on_the_furniture_layer(self):
        level = writer_with([("Crate", [(1, 4)]), ("WallShelf", [(4, 1)])]).to_json()
        layer = next(layer for layer in level["layers"] if layer["name"] == "Furniture")
        writer = MapWriter("Cistern", CISTERN_LEGEND, PLAN)
        self.assertEqual(layer["data"][4 * 7 + 1], writer.gid["Crate"])
        self.assertEqual(layer["data"][1 * 7 + 4], writer.gid["WallShelf"])

    def test_a_piece_that_blocks_is_refused_by_its_tile(self):
        cases = [
            ("on a unit", [("Crate", [(5, 2)])], "beside the map object 'Rat'"),
            ("beside the start", [("Crate", [(4, 3)])], "beside the map object"),
            ("before the stair", [("Crate", [(2, 2)])], "(2, 2) stands before a door or stair"),
            ("in the way out", [("Crate", [(3, 4)])], "(3, 4) stands in a way out"),
            ("on the border", [("Crate", [(6, 4)])], "not inside its room"),
            ("on the brazier", [("Crate", [(1, 2)])], "not on plain floor"),
            ("on the stair's face", [("WallShelf", [(2, 1)])], "not on a plain wall face"),
            ("a corner cut off", [("Crate", [(1, 3)]), ("Barrel", [(2, 4)])], "cut off the tiles [(1, 4)]"),
        ]
        for name, pieces, message in cases:
            with self.subTest(name), self.assertRaises(furnish.FurnishingError) as raised:
                writer_with(pieces).to_json()
            self.assertIn(message, str(raised.exception), name)


if __name__ == "__main__":
    unittest.main()
