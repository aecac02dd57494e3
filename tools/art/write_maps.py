#!/usr/bin/python3
"""Writes maps from plans drawn in letters, in the map editor's older JSON form (properties as objects).

    write_maps.py ASSETS_FOLDER

A plan is a list of rows, top row first, one letter per tile (the legend below). The writer lays the floor or wall
of each letter on the "Tiles" layer and works out the rest: the lit rim of a wall top where it meets the floor, the
shade at the foot of a wall face, grass spilling onto a path, and the furnishing that stands on a floor (on the
"Furniture" layer, where it makes its tile impassable). Floors vary by a fixed pattern, so a map is written the
same every time. Rooms, the start, entrances and points are objects, in pixels from the map's top left.

The sample is a map of two rooms in the town's tile set, for copying: maps of the game are written the same way.
"""
import json
import sys
from pathlib import Path

from draw_tiles import SETS, T

# letter -> (floor or wall, furnishing); floors name a family of variants ("Cobble" -> Cobble01..04)
TOWN_LEGEND = {
    "#": ("Roof", None),
    "=": ("Brick", None),
    "W": ("BrickWindow", None),
    "L": ("BrickLamp", None),
    "-": ("BrickLower", None),
    "S": ("ShopWindow", None),
    "D": ("Doorway", None),  # where a house door stands; the door is a unit
    "n": ("Cobble", "Bench"),
    "u": ("Cobble", "Puddle"),
    ".": ("Cobble", None),
    ",": ("Grass", None),
    "_": ("Plank", None),
    "q": ("Quay", None),
    "~": ("Water", None),
    "c": ("Cobble", "Crate"),
    "b": ("Cobble", "Barrel"),
    "p": ("Cobble", "LampPost"),
    "o": ("Plank", "Bollard"),
    "d": ("Cobble", None),  # where a door stands; the door is a unit
    "k": ("Plank", "Crate"),
    "e": ("Grass", None),  # a lawn tile where something is hidden
}

CISTERN_LEGEND = {
    "#": ("WallTop", None),
    "=": ("Wall", None),
    "P": ("WallPipe", None),
    "O": ("WallOutlet", None),
    ".": ("Flag", None),
    "~": ("Channel", None),
    "g": ("Grate", None),
    "x": ("Pit", None),
    "^": ("Spikes", None),
    "s": ("Stairs", None),
    "i": ("Flag", "Pillar"),
    "f": ("Flag", "Brazier"),
    "u": ("Flag", "Puddle"),
    "d": ("Flag", None),  # where a door stands; the door is a unit
}

TOPS = {"Roof", "WallTop"}
FACES = {"Brick", "BrickWindow", "BrickLamp", "BrickLower", "ShopWindow", "Doorway", "Wall", "WallPipe",
         "WallOutlet"}
WATERS = {"Water", "Channel"}
LEDGES = {"Quay"} | TOPS | FACES


class MapWriter:
    def __init__(self, tileset, legend, plan):
        self.tileset = tileset
        self.legend = legend
        self.plan = plan
        self.height = len(plan)
        self.width = len(plan[0])
        assert all(len(row) == self.width for row in plan), "every row of a plan is as long as the first"
        tiles = SETS[tileset]()
        names = [name for name, _, _ in tiles]
        self.flags = {name: flags for name, _, flags in tiles}
        self.gid = {name: index + 1 for index, name in enumerate(names)}
        self.families = {}
        for name in names:
            if name[-2:].isdigit():
                self.families.setdefault(name[:-2], []).append(name)
        self.objects = []
        self.rooms = []
        # Set by tools/art/furnish.py: furnishings and a room's other floor by tile, and the checks that they block
        # no way, run before the map is written.
        self.furnishings = {}
        self.grounds = {}
        self.checks = []

    def kind(self, x, y):
        """The floor or wall at (x, y) from the top left; beyond the plan, the nearest edge's."""
        x = min(max(x, 0), self.width - 1)
        y = min(max(y, 0), self.height - 1)
        return self.legend[self.plan[y][x]][0]

    def floor_tile(self, kind, x, y):
        variants = self.families.get(kind)
        if not variants:
            return kind
        # A fixed scatter: the first variant most often, the others here and there.
        pick = (x * 7 + y * 13 + (x * y) % 5) % 9
        return variants[0] if pick < len(variants) * 2 - 2 else variants[pick % len(variants)]

    def base(self, x, y):
        kind = self.kind(x, y)
        above = self.kind(x, y - 1)
        if kind in WATERS and above not in WATERS and y > 0:
            return "WaterUnderQuay" if "WaterUnderQuay" in self.gid else "ChannelUnderLedge"
        if kind == "Pit" and above == "Pit":
            return "PitInner"
        return self.floor_tile(self.grounds.get((x, y), kind), x, y)

    def edges(self, x, y):
        """The overlays that blend the tile into its neighbours."""
        kind = self.kind(x, y)
        walkable = lambda k: k not in TOPS and k not in FACES
        out = []
        if kind in TOPS:
            below = self.kind(x, y + 1)
            if walkable(below) and below not in WATERS:
                out.append("RimS")
            if walkable(self.kind(x, y - 1)) and self.kind(x, y - 1) not in WATERS:
                out.append("RimN")
            if walkable(self.kind(x + 1, y)) and self.kind(x + 1, y) not in WATERS:
                out.append("RimE")
            if walkable(self.kind(x - 1, y)) and self.kind(x - 1, y) not in WATERS:
                out.append("RimW")
        elif walkable(kind) and kind not in WATERS and kind not in ("Pit",):
            if self.kind(x, y - 1) in FACES:
                out.append("ShadowN")
            if (self.kind(x, y - 1) in WATERS or self.kind(x, y - 1) == "Pit") and "LipN" in self.gid:
                out.append("LipN")
            if kind != "Grass" and "GrassN" in self.gid:
                sides = {side for side, dx, dy in (("N", 0, -1), ("S", 0, 1), ("E", 1, 0), ("W", -1, 0))
                         if self.kind(x + dx, y + dy) == "Grass"}
                out += ["Grass" + side for side in "NSEW" if side in sides]
                for ns, ew, dx, dy in (("N", "E", 1, -1), ("N", "W", -1, -1), ("S", "E", 1, 1), ("S", "W", -1, 1)):
                    if self.kind(x + dx, y + dy) == "Grass" and ns not in sides and ew not in sides:
                        out.append("Grass" + ns + ew)
        return out

    def room(self, x, y, width, height, **properties):
        """A room of whole tiles, from its top-left tile."""
        self.rooms.append(dict(x=x * T, y=y * T, width=width * T, height=height * T, properties=properties))

    def place(self, kind, name, x, y, **properties):
        """A map object on the tile (x, y) counted from the top left: Start, Entry, Point, Unit or Door."""
        self.objects.append(dict(type=kind, name=name, x=x * T, y=y * T, width=T, height=T, properties=properties))

    def stair_up(self, x, y, leads_to):
        """The stair up out of a dungeon, on the tile (x, y) of a room's north wall: its way out leads to
        `leads_to`, the player coming in arrives at its foot, and a load without an entry puts him a tile further
        in."""
        self.place("Start", "", x, y + 2)
        self.place("Entry", "Entrance", x, y + 1)
        self.place("Entry", "ToQuay", x, y, LeadsTo=leads_to)

    def to_json(self):
        for check in self.checks:
            check(self)
        tiles, furniture = [], []
        edge_layers = 0
        overlays = {}
        for y in range(self.height):
            for x in range(self.width):
                tiles.append(self.gid[self.base(x, y)])
                thing = self.furnishings.get((x, y)) or self.legend[self.plan[y][x]][1]
                furniture.append(self.gid[thing] if thing else 0)
                found = self.edges(x, y)
                overlays[(x, y)] = found
                edge_layers = max(edge_layers, len(found))
        layers = [self.tile_layer("Tiles", tiles)]
        # One overlay per layer and cell, so that two edges on one tile (a corner) both show.
        for index in range(edge_layers):
            cells = []
            for y in range(self.height):
                for x in range(self.width):
                    found = overlays[(x, y)]
                    cells.append(self.gid[found[index]] if index < len(found) else 0)
            layers.append(self.tile_layer(f"Edges{index + 1}", cells))
        layers.append(self.tile_layer("Furniture", furniture))
        next_id = 1
        groups = []
        for group_name, records in (("Units", self.objects), ("Rooms", self.rooms)):
            objects = []
            for record in records:
                props = {k: v for k, v in record["properties"].items()}
                entry = {"id": next_id, "name": record.get("name", ""), "type": record.get("type", ""),
                         "x": record["x"], "y": record["y"], "width": record["width"], "height": record["height"],
                         "rotation": 0, "visible": True}
                if props:
                    entry["properties"] = props
                    entry["propertytypes"] = {k: property_type(v) for k, v in props.items()}
                objects.append(entry)
                next_id += 1
            groups.append({"name": group_name, "type": "objectgroup", "draworder": "topdown", "objects": objects,
                           "opacity": 1, "visible": True, "x": 0, "y": 0})
        return {
            "height": self.height, "width": self.width, "infinite": False, "orientation": "orthogonal",
            "renderorder": "right-down", "tileheight": T, "tilewidth": T, "nextobjectid": next_id,
            "tilesets": [{"firstgid": 1, "source": f"../Tilesets/{self.tileset}.json"}],
            "layers": layers + groups, "type": "map", "version": 1, "tiledversion": "1.1.6",
        }

    def tile_layer(self, name, data):
        return {"name": name, "type": "tilelayer", "width": self.width, "height": self.height, "x": 0, "y": 0,
                "opacity": 1, "visible": True, "data": data}


def write_map_files(assets, maps):
    """Writes each map of `maps` (its name -> the function that makes it) to ASSETS/Data/Maps/<name>.json."""
    folder = Path(assets) / "Data" / "Maps"
    folder.mkdir(parents=True, exist_ok=True)
    for name, make in maps.items():
        (folder / f"{name}.json").write_text(json.dumps(make(), indent=1) + "\n")


def map_script(argv, usage, maps):
    """The main of a script that only writes maps: its one argument is the assets folder."""
    if len(argv) != 2:
        print(usage)
        return 2
    write_map_files(argv[1], maps)
    return 0


def property_type(value):
    if isinstance(value, bool):
        return "bool"
    if isinstance(value, int):
        return "int"
    if isinstance(value, float):
        return "float"
    return "string"


# ---------------------------------------------------------------- the sample

SAMPLE_PLAN = [
    # The quay (Room_0, columns 0-14) and the lamplighters' lane (Room_1, columns 15-29), open to each other on
    # rows 5 and 6. Borders are walled or water, since a passable border tile is an entrance.
    "###############" + "###############",
    "#=W=L==W==L=W=#" + "#W=L=W==W=L=W=#",
    "#-S--D----S-D-#" + "#--D-S---S--D-#",
    "#..c...p...n..#" + "#.,,,,...n...b#",
    "#b....,,,,....#" + "#..,,,.p..u...#",
    "#...u.,,,,....." + "..............#",
    "#.............." + "..............#",
    "#qqqqq__qqqqqq#" + "#....c......,,#",
    "~~~~~~__~~~~~~~" + "#...,,,,......#",
    "~~~~~~__o~~~~~~" + "#..p,,,,,...b.#",
    "~~~~~~~~~~~~~~~" + "###############",
]


def sample_map():
    writer = MapWriter("Town", TOWN_LEGEND, SAMPLE_PLAN)
    writer.room(0, 0, 15, 11, AreaName="Area.Sample.Quay")
    writer.room(15, 0, 15, 11, AreaName="Area.Sample.Lane")
    writer.place("Start", "", 6, 5)
    writer.place("Entry", "Quay", 6, 5)
    writer.place("Point", "Lamp", 21, 4)
    return writer.to_json()


# ---------------------------------------------------------------- Vesper, the harbour town

# The town is one pack of two maps: the square and its lane ("Vesper"), and the harbour quay under the dark
# lighthouse ("VesperQuay"), whose stair leads down into the cistern. A map's exit is an entry on its border
# that leads to an entry of the other map; the player arrives one tile inward, so that the arrival never stands on
# the way out.

VESPER_PLAN = [
    # Lamplighters' Square (Room_0, columns 0-14) with Mercer's shop, and Tallow Lane (Room_1, columns 15-29), open
    # to each other on rows 5 and 6; the lane leads east to the quay on row 6. The lawn behind the lane's crates
    # (columns 26-28, rows 8-9) hides a heart piece. The square's doors: the lantern hall (column 2), Mercer's shop
    # (6) and the Company's watch-house (12); the old turnpike leaves it west on row 6. The lane's: the apothecary
    # the Company made its laboratory (18), the weir mill's yard (24) and the library (27).
    "###############" + "###############",
    "#=W=L==W=W=L=W#" + "#W=L=W==W=L=W=#",
    "#-D-S-D---S-D-#" + "#--D-S---D--D-#",
    "#.............#" + "#.,,,,....n..b#",
    "#..n......p...#" + "#..,,,.p..u...#",
    "#b...,,,,......" + "..............#",
    ".....,,,,......" + "...............",
    "#c...,,,,.....#" + "#....c....ccc.#",
    "#..u......p..b#" + "#...,,,,..ceee#",
    "#.n.........cc#" + "#..p,,,,..ceee#",
    "###############" + "###############",
]

VESPER_QUAY_PLAN = [
    # The harbour quay (Room_0): the dark lighthouse juts out onto the quay (columns 7-11), its door down to the
    # cistern at column 9, row 4; the fish market's crates stand west of it and the boardwalk runs out over the
    # water, where the Hollowmere opens at its end (column 5, row 9). The square lies west and Cooper's Row east,
    # on row 6; the Company's hatch down to its gearworks is east of the lighthouse (column 12, row 2). Behind the
    # fish market's crates (row 4) a nook runs along the wall, open only at column 4.
    "###############",
    "#=W=L==#####=W#",
    "#-S----#####D-#",
    "#....cb#L=L#.b#",
    "#ccc.p.--D--.p#",
    "#.............#",
    "...............",
    "#qqqq__qqqqqqq#",
    "~~~~~__~~~~~~~~",
    "~~~~~__o~~~~~~~",
    "~~~~~~~~~~~~~~~",
]


# The town's ways into the campaign's worlds, by map: the way's name, its tile (from the top left), the tile one
# step inward where the player comes back ("From" + the name) and the chapter whose title its entry shows (0: none).
# A closed way has its gate standing on the way's tile.
CAMPAIGN_DOORS = {
    "Vesper": [
        ("LanternHall", (2, 2), (2, 3), 0),
        ("WatchHouse", (12, 2), (12, 3), 2),
        ("Tollhouse", (0, 6), (1, 6), 3),
        ("Alembic", (18, 2), (18, 3), 6),
        ("Athenaeum", (27, 2), (27, 3), 7),
        ("Weirmill", (24, 2), (24, 3), 0),
    ],
    "VesperQuay": [
        ("Gearworks", (12, 2), (12, 3), 4),
        ("CoopersRow", (14, 6), (13, 6), 5),
        ("Mere", (5, 9), (5, 8), 8),
    ],
}
# Where each way leads (a world and its entry), when the door's name is not the world's own.
CAMPAIGN_TARGETS = {
    "LanternHall": "LanternHall.Seats",
    "CoopersRow": "WagonLane.Lane",
    "Mere": "DrownedChapel.Entrance",
}
# The gate that holds each way shut until its requirement holds (its prototype in Data/ProtoUnits).
CAMPAIGN_GATES = {
    "LanternHall": "LanternHallBoard",
    "Weirmill": "WeirmillBar",
    "WatchHouse": "WatchHouseSeal",
    "Tollhouse": "TurnpikeBarrier",
    "Alembic": "AlembicSeal",
    "Athenaeum": "AthenaeumSeal",
    "Gearworks": "GearworksSeal",
    "CoopersRow": "CooperRowCart",
    "Mere": "MereRope",
}


# Where the companions wait on the square once found, and which way they look: about its south side, off the
# roads across it and the way to each door, looking in.
SQUARE_COMPANIONS = {
    "Ysolde": (4, 9, "UP"), "Tobren": (6, 9, "UP"), "Tamsin": (8, 9, "UP"), "Orrin": (10, 9, "UP"),
    "Corwin": (11, 9, "UP"), "Rowenna": (2, 8, "RIGHT"), "Bram": (12, 8, "LEFT"),
}


def place_door(writer, name, way, inward, chapter):
    x, y = way
    writer.place("Entry", "From" + name, *inward)
    properties = {"LeadsTo": CAMPAIGN_TARGETS.get(name, name + ".Entrance")}
    if chapter:
        properties["ShowChapterTitle"] = chapter
    writer.place("Entry", "To" + name, x, y, **properties)
    writer.place("Unit", name + "Gate", x, y, Proto=CAMPAIGN_GATES[name])


def vesper_map():
    writer = MapWriter("Town", TOWN_LEGEND, VESPER_PLAN)
    writer.room(0, 0, 15, 11, AreaName="Area.Vesper.Square")
    writer.room(15, 0, 15, 11, AreaName="Area.Vesper.Lane")
    writer.place("Start", "", 7, 6)
    writer.place("Entry", "Square", 7, 6)
    writer.place("Entry", "FromQuay", 28, 6)
    writer.place("Entry", "ToQuay", 29, 6, LeadsTo="VesperQuay.FromSquare")
    # The campaign's doors: each world's way out comes back to the entry before its door.
    for way in CAMPAIGN_DOORS["Vesper"]:
        place_door(writer, *way)
    writer.place("Point", "Stall", 9, 3)
    # Mercer keeps the shop; her goods stand on the cobbles before its windows, each with its price.
    writer.place("Unit", "Mercer", 6, 3, Proto="Mercer", Facing="DOWN")
    writer.place("Unit", "ShopTonic", 4, 3, Proto="Tonic", PurchasePrice="5")
    writer.place("Unit", "ShopFigurine", 8, 3, Proto="FigurineLighthouse", Collectible="FigurineLighthouse",
                 PurchasePrice="12")
    writer.place("Unit", "ShopLodestone", 5, 3, Proto="Lodestone", Collectible="Lodestone", PurchasePrice="15")
    writer.place("Unit", "ShopRedCoat", 7, 3, Proto="RedCoatBundle", Collectible="Outfit000",
                 PurchasePrice="20")
    writer.place("Unit", "Pellow", 20, 4, Proto="Pellow", Facing="DOWN")
    writer.place("Unit", "Lamplighter", 11, 7, Proto="Townsman", Facing="LEFT", PatrolPoint="Stall")
    writer.place("Unit", "WickTin", 23, 3, Proto="WickTin", Collectible="WickTin")
    for index, (x, y) in enumerate(((2, 6), (13, 4), (17, 8), (22, 9), (24, 4))):
        writer.place("Unit", f"Coin{index}", x, y, Proto="Coin")
    writer.place("Unit", "LaneHeart", 27, 9, Proto="HeartPiece", Collectible="HeartPieceLane")
    writer.place("Unit", "LaneSpyglass", 26, 3, Proto="Spyglass", Collectible="Spyglass")
    # Each companion, once found, waits on the square.
    for name, (x, y, facing) in SQUARE_COMPANIONS.items():
        writer.place("Unit", "Square" + name, x, y, Proto="Waiting" + name, Facing=facing)
    return writer.to_json()


def vesper_quay_map():
    writer = MapWriter("Town", TOWN_LEGEND, VESPER_QUAY_PLAN)
    writer.room(0, 0, 15, 11, AreaName="Area.Vesper.Quay")
    writer.place("Start", "", 3, 5)
    writer.place("Entry", "FromSquare", 1, 6)
    writer.place("Entry", "ToSquare", 0, 6, LeadsTo="Vesper.FromQuay")
    writer.place("Entry", "FromCistern", 9, 5)
    writer.place("Entry", "ToCistern", 9, 4, LeadsTo="Cistern.Entrance", ShowChapterTitle=1)
    for way in CAMPAIGN_DOORS["VesperQuay"]:
        place_door(writer, *way)
    writer.place("Unit", "Fishwife", 5, 5, Proto="Fishwife", Facing="DOWN")
    # A secret at the far end of the nook behind the crates.
    writer.place("Unit", "CratesGull", 1, 3, Proto="FigurineGull", Collectible="FigurineGull")
    writer.place("Unit", "QuayCoin", 13, 5, Proto="Coin")
    # Orrin waits by the road from Cooper's Row once the chase is ridden (his prototype's chapter requirement).
    writer.place("Unit", "OrrinOnTheQuay", 12, 5, Proto="FoundOrrin", Collectible="Orrin")
    writer.place("Unit", "OrrinsColours", 11, 5, Proto="OrrinsBundle", Collectible="Outfit003")
    # Once the six Crispels are home, the stair up to the lamp room stands in the lighthouse door (and so shuts the
    # way down); its look and the lamp room are write_lamp_room.py's.
    writer.place("Unit", "LampRoomStair", 9, 4, Proto="LighthouseStair", LeadsTo="LampRoom.Entrance",
                 ShowChapterTitle=9, EnterSound="LighthouseStair_Climb", ArrivalSound="LighthouseStair_Hatch")
    return writer.to_json()


# ---------------------------------------------------------------- the Cistern, the first dungeon

# Seven rooms of 13 by 11 tiles, in three columns and three rows; the map reads top to bottom:
#   Room_0 Stair Hall    | Room_1 Plate Hall      |                 (open on rows 5 and 6)
#   Room_2 Strongroom    | Room_3 Lever Gallery   | Room_6 The Sump (Room_1's plate door on its bottom row, column
#                                                                    19; the sump opens off the gallery on rows 17
#                                                                    and 18)
#   Room_4 Cistern Floor | Room_5 Sluice Court    |                 (Room_3's lever door, column 19; open on rows 27
#                                                                    and 28)
# Room_4's key-card door on its top row (column 6) leads up into the strongroom. The Sluice Court is the encounter
# room: while its constables stand, it is shut. Doors stand on the bottom or top row of the room that owns them,
# with a passable tile on each side, two deep. Where the third column holds no room it is solid wall.

CISTERN_PLAN = [
    # Room_0 (columns 0-12)  Room_1 (columns 13-25)  (columns 26-38)
    "#############" + "#############" + "#############",
    "#=O==P==s=P=#" + "#===O====P==#" + "#############",
    "#.....u.....#" + "#.u.......u.#" + "#############",
    "#.f.......f.#" + "#.i.......i.#" + "#############",
    "#..u.....g..#" + "#...........#" + "#############",
    "#..........." + ".............#" + "#############",
    "#..........." + ".............#" + "#############",
    "#....gg.....#" + "#....g......#" + "#############",
    "#.f.......f.#" + "#.i..g....i.#" + "#############",
    "#..u....u...#" + "#...u...u...#" + "#############",
    "#############" + "######d######" + "#############",
    # Room_2 (columns 0-12)  Room_3 (columns 13-25)  Room_6 (columns 26-38)
    "#############" + "######.######" + "#############",
    "#===P===P===#" + "#==O==.==P==#" + "#=P===O===P=#",
    "#...........#" + "#...........#" + "#...........#",
    "#.f.......f.#" + "#.x.......x.#" + "#.f..u....f.#",
    "#...........#" + "#...........#" + "#...~~~~~...#",
    "#...i...i...#" + "#..~~~~~~~..#" + "#...~~~~~...#",
    "#...........#" + "#..~~~~~~~..." + "............#",
    "#...........#" + "#............" + "............#",
    "#.f.......f.#" + "#.x.......x.#" + "#.f.......f.#",
    "#..u.....u..#" + "#...........#" + "#..u.....u..#",
    "######.######" + "######d######" + "#############",
    # Room_4 (columns 0-12)  Room_5 (columns 13-25)  (columns 26-38)
    "######d######" + "######.######" + "#############",
    "#====O.O====#" + "#==P==.====O#" + "#############",
    "#...........#" + "#...........#" + "#############",
    "#.i..~~~..i.#" + "#.f..^.^..f.#" + "#############",
    "#....~~~....#" + "#...........#" + "#############",
    "#............" + "..........u.#" + "#############",
    "#............" + "............#" + "#############",
    "#....u......#" + "#...........#" + "#############",
    "#.i.......i.#" + "#.f..^.^..f.#" + "#############",
    "#..u.....u..#" + "#...u...u...#" + "#############",
    "#############" + "#############" + "#############",
]


def cistern_map():
    writer = MapWriter("Cistern", CISTERN_LEGEND, CISTERN_PLAN)
    writer.room(0, 0, 13, 11, AreaName="Area.Cistern.StairHall")
    writer.room(13, 0, 13, 11, AreaName="Area.Cistern.PlateHall")
    writer.room(0, 11, 13, 11, AreaName="Area.Cistern.Strongroom")
    writer.room(13, 11, 13, 11, AreaName="Area.Cistern.LeverGallery")
    writer.room(0, 22, 13, 11, AreaName="Area.Cistern.Floor")
    writer.room(13, 22, 13, 11, AreaName="Area.Cistern.SluiceCourt", EnemyEncounterRoom=True,
                EnemyEncounterDoorOverride="SluiceGate")
    writer.room(26, 11, 13, 11, AreaName="Area.Cistern.Sump")
    # The stair up to the quay is in the stair hall's north wall; the way up passes the harbour at dusk, a scene
    # that ends on the quay.
    writer.stair_up(8, 1, "HarbourDusk.Quay")
    # The plate hall: push the block onto the plate and the door on the bottom row opens.
    writer.place("Unit", "HallBlock", 16, 5, Proto="PushBlock")
    writer.place("Unit", "HallPlate", 19, 8, Proto="FloorPlate", TriggerUnit="PlateDoor", TriggerMessage="Trigger")
    writer.place("Door", "PlateDoor", 19, 10, Proto="CisternDoor", Facing="DOWN", Locked=True)
    writer.place("Unit", "HallRat", 22, 3, Proto="Gearrat")
    # Five hearts and six foes that each land about a blow: a tonic in the corner of each of the first two halls,
    # off the ways through, keeps a first visit from ending in a fall before the sluice court.
    writer.place("Unit", "HallTonic", 24, 9, Proto="Tonic")
    # The lever gallery: rats about the channel.
    # A switch counts towards a door while it is on, and sends before it turns: the lever stands on, lit, and
    # pulling it over opens the door.
    writer.place("Unit", "GalleryLever", 22, 13, Proto="Lever", TriggerUnit="LeverDoor", TriggerMessage="Trigger")
    writer.place("Door", "LeverDoor", 19, 21, Proto="CisternDoor", Facing="DOWN", Locked=True)
    writer.place("Unit", "GalleryTonic", 24, 13, Proto="Tonic")
    writer.place("Point", "GalleryWest", 16, 19)
    writer.place("Point", "GalleryEast", 22, 18)
    writer.place("Unit", "GalleryRat0", 16, 14, Proto="Gearrat", PatrolPoint0="GalleryEast")
    writer.place("Unit", "GalleryRat1", 22, 19, Proto="Gearrat", PatrolPoint0="GalleryWest")
    # The sump off the gallery, where the overflow collects what the Company threw away.
    writer.place("Unit", "SumpRatFigurine", 32, 14, Proto="FigurineClockRat", Collectible="FigurineClockRat")
    writer.place("Unit", "SumpHeart", 34, 20, Proto="HeartPiece", Collectible="HeartPieceCistern")
    # The sluice court: the Company's constables hold the key card.
    writer.place("Unit", "Constable0", 16, 26, Proto="Constable")
    writer.place("Unit", "Constable1", 22, 29, Proto="Constable")
    writer.place("Unit", "SluiceRat", 19, 30, Proto="Gearrat")
    writer.place("Unit", "SluiceKeyCard", 23, 24, Proto="KeyCard")
    # The cistern floor and its key-card door up into the strongroom, where the first Crispel waits.
    writer.place("Door", "StrongDoor", 6, 22, Proto="KeycardDoor", Facing="UP", Locked=True, UnlockPersists=True)
    writer.place("Unit", "FloorCoin", 3, 28, Proto="Coin")
    writer.place("Unit", "StrongChest", 6, 15, Proto="Strongbox", Facing="DOWN")
    writer.place("Unit", "FirstCrispel", 6, 18, Proto="Crispel", Collectible="CrispelLighthouse")
    # The Company's captive: Corwin swept its chimneys and is found in the stair hall.
    writer.place("Unit", "CorwinInTheHall", 9, 6, Proto="FoundCorwin", Collectible="Corwin")
    writer.place("Unit", "CorwinJacket", 3, 7, Proto="OutfitBundle", Collectible="Outfit004")
    # Ways that only two of them can take: the strongroom's deep pool comes up on the quay for Tamsin, and the
    # pipe in the stair hall's wall lets Corwin out into Tallow Lane.
    writer.place("Unit", "StrongroomPool", 8, 13, Proto="DivingPool", LeadsTo="VesperQuay.FromCistern")
    writer.place("Unit", "StairHallPipe", 1, 2, Proto="SweepPipe", LeadsTo="Vesper.FromQuay")
    furnish_cistern(writer)
    return writer.to_json()


def furnish_cistern(writer):
    """Stores and gauges in the stair hall, the strongroom, the cistern floor and the sump; the plate hall, the
    gallery and the sluice court keep their floors for the block, the rats and the constables."""
    import furnish  # it reads this module's tile kinds

    stair_hall = furnish.Room(writer, 0, 0)
    stair_hall.put("WallGauges", (4, 1))
    stair_hall.put("Barrel", (11, 2), (11, 9))
    stair_hall.put("Crate", (1, 4), (1, 9))
    strongroom = furnish.Room(writer, 0, 11)
    strongroom.put("WallRack", (2, 1))
    strongroom.put("Crate", (1, 2), (2, 2), (11, 2))
    strongroom.put("Barrel", (1, 9), (11, 9))
    floor = furnish.Room(writer, 0, 22)
    floor.put("WallGauges", (3, 1), (9, 1))
    floor.put("Barrel", (1, 2), (11, 2), (1, 9), (11, 9))
    # The sump, where the overflow leaves what the Company threw down: a spent engine, split casks and crates
    # in the corners, round the pool and clear of the way in from the gallery.
    sump = furnish.Room(writer, 26, 11)
    sump.put("WallGauges", (4, 1))
    sump.put("WallRack", (8, 1))
    sump.put("Crate", (1, 2), (1, 3), (11, 8))
    sump.put("Barrel", (11, 2), (1, 9), (2, 9))
    sump.put("Machine", (11, 5))
    sump.put("Sacks", (11, 9))


MAPS = {"Sample": sample_map, "Vesper": vesper_map, "VesperQuay": vesper_quay_map, "Cistern": cistern_map}


if __name__ == "__main__":
    sys.exit(map_script(sys.argv, __doc__, MAPS))
