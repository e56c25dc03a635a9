"""Polylines in points: flattening, even sampling, nearest distances over a grid, and
inside tests for clip regions."""

import math


def flatten_cubic(p0, p1, p2, p3, tolerance):
    """The cubic as points no farther than `tolerance` from it (its first point included)."""
    # Wang's bound on the number of pieces for a flatness of `tolerance`.
    dd = max(
        math.hypot(p0[0] - 2 * p1[0] + p2[0], p0[1] - 2 * p1[1] + p2[1]),
        math.hypot(p1[0] - 2 * p2[0] + p3[0], p1[1] - 2 * p2[1] + p3[1]),
    )
    pieces = max(1, min(4096, int(math.ceil(math.sqrt(0.75 * dd / tolerance)))))
    points = []
    for i in range(pieces + 1):
        t = i / pieces
        u = 1 - t
        points.append(
            (
                u * u * u * p0[0] + 3 * u * u * t * p1[0] + 3 * u * t * t * p2[0] + t * t * t * p3[0],
                u * u * u * p0[1] + 3 * u * u * t * p1[1] + 3 * u * t * t * p2[1] + t * t * t * p3[1],
            )
        )
    return points


def samples(polyline, step):
    """Points along the polyline, no more than `step` apart, both ends included."""
    out = [polyline[0]]
    for (ax, ay), (bx, by) in zip(polyline, polyline[1:]):
        length = math.hypot(bx - ax, by - ay)
        pieces = max(1, int(math.ceil(length / step)))
        for i in range(1, pieces + 1):
            t = i / pieces
            out.append((ax + (bx - ax) * t, ay + (by - ay) * t))
    return out


def _segment_distance(px, py, ax, ay, bx, by):
    dx = bx - ax
    dy = by - ay
    length2 = dx * dx + dy * dy
    t = 0.0 if length2 == 0 else max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / length2))
    return math.hypot(px - ax - t * dx, py - ay - t * dy)


class SegmentGrid:
    """The segments of many polylines, bucketed for nearest-distance queries up to a radius."""

    def __init__(self, polylines, cell):
        self.cell = cell
        self.buckets = {}
        for polyline in polylines:
            for a, b in zip(polyline, polyline[1:]):
                self._add(a, b)

    def _add(self, a, b):
        c = self.cell
        x0, x1 = sorted((int(math.floor(a[0] / c)), int(math.floor(b[0] / c))))
        y0, y1 = sorted((int(math.floor(a[1] / c)), int(math.floor(b[1] / c))))
        if (x1 - x0 + 1) * (y1 - y0 + 1) > 4096:
            # A long segment: split it so that it fills few cells.
            mid = ((a[0] + b[0]) / 2, (a[1] + b[1]) / 2)
            self._add(a, mid)
            self._add(mid, b)
            return
        for x in range(x0, x1 + 1):
            for y in range(y0, y1 + 1):
                self.buckets.setdefault((x, y), []).append((a[0], a[1], b[0], b[1]))

    def within(self, point, radius):
        """Whether some segment passes within `radius` (at most one cell) of the point."""
        c = self.cell
        cx = int(math.floor(point[0] / c))
        cy = int(math.floor(point[1] / c))
        for x in (cx - 1, cx, cx + 1):
            for y in (cy - 1, cy, cy + 1):
                for ax, ay, bx, by in self.buckets.get((x, y), ()):
                    if _segment_distance(point[0], point[1], ax, ay, bx, by) <= radius:
                        return True
        return False


def winding(point, polylines):
    """The winding number of the closed polylines around the point, and its crossing count."""
    px, py = point
    wind = 0
    crossings = 0
    for polyline in polylines:
        ring = polyline if polyline[0] == polyline[-1] else polyline + [polyline[0]]
        for (ax, ay), (bx, by) in zip(ring, ring[1:]):
            if (ay <= py) != (by <= py):
                x = ax + (py - ay) * (bx - ax) / (by - ay)
                if x > px:
                    crossings += 1
                    wind += 1 if by > ay else -1
    return wind, crossings


def inside(point, region):
    subpaths, even_odd = region
    wind, crossings = winding(point, subpaths)
    return (crossings % 2 == 1) if even_odd else wind != 0
