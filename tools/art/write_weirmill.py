#!/usr/bin/python3
"""Writes the map of the weir mill, the puzzle dungeon where the Brass Company tried its lamps.

    write_weirmill.py ASSETS_FOLDER

Six rooms of boards and mill-race stone, two columns by three rows, all 13 by 11 but the sack loft (13 by 9, solid rock
below it); the map reads top to bottom:
  Room_0 Mill Hall     | Room_1 The Weir        (open on rows 2 and 3)
  Room_2 Mirror Room   | Room_3 Lamp Room       (Room_1's bottom row opens on columns 19 and 20; open on row 18)
  Room_4 Honey Store   | Room_5 Sack Loft       (Room_2's bottom row opens on column 6; Room_3's on column 19)
Each thing is met first where it can do no harm: the hall has a short run of the millrace that carries whoever
wades in onto dry flags, and a lamp that shines into its corner. The weir's culvert runs against whoever walks
in until a lever turns it; the lamp room's beam is cut by pushing a crate down a slot into it; the mirror room's
light is turned off the way out by a lever that turns the mirror; and the honey bear of the honey store sits in the
gap of its hedge until a crock of honey draws it off, and leaves for good at the last one, beyond the hedge. The
crocks stand empty: only Tobren has the honey to fill them, and a tap by anyone else says so. The sack loft, a side
room under the lamp room, keeps the mill's figurine; the strongbox in the honey store's cupboard holds a sling
pouch.
"""
import sys

import furnish
from write_maps import CISTERN_LEGEND, MapWriter, map_script

ROCK = "#############"

WEIRMILL_PLAN = [
    # Room_0 (columns 0-12)  Room_1 (columns 13-25)
    "#############" + "#############",
    "#=O==P=s=P=O#" + "#=O==P==O==P#",
    "#..u........." + "..........f.#",
    "#............" + "..u.........#",
    "#...........#" + "######.######",
    "#.i.......i.#" + "######.######",
    "#....gg.....#" + "######.######",
    "#...........#" + "#=====.=====#",
    "#.........u.#" + "#..u......g.#",
    "#.f.......f.#" + "#.f.......f.#",
    "#############" + "######..#####",
    # Room_2 (columns 0-12)  Room_3 (columns 13-25)
    "#############" + "######..#####",
    "#=P==O===P==#" + "#==P==..=O==#",
    "#.........u.#" + "#.........u.#",
    "#...........#" + "#..i.i......#",
    "#...i...i...#" + "#..i.i...g..#",
    "#...........#" + "#...........#",
    "#.....gg....#" + "#...i.......#",
    "#............" + "............#",
    "#...........#" + "#.......u...#",
    "#.u.......f.#" + "#.f.......f.#",
    "######.######" + "######.######",
    # Room_4 (columns 0-12)  solid rock
    "######.######" + "######.######",
    "#==P==.==O==#" + "#=O===.===P=#",
    "#.......#...#" + "#.f.......f.#",
    "#.f..u..#...#" + "#...........#",
    "#.......##.##" + "#..i.....i..#",
    "#.......#...#" + "#.....u.....#",
    "#...........#" + "#...........#",
    "#.......#...#" + "#.f.......f.#",
    "#..g....#.u.#" + "#############",
    "#.f.....#...#" + ROCK,
    "#############" + ROCK,
]

# How long a crock's honey holds the bear, in seconds: time enough to slip through the hedge behind it.
CROCK_SECONDS = 8
# How long the cupboard's hatch stands open after a blow.
HATCH_SECONDS = 6


def weirmill_map():
    writer = MapWriter("Weirmill", CISTERN_LEGEND, WEIRMILL_PLAN)
    writer.room(0, 0, 13, 11, AreaName="Area.Weirmill.Hall")
    writer.room(13, 0, 13, 11, AreaName="Area.Weirmill.Weir")
    writer.room(0, 11, 13, 11, AreaName="Area.Weirmill.MirrorRoom")
    writer.room(13, 11, 13, 11, AreaName="Area.Weirmill.LampRoom")
    writer.room(0, 22, 13, 11, AreaName="Area.Weirmill.HoneyStore")
    writer.room(13, 22, 13, 9, AreaName="Area.Weirmill.SackLoft")
    # The stair up to Tallow Lane is in the hall's north wall.
    writer.stair_up(7, 1, "Vesper.FromWeirmill")

    # The hall: Garrick's first thought on the way in, arrows painted towards the weir, the millrace's tail
    # carrying whoever steps in onto the flags at its end, a lamp shining into the south-west corner, the
    # sluice gear's cog turning for nobody, and the stuffed bear of the mill's old owner.
    writer.place("Unit", "HallHint", 9, 3, Proto="WeirHint")
    writer.place("Unit", "HallArrow0", 10, 3, Proto="GuideArrow", Facing="RIGHT")
    writer.place("Unit", "HallArrow1", 11, 2, Proto="GuideArrow", Facing="RIGHT")
    for x in (6, 7, 8):
        writer.place("Unit", "HallRace", x, 8, Proto="Millrace", FlowDirection="HORIZ", StartFlow=1, Facing="RIGHT")
    writer.place("Unit", "HallLamp", 4, 7, Proto="BeamLamp", Facing="DOWN")
    writer.place("Unit", "HallCog", 1, 4, Proto="MillCog")
    writer.place("Unit", "HallBear", 11, 6, Proto="StuffedBear", Facing="LEFT")
    for x, y in ((1, 8), (11, 8)):
        writer.place("Unit", "HallSacks", x, y, Proto="FlourSacks")

    # The weir: its culvert (column 19) runs north, out onto the walk it is entered from, and a lever on each side
    # turns it. A lever sends before it turns: the north one sends "-1" first (the race runs south and carries
    # Garrick through), the south one "1" first (it runs north again and carries him back).
    for y in (4, 5, 6, 7):
        writer.place("Unit", "Culvert", 19, y, Proto="Millrace", FlowDirection="VERT", StartFlow=1, Facing="UP")
    writer.place("Unit", "WeirLeverN", 22, 2, Proto="Lever", TriggerUnit="Culvert", TriggerMessage="-1,1")
    writer.place("Unit", "WeirLeverS", 22, 8, Proto="Lever", TriggerUnit="Culvert", TriggerMessage="1,-1")

    # The lamp room: the lamp at the east end of row 16 lights the row to the west wall. The crate in the slot
    # above it goes only north and south, and the wall under the slot holds it on the beam once it is down.
    writer.place("Unit", "SlotCrate", 17, 14, Proto="MillCrate")
    writer.place("Unit", "RowLamp", 24, 16, Proto="BeamLamp", Facing="LEFT")
    writer.place("Unit", "LampRoomSacks", 24, 13, Proto="FlourSacks")

    # The mirror room: the lamp in the north-west corner shines down the west wall onto the mirror, which throws
    # its light east along row 19, across the way out. The lever turns the mirror a quarter clockwise, from
    # facing up (it reflects) to facing right (it does not). Mirrors are placed before the lamps that light them.
    writer.place("Unit", "WestMirror", 1, 19, Proto="BrassMirror", Facing="UP")
    writer.place("Unit", "CornerLamp", 1, 13, Proto="BeamLamp", Facing="DOWN")
    writer.place("Unit", "MirrorLever", 9, 16, Proto="Lever", TriggerUnit="WestMirror", TriggerMessage="1")
    writer.place("Unit", "MirrorRoomSacks", 11, 13, Proto="FlourSacks")

    # The honey store: the honey bear sits in the gap of the hedge that walls off its east end. The crock west of the
    # hedge draws it out for a while; the crock east of it is its last, and after it the bear goes to its den.
    writer.place("Point", "BearDen", 10, 31)
    writer.place("Unit", "Bruin", 8, 28, Proto="HoneyBear", Facing="LEFT", PatrolPoint0="BearDen")
    writer.place("Unit", "WestCrock", 3, 28, Proto="HoneyCrock", TriggerUnit="Bruin", TriggerMessage="Trigger",
                 ResetTime=CROCK_SECONDS)
    writer.place("Unit", "LastCrock", 11, 28, Proto="HoneyCrock", TriggerUnit="Bruin", TriggerMessage="Trigger",
                 ResetTime=CROCK_SECONDS, FinalTrigger=True)
    # The strongbox stands in the cupboard at the north end, behind a hatch that a blow opens for a while.
    writer.place("Unit", "StoreChest", 10, 24, Proto="Strongbox", Facing="DOWN", LootTableOverride="MillStrongbox")
    for x, y in ((4, 24), (5, 24), (1, 31), (9, 24), (11, 24)):
        writer.place("Unit", "StoreShelf", x, y, Proto="HoneyShelf")
    writer.place("Unit", "CupboardHatch", 10, 26, Proto="HoneyHatch", ResetTime=HATCH_SECONDS)

    # The sack loft under the lamp room: the figurine on the sacks in its north-west corner.
    writer.place("Unit", "LoftFigurine", 16, 25, Proto="FigurineWheel", Collectible="FigurineWeirmill")
    for x, y in ((14, 26), (24, 26), (19, 29)):
        writer.place("Unit", "LoftSacks", x, y, Proto="FlourSacks")
    furnish_weirmill(writer)
    return writer.to_json()


def furnish_weirmill(writer):
    """Mill-race stone where the water runs (round the hall's race and in the weir), and the mill's stores in
    corners that no beam, race or crate's way crosses."""
    hall = furnish.Room(writer, 0, 0)
    hall.ground(5, 7, 5, 3)
    hall.put("WallRack", (3, 1), (10, 1))
    hall.put("Crate", (1, 2))
    hall.put("Barrel", (2, 2))
    weir = furnish.Room(writer, 13, 0)
    weir.ground(1, 1, 11, 9)
    mirror_room = furnish.Room(writer, 0, 11)
    mirror_room.put("WallRack", (7, 1))
    mirror_room.put("Barrel", (4, 2))
    mirror_room.put("Crate", (11, 9))
    lamp_room = furnish.Room(writer, 13, 11)
    lamp_room.put("Barrel", (1, 9))
    lamp_room.put("Sacks", (11, 9))
    # The sack loft: more sacks and the miller's casks along the walls, the hoist's tackle on them; the way down
    # from the lamp room (column 6) stays open.
    loft = furnish.Room(writer, 13, 22)
    loft.put("WallRack", (4, 1), (8, 1))
    loft.put("Sacks", (1, 6), (1, 7), (11, 6), (11, 7), (4, 7), (8, 7))
    loft.put("Barrel", (8, 2), (9, 2))
    loft.put("Crate", (4, 2))


MAPS = {"Weirmill": weirmill_map}


if __name__ == "__main__":
    sys.exit(map_script(sys.argv, __doc__, MAPS))
