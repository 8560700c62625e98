#!/usr/bin/env python3
"""Checks the cave rows in world/Levels.cpp while designing: cell counts,
outer ring, markers, and what player 1 can reach (ignoring physics).

Usage: tools/levels/check_levels.py [world/Levels.cpp]"""
import re
import sys
from collections import Counter

# counts per level: space dirt dirt_alt diamond boulder steel brick amoeba firefly butterfly magic sieve expanding
EXPECTED = {
    1: (169, 923, 0, 43, 91, 46, 0, 3, 2, 0, 0, 0, 0),
    2: (60, 0, 619, 143, 41, 0, 387, 3, 0, 1, 0, 8, 15),
    3: (231, 198, 0, 237, 193, 409, 0, 3, 0, 6, 0, 0, 0),
    4: (529, 18, 0, 56, 0, 672, 0, 2, 0, 0, 0, 0, 0),
    5: (84, 655, 0, 64, 220, 0, 230, 3, 0, 1, 19, 0, 1),
    6: (262, 554, 0, 79, 84, 285, 0, 3, 1, 9, 0, 0, 0),
    7: (449, 187, 0, 165, 88, 363, 0, 3, 3, 19, 0, 0, 0),
    8: (839, 20, 0, 1, 2, 406, 0, 0, 0, 9, 0, 0, 0),
}
ORDER = "-.,doSWaFBM=X"
MARKERS = {
    1: ((1, 1), (3, 7), (39, 30)), 2: ((1, 2), (1, 1), (38, 3)), 3: ((1, 9), (8, 13), (38, 30)),
    4: ((17, 1), (16, 1), (30, 22)), 5: ((1, 2), (1, 1), (38, 3)), 6: ((2, 1), (1, 8), (38, 13)),
    7: ((5, 2), (6, 2), (38, 1)), 8: ((2, 1), (1, 2), (37, 28)),
}
NEEDED = {1: 30, 2: 132, 3: 210, 4: 1, 5: 135, 6: 190, 7: 95, 8: 1}
RING = {2: "W", 5: "W", 3: "S", 4: "S", 6: "S", 7: "S", 8: "S"}


def parse(path):
    rows = re.findall(r'ROW\("([^"]*)"\)', open(path).read())
    return [rows[k * 32:(k + 1) * 32] for k in range(len(rows) // 32)]


def find(rows, ch):
    return [(x, y) for y, r in enumerate(rows) for x, c in enumerate(r) if c == ch]


def reach(rows, start):
    seen, todo = {start}, [start]
    while todo:
        x, y = todo.pop()
        for nx, ny in ((x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1)):
            if 0 <= nx < 40 and 0 <= ny < 32 and (nx, ny) not in seen and rows[ny][nx] in "-.,d2":
                seen.add((nx, ny))
                todo.append((nx, ny))
    return seen


def check(level, rows):
    bad = []
    if len(rows) != 32 or any(len(r) != 40 for r in rows):
        return ["shape"]
    c = Counter("".join(rows))
    got = tuple(c[ch] for ch in ORDER)
    if got != EXPECTED[level]:
        bad.append("counts " + " ".join(f"{ch}:{g}/{e}" for ch, g, e in zip(ORDER, got, EXPECTED[level]) if g != e))
    for ch, pos in zip("12E", MARKERS[level]):
        if find(rows, ch) != [pos]:
            bad.append(f"marker {ch} at {find(rows, ch)} want {pos}")
    if level in RING:
        ring = [rows[0][x] for x in range(40)] + [rows[31][x] for x in range(40)] + \
               [rows[y][0] for y in range(32)] + [rows[y][39] for y in range(32)]
        if any(ch != RING[level] for ch in ring):
            bad.append("ring")
    if level >= 2:
        seen = reach(rows, MARKERS[level][0])
        d = sum(1 for (x, y) in seen if rows[y][x] == "d")
        b = sum(1 for (x, y) in find(rows, "B") if any(p in seen for p in ((x+1, y), (x-1, y), (x, y+1), (x, y-1))))
        ex, ey = MARKERS[level][2]
        beside = any(p in seen for p in ((ex+1, ey), (ex-1, ey), (ex, ey+1), (ex, ey-1)))
        print(f"level {level}: reachable diamonds {d}, butterflies {b}, needed {NEEDED[level]}, exit beside {beside}")
        if not beside:
            bad.append("exit not reachable")
    return bad


def main():
    levels = parse(sys.argv[1] if len(sys.argv) > 1 else "world/Levels.cpp")
    ok = True
    for k, rows in enumerate(levels, 1):
        bad = check(k, rows)
        if bad:
            ok = False
            print(f"level {k}: " + "; ".join(bad))
    sys.exit(0 if ok else 1)


if __name__ == "__main__":
    main()
