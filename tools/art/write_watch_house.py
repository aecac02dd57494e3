#!/usr/bin/python3
"""Writes the map of the Company's watch-house, the dungeon where the constable squad is fought.

    write_watch_house.py ASSETS_FOLDER          writes ASSETS_FOLDER/Data/Maps/WatchHouse.json

Three rooms of whitewash and gravel: the guardroom where the player comes in from the quay, east of it the drill
yard, the boss room, and beyond the yard the Company's tally room, walled up, which only a sweep's pipe reaches.
The squad's sergeant stands unseen in the middle of the yard; his four constables keep the ring of posts around
him, and the four patrol points at the corners of the ring are where they line up once one of them is down. The
yard is wide enough for the squad's sideways charges (four tiles either side of the middle) and for the bear of the
ending, which comes in six tiles west of the middle and drags its catch eight tiles east. Ysolde, who breaks the
squad's shields, waits in the guardroom.
"""
import sys

import furnish
from write_maps import CISTERN_LEGEND, MapWriter, map_script

PLAN = [
    # Room_0, the guardroom (columns 0-12)   Room_1, the drill yard (columns 13-33)   Room_2, the tally room
    # (columns 34-46): no door, only the pipe from the guardroom and back
    "#############" + "#####################" + "#############",
    "#=P===s===P=#" + "#===O=====P=====O===#" + "#=P===O===P=#",
    "#...........#" + "#...................#" + "#...........#",
    "#.f.......f.#" + "#.f...............f.#" + "#.f.......f.#",
    "#...........#" + "#...................#" + "#...........#",
    "#..u........#" + "#.........g.........#" + "#...i...i...#",
    "#...i...i...#" + "#...................#" + "#...........#",
    "#............" + "......g.......g.....#" + "#.f.......f.#",
    "#............" + "....................#" + "#...........#",
    "#...i...i...#" + "#...................#" + "#############",
    "#.........u.#" + "#.........g.........#" + "#############",
    "#...........#" + "#...................#" + "#############",
    "#.f.......f.#" + "#.f...............f.#" + "#############",
    "#...........#" + "#.....u.............#" + "#############",
    "#############" + "#####################" + "#############",
]

# The yard's middle and the squad's places, in tiles from the map's top left.
CENTRE = (23, 8)
POSTS = [(23, 5), (26, 8), (23, 11), (20, 8)]
LINE = [("LineNW", (20, 5)), ("LineNE", (26, 5)), ("LineSW", (20, 11)), ("LineSE", (26, 11))]


def watch_house_map():
    writer = MapWriter("WatchHouse", CISTERN_LEGEND, PLAN)
    writer.room(0, 0, 13, 15, AreaName="Area.WatchHouse.Guardroom")
    writer.room(13, 0, 21, 15, AreaName="Area.WatchHouse.DrillYard")
    writer.room(34, 0, 13, 10, AreaName="Area.WatchHouse.TallyRoom")
    # The stair up to the quay is in the guardroom's north wall.
    writer.stair_up(6, 1, "Vesper.FromWatchHouse")
    for name, (x, y) in LINE:
        writer.place("Point", name, x, y)
    writer.place("Unit", "SquadSergeant", *CENTRE, Proto="BossGuardBrain", LootTableOverride="SquadSpoils",
                 **{f"PatrolPoint{i}": name for i, (name, _) in enumerate(LINE)})
    for index, (x, y) in enumerate(POSTS):
        writer.place("Unit", "BossGuard", x, y, Proto="BossGuard", GuardIndex=index)
    # Ysolde would not forge the squad's shields, so they locked her in the guardroom; her hammer is the one thing
    # that breaks them, and her smock lies by the wall.
    writer.place("Unit", "YsoldeInTheGuardroom", 9, 11, Proto="FoundYsolde", Collectible="Ysolde")
    writer.place("Unit", "YsoldeSmock", 11, 13, Proto="OutfitBundle", Collectible="Outfit002")
    # The sweep's pipe under the guardroom's west wall pipe leads through the walls to the tally room, and its twin
    # brings Corwin back. A tap by one who has not found him reads out who would fit.
    writer.place("Unit", "GuardroomPipe", 2, 2, Proto="SweepPipe", LeadsTo="WatchHouse.FromGuardroom")
    writer.place("Entry", "FromTallyRoom", 3, 2)
    writer.place("Unit", "TallyRoomPipe", 36, 2, Proto="SweepPipe", LeadsTo="WatchHouse.FromTallyRoom")
    writer.place("Entry", "FromGuardroom", 37, 2)
    writer.place("Unit", "TallyFigurine", 43, 5, Proto="FigurineConstable", Collectible="FigurineConstable")
    writer.place("Unit", "TallyHeart", 40, 7, Proto="HeartPiece", Collectible="HeartPieceWatchHouse")
    furnish_watch_house(writer)
    return writer.to_json()


def furnish_watch_house(writer):
    """The guardroom: the watch's arms racks, the mess table and its benches, a cask in two corners (Ysolde's smock lies in a third). The drill
    yard is raked gravel, open for the squad's charges, with barrels in its far corners. The tally room keeps the watch's books."""
    guardroom = furnish.Room(writer, 0, 0)
    guardroom.put("WallRack", (4, 1), (8, 1))
    guardroom.put("Rack", (1, 5), (1, 10))
    guardroom.put("Desk", (10, 5))
    guardroom.put("BenchSeat", *furnish.row(5, 7, 11))
    guardroom.put("Table", *furnish.row(5, 7, 12))
    guardroom.put("Barrel", (1, 13), (11, 2))
    yard = furnish.Room(writer, 13, 0)
    yard.ground(1, 2, 19, 12)
    yard.put("WallRack", (5, 1), (15, 1))
    yard.put("Barrel", (1, 13), (19, 13), (19, 2))
    yard.put("Crate", (1, 2))
    # The tally room: the clerks' desks under the ledger shelves, the watch's books along the walls; the middle
    # row between the pillars stays open from the pipe to the heart piece.
    tally = furnish.Room(writer, 34, 0)
    tally.put("WallShelf", (4, 1), (5, 1), (7, 1), (8, 1))
    tally.put("Desk", (5, 3), (7, 3))
    tally.put("Shelf", (1, 4), (1, 5), (1, 6), (11, 2), (11, 3), (11, 4))
    tally.put("Lectern", (11, 7))
    tally.put("Crate", (1, 8), (11, 8))


MAPS = {"WatchHouse": watch_house_map}


if __name__ == "__main__":
    sys.exit(map_script(sys.argv, __doc__, MAPS))
