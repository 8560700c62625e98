#!/usr/bin/env python3
"""Checks the caves in world/Levels.cpp while designing them, reading every
cave from the source: its 32 ROW("...") lines and its row of LevelParameters.
For each cave it prints the cell counts and what player 1 can reach from its
start (ignoring physics: through space, dirt and diamonds), and it fails when
a cave has the wrong shape, not exactly one player 1 start and one exit, at
most one player 2 start, a wall ring with a hole in it, or an exit player 1
cannot walk up to.

Usage: tools/levels/check_levels.py [world/Levels.cpp]"""
import re
import sys
from collections import Counter

COLUMNS, ROWS = 40, 32
# The legend characters counted, and their names.
KINDS = [("-", "space"), (".", "dirt"), (",", "dirt 2"), ("d", "diamond"), ("o", "boulder"), ("S", "steel"),
         ("W", "brick"), ("a", "amoeba"), ("F", "firefly"), ("B", "butterfly"), ("M", "magic wall"),
         ("=", "sieve wall"), ("X", "expanding wall")]
WALKABLE = "-.,d2"
WALLS = {"S": "steel", "W": "brick"}


def parse(text):
    """The caves' rows, and each cave's (diamond value, diamonds needed, time)."""
    rows = re.findall(r'ROW\("([^"]*)"\)', text)
    caves = [rows[k * ROWS:(k + 1) * ROWS] for k in range((len(rows) + ROWS - 1) // ROWS)]
    table = re.search(r"LevelParameters\[[^\]]*\]\s*=\s*\{(.*?)\n\};", text, re.S)
    parameters = []
    if table:
        for row in re.findall(r"\{([^{}]*)\}", table.group(1)):
            values = [int(v) for v in row.split(",")[:3]]
            parameters.append(tuple(values))
    return caves, parameters


def find(rows, ch):
    return [(x, y) for y, r in enumerate(rows) for x, c in enumerate(r) if c == ch]


def beside(x, y):
    return ((x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1))


def reach(rows, start):
    seen, todo = {start}, [start]
    while todo:
        x, y = todo.pop()
        for nx, ny in beside(x, y):
            if 0 <= nx < COLUMNS and 0 <= ny < ROWS and (nx, ny) not in seen and rows[ny][nx] in WALKABLE:
                seen.add((nx, ny))
                todo.append((nx, ny))
    return seen


def ring_of(rows):
    top, bottom = [(x, 0) for x in range(COLUMNS)], [(x, ROWS - 1) for x in range(COLUMNS)]
    sides = [(0, y) for y in range(1, ROWS - 1)] + [(COLUMNS - 1, y) for y in range(1, ROWS - 1)]
    return top + bottom + sides


def check(level, rows, parameters):
    """Prints what the cave holds; answers what is wrong with it."""
    if len(rows) != ROWS or any(len(r) != COLUMNS for r in rows):
        return [f"shape: {len(rows)} rows of lengths {sorted(set(len(r) for r in rows))}, "
                f"not {ROWS} of {COLUMNS}"]
    bad = []
    counts = Counter("".join(rows))
    print(f"level {level}: " + ", ".join(f"{name} {counts[ch]}" for ch, name in KINDS if counts[ch]))

    starts, exits, seconds = find(rows, "1"), find(rows, "E"), find(rows, "2")
    if len(starts) != 1:
        bad.append(f"{len(starts)} player 1 starts {starts}, not one")
    if len(exits) != 1:
        bad.append(f"{len(exits)} exits {exits}, not one")
    if len(seconds) > 1:
        bad.append(f"{len(seconds)} player 2 starts {seconds}, not at most one")

    # A ring mostly of one wall must be whole; a cave may also have none.
    ring = ring_of(rows)
    wall, most = Counter(rows[y][x] for x, y in ring).most_common(1)[0]
    if wall in WALLS and most < len(ring):
        holes = [(x, y) for x, y in ring if rows[y][x] != wall]
        bad.append(f"the {WALLS[wall]} ring has holes at {holes[:6]}{' ...' if len(holes) > 6 else ''}")

    if level > len(parameters):
        bad.append("no row in LevelParameters")
    if len(starts) == 1 and len(exits) == 1:
        seen = reach(rows, starts[0])
        diamonds = sum(1 for x, y in seen if rows[y][x] == "d")
        butterflies = sum(1 for x, y in find(rows, "B") if any(p in seen for p in beside(x, y)))
        exit_beside = any(p in seen for p in beside(*exits[0]))
        needed = parameters[level - 1][1] if level <= len(parameters) else "?"
        print(f"level {level}: player 1 reaches {diamonds} diamonds and {butterflies} butterflies "
              f"(needed {needed}), the exit {'is' if exit_beside else 'is not'} beside its way")
        if not exit_beside:
            bad.append("player 1 cannot walk up to the exit")
    return bad


def main():
    path = sys.argv[1] if len(sys.argv) > 1 else "world/Levels.cpp"
    caves, parameters = parse(open(path).read())
    if not caves:
        sys.exit(f"{path}: no ROW(\"...\") lines")
    if len(parameters) != len(caves):
        print(f"{len(caves)} caves but {len(parameters)} rows in LevelParameters")
    ok = len(parameters) == len(caves)
    for level, rows in enumerate(caves, 1):
        bad = check(level, rows, parameters)
        if bad:
            ok = False
            print(f"level {level}: " + "; ".join(bad))
    sys.exit(0 if ok else 1)


if __name__ == "__main__":
    main()
