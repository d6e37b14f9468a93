#!/usr/bin/env python3
"""Compares the path data parser with svgelements (python3-svgelements).

usage: svgelements_oracle.py PATH_DATA_DUMP CORPUS [COUNT]

The corpus file and COUNT seeded random paths of valid data are fed to PATH_DATA_DUMP, which prints
the segments our parser makes; svgelements reads the same data. Moves, lines, cubic points
(quadratics raised to cubics), arc centres, radii, end points and sweeps must agree within 1e-3
(relative to the value above 1). S and T controls follow SVG's rule, which svgelements does not.
"""
import json
import math
import random
import subprocess
import sys

import svgelements

TOLERANCE = 1e-3


def number(rng):
    kind = rng.random()
    if kind < 0.45:
        return str(rng.randint(-200, 200))
    if kind < 0.9:
        return ("%.3f" % rng.uniform(-200, 200)).rstrip("0").rstrip(".")
    return "%de%d" % (rng.randint(-9, 9), rng.randint(-1, 1))


def point(rng):
    return "%s %s" % (number(rng), number(rng))


def random_path(rng):
    parts = ["M " + point(rng)]
    for _ in range(rng.randint(1, 12)):
        c = rng.choice("MmLlHhVvCcSsQqTtAaZz")
        groups = rng.randint(1, 3)
        if c in "Zz":
            parts.append(c)
            continue
        body = []
        for _ in range(groups):
            if c in "MmLlTt":
                body.append(point(rng))
            elif c in "HhVv":
                body.append(number(rng))
            elif c in "Cc":
                body.append(" ".join(point(rng) for _ in range(3)))
            elif c in "SsQq":
                body.append(" ".join(point(rng) for _ in range(2)))
            else:
                rx = str(rng.randint(0, 120))
                ry = str(rng.randint(0, 120))
                rotation = rng.choice(["0", "0", str(rng.randint(-180, 180))])
                body.append("%s %s %s %d %d %s" % (rx, ry, rotation, rng.randint(0, 1), rng.randint(0, 1), point(rng)))
        parts.append(c + " " + rng.choice([" ", ","]).join(body))
    return " ".join(parts)


def close(a, b, scale=1.0):
    return abs(a - b) <= TOLERANCE * max(1.0, scale)


def reflect(control, about):
    return svgelements.Point(2 * about.x - control.x, 2 * about.y - control.y)


def expected_segments(data):
    """svgelements' segments in the form the dump prints.

    svgelements reflects the previous control point for S and T whatever the previous segment was;
    SVG reflects only a control of the same family (C/S for S, Q/T for T) and otherwise takes the
    current point. The smooth controls are therefore recomputed here by SVG's rule along the chain.
    """
    result = []
    previous = None  # the previous segment, with its control points as SVG has them
    for seg in svgelements.Path(data):
        name = type(seg).__name__
        if getattr(seg, "smooth", False) and name in ("CubicBezier", "QuadraticBezier"):
            if name == "CubicBezier":
                same = isinstance(previous, svgelements.CubicBezier)
                seg = svgelements.CubicBezier(seg.start, reflect(previous.control2, seg.start) if same else seg.start,
                                              seg.control2, seg.end)
            else:
                same = isinstance(previous, svgelements.QuadraticBezier)
                seg = svgelements.QuadraticBezier(seg.start, reflect(previous.control, seg.start) if same else seg.start,
                                                  seg.end)
        previous = seg
        if name == "Move":
            result.append(["M", seg.end.x, seg.end.y])
        elif name == "Line":
            result.append(["L", seg.end.x, seg.end.y])
        elif name == "Close":
            result.append(["Z"])
        elif name == "CubicBezier":
            result.append(["C", seg.start.x, seg.start.y, seg.control1.x, seg.control1.y,
                           seg.control2.x, seg.control2.y, seg.end.x, seg.end.y])
        elif name == "QuadraticBezier":
            s, q, e = seg.start, seg.control, seg.end
            result.append(["C", s.x, s.y, s.x + 2 * (q.x - s.x) / 3, s.y + 2 * (q.y - s.y) / 3,
                           e.x + 2 * (q.x - e.x) / 3, e.y + 2 * (q.y - e.y) / 3, e.x, e.y])
        elif name == "Arc":
            if seg.start == seg.end:
                continue  # an arc to its own start draws nothing
            if seg.rx == 0 or seg.ry == 0:
                result.append(["L", seg.end.x, seg.end.y])
                continue
            result.append(["A", seg.center.x, seg.center.y, seg.rx, seg.ry, math.degrees(seg.get_rotation()),
                           seg.end.x, seg.end.y, math.degrees(seg.sweep)])
    return result


def compare(ours, theirs):
    """None when they agree, else a description of the first difference."""
    if len(ours) != len(theirs):
        return "segment count %d, svgelements %d" % (len(ours), len(theirs))
    for i, (a, b) in enumerate(zip(ours, theirs)):
        if a[0] != b[0]:
            return "segment %d: %s, svgelements %s" % (i, a, b)
        if a[0] == "A":
            # Centre, radii and end points; the rotation only matters when the ellipse is not a circle.
            ok = all(close(x, y, abs(y)) for x, y in zip(a[1:5] + a[6:8], b[1:5] + b[6:8])) and close(a[8], b[8], 360)
            if abs(a[3] - a[4]) > TOLERANCE:
                turn = (a[5] - b[5]) % 180
                ok = ok and min(turn, 180 - turn) <= 1e-2
        else:
            ok = all(close(x, y, abs(y)) for x, y in zip(a[1:], b[1:]))
        if not ok:
            return "segment %d: %s, svgelements %s" % (i, a, b)
    return None


def main():
    dump, corpus = sys.argv[1], sys.argv[2]
    count = int(sys.argv[3]) if len(sys.argv) > 3 else 500
    with open(corpus, encoding="utf-8") as f:
        lines = [line.rstrip("\n") for line in f if line.strip()]
    rng = random.Random(20261214)
    lines += [random_path(rng) for _ in range(count)]
    out = subprocess.run([dump], input="\n".join(lines) + "\n", capture_output=True, text=True, check=True).stdout
    results = out.splitlines()
    assert len(results) == len(lines), "the dump printed %d lines for %d" % (len(results), len(lines))
    failures = 0
    for data, result in zip(lines, results):
        problem = compare(json.loads(result), expected_segments(data))
        if problem:
            failures += 1
            if failures <= 20:
                print("%s\n  %s" % (data, problem))
    print("%d of %d paths agree with svgelements" % (len(lines) - failures, len(lines)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
