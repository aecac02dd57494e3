#!/usr/bin/python3
"""Furnishes the rooms of a map written by write_maps.MapWriter: shelves, desks, pews, machines and the like on
the "Furniture" layer, and a room's second floor ("Ground") where it is laid otherwise than the rest.

A map script calls these per room, in tiles counted from the room's top-left corner:

    room = furnish.Room(writer, 13, 0)                  # the room whose corner is tile (13, 0) of the map
    room.put("Shelf", (1, 2), (2, 2), *furnish.row(5, 8, 2))
    room.put("WallShelf", (3, 1))                       # "Wall..." pieces hang on a wall's face
    room.ground(1, 2, 11, 8)                            # x, y, width, height: the gravel of a yard

A piece may stand only on plain floor (no furnishing, water or way in the plan) inside the room, off its border,
and never on or beside a map object (a unit, door, entry, point or the start), a door or stair of the plan or a
way out of the room; and once every piece is set, every floor tile that the start reached still reaches it. The
map is not written otherwise: the error (FurnishingError) names the piece and the tile. The tile set must have the
pieces (every dungeon set has them, see draw_tiles.furnishings).
"""

from draw_tiles import T
from write_maps import FACES, TOPS, WATERS

WALL_PIECE = "Wall"
# The wall faces a "Wall..." piece may hang on: plain stone or brick, not a pipe, a window or a door.
PLAIN_WALLS = {"Wall", "Brick", "BrickLower"}
# The floor family of the dungeons' plans, and the one laid instead.
FLOOR, GROUND = "Flag", "Ground"
# Letters of the plans that are ways through: a door stands there, or the stair up; and hidden places.
WAYS = {"d", "D", "s", "e"}
NEIGHBOURS = ((1, 0), (-1, 0), (0, 1), (0, -1))


class FurnishingError(ValueError):
    """A furnishing that would stand where it blocks, or that the map cannot hold."""


def refuse_unless(holds, message):
    if not holds:
        raise FurnishingError(message)


def row(x0, x1, y):
    """The tiles x0..x1 of one row, both ends included."""
    return [(x, y) for x in range(x0, x1 + 1)]


class Room:
    def __init__(self, writer, x0, y0):
        self.writer = writer
        self.x0, self.y0 = x0, y0
        # Which room each furnishing was set in, for the check.
        writer.__dict__.setdefault("furnishing_rooms", {})
        if check not in writer.checks:
            writer.checks.append(check)

    def put(self, piece, *cells):
        refuse_unless(piece in self.writer.gid, f"the tile set {self.writer.tileset} has no furnishing '{piece}'")
        for dx, dy in cells:
            at = (self.x0 + dx, self.y0 + dy)
            refuse_unless(at not in self.writer.furnishings, f"two furnishings on the tile {at}")
            self.writer.furnishings[at] = piece
            self.writer.furnishing_rooms[at] = self.box()

    def pews(self, x0, x1, y):
        """One pew from x0 to x1 on row y, with an end board at each end."""
        if x0 == x1:
            self.put("Pew", (x0, y))
            return
        self.put("PewWest", (x0, y))
        self.put("PewRun", *row(x0 + 1, x1 - 1, y))
        self.put("PewEast", (x1, y))

    def ground(self, dx, dy, width, height):
        """Lays the set's second floor on the plain floor of a box of the room (the plan's other tiles keep
        theirs)."""
        for y in range(self.y0 + dy, self.y0 + dy + height):
            for x in range(self.x0 + dx, self.x0 + dx + width):
                if self.writer.kind(x, y) == FLOOR:
                    self.writer.grounds[(x, y)] = GROUND

    def box(self):
        """The room, as the writer's room object that holds this room's corner."""
        for record in self.writer.rooms:
            x, y = record["x"] // T, record["y"] // T
            if (x, y) == (self.x0, self.y0):
                return x, y, record["width"] // T, record["height"] // T
        raise FurnishingError(f"no room has its corner on the tile ({self.x0}, {self.y0})")


def plain_floor(writer, letter):
    """A letter of the plan that is floor and nothing else: no furnishing, no water, wall or way."""
    kind, thing = writer.legend[letter]
    return not thing and letter not in WAYS and kind not in TOPS | FACES | WATERS and \
        writer.flags[writer.floor_tile(kind, 0, 0)].get("Passable", False)


def passable(writer, x, y, with_furnishings):
    if not (0 <= x < writer.width and 0 <= y < writer.height):
        return False
    names = [writer.base(x, y)] + writer.edges(x, y)
    thing = writer.legend[writer.plan[y][x]][1]
    if with_furnishings:
        thing = writer.furnishings.get((x, y)) or thing
    if thing:
        names.append(thing)
    return all(writer.flags[name].get("Passable", False) for name in names)


def reached(writer, start, with_furnishings):
    seen, todo = {start}, [start]
    while todo:
        x, y = todo.pop()
        for dx, dy in NEIGHBOURS:
            at = (x + dx, y + dy)
            if at not in seen and passable(writer, *at, with_furnishings):
                seen.add(at)
                todo.append(at)
    return seen


def check(writer):
    """Every furnishing stands where it blocks nothing; see the module's comment."""
    objects = {(o["x"] // T, o["y"] // T): o for o in writer.objects}
    for (x, y), piece in writer.furnishings.items():
        rx, ry, rw, rh = writer.furnishing_rooms[(x, y)]
        where = f"'{piece}' on the tile ({x}, {y})"
        refuse_unless(rx < x < rx + rw - 1 and ry < y < ry + rh - 1, f"{where} is not inside its room")
        letter = writer.plan[y][x]
        if piece.startswith(WALL_PIECE):
            refuse_unless(writer.kind(x, y) in PLAIN_WALLS, f"{where} is not on a plain wall face")
            continue
        refuse_unless(plain_floor(writer, letter), f"{where} stands on '{letter}', not on plain floor")
        for dx, dy in ((0, 0),) + NEIGHBOURS:
            near = (x + dx, y + dy)
            if near in objects:
                raise FurnishingError(f"{where} stands on or beside the map object '{objects[near]['name']}'")
            refuse_unless(writer.plan[near[1]][near[0]] not in WAYS, f"{where} stands before a door or stair")
            on_border = near[0] in (rx, rx + rw - 1) or near[1] in (ry, ry + rh - 1)
            way_out = on_border and passable(writer, *near, False)
            refuse_unless(not way_out, f"{where} stands in a way out of its room")
    start = next((o for o in writer.objects if o["type"] == "Start"), None)
    refuse_unless(start, "a furnished map needs its start, to know what must stay reachable")
    start = (start["x"] // T, start["y"] // T)
    before = reached(writer, start, False) - set(writer.furnishings)
    lost = before - reached(writer, start, True)
    refuse_unless(not lost, f"the furnishings cut off the tiles {sorted(lost)[:4]}")
