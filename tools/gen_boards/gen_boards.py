#!/usr/bin/env python3
"""Writes the game's boards (assets/Prefabs/Peg_Map/Map_<n>.json) from the patterns below.

A board is drawn on a grid of 21 columns (0.29 apart, centred on x = 0) and rows 0.52 apart from y = 0.3
down. Each character is one cell:

    o  round peg          #  square peg           x  square peg turned 45 degrees
    /  square peg +30     \\  square peg -30       B  bomb (always round)
    .  nothing

A row may end with "|<n>" to put its pegs in editor group n (the game ignores groups). Pegs are written in
reading order, which is the order the game picks refresh and critical pegs in.

The output is the template format the game and the board editor share: a root with a Peg_Map, the launch
point "StartPos" and "Parent_Peg" holding the pegs (directly or inside "Group_<n>").

Usage: gen_boards.py [assets folder]   (default: the repository's assets/)
"""
import json
import math
import os
import sys

COLUMNS = 21
COLUMN_STEP = 0.29
ROW_STEP = 0.52  # diagonal neighbours 0.78 apart: within the spark ball's reach of 0.8
TOP_Y = 0.3
START_POS = (0.0, 1.2)
PEG_SCALE = 0.5
PEG_RADIUS = 0.28  # local units; matches the game's peg collider
MIN_DISTANCE = 0.5  # centre to centre: no peg hides another (pegs are 0.28 wide)
PEG_COUNT = (40, 70)
BOMB_COUNT = (3, 8)
MIN_NORMAL = 6

KINDS = {  # char -> (pegType, isRect, rotation)
    "o": (0, False, 0.0),
    "#": (0, True, 0.0),
    "x": (0, True, 45.0),
    "/": (0, True, 30.0),
    "\\": (0, True, -30.0),
    "B": (3, False, 0.0),
}

BOARDS = {
    # Gentle first board: wide gaps, three bombs in plain sight.
    1: r"""
o...o...o...o...o...o
..o...o...o...o...o..
o...o...o...o...o...o
..o...B...o...o...o..
o...o...o...o...o...o
..o...o...o...B...o..
o...o...o...o...o...o
..o...o...B...o...o..
""",
    # Staggered lattice.
    2: r"""
..o...o...o...o...o..
o...o...o...o...o...o
..o...o...B...o...o..
o...o...o...o...o...o
..o...o...o...o...o..
o...B...o...o...B...o
..o...o...o...o...o..
o...o...o...o...o...o
..o...o...o...o...o..
""",
    # A funnel: two arms leaning in towards the middle exit.
    3: r"""
o.................o..|1
..o.............o....|1
....o.........o......|1
o.....o.....o.....o..
..o.....o.o.....o....
o...o...B...B...o...o
..o...o.....o...o....
o...o...o.o...o.....o|2
..#...#...#...#...#..|2
o...B...o...o...o...o|2
""",
    # Squares in rows.
    4: r"""
#...#...#...#...#...#
..o...o...o...o...o..
#...#...B...#...#...#
..o...o...o...o...o..
#...#...#...#...B...#
..o...o...o...o...o..
#...B...#...#...#...#
..o...o...o...o...o..
""",
    # Diamonds.
    5: r"""
o...o.......o.......o
..o...o...o...o...o..
....o.......o.......o
o.......o.......o....
..o...o...B...o...o..
o.......o.......o....
....o.......B.......o
..o...o...o...o...o..
....B.......o.......o
o...o...o...o...o...o
""",
    # Chevrons pointing down.
    6: r"""
o.......o...o.......o
..o...o.......o...o..
....o....B......o....
o.....o.......o.....o
o.......o...o.......o
..o.......o.......o..
....o...o...o...o....
o.....o...B...o.....o
..o...o...o...o...o..
o...B...o...o...o...o
""",
    # Turned squares in a checker.
    7: r"""
x...x...x...x...x...x
..o...o...o...o...o..
x...x...B...x...x...x
..o...o...o...o...o..
x...x...x...x...x...x
..o...B...o...B...o..
x...x...x...x...x...x
..o...o...o...o...o..
""",
    # Two towers with open lanes between.
    8: r"""
o...o.......o...o...o
..o.....o.....o...o..
o...o.......o...B...o
..o.....o.....o...o..
o...B.......o...o...o
..o.....o.....o...o..
o...o.......B...o...o
..o.....o.....o...o..
o...o.......o...o...o
""",
    # Slopes of tilted squares.
    9: r"""
/...\.../...\.../...\
..o...o...o...o...o..
/...\...B...\.../...\
..o...o...o...o...o..
\.../...\.../...\.../
..o...B...o...o...o..
\.../...\...B...\.../
..o...o...o...o...o..
""",
    # A ring around the middle.
    10: r"""
o...o...o...o...o...o
......o...o...o......
....o...........o....
..o.....o.B.o.....o..
..o...o.......o...o..
..o.....o.B.o.....o..
....o...........o....
......o...o...o......
o...o...B...o...o...o
..o...o...o...o...o..
""",
    # Dense lattice for mid chapters.
    11: r"""
o...o...o...o...o...o
..o...o...o...o...o..
o...o...B...o...o...o
..o...o...o...o...o..
o...o...o...o...o...o
..B...o...o...o...B..
o...o...o...o...o...o
..o...o...o...o...o..
o...o...o...B...o...o
..o...o...o...o...o..
""",
    # Columns.
    12: r"""
o...o...o...o...o...o
o...o...o...o...o...o
..#.....#.....#.....#
o...o...B...o...o...o
o...o...o...o...o...o
..#.....#.....#.....#
o...B...o...o...B...o
o...o...o...o...o...o
""",
    # Zigzag bands.
    13: r"""
o...o...o...o...o...o|1
..o...o...o...o...o..|1
....o...o...B...o...o|2
......o...o...o...o..|2
o...o...o...o...o....|3
..o...o...o...B...o..|3
o...o...o...o...o....|4
..B...o...o...o...o..|4
....o...o...o...o...o|5
""",
    # Hourglass.
    14: r"""
o...o...o...o...o...o
..o...o...o...o...o..
....o...o...o...o....
......o...B...o......
........o...o........
......o...o...o......
....o...B...o...o....
..o...o...o...o...o..
o...o...o...B...o...o
..#...#...#...#...#..
""",
    # Mixed shapes.
    15: r"""
#...o...#...o...#...o
..x...x...x...x...x..
o...#...B...#...o...#
..o...o...o...o...o..
#...o...#...o...#...o
..x...B...x...x...x..
o...#...o...#...B...#
..o...o...o...o...o..
""",
    # Wide lanes by the walls.
    16: r"""
....o...o...o...o....
..o...o...o...o...o..
....o...B...o...o....
..o...o...o...o...o..
....o...o...B...o....
..o...o...o...o...o..
....B...o...o...o....
..o...o...o...o...o..
....o...o...o...B....
..o...o...o...o...o..
""",
    # Steps down to the left and to the right.
    17: r"""
o...o...o............
..o...o...o...o......
o...o...B...o...o....
..o...o...o...o...o..
....o...o...o...o...o
......o...B...o...o..
o...........o...o...o
..o...o...o...o...o..
o...B...o...o...o...o
..o...o...o...B...o..
""",
    # The busiest board.
    18: r"""
o...o...o...o...o...o
..o...o...o...o...o..
o...o...o...B...o...o
..o...o...o...o...o..
o...B...o...o...o...o
..o...o...o...o...o..
o...o...o...o...B...o
..o...o...B...o...o..
o...o...o...o...o...o
..o...o...o...o...o..
o...o...o...o...o...o
""",
    # Crosses.
    19: r"""
..o.......o.......o..
o...o...o...o...o...o
..o.......B.......o..
......o.......o......
..o...o...o...o...o..
o...o...B...o...o...o
..o...o...o...o...o..
......o.......o......
..B.......o.......B..
o...o...o...o...o...o
""",
    # Last chapter: tilted squares and bombs everywhere.
    20: r"""
/...o...\...o.../...o
..o...x...o...x...o..
\...o...B...o...\...o
..o...x...o...x...o..
/...B...\...o.../...B
..o...x...o...x...o..
\...o.../...B...\...o
..o...x...o...x...o..
o...o...B...o...o...o
""",
}


def parse(idx, text):
    pegs = []
    rows = [r for r in text.strip("\n").split("\n")]
    for row_i, line in enumerate(rows):
        group = 0
        if "|" in line:
            line, g = line.split("|", 1)
            group = int(g)
        if len(line) != COLUMNS:
            raise SystemExit(f"Map_{idx}: row {row_i + 1} has {len(line)} cells, not {COLUMNS}")
        for col, ch in enumerate(line):
            if ch == ".":
                continue
            if ch not in KINDS:
                raise SystemExit(f"Map_{idx}: unknown cell {ch!r} in row {row_i + 1}")
            kind, rect, rot = KINDS[ch]
            x = round((col - (COLUMNS - 1) / 2) * COLUMN_STEP, 3)
            y = round(TOP_Y - row_i * ROW_STEP, 3)
            pegs.append({"x": x, "y": y, "kind": kind, "rect": rect, "rot": rot, "group": group})
    return pegs


def check(idx, pegs):
    n = len(pegs)
    bombs = sum(1 for p in pegs if p["kind"] == 3)
    normal = n - bombs
    problems = []
    if not PEG_COUNT[0] <= n <= PEG_COUNT[1]:
        problems.append(f"{n} pegs (want {PEG_COUNT[0]}-{PEG_COUNT[1]})")
    if not BOMB_COUNT[0] <= bombs <= BOMB_COUNT[1]:
        problems.append(f"{bombs} bombs (want {BOMB_COUNT[0]}-{BOMB_COUNT[1]})")
    if normal < MIN_NORMAL:
        problems.append(f"only {normal} normal pegs")
    for i in range(n):
        for j in range(i + 1, n):
            d = math.hypot(pegs[i]["x"] - pegs[j]["x"], pegs[i]["y"] - pegs[j]["y"])
            if d < MIN_DISTANCE:
                problems.append(f"pegs at ({pegs[i]['x']}, {pegs[i]['y']}) and ({pegs[j]['x']}, {pegs[j]['y']}) "
                                f"are {d:.2f} apart")
    return n, bombs, problems


def peg_object(number, peg):
    transform = {"position": [peg["x"], peg["y"], 0], "scale": [PEG_SCALE, PEG_SCALE, 1]}
    if peg["rot"]:
        transform["rotation"] = peg["rot"]
    components = [
        {"type": "SpriteRenderer", "sortingLayer": "PegField", "sortingOrder": 20},
        {"type": "CircleCollider2D", "radius": PEG_RADIUS},
        {"type": "Peg", "pegType": peg["kind"], "isRect": peg["rect"]},
    ]
    return {"name": f"Peg_{number}", "tag": "PEG", "transform": transform, "components": components}


def board(idx, pegs):
    loose = []
    groups = {}
    order = []  # tree order: loose pegs and groups where each first appears
    for i, peg in enumerate(pegs, start=1):
        obj = peg_object(i, peg)
        g = peg["group"]
        if g == 0:
            loose.append(obj)
            order.append(obj)
            continue
        if g not in groups:
            first = pegs[i - 1]
            groups[g] = {"name": f"Group_{g}", "transform": {"position": [first["x"], first["y"], 0]}, "children": []}
            order.append(groups[g])
        gx, gy = groups[g]["transform"]["position"][:2]
        obj["transform"]["position"] = [round(peg["x"] - gx, 3), round(peg["y"] - gy, 3), 0]
        groups[g]["children"].append(obj)
    return {
        "name": f"Map_{idx}",
        "components": [{"type": "Peg_Map", "version": 1, "startPos": "StartPos", "parent_Peg": "Parent_Peg"}],
        "children": [
            {"name": "StartPos", "transform": {"position": [START_POS[0], START_POS[1], 0]}},
            {"name": "Parent_Peg", "children": order},
        ],
    }


def dump(value, indent=0):
    """JSON with one peg per line, so a board reads (and diffs) peg by peg."""
    pad = "  " * indent
    if isinstance(value, dict) and value.get("tag") != "PEG":
        items = [f'{pad}  {json.dumps(k)}: {dump(v, indent + 1).lstrip()}' for k, v in value.items()]
        return pad + "{\n" + ",\n".join(items) + "\n" + pad + "}"
    if isinstance(value, list) and any(isinstance(v, dict) for v in value):
        return pad + "[\n" + ",\n".join(dump(v, indent + 1) for v in value) + "\n" + pad + "]"
    return pad + json.dumps(value, separators=(", ", ": "))


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    assets = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "assets")
    out_dir = os.path.join(assets, "Prefabs", "Peg_Map")
    os.makedirs(out_dir, exist_ok=True)
    boards = {idx: parse(idx, BOARDS[idx]) for idx in sorted(BOARDS)}
    failed = False
    for idx, pegs in boards.items():
        n, bombs, problems = check(idx, pegs)
        if problems:
            failed = True
            print(f"Map_{idx}: " + "; ".join(problems[:3]), file=sys.stderr)
    if failed:
        sys.exit(1)
    for idx, pegs in boards.items():
        n, bombs, _ = check(idx, pegs)
        path = os.path.join(out_dir, f"Map_{idx}.json")
        with open(path, "w", encoding="utf-8") as f:
            f.write(dump(board(idx, pegs)) + "\n")
        print(f"Map_{idx}: {n} pegs, {bombs} bombs")


if __name__ == "__main__":
    main()
