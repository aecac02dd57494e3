#!/usr/bin/python3
"""Writes the map of the Brass Alembic, the Company's laboratory where the alchemist keeps the stolen Crispels'
formulae, in its own tiled set.

    write_alchemist_map.py ASSETS_FOLDER        writes ASSETS_FOLDER/Data/Maps/Alembic.json

Two rooms side by side: the still-room (13 by 11), which the stair from the quay comes down into, and the
laboratory (13 by 9, so that the whole of it shows), where the alchemist holds the top row and keeps a lever of his
machinery switched on.
"""
import json
import sys
from pathlib import Path

import furnish
from write_maps import CISTERN_LEGEND, MapWriter

ALEMBIC_PLAN = [
    # Room_0, the still-room (columns 0-12)   Room_1, the laboratory (columns 13-25, rows 0-8)
    "#############" + "#############",
    "#=O==P==s=P=#" + "#=P==O=O==P=#",
    "#.....u.....#" + "#...........#",
    "#.f.......f.#" + "#.i.......i.#",
    "#...........#" + "#...g...g...#",
    "#...........#" + "#f.........f#",
    "#..i.....i..." + "....u.......#",
    "#............" + "............#",
    "#.f.......f.#" + "#############",
    "#..u....u...#" + "#############",
    "#############" + "#############",
]


def alembic_map():
    writer = MapWriter("Alembic", CISTERN_LEGEND, ALEMBIC_PLAN)
    writer.room(0, 0, 13, 11, AreaName="Area.Alembic.StillRoom")
    writer.room(13, 0, 13, 9, AreaName="Area.Alembic.Laboratory")
    # The stair up to the quay is in the still-room's north wall; the player arrives at its foot.
    writer.place("Start", "", 8, 3)
    writer.place("Entry", "Entrance", 8, 2)
    writer.place("Entry", "ToQuay", 8, 1, LeadsTo="Vesper.FromAlembic")
    writer.place("Unit", "StillRat", 4, 8, Proto="Gearrat")
    # A nest egg of the deep, grown up through the still-room's flags: three blows burst it.
    writer.place("Unit", "StillEgg", 9, 5, Proto="AlienEgg")
    # The laboratory: the alchemist on the top row, and the lever he keeps switched on.
    writer.place("Unit", "Alchemist", 19, 2, Proto="BossScientist", Facing="DOWN", TriggerUnit="LabLever",
                 LootTableOverride="AlchemistSpoils")
    writer.place("Unit", "LabLever", 16, 5, Proto="Lever")
    furnish_alembic(writer)
    return writer.to_json()


def furnish_alembic(writer):
    """The still-room on its red quarry tiles: the stills, the casks and sacks they are fed from, a bench of
    ledgers. The laboratory keeps its top row clear for the alchemist; his retorts stand beside the pillars and in
    the far corner."""
    still_room = furnish.Room(writer, 0, 0)
    still_room.ground(1, 2, 11, 8)
    still_room.put("WallShelf", (3, 1), (6, 1), (11, 1))
    still_room.put("Still", (1, 2), (4, 2))
    still_room.put("Barrel", (11, 2), (11, 5))
    still_room.put("Table", (5, 9), (6, 9))
    still_room.put("Sacks", (1, 9))
    still_room.put("Crate", (11, 9))
    laboratory = furnish.Room(writer, 13, 0)
    laboratory.put("WallShelf", (3, 1), (9, 1))
    laboratory.put("Retorts", (1, 3), (11, 3), (10, 7), (11, 7))


def main(argv):
    if len(argv) != 2:
        print(__doc__)
        return 2
    folder = Path(argv[1]) / "Data" / "Maps"
    folder.mkdir(parents=True, exist_ok=True)
    (folder / "Alembic.json").write_text(json.dumps(alembic_map(), indent=1) + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
