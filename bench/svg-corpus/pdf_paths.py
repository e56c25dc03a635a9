"""The painted paths of a PDF page, as a renderer drew them.

Reads the PDF that Inkscape writes through cairo: objects, Flate streams, the page's content
and the form XObjects it draws, and returns every painted path (filled or stroked) in page
points with the clip regions in force when it was painted. Text, images and shadings are
not paths; a path used as a clip and then filled with a shading (cairo's way of painting a
gradient) counts as a painted path.
"""

import re
import zlib

from geometry import flatten_cubic

_OBJECT = re.compile(rb"(\d+)\s+0\s+obj(.*?)endobj", re.S)
_TOKEN = re.compile(
    rb"\s*(?:(%[^\r\n]*)|(<<|>>|\[|\]|\{|\})|(\((?:\\.|[^\\()])*\))|(<[0-9A-Fa-f\s]*>)"
    rb"|(/[^\s/\[\]()<>{}%]*)|([+-]?(?:\d+\.?\d*|\.\d+))|([^\s/\[\]()<>{}%]+))",
    re.S,
)


class PaintedPath:
    """Subpaths (lists of points), whether the last paint filled it, and its clips."""

    def __init__(self, subpaths, filled, clips):
        self.subpaths = subpaths
        self.filled = filled
        self.clips = clips  # list of (subpaths, even_odd)


def _objects(data):
    objects = {}
    for match in _OBJECT.finditer(data):
        objects[int(match.group(1))] = match.group(2)
    return objects


def _stream(body, objects):
    start = body.find(b"stream")
    dictionary = body[:start]
    raw = body[start + 6 :]
    raw = raw[2:] if raw.startswith(b"\r\n") else raw[1:]
    length = re.search(rb"/Length\s+(\d+)(\s+0\s+R)?", dictionary)
    if length is not None:
        size = int(length.group(1))
        if length.group(2):
            size = int(objects[size].strip())
        raw = raw[:size]
    if b"/FlateDecode" in dictionary:
        raw = zlib.decompress(raw)
    return dictionary, raw


def _tokens(content):
    """Operands and operators of a content stream, with inline images skipped."""
    position = 0
    length = len(content)
    while position < length:
        match = _TOKEN.match(content, position)
        if match is None or match.end() == position:
            position += 1
            continue
        position = match.end()
        comment, bracket, string, hexstring, name, number, word = match.groups()
        if comment is not None:
            continue
        if number is not None:
            yield ("number", float(number))
        elif name is not None:
            yield ("name", name[1:].decode("latin1"))
        elif word is not None:
            if word == b"ID":
                end = content.find(b"EI", position)
                position = length if end < 0 else end + 2
                continue
            yield ("op", word.decode("latin1"))
        elif bracket is not None:
            yield ("bracket", bracket.decode())
        else:
            yield ("string", string or hexstring)


def _multiply(m, n):
    """m then n, PDF order [a b c d e f]."""
    a, b, c, d, e, f = m
    p, q, r, s, t, u = n
    return [a * p + b * r, a * q + b * s, c * p + d * r, c * q + d * s, e * p + f * r + t, e * q + f * s + u]


def _apply(m, x, y):
    return (m[0] * x + m[2] * y + m[4], m[1] * x + m[3] * y + m[5])


def _resources(dictionary, objects):
    """The XObject names of a resource dictionary, mapped to object numbers."""
    names = {}
    resources = re.search(rb"/Resources\s+(\d+)\s+0\s+R", dictionary)
    if resources is not None:
        dictionary = objects.get(int(resources.group(1)), b"")
    xobjects = re.search(rb"/XObject\s*<<(.*?)>>", dictionary, re.S)
    if xobjects is not None:
        for name, number in re.findall(rb"/([^\s/]+)\s+(\d+)\s+0\s+R", xobjects.group(1)):
            names[name.decode("latin1")] = int(number)
    return names


def _run(content, ctm, clips, resources, objects, out, depth, tolerance):
    stack = []
    operands = []
    subpaths = []
    current = None
    pending_clip = None
    in_text = False
    last_clip = None
    for kind, value in _tokens(content):
        if kind != "op":
            if kind == "number" or kind == "name":
                operands.append(value)
            continue
        op = value
        args = operands
        operands = []
        if in_text:
            in_text = op != "ET"
            continue
        if op == "BT":
            in_text = True
        elif op == "q":
            stack.append((ctm, clips, last_clip))
        elif op == "Q":
            if stack:
                ctm, clips, last_clip = stack.pop()
        elif op == "cm" and len(args) >= 6:
            ctm = _multiply([float(a) for a in args[-6:]], ctm)
        elif op == "m" and len(args) >= 2:
            current = [_apply(ctm, args[-2], args[-1])]
            subpaths.append(current)
        elif op == "l" and len(args) >= 2 and current is not None:
            current.append(_apply(ctm, args[-2], args[-1]))
        elif op in ("c", "v", "y") and current is not None:
            points = [_apply(ctm, args[i], args[i + 1]) for i in range(0, len(args) - 1, 2)]
            start = current[-1]
            if op == "c" and len(points) == 3:
                c1, c2, end = points
            elif op == "v" and len(points) == 2:
                c1, c2, end = start, points[0], points[1]
            elif op == "y" and len(points) == 2:
                c1, c2, end = points[0], points[1], points[1]
            else:
                continue
            current.extend(flatten_cubic(start, c1, c2, end, tolerance)[1:])
        elif op == "h" and current is not None:
            current.append(current[0])
        elif op == "re" and len(args) >= 4:
            x, y, w, h = args[-4:]
            corners = [(x, y), (x + w, y), (x + w, y + h), (x, y + h), (x, y)]
            current = [_apply(ctm, px, py) for px, py in corners]
            subpaths.append(current)
        elif op in ("W", "W*"):
            pending_clip = op == "W*"
        elif op in ("S", "s", "f", "F", "f*", "B", "B*", "b", "b*", "n"):
            drawn = [s for s in subpaths if len(s) >= 2]
            if op in ("s", "b", "b*"):
                for s in drawn:
                    s.append(s[0])
            if op != "n" and drawn:
                filled = op not in ("S", "s")
                out.append(PaintedPath(drawn, filled, list(clips)))
            if pending_clip is not None:
                last_clip = (drawn, pending_clip)
                clips = clips + [last_clip]
                pending_clip = None
            subpaths = []
            current = None
        elif op == "sh" and last_clip is not None:
            # A gradient: the shape was set as the clip, then the shading fills it.
            out.append(PaintedPath(last_clip[0], True, [c for c in clips if c is not last_clip]))
        elif op == "Do" and args and depth < 32:
            number = resources.get(args[-1])
            body = objects.get(number) if number is not None else None
            if body is None or b"/Form" not in body[: body.find(b"stream")]:
                continue
            dictionary, stream = _stream(body, objects)
            matrix = re.search(rb"/Matrix\s*\[([^\]]*)\]", dictionary)
            form_ctm = ctm
            if matrix is not None:
                form_ctm = _multiply([float(v) for v in matrix.group(1).split()], ctm)
            inner = _resources(dictionary, objects) or resources
            _run(stream, form_ctm, clips, inner, objects, out, depth + 1, tolerance)


def painted_paths(pdf_bytes, tolerance):
    """Every painted path of the first page, and the page's media box."""
    objects = _objects(pdf_bytes)
    for body in objects.values():
        if re.search(rb"/Type\s*/Page\b", body):
            box = re.search(rb"/MediaBox\s*\[([^\]]*)\]", body)
            media = [float(v) for v in box.group(1).split()] if box else None
            contents = re.search(rb"/Contents\s+(\d+)\s+0\s+R", body)
            _, content = _stream(objects[int(contents.group(1))], objects)
            out = []
            _run(content, [1, 0, 0, 1, 0, 0], [], _resources(body, objects), objects, out, 0, tolerance)
            return out, media
    return [], None
