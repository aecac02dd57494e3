#!/usr/bin/python3
"""Writes the map of the Gearworks, the Brass Company's clockwork yard under the harbour, where the player meets
the Company's machines and watchmen one at a time before they are met together.

    write_gearworks.py ASSETS_FOLDER            writes ASSETS_FOLDER/Data/Maps/Gearworks.json

Six rooms of 13 by 11 in the cistern's stone, two columns of three, walked as a snake:
  Room_0 the sweeping hall (the stair up to the quay; a clockwork sweeper on its round across the way east),
  Room_1 the owlery (a brass owl asleep on its post; the way south passes out of its reach),
  Room_3 the watched bridge (a clockwork watcher looks along the one bridge over the channel; the lever by the
         door shutters its eye),
  Room_2 the lantern hall (two lanternmen light short stretches of floor; the way south goes round them),
  Room_4 the boiler yard (an ironclad whom no blow dents chases the player to the door east; a bulwark guards the
         strongbox in the alcove, whose shield only Ysolde's blows break; Tamsin waits by the boilers),
  Room_5 the proving floor (the encounter: a watcher, an owl, a sweeper and two of the Company's men at once,
         shut in behind its gates until they are down),
  Room_6 the pattern loft (a side room east of the watched bridge, where the Company punches its brass pattern
         plates; the Gearworks' figurine is kept there).
The three punched plates lie one each in the sweeping hall, the lantern hall and the pattern loft; the world map
counts them, and the last one found gives up the Company's purse. The strongbox behind the bulwark holds the
Gearworks' heart piece, and a thought of Garrick's by the boiler yard's door says whose hammer breaks his shield.
"""
import sys

import furnish
from write_maps import CISTERN_LEGEND, MapWriter, map_script

ROCK = "#############"

PLAN = [
    # Room_0 (columns 0-12)  Room_1 (columns 13-25)  solid rock (columns 26-38)
    "#############" + "#############" + ROCK,
    "#=P===s===O=#" + "#===O===P===#" + ROCK,
    "#..u........#" + "#.....u.....#" + ROCK,
    "#.f.......f.#" + "#.i.......i.#" + ROCK,
    "#...........#" + "#...........#" + ROCK,
    "#............" + "............#" + ROCK,
    "#............" + "............#" + ROCK,
    "#...........#" + "#...........#" + ROCK,
    "#.f..u....f.#" + "#.i.......i.#" + ROCK,
    "#....gg.....#" + "#..u.....g..#" + ROCK,
    "#############" + "######.######" + ROCK,
    # Room_2 (columns 0-12)  Room_3 (columns 13-25)  Room_6 (columns 26-38), the pattern loft
    "#############" + "######.######" + "#############",
    "#==P=====O==#" + "#==O==.==P==#" + "#=O===P===O=#",
    "#...........#" + "#..~........#" + "#...........#",
    "#.f.......f.#" + "#...........#" + "#.i.......i.#",
    "#...........#" + "#..~......u.#" + "#...........#",
    "#............" + "...~........#" + "#....g......#",
    "#............" + "...~........#" + "#...........#",
    "#.....u.....#" + "#..~.....g..#" + "#.i.......i.#",
    "#...........#" + "#..~........." + "............#",
    "#...........#" + "#..~........." + "............#",
    "######.######" + "#############" + "#############",
    # Room_4 (columns 0-12)  Room_5 (columns 13-25)  solid rock
    "######.######" + "#############" + ROCK,
    "#====O.O====#" + "#===O===P===#" + ROCK,
    "#...........#" + "#...........#" + ROCK,
    "#.f.......f.#" + "#.........i.#" + ROCK,
    "#...........#" + "#...........#" + ROCK,
    "#............" + "............#" + ROCK,
    "#............" + "............#" + ROCK,
    "#~~.~.......#" + "#...........#" + ROCK,
    "#...~..g....#" + "#.i.......i.#" + ROCK,
    "#...~..u....#" + "#....gg.....#" + ROCK,
    "#############" + "#############" + ROCK,
]


def gearworks_map():
    writer = MapWriter("Gearworks", CISTERN_LEGEND, PLAN)
    writer.room(0, 0, 13, 11, AreaName="Area.Gearworks.SweepingHall")
    writer.room(13, 0, 13, 11, AreaName="Area.Gearworks.Owlery")
    writer.room(0, 11, 13, 11, AreaName="Area.Gearworks.LanternHall")
    writer.room(13, 11, 13, 11, AreaName="Area.Gearworks.WatchedBridge")
    writer.room(0, 22, 13, 11, AreaName="Area.Gearworks.BoilerYard")
    writer.room(13, 22, 13, 11, AreaName="Area.Gearworks.ProvingFloor", EnemyEncounterRoom=True,
                EnemyEncounterDoorOverride="SluiceGate")
    writer.room(26, 11, 13, 11, AreaName="Area.Gearworks.PatternLoft")
    # The stair up to the quay is in the sweeping hall's north wall.
    writer.stair_up(6, 1, "VesperQuay.FromGearworks")
    # The sweeping hall: the sweeper's round crosses the way east.
    writer.place("Point", "HallWest", 2, 6)
    writer.place("Point", "HallEast", 10, 5)
    writer.place("Unit", "HallSweeper", 6, 6, Proto="Sweeper", PatrolPoint0="HallEast", PatrolPoint1="HallWest")
    # The owlery: the owl sleeps in the middle, low enough that it flies up over the floor; the way in and the way
    # south keep out of its reach.
    writer.place("Unit", "OwleryOwl", 20, 5, Proto="Brassowl")
    # The watched bridge: the watcher beside the door looks west along the bridge's row; the lever shutters it.
    writer.place("Unit", "BridgeWatcher", 18, 13, Proto="Watcher", Facing="LEFT")
    writer.place("Unit", "BridgeLever", 23, 18, Proto="Lever", TriggerUnit="BridgeWatcher", TriggerMessage="Trigger")
    # The lantern hall: each lanternman lights the three tiles before him.
    writer.place("Unit", "HallLanternWest", 1, 17, Proto="Lanternman", Facing="RIGHT")
    writer.place("Unit", "HallLanternEast", 11, 19, Proto="Lanternman", Facing="LEFT")
    # The boiler yard: the ironclad in the middle, the bulwark at the mouth of the strongbox's alcove.
    writer.place("Unit", "YardIronclad", 7, 26, Proto="Ironclad")
    writer.place("Unit", "AlcoveBulwark", 3, 30, Proto="Bulwark", Facing="UP")
    writer.place("Unit", "AlcoveChest", 1, 31, Proto="Strongbox", Facing="DOWN", LootTableOverride="AlcoveStrongbox")
    writer.place("Unit", "YardTonic", 9, 31, Proto="Tonic")
    # Just inside the door from the lantern hall, where the bulwark is first seen.
    writer.place("Unit", "YardThought", 6, 24, Proto="ThoughtSpot")
    # Tamsin, who swam in after the Company's barges, waits by the boilers at the yard's north-east corner, out of
    # the ironclad's way; her oilskin dries on the boiler by the way east.
    writer.place("Unit", "TamsinInTheYard", 11, 24, Proto="FoundTamsin", Collectible="Tamsin")
    writer.place("Unit", "TamsinOilskin", 11, 30, Proto="OutfitBundle", Collectible="Outfit006")
    # The proving floor: everything met so far, at once.
    writer.place("Unit", "FloorWatcher", 14, 24, Proto="Watcher", Facing="RIGHT")
    writer.place("Unit", "FloorOwl", 21, 26, Proto="Brassowl")
    writer.place("Point", "FloorWest", 16, 31)
    writer.place("Point", "FloorEast", 22, 31)
    writer.place("Unit", "FloorSweeper", 19, 31, Proto="Sweeper", PatrolPoint0="FloorEast", PatrolPoint1="FloorWest")
    writer.place("Unit", "FloorPikeman", 20, 28, Proto="VibroGuard")
    writer.place("Unit", "FloorCarbineer", 23, 29, Proto="PistolGuard")
    # The punched plates: one in the sweeping hall's corner, one on the lantern hall's far side from the way
    # through, one on the pattern loft's bench by the press.
    writer.place("Unit", "HallPlate", 11, 8, Proto="BrassPlate", Collectible="BrassPlate_000")
    writer.place("Unit", "LanternPlate", 11, 13, Proto="BrassPlate", Collectible="BrassPlate_001")
    writer.place("Unit", "LoftPlate", 37, 13, Proto="BrassPlate", Collectible="BrassPlate_002")
    # The pattern loft: the figurine on the press at its north-east end, and a sweeper that keeps the floor.
    writer.place("Unit", "LoftFigurine", 31, 13, Proto="FigurineCog", Collectible="FigurineGearworks")
    writer.place("Point", "LoftWest", 28, 17)
    writer.place("Point", "LoftEast", 36, 17)
    writer.place("Unit", "LoftSweeper", 32, 17, Proto="Sweeper", PatrolPoint0="LoftEast", PatrolPoint1="LoftWest")
    furnish_gearworks(writer)
    return writer.to_json()


def furnish_gearworks(writer):
    """Engines and boiler pipes against the walls, gauges on them, stores in the corners: clear of the sweeper's
    round, the lanternmen's light and the ways between the doors."""
    hall = furnish.Room(writer, 0, 0)
    hall.put("WallGauges", (4, 1), (8, 1))
    hall.put("BoilerPipes", (1, 2))
    hall.put("Machine", (11, 2), (8, 9), (9, 9))
    hall.put("Crate", (1, 3))
    hall.put("Barrel", (1, 9))
    lantern_hall = furnish.Room(writer, 0, 11)
    lantern_hall.put("WallGauges", (5, 1), (7, 1))
    lantern_hall.put("BoilerPipes", (1, 2))
    lantern_hall.put("Machine", (4, 2), (8, 2))
    lantern_hall.put("Crate", (1, 9), (2, 9))
    lantern_hall.put("Barrel", (9, 9))
    # The other rooms have their fights and puzzles across the floor: gauges on their walls, and the boiler yard
    # the old flags of the works' first floor.
    for x, y, gauges in ((13, 0, [(2, 1), (10, 1)]), (13, 11, [(1, 1), (11, 1)]), (0, 22, [(2, 1), (10, 1)]),
                         (13, 22, [(2, 1), (10, 1)])):
        furnish.Room(writer, x, y).put("WallGauges", *gauges)
    furnish.Room(writer, 0, 22).ground(1, 2, 11, 8)
    # The pattern loft, where the works' wooden patterns are cut for the moulds: benches at the north wall and
    # by the way in, a lathe and the patterns shelved on the side walls; the sweeper's row (6) stays bare.
    loft = furnish.Room(writer, 26, 11)
    loft.put("WallRack", (3, 1), (8, 1))
    loft.put("WallGauges", (4, 1))
    loft.put("Table", (7, 3), (8, 3), (5, 9), (6, 9))
    loft.put("Machine", (1, 4))
    loft.put("Crate", (1, 5))
    loft.put("Shelf", (11, 4), (11, 5))
    loft.put("Crate", (11, 8), (11, 9))


MAPS = {"Gearworks": gearworks_map}


if __name__ == "__main__":
    sys.exit(map_script(sys.argv, __doc__, MAPS))
