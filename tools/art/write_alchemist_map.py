#!/usr/bin/python3
"""Writes the map of the Brass Alembic, the Company's laboratory where the alchemist keeps the stolen Crispels'
formulae, in its own tiled set.

    write_alchemist_map.py ASSETS_FOLDER        writes ASSETS_FOLDER/Data/Maps/Alembic.json

Three rooms: the still-room (13 by 11), which the stair from the quay comes down into; the laboratory (13 by 9, so
that the whole of it shows) east of it, where the alchemist holds the top row and keeps a lever of his machinery
switched on, and where Bram carries his carboys; and the bottle store (13 by 9), a side room above the still-room,
where the Alembic's figurine is kept. The still-room's south-west corner is a cistern nook walled off by the
still's cooling channel: a deep pool east of the channel comes up in the nook, and another takes whoever dived back;
both are Tamsin's to use, and the honey jar waits in the nook.
"""
import sys

import furnish
from write_maps import CISTERN_LEGEND, MapWriter, map_script

ROCK = "#############"
# The bottle store's rows above the still-room.
STORE_ROWS = 9

ALEMBIC_PLAN = [
    # Room_2, the bottle store (columns 0-12, rows 0-8)   solid rock
    "#############" + ROCK,
    "#=P===O===P=#" + ROCK,
    "#.f.......f.#" + ROCK,
    "#...........#" + ROCK,
    "#..i.....i..#" + ROCK,
    "#.....u.....#" + ROCK,
    "#...........#" + ROCK,
    "#.f.......f.#" + ROCK,
    "###.#########" + ROCK,
    # Room_0, the still-room (columns 0-12)   Room_1, the laboratory (columns 13-25, rows 9-17)
    "###.#########" + "#############",
    "#=O.OP==s=P=#" + "#=P==O=O==P=#",
    "#.....u.....#" + "#...........#",
    "#.........f.#" + "#.i.......i.#",
    "#...........#" + "#...g...g...#",
    "#...........#" + "#f.........f#",
    "#..i.....i..." + "....u.......#",
    "#~~~~~......." + "............#",
    "#....~....f.#" + "#############",
    "#....~...u..#" + "#############",
    "#############" + "#############",
]


def at(y):
    """A row of the still-room or the laboratory, counted from their own top row."""
    return STORE_ROWS + y


def alembic_map():
    writer = MapWriter("Alembic", CISTERN_LEGEND, ALEMBIC_PLAN)
    writer.room(0, at(0), 13, 11, AreaName="Area.Alembic.StillRoom")
    writer.room(13, at(0), 13, 9, AreaName="Area.Alembic.Laboratory")
    writer.room(0, 0, 13, STORE_ROWS, AreaName="Area.Alembic.BottleStore")
    # The stair up to the quay is in the still-room's north wall.
    writer.stair_up(8, at(1), "Vesper.FromAlembic")
    writer.place("Unit", "StillRat", 2, at(5), Proto="Gearrat")
    # A nest egg of the deep, grown up through the still-room's flags: three blows burst it.
    writer.place("Unit", "StillEgg", 9, at(5), Proto="AlienEgg")
    # The cistern nook: the pool east of the channel comes up at the nook's west end, by the honey jar; the pool in
    # the nook comes up again beside the first.
    writer.place("Unit", "StillPool", 6, at(8), Proto="DivingPool", LeadsTo="Alembic.FromStillPool")
    writer.place("Entry", "FromStillPool", 1, at(9))
    writer.place("Unit", "NookPool", 3, at(8), Proto="DivingPool", LeadsTo="Alembic.FromNookPool")
    writer.place("Entry", "FromNookPool", 8, at(8))
    writer.place("Unit", "NookHoneyJar", 1, at(8), Proto="HoneyJar", Collectible="HoneyJar")
    # The laboratory: the alchemist on the top row, and the lever he keeps switched on.
    writer.place("Unit", "Alchemist", 19, at(2), Proto="BossScientist", Facing="DOWN", TriggerUnit="LabLever",
                 LootTableOverride="AlchemistSpoils")
    writer.place("Unit", "LabLever", 16, at(5), Proto="Lever")
    # Bram, whom the alchemist keeps to carry his carboys, in the laboratory's far corner, clear of the walk under
    # the alchemist; his apron hangs by the door from the still-room.
    writer.place("Unit", "BramInTheLab", 24, at(7), Proto="FoundBram", Collectible="Bram")
    writer.place("Unit", "BramApron", 14, at(2), Proto="OutfitBundle", Collectible="Outfit001")
    # The bottle store: the figurine among the racks, and a rat in the straw.
    writer.place("Unit", "StoreFigurine", 6, 3, Proto="FigurineFlask", Collectible="FigurineAlembic")
    writer.place("Unit", "StoreRat", 9, 6, Proto="Gearrat")
    furnish_alembic(writer)
    return writer.to_json()


def furnish_alembic(writer):
    """The still-room on its red quarry tiles: the stills and the casks they are fed from (the
    channel's nook is left to the pools). The laboratory keeps its top row clear for the alchemist; his retorts stand by the east pillar, and Bram
    keeps the far corner."""
    still_room = furnish.Room(writer, 0, at(0))
    still_room.ground(1, 2, 11, 8)
    still_room.put("WallShelf", (6, 1), (11, 1))
    still_room.put("Still", (1, 2), (4, 2))
    still_room.put("Barrel", (11, 2), (11, 5))
    still_room.put("Crate", (11, 9))
    laboratory = furnish.Room(writer, 13, at(0))
    laboratory.put("WallShelf", (3, 1), (9, 1))
    laboratory.put("Retorts", (11, 3))
    # The bottle store: racks of bottles along the walls and a row of them across the middle, casks and crates of
    # stock; the way up from the still-room's stair (column 3) and round to the figurine stays open.
    # It is laid in the still-room's quarry tiles, on which the glass flask of the figurine stands out.
    store = furnish.Room(writer, 0, 0)
    store.ground(1, 2, 11, 6)
    # and so is the way down between them, through the store's floor and the still-room's wall
    store.ground(3, 8, 1, 1)
    still_room_way = furnish.Room(writer, 0, at(0))
    still_room_way.ground(3, 0, 1, 2)
    store.put("WallShelf", (4, 1), (5, 1), (7, 1), (8, 1))
    store.put("BottleRack", (1, 4), (1, 5), (11, 4), (11, 5), (5, 6), (6, 6), (7, 6))
    store.put("Barrel", (5, 2), (7, 2))
    store.put("Crate", (11, 7))


MAPS = {"Alembic": alembic_map}


if __name__ == "__main__":
    sys.exit(map_script(sys.argv, __doc__, MAPS))
