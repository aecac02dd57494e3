#!/usr/bin/python3
"""Writes the maps of the two scene worlds, in the town's tile set, as write_maps.py writes the others.

    write_theater_maps.py ASSETS_FOLDER        writes Data/Maps/LanternHall.json and Data/Maps/HarbourDusk.json

The lantern hall is where the party watches the magic-lantern reel: one walled room of planks, whose picture the
film covers. The harbour at dusk is the scene that is only watched: the quay under the dark lighthouse as night
comes in, walled and bounded by water, with no way out, since the scene moves on by itself.
"""
import sys

import furnish
from write_maps import TOWN_LEGEND, MapWriter, map_script

LANTERN_HALL_PLAN = [
    "###############",
    "#=W=L==W==L=W=#",
    "#-------------#",
    "#_____________#",
    "#_____________#",
    "#_____________#",
    "#_____________#",
    "#_____________#",
    "#_k_________k_#",
    "#_____________#",
    "###############",
]

HARBOUR_DUSK_PLAN = [
    "###############",
    "#=W=L==W==L=W=#",
    "#-S--D----S-D-#",
    "#..c...p...n..#",
    "#b....,,,,...b#",
    "#...u.,,,,....#",
    "#.............#",
    "#qqqqq__qqqqqq#",
    "~~~~~~__~~~~~~~",
    "~~~~~~__o~~~~~~",
    "~~~~~~~~~~~~~~~",
]


def lantern_hall_map():
    writer = MapWriter("Town", TOWN_LEGEND, LANTERN_HALL_PLAN)
    writer.room(0, 0, 15, 11)
    writer.place("Start", "", 7, 6)
    writer.place("Entry", "Seats", 7, 6)
    furnish_lantern_hall(writer)
    return writer.to_json()


def furnish_lantern_hall(writer):
    """Rows of benches either side of the aisle, facing the sheet on the north wall."""
    hall = furnish.Room(writer, 0, 0)
    for y in (4, 6):
        hall.pews(2, 5, y)
        hall.pews(9, 12, y)


def harbour_dusk_map():
    writer = MapWriter("Town", TOWN_LEGEND, HARBOUR_DUSK_PLAN)
    writer.room(0, 0, 15, 11, AreaName="Area.HarbourDusk")
    writer.place("Start", "", 7, 6)
    writer.place("Entry", "Quay", 7, 6)
    return writer.to_json()


MAPS = {"LanternHall": lantern_hall_map, "HarbourDusk": harbour_dusk_map}


if __name__ == "__main__":
    sys.exit(map_script(sys.argv, __doc__, MAPS))
