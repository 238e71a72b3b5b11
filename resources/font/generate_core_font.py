#!/usr/bin/python3
"""Generates Vyx4Core.ttf, the program's music font.

Run with Debian's Python (it needs python3-fontforge and python3-fonttools):

    /usr/bin/python3 resources/font/generate_core_font.py [--check]

The glyphs are drawn here (notation symbols) or derived from free Debian fonts (letters,
digits, words, some staff symbols); README lists the sources and their licences and the
rule for advance widths. Every glyph that the program places by a fixed ink box is fitted
exactly into that box; the box table is below (CORE_BOXES). The script writes
resources/font/Vyx4Core.ttf next to itself; --check only rebuilds in memory and compares.
"""
import math
import os
import sys

import fontforge
import psMat
from fontTools.fontBuilder import FontBuilder
from fontTools.ttLib import newTable
from fontTools.ttLib.tables import ttProgram
from fontTools.pens.boundsPen import BoundsPen
from fontTools.pens.cu2quPen import Cu2QuPen
from fontTools.pens.ttGlyphPen import TTGlyphPen

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "Vyx4Core.ttf")

DEJAVU = "/usr/share/fonts/truetype/dejavu/"
SYMBOLA = "/usr/share/fonts/truetype/ancient-scripts/Symbola_hint.ttf"

VERA_NOTICE = """\
Copyright (c) 2003 by Bitstream, Inc. All Rights Reserved. Bitstream Vera is a trademark
of Bitstream, Inc. DejaVu changes are in public domain. Used under the Bitstream Vera
licence, which allows modified fonts under a name without "Bitstream" or "Vera"; the
licence text follows below and is quoted in the font's name table.
Everything else (accidentals, articulations, ornaments, brackets, braces, arrows, waves,
the signs of repeats, staff notes, rests, figures, folk-instrument signs) is drawn by the
generator itself.

tstream Vera licence (for the outlines derived from DejaVu):

Copyright (c) 2003 by Bitstream, Inc. All Rights Reserved. Bitstream Vera is a trademark
of Bitstream, Inc.

Permission is hereby granted, free of charge, to any person obtaining a copy of the fonts
accompanying this license ("Fonts") and associated documentation files (the "Font
Software"), to reproduce and distribute the Font Software, including without limitation
the rights to use, copy, merge, publish, distribute, and/or sell copies of the Font
Software, and to permit persons to whom the Font Software is furnished to do so, subject
to the following conditions:

The above copyright and trademark notices and this permission notice shall be included in
all copies of one or more of the Font Software typefaces.

The Font Software may be modified, altered, or added to, and in particular the designs of
glyphs or characters in the Fonts may be modified and additional glyphs or characters may
be added to the Fonts, only if the fonts are renamed to names not containing either the
words "Bitstream" or the word "Vera".

This License becomes null and void to the extent applicable to Fonts or Font Software that
has been modified and is distributed under the "Bitstream Vera" names.

The Font Software may be sold as part of a larger software package but no copy of one or
more of the Font Software typefaces may be sold by itself.

THE FONT SOFTWARE IS PROVIDED "AS IS", WITHOUT WARRANTY OF ANY KIND, EXPRESS OR IMPLIED,
INCLUDING BUT NOT LIMITED TO ANY WARRANTIES OF MERCHANTABILITY, FITNESS FOR A PARTICULAR
PURPOSE AND NONINFRINGEMENT OF COPYRIGHT, PATENT, TRADEMARK, OR OTHER RIGHT. IN NO EVENT
SHALL BITSTREAM OR THE GNOME FOUNDATION BE LIABLE FOR ANY CLAIM, DAMAGES OR OTHER
LIABILITY, INCLUDING ANY GENERAL, SPECIAL, INDIRECT, INCIDENTAL, OR CONSEQUENTIAL DAMAGES,
WHETHER IN AN ACTION OF CONTRACT, TORT OR OTHERWISE, ARISING FROM, OUT OF THE USE OR
INABILITY TO USE THE FONT SOFTWARE OR FROM OTHER DEALINGS IN THE FONT SOFTWARE.

Except as contained in this notice, the names of Gnome, the Gnome Foundation, and
Bitstream Inc., shall not be used in advertising or otherwise to promote the sale, use or
other dealings in this Font Software without prior written authorization from the Gnome
Foundation or Bitstream Inc., respectively. For further information, contact: fonts at
gnome dot org.
"""

UPM = 1000
ASCENT = 500
SIDE_BEARING = 40  # right side bearing of drawn symbols (README: advance widths)

# Ink boxes the program relies on: code point -> (x, top, width, height) in design units,
# y upwards from the baseline. Entries sharing a code point share a box (within one unit).
CORE_BOXES = {
    0xF011: (-1, 708, 73, 716),     # script vertical line
    0xF012: (0, 87, 713, 73),       # script horizontal line
    0xF013: (80, 423, 33, 42),      # script dot
    0x0030: (0, 500, 400, 500),     # digit 0 of face 0 (template of all note digits)
    0x0021: (0, 500, 200, 593),     # natural (template of sharp and flat)
    0x0024: (0, 500, 226, 318),     # staccato
    0x0025: (0, 500, 345, 264),     # accent
    0x0026: (0, 500, 400, 50),      # tenuto
    0x0027: (0, 500, 450, 271),     # fermata
    0x0028: (0, 500, 450, 186),     # mordent
    0x002A: (0, 500, 226, 318),     # hollow staccato
    0x002B: (0, 500, 450.5, 186),   # lower mordent; listed both 450 and 451 wide
    0x0029: (-12, 500, 500, 266),   # trill "tr"
    0x002D: (0, 500, 111, 500),     # accompaniment marker bracket
    0x0054: (0, 500, 400, 400),     # meter/tuplet digit 0
    0x005E: (0, 500, 400, 500),     # ordinal/tempo digit 0
    0x0068: (0, 500, 500, 500),     # key letter C
    0xF0A0: (0, 500, 1100, 500),    # "1="
    0x007E: (0, 500, 1100, 500),    # quarter note "="
    0x0020: (0, 500, 1200, 500),    # eighth note "="
    0x00B6: (0, 500, 1300, 500),    # dotted quarter "="
    0x00B7: (0, 500, 1100, 500),    # half note "="
    0x00B9: (0, 500, 1300, 500),    # dotted half "="
    0x006F: (0, 500, 400, 500),     # free meter
    0x002C: (0, 345, 264, 345),     # breath mark
    0x0075: (0, 436, 1197, 438),    # ppp
    0x0076: (0, 436, 821, 438),     # pp
    0x0077: (20, 436, 445, 438),    # p
    0x0078: (0, 436, 800, 438),     # mp
    0x0079: (0, 583, 800, 585),     # mf
    0x007A: (22, 603, 473, 598),    # f
    0x007B: (30, 593, 801, 585),    # ff
    0x007C: (0, 583, 1087, 585),    # fff
    0x0070: (8, 363, 907, 366),     # D.S.
    0x0071: (1, 366, 926, 369),     # D.C.
    0x0072: (23, 355, 993, 356),    # Fine
    0x0073: (0, 630, 551, 630),     # Coda
    0x0074: (0, 537, 356, 537),     # Segno
    0x00A8: (0, 700, 155, 700),     # left parenthesis
    0x00A9: (0, 700, 155, 700),     # right parenthesis
    0x00A2: (0, 500, 233, 500),     # glide up (arrow)
    0x00A3: (0, 500, 233, 500),     # glide down (arrow)
    0x00A4: (0, 500, 252, 500),     # glide up (wave)
    0x00A5: (0, 500, 252, 500),     # glide down (wave)
    0x00A6: (0, 500, 150, 500),     # slightly sharp (arrow up)
    0x00A7: (0, 500, 150, 500),     # slightly flat (arrow down)
    0x002F: (0, 286, 266, 286),     # return
    0x00B8: (0, 441, 441, 441),     # return, new section
    0x00A0: (0, 859, 141, 1000),    # brace
    0x00AF: (0, 500, 280, 324),     # tremolo
    0x00B0: (0, 500, 125, 476),     # vertical wave
    0x00B1: (0, 500, 35, 500),      # vertical line
    0x00B2: (0, 500, 476, 125),     # horizontal wave
    0x00B3: (0, 500, 400, 35),      # horizontal line
    0x00B4: (0, 500, 180, 180),     # ring
    0x00B5: (0, 500, 125, 125),     # dot
    0xF05E: (-29, 646, 764, 508),   # rit.
    0xF040: (8, 363, 1153, 366),    # D.S.1
    0xF041: (8, 363, 1153, 366),    # D.S.2
    0xF042: (0, 537, 714, 537),     # Segno 1
    0xF043: (0, 537, 714, 537),     # Segno 2
    0xF044: (8, 363, 1232, 373),    # D.S.3
    0xF045: (8, 363, 1615, 366),    # D.S.1,2
    0xF046: (8, 363, 1615, 366),    # D.S.1,3
    0xF047: (8, 363, 1615, 366),    # D.S.2,3
    0xF048: (0, 537, 714, 537),     # Segno 3
    0xF049: (0, 537, 1123, 537),    # Segno 1,2
    0xF04A: (0, 537, 1123, 537),    # Segno 1,3
    0xF04B: (0, 537, 1123, 537),    # Segno 2,3
}


# ---------------------------------------------------------------------------------------
# Outlines
# ---------------------------------------------------------------------------------------

KAPPA = 0.5522847498


class S:
    """A filled outline: a fontforge layer of cubic contours in design units, y upwards.

    Operations change the outline in place and return it, so that they chain. `union`
    resolves overlaps; every finished glyph is resolved once more before export, so that
    contours never overlap (paths filled with the alternate rule stay whole)."""

    def __init__(self, layer=None):
        self.l = layer if layer is not None else fontforge.layer()
        if self.l.is_quadratic:
            self.l.is_quadratic = False

    def copy(self):
        return S(self.l.dup())

    def add(self, *others):
        for o in others:
            for c in o.l:
                self.l += c
        return self

    def __add__(self, other):
        return self.copy().add(other)

    def t(self, m):
        self.l.transform(m)
        return self

    def move(self, dx, dy):
        return self.t(psMat.translate(dx, dy))

    def scale(self, sx, sy=None, about=(0, 0)):
        sy = sx if sy is None else sy
        ax, ay = about
        self.t(psMat.compose(psMat.compose(psMat.translate(-ax, -ay), psMat.scale(sx, sy)),
                             psMat.translate(ax, ay)))
        if sx * sy < 0:
            for c in self.l:
                c.reverseDirection()
        return self

    def rotate(self, deg, about=(0, 0)):
        ax, ay = about
        return self.t(psMat.compose(psMat.compose(psMat.translate(-ax, -ay),
                                                  psMat.rotate(math.radians(deg))),
                                    psMat.translate(ax, ay)))

    def skew(self, deg, about_y=0):
        return self.t(psMat.compose(psMat.compose(psMat.translate(0, -about_y),
                                                  psMat.skew(math.radians(deg))),
                                    psMat.translate(0, about_y)))

    def mirror_x(self, x=0):
        return self.scale(-1, 1, (x, 0))

    def mirror_y(self, y=0):
        return self.scale(1, -1, (0, y))

    def bbox(self):
        l = self.l.dup()
        l.addExtrema("all")
        return l.boundingBox()

    def width(self):
        b = self.bbox()
        return b[2] - b[0]

    def height(self):
        b = self.bbox()
        return b[3] - b[1]

    def empty(self):
        return len(self.l) == 0

    def outer(self):
        """Turns every contour clockwise: for fresh primitives, whose contours all bound
        ink (never call it on an outline with holes)."""
        for c in self.l:
            if not c.isClockwise():
                c.reverseDirection()
        return self

    def union(self):
        if len(self.l):
            self.l.removeOverlap()
            self.l.correctDirection()
        return self

    def minus(self, other):
        """Removes the other outline's area."""
        self.union()
        o = other.copy().union()
        if _exclude_keeps_receiver():
            l = self.l.dup()
            l.exclude(o.l)
        else:
            l = o.l.dup()
            l.exclude(self.l.dup())
        l.correctDirection()
        self.l = l
        return self

    def fit(self, x0, y0, x1, y1):
        """Maps the ink box exactly onto the rectangle (separate scales in x and y)."""
        bx0, by0, bx1, by1 = self.bbox()
        sx = (x1 - x0) / (bx1 - bx0) if bx1 > bx0 else 1.0
        sy = (y1 - y0) / (by1 - by0) if by1 > by0 else 1.0
        self.t(psMat.compose(psMat.translate(-bx0, -by0), psMat.scale(sx, sy)))
        return self.move(x0, y0)

    def fit_box(self, box):
        x, top, w, h = box
        return self.fit(x, top - h, x + w, top)

    def fit_height(self, y0, y1, x0=None, cx=None):
        """Uniform scale so that the ink spans y0..y1; left edge at x0 or centred on cx."""
        bx0, by0, bx1, by1 = self.bbox()
        k = (y1 - y0) / (by1 - by0)
        self.t(psMat.compose(psMat.translate(-bx0, -by0), psMat.scale(k)))
        w = (bx1 - bx0) * k
        if cx is not None:
            return self.move(cx - w / 2, y0)
        return self.move(x0 or 0, y0)

    def fit_in(self, x0, y0, x1, y1):
        """Uniform scale to the largest size inside the rectangle, centred in it."""
        bx0, by0, bx1, by1 = self.bbox()
        k = min((x1 - x0) / (bx1 - bx0), (y1 - y0) / (by1 - by0))
        self.t(psMat.compose(psMat.translate(-(bx0 + bx1) / 2, -(by0 + by1) / 2), psMat.scale(k)))
        return self.move((x0 + x1) / 2, (y0 + y1) / 2)


def _exclude_keeps_receiver():
    """Whether layer.exclude(other) leaves receiver minus other (fontforge releases differ)."""
    if _exclude_keeps_receiver.value is None:
        a = rect(0, 0, 100, 100)
        b = rect(50, 50, 150, 150)
        l = a.l.dup()
        l.exclude(b.l)
        l.addExtrema("all")
        _exclude_keeps_receiver.value = len(l) > 0 and l.boundingBox()[0] < 25
    return _exclude_keeps_receiver.value


_exclude_keeps_receiver.value = None


def union(*shapes):
    r = S()
    r.add(*shapes)
    return r.union()


def poly(pts):
    c = fontforge.contour()
    c.moveTo(*pts[0])
    for p in pts[1:]:
        c.lineTo(*p)
    c.closed = True
    s = S()
    s.l += c
    return s.outer()


def rect(x0, y0, x1, y1):
    return poly([(x0, y0), (x0, y1), (x1, y1), (x1, y0)])


def ellipse(cx, cy, rx, ry, angle=0.0):
    k = KAPPA
    c = fontforge.contour()
    c.moveTo(cx + rx, cy)
    c.cubicTo((cx + rx, cy - ry * k), (cx + rx * k, cy - ry), (cx, cy - ry))
    c.cubicTo((cx - rx * k, cy - ry), (cx - rx, cy - ry * k), (cx - rx, cy))
    c.cubicTo((cx - rx, cy + ry * k), (cx - rx * k, cy + ry), (cx, cy + ry))
    c.cubicTo((cx + rx * k, cy + ry), (cx + rx, cy + ry * k), (cx + rx, cy))
    c.closed = True
    s = S()
    s.l += c
    if angle:
        s.rotate(angle, (cx, cy))
    return s.outer()


def circle(cx, cy, r):
    return ellipse(cx, cy, r, r)


def ring(cx, cy, rx, ry, t, angle=0.0, ti=None):
    """Elliptic ring; t is the band width at the sides, ti (default t) at top and bottom."""
    ti = t if ti is None else ti
    return ellipse(cx, cy, rx, ry, angle).minus(ellipse(cx, cy, rx - t, ry - ti, angle))


def _catmull(pts, closed):
    """Cubic segments of a Catmull-Rom spline through the points."""
    n = len(pts)
    segs = []
    rng = range(n) if closed else range(n - 1)
    for i in rng:
        p0 = pts[(i - 1) % n] if closed else pts[max(i - 1, 0)]
        p1 = pts[i]
        p2 = pts[(i + 1) % n]
        p3 = pts[(i + 2) % n] if closed else pts[min(i + 2, n - 1)]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6.0, p1[1] + (p2[1] - p0[1]) / 6.0)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6.0, p2[1] - (p3[1] - p1[1]) / 6.0)
        segs.append((c1, c2, p2))
    return segs


def smooth(pts, closed=True):
    """A smooth closed outline through the points (or an open curve when closed is False)."""
    c = fontforge.contour()
    c.moveTo(*pts[0])
    for c1, c2, p in _catmull(pts, closed):
        c.cubicTo(c1, c2, p)
    if closed:
        c.closed = True
    s = S()
    s.l += c
    return s.outer() if closed else s


def runs(parts):
    """A closed outline of smooth runs joined by straight lines: parts is a list of point
    lists; each list is interpolated smoothly, consecutive lists are joined by a line."""
    c = fontforge.contour()
    first = True
    for pts in parts:
        if first:
            c.moveTo(*pts[0])
            first = False
        else:
            c.lineTo(*pts[0])
        if len(pts) > 1:
            for c1, c2, p in _catmull(pts, False):
                c.cubicTo(c1, c2, p)
    c.closed = True
    s = S()
    s.l += c
    return s.outer()


def path(d):
    """An outline from absolute SVG-like commands: M L H V C Q Z (numbers separated by
    blanks or commas). Several subpaths are allowed; every subpath is closed and bounds
    ink (they are united; cut holes with minus)."""
    toks = d.replace(",", " ").split()
    s = S()
    c = None
    cur = (0.0, 0.0)
    i = 0
    cmd = None

    def num():
        nonlocal i
        v = float(toks[i])
        i += 1
        return v

    while i < len(toks):
        if toks[i][0].isalpha():
            cmd = toks[i]
            i += 1
        if cmd == "M":
            if c is not None:
                c.closed = True
                s.l += c
            c = fontforge.contour()
            cur = (num(), num())
            c.moveTo(*cur)
            cmd = "L"
        elif cmd == "L":
            cur = (num(), num())
            c.lineTo(*cur)
        elif cmd == "H":
            cur = (num(), cur[1])
            c.lineTo(*cur)
        elif cmd == "V":
            cur = (cur[0], num())
            c.lineTo(*cur)
        elif cmd == "C":
            a = (num(), num())
            b = (num(), num())
            cur = (num(), num())
            c.cubicTo(a, b, cur)
        elif cmd == "Q":
            q = (num(), num())
            e = (num(), num())
            a = (cur[0] + 2.0 / 3 * (q[0] - cur[0]), cur[1] + 2.0 / 3 * (q[1] - cur[1]))
            b = (e[0] + 2.0 / 3 * (q[0] - e[0]), e[1] + 2.0 / 3 * (q[1] - e[1]))
            cur = e
            c.cubicTo(a, b, cur)
        elif cmd == "Z":
            c.closed = True
            s.l += c
            c = None
        else:
            raise ValueError("bad path command %r" % cmd)
    if c is not None:
        c.closed = True
        s.l += c
    return s.outer().union()


def _sample(spine, n):
    if callable(spine):
        return [spine(i / n) for i in range(n + 1)]
    return list(spine)


def _bezier_pt(p0, p1, p2, p3, t):
    u = 1 - t
    return (u * u * u * p0[0] + 3 * u * u * t * p1[0] + 3 * u * t * t * p2[0] + t * t * t * p3[0],
            u * u * u * p0[1] + 3 * u * u * t * p1[1] + 3 * u * t * t * p2[1] + t * t * t * p3[1])


def bezier(p0, p1, p2, p3):
    """A spine function along one cubic Bezier."""
    return lambda t: _bezier_pt(p0, p1, p2, p3, t)


def arc_spine(cx, cy, rx, ry, a0, a1):
    """A spine along an elliptic arc from angle a0 to a1 (degrees, counter-clockwise)."""
    return lambda t: (cx + rx * math.cos(math.radians(a0 + (a1 - a0) * t)),
                      cy + ry * math.sin(math.radians(a0 + (a1 - a0) * t)))


def vstroke(spine, width, n=40, cap="round"):
    """A stroke of varying width along a spine (a function of t in 0..1, or a point list).
    width is a number or a function of t. cap: "round", "flat" or "square"."""
    pts = _sample(spine, n)
    m = len(pts) - 1
    wf = width if callable(width) else (lambda t: width)
    left, right, normals = [], [], []
    for i, p in enumerate(pts):
        a = pts[max(i - 1, 0)]
        b = pts[min(i + 1, m)]
        dx, dy = b[0] - a[0], b[1] - a[1]
        d = math.hypot(dx, dy) or 1.0
        nx, ny = -dy / d, dx / d
        w = wf(i / m) / 2.0
        normals.append((nx, ny, w))
        left.append((p[0] + nx * w, p[1] + ny * w))
        right.append((p[0] - nx * w, p[1] - ny * w))
    if cap == "round":
        def capPts(p, nx, ny, w, forward):
            out = []
            tx, ty = (ny, -nx) if forward else (-ny, nx)  # outward tangent
            for k in range(1, 8):
                a = math.pi * k / 8
                ca, sa = math.cos(a), math.sin(a)
                # rotate from +normal through outward tangent to -normal
                out.append((p[0] + w * (nx * ca + tx * sa), p[1] + w * (ny * ca + ty * sa)))
            return out
        nx, ny, w = normals[-1]
        end = capPts(pts[-1], nx, ny, w, True)
        nx, ny, w = normals[0]
        start = capPts(pts[0], -nx, -ny, w, False)
        loop = left + end + right[::-1] + start
        return smooth(loop, True).union()
    if cap == "square":
        nx, ny, w = normals[-1]
        tx, ty = ny, -nx
        left[-1] = (left[-1][0] + tx * w, left[-1][1] + ty * w)
        right[-1] = (right[-1][0] + tx * w, right[-1][1] + ty * w)
        nx, ny, w = normals[0]
        left[0] = (left[0][0] - ny * w, left[0][1] + nx * w)
        right[0] = (right[0][0] - ny * w, right[0][1] + nx * w)
    return runs([left, right[::-1]]).union()


def line(p0, p1, w, cap="flat"):
    return vstroke([p0, p1], w, cap=cap)


def polyline(pts, w, join="miter", cap="flat"):
    """A stroke of constant width along straight segments, with mitred joins."""
    c = fontforge.contour()
    c.moveTo(*pts[0])
    for p in pts[1:]:
        c.lineTo(*p)
    s = S()
    s.l += c
    s.l.stroke("circular", w, {"flat": "butt", "round": "round"}.get(cap, "butt"), join)
    return s.union()


def stroke_open(shape_pts, w, cap="round", join="round", closed=False):
    """A constant-width circular stroke along a smooth open curve through the points."""
    c = fontforge.contour()
    c.moveTo(*shape_pts[0])
    for c1, c2, p in _catmull(shape_pts, closed):
        c.cubicTo(c1, c2, p)
    if closed:
        c.closed = True
    s = S()
    s.l += c
    s.l.stroke("circular", w, {"flat": "butt"}.get(cap, cap), join)
    return s.union()


def nib(shape_pts, w, h, angle, closed=False):
    """A broad-nib (calligraphic) stroke along a smooth curve through the points."""
    c = fontforge.contour()
    c.moveTo(*shape_pts[0])
    for c1, c2, p in _catmull(shape_pts, closed):
        c.cubicTo(c1, c2, p)
    if closed:
        c.closed = True
    s = S()
    s.l += c
    s.l.stroke("calligraphic", w, h, math.radians(angle))
    return s.union()


# ---------------------------------------------------------------------------------------
# Glyphs of the source fonts
# ---------------------------------------------------------------------------------------

_open_fonts = {}


def _font(name):
    path = name if name.startswith("/") else DEJAVU + name
    f = _open_fonts.get(path)
    if f is None:
        f = fontforge.open(path)
        _open_fonts[path] = f
    return f


def src(name, ch):
    """The outline and advance of one character of a source font, at the font's own size."""
    f = _font(name)
    cp = ord(ch) if isinstance(ch, str) else ch
    g = f[cp]
    if g.references:
        g.unlinkRef()
    return S(g.foreground.dup()), g.width


def src_em(name):
    return _font(name).em


def text(name, s, track=0.0, kern=None, size=None):
    """A run of characters of a source font on the baseline from x = 0. track is added
    between characters (source units); kern maps a pair of characters to an extra shift.
    With size, the result is scaled so that the font's em equals size. Returns the outline
    and the pen position after the last character."""
    out = S()
    x = 0.0
    for i, ch in enumerate(s):
        if i:
            x += track + (kern or {}).get(s[i - 1:i + 1], 0.0)
        g, adv = src(name, ch)
        out.add(g.move(x, 0))
        x += adv
    out.union()
    if size:
        k = size / src_em(name)
        out.scale(k)
        x *= k
    return out, x


def _condense_extend(shape, c):
    f = _scratch()
    g = f.createChar(-1, "tmp%d" % _scratch.n)
    _scratch.n += 1
    g.foreground = shape.l
    g.width = int(shape.bbox()[2]) + 100
    g.condenseExtend(c, 0)
    r = S(g.foreground.dup())
    f.removeGlyph(g)
    return r


def extend_x(shape, factor):
    """Widens (factor > 1) or narrows an outline to factor times its ink width while its
    stems keep their thickness (only the counters change), as a typeface's extended or
    condensed cut does. The left edge of the ink stays where it was."""
    b0 = shape.bbox()
    w0 = b0[2] - b0[0]
    target = w0 * factor
    lo, hi = (1.0, factor * 3.0) if factor > 1 else (max(0.05, factor / 3.0), 1.0)
    best = shape.copy()
    for _ in range(18):
        c = (lo + hi) / 2
        r = _condense_extend(shape, c)
        b = r.bbox()
        w = b[2] - b[0]
        best = r
        if abs(w - target) < 0.5:
            break
        if w < target:
            lo = c
        else:
            hi = c
    b = best.bbox()
    return best.move(b0[0] - b[0], 0)


def embolden(shape, amount):
    """Thickens (amount > 0) or thins the stems of an outline by amount units."""
    f = _scratch()
    g = f.createChar(-1, "tmp%d" % _scratch.n)
    _scratch.n += 1
    g.foreground = shape.l
    g.changeWeight(amount, "LCG", 0, 0, "squish")
    r = S(g.foreground.dup())
    f.removeGlyph(g)
    return r


def _scratch():
    if _scratch.font is None:
        _scratch.font = fontforge.font()
        _scratch.font.em = 2048
    return _scratch.font


_scratch.font = None
_scratch.n = 0


# ---------------------------------------------------------------------------------------
# The font file
# ---------------------------------------------------------------------------------------

GLYPHS = {}       # code point -> (outline, advance or None)
FAMILIES = []     # (template code point, [derived code points]) that must stay in its box


def put(cp, shape, adv=None):
    if cp in GLYPHS:
        raise ValueError("U+%04X drawn twice" % cp)
    GLYPHS[cp] = (shape, adv)


def put_box(cp, shape):
    """A glyph fitted exactly into its ink box of CORE_BOXES."""
    put(cp, shape.fit_box(CORE_BOXES[cp]))


def _tt_glyph(shape):
    l = shape.l.dup()
    if len(l):
        l.correctDirection()
        l.removeOverlap()
        l.correctDirection()
        l.addExtrema("all")
    pen = TTGlyphPen(None)
    l.draw(Cu2QuPen(pen, 0.35, reverse_direction=False))
    return pen.glyph()


def _bounds(glyphset, name):
    bp = BoundsPen(glyphset)
    glyphset[name].draw(bp)
    return bp.bounds


def build():
    names = {cp: "uni%04X" % cp for cp in GLYPHS}
    order = [".notdef"] + [names[cp] for cp in sorted(GLYPHS)]
    glyf = {".notdef": TTGlyphPen(None).glyph()}
    for cp, (shape, _) in GLYPHS.items():
        glyf[names[cp]] = _tt_glyph(shape)

    fb = FontBuilder(UPM, isTTF=True)
    fb.setupGlyphOrder(order)
    fb.setupCharacterMap({cp: names[cp] for cp in GLYPHS})
    fb.setupGlyf(glyf)
    glyf_table = fb.font["glyf"]
    metrics = {".notdef": (500, 0)}
    for cp, (shape, adv) in GLYPHS.items():
        bp = BoundsPen(None)
        glyf_table[names[cp]].draw(bp, glyf_table)
        b = bp.bounds
        if b is None:
            metrics[names[cp]] = (int(adv or 250), 0)
            continue
        if adv is None:
            adv = math.ceil(b[2]) + SIDE_BEARING
        metrics[names[cp]] = (int(round(adv)), int(math.floor(b[0])))
    fb.setupHorizontalMetrics(metrics)
    fb.setupHorizontalHeader(ascent=ASCENT, descent=0, lineGap=0)
    fb.setupNameTable({
        "familyName": "Vyx4Core",
        "styleName": "Regular",
        "uniqueFontIdentifier": "Kelvora: Vyx4Core Regular: 1.000",
        "fullName": "Vyx4Core Regular",
        "psName": "Vyx4Core-Regular",
        "version": "Version 1.000",
        "copyright": "Kelvora music font. Contains outlines derived from DejaVu fonts "
                     "(Copyright (c) 2003 by Bitstream, Inc.; DejaVu changes are in public "
                     "domain) and from Symbola by George Douros.",
        "licenseDescription": "Outlines derived from the DejaVu fonts are used under the "
                              "Bitstream Vera licence (below); see the README next to the "
                              "generator for all sources and licences.\n\n" + VERA_NOTICE,
    })
    fb.setupOS2(version=4, sTypoAscender=ASCENT, sTypoDescender=0, sTypoLineGap=0,
                usWinAscent=ASCENT, usWinDescent=0, usWeightClass=400, fsType=0,
                fsSelection=0x40 | 0x80, achVendID="KLVR", sxHeight=250, sCapHeight=420,
                ulUnicodeRange1=1, ulUnicodeRange2=(1 << 28))
    fb.setupPost()
    # A font without any TrueType program is auto-hinted by FreeType, which moves outline
    # points by a unit or two even at 1000 pixels per em (ink boxes would no longer be
    # exact). A control-value program of its own (here: dropout control, which keeps thin
    # lines at small sizes) makes FreeType use the font's own (empty) hinting instead.
    prep = newTable("prep")
    prep.program = ttProgram.Program()
    prep.program.fromAssembly(["PUSHW[ ]", "511", "SCANCTRL[ ]", "PUSHB[ ]", "4", "SCANTYPE[ ]"])
    fb.font["prep"] = prep
    fb.setupHead(unitsPerEm=UPM, fontRevision=1.0, created=0x7C259DC0, modified=0x7C259DC0)
    fb.font["head"].flags |= 0x0001 | 0x0002 | 0x0008
    fb.font["head"].macStyle = 0
    return fb.font


def check(font):
    """Every boxed glyph's ink box is its box within one unit; derived glyphs stay inside
    their template's box. Returns the list of problems."""
    gs = font.getGlyphSet()
    cmap = font.getBestCmap()
    problems = []
    for cp, (x, top, w, h) in CORE_BOXES.items():
        if cp not in cmap:
            problems.append("U+%04X is missing" % cp)
            continue
        b = _bounds(gs, cmap[cp])
        want = (x, top - h, x + w, top)
        if b is None or max(abs(b[i] - want[i]) for i in range(4)) > 1.0:
            problems.append("U+%04X ink %s, wanted %s" % (cp, b, want))
    for tmpl, cps in FAMILIES:
        x, top, w, h = CORE_BOXES[tmpl]
        for cp in cps:
            b = _bounds(gs, cmap[cp])
            if b is None:
                problems.append("U+%04X is empty" % cp)
            elif b[0] < x - 1 or b[1] < top - h - 1 or b[2] > x + w + 1 or b[3] > top + 1:
                problems.append("U+%04X ink %s leaves the box of U+%04X" % (cp, b, tmpl))
    return problems


# ---------------------------------------------------------------------------------------
# Note digits: four faces of nine glyphs (0 to 7 and the drum stroke X) from U+0030
# ---------------------------------------------------------------------------------------

DIGIT_GLYPHS = "01234567X"


def _face_from_font(fontname, extend=None, bolden=0):
    """The nine glyphs of a face taken from a typeface: scaled so that its 0 spans the
    digit box's height, widened so that its 0 spans the box's width, centred on x = 200."""
    zero, _ = src(fontname, "0")
    if bolden:
        zero = embolden(zero, bolden)
    zb = zero.bbox()
    k = 500.0 / (zb[3] - zb[1])
    ex = 400.0 / ((zb[2] - zb[0]) * k)
    out = []
    for ch in DIGIT_GLYPHS:
        g, _ = src(fontname, ch)
        if bolden:
            g = embolden(g, bolden)
        if abs(ex - 1.0) > 0.03:
            g = extend_x(g, ex)
            g.scale(k, k)
        else:
            g.scale(k * ex, k)
        g.move(0, -zb[1] * k)
        b = g.bbox()
        if b[2] - b[0] > 392:  # the widest glyphs (4, X) are narrowed into the box
            g = extend_x(g, 392.0 / (b[2] - b[0]))
            b = g.bbox()
            g.scale(392.0 / (b[2] - b[0]), 1.0, (b[0], 0))
            b = g.bbox()
        g.move(200 - (b[0] + b[2]) / 2, 0)
        out.append(g)
    return out


def _script_face():
    """Hand-written digits: a broad nib along the strokes a writer makes."""
    strokes = {
        "0": [[(210, 478), (120, 440), (62, 330), (58, 190), (110, 60), (200, 22), (290, 62),
               (340, 190), (336, 330), (285, 445), (205, 480), (150, 455)]],
        "1": [[(118, 380), (180, 430), (236, 480), (232, 330), (226, 170), (224, 30)]],
        "2": [[(80, 380), (130, 455), (225, 480), (305, 440), (318, 350), (268, 250), (170, 140),
               (70, 40), (160, 52), (260, 44), (345, 56)]],
        "3": [[(80, 420), (165, 475), (260, 470), (315, 410), (290, 320), (195, 275), (170, 272)],
              [(195, 275), (290, 250), (340, 160), (300, 60), (200, 25), (110, 40), (62, 90)]],
        "4": [[(250, 470), (180, 350), (110, 240), (60, 170), (180, 168), (300, 172), (355, 180)],
              [(280, 330), (272, 200), (268, 90), (270, 25)]],
        "5": [[(310, 470), (215, 466), (120, 470)],
              [(122, 470), (105, 370), (95, 282), (170, 305), (265, 292), (335, 210), (328, 105),
               (255, 35), (160, 28), (80, 70)]],
        "6": [[(290, 470), (195, 420), (110, 320), (70, 190), (100, 70), (195, 25), (290, 60),
               (330, 150), (290, 240), (200, 262), (115, 220), (78, 160)]],
        "7": [[(70, 450), (160, 462), (250, 456), (340, 460), (290, 360), (230, 240), (185, 120),
               (165, 25)]],
        "X": [[(70, 455), (160, 330), (240, 190), (335, 30)],
              [(335, 460), (240, 320), (160, 180), (70, 30)]],
    }
    out = []
    for ch in DIGIT_GLYPHS:
        g = S()
        for st in strokes[ch]:
            g.add(nib(st, 66, 24, 35))
        g.union()
        b = g.bbox()
        # Script digits keep the written height, inside the box with a margin.
        k = min(1.0, 470.0 / (b[3] - b[1]), 390.0 / (b[2] - b[0]))
        g.scale(k, k, ((b[0] + b[2]) / 2, b[1]))
        b = g.bbox()
        g.move(200 - (b[0] + b[2]) / 2, (500 - (b[3] - b[1])) / 2 - b[1])
        out.append(g)
    return out


def draw_digits():
    faces = [
        _face_from_font("DejaVuSans-Bold.ttf"),
        _face_from_font("DejaVuSerif-Bold.ttf"),
        _face_from_font("DejaVuSans.ttf"),
        _script_face(),
    ]
    cps = []
    for f, glyphs in enumerate(faces):
        for i, g in enumerate(glyphs):
            cp = 0x30 + 9 * f + i
            if cp == 0x30:
                put_box(cp, g)
            else:
                put(cp, g)
                cps.append(cp)
    FAMILIES.append((0x30, cps))


def band(pts, widths, end_cut=None):
    """A polyline band with mitred joins; widths gives each segment's width (or one width
    for all). end_cut "vertical" cuts both ends along x = const instead of square."""
    n = len(pts) - 1
    if not isinstance(widths, (list, tuple)):
        widths = [widths] * n

    def offset(i, side):
        (x0, y0), (x1, y1) = pts[i], pts[i + 1]
        dx, dy = x1 - x0, y1 - y0
        d = math.hypot(dx, dy)
        nx, ny = -dy / d * side, dx / d * side
        w = widths[i] / 2.0
        return (x0 + nx * w, y0 + ny * w), (x1 + nx * w, y1 + ny * w)

    def meet(a, b):
        (p1, p2), (p3, p4) = a, b
        x1, y1 = p1
        x2, y2 = p2
        x3, y3 = p3
        x4, y4 = p4
        den = (x1 - x2) * (y3 - y4) - (y1 - y2) * (x3 - x4)
        if abs(den) < 1e-9:
            return p2
        t = ((x1 - x3) * (y3 - y4) - (y1 - y3) * (x3 - x4)) / den
        return (x1 + t * (x2 - x1), y1 + t * (y2 - y1))

    def vcut(seg, x):
        (x1, y1), (x2, y2) = seg
        if abs(x2 - x1) < 1e-9:
            return seg[0]
        t = (x - x1) / (x2 - x1)
        return (x, y1 + t * (y2 - y1))

    sides = []
    for side in (1, -1):
        segs = [offset(i, side) for i in range(n)]
        out = [segs[0][0]]
        for i in range(n - 1):
            out.append(meet(segs[i], segs[i + 1]))
        out.append(segs[-1][1])
        if end_cut == "vertical":
            out[0] = vcut(segs[0], pts[0][0])
            out[-1] = vcut(segs[-1], pts[-1][0])
        sides.append(out)
    return poly(sides[0] + sides[1][::-1])


def spline_pts(points, per_seg=12, closed=False):
    """Dense points along a Catmull-Rom spline through the points (a spine for vstroke)."""
    out = [points[0]]
    prev = points[0]
    for c1, c2, p in _catmull(points, closed):
        for k in range(1, per_seg + 1):
            out.append(_bezier_pt(prev, c1, c2, p, k / per_seg))
        prev = p
    return out


def arrowhead(tip, direction, length, width, notch=0.0):
    """A filled arrowhead with its point at tip, pointing along direction (degrees)."""
    a = math.radians(direction)
    ux, uy = math.cos(a), math.sin(a)
    nx, ny = -uy, ux
    bx, by = tip[0] - ux * length, tip[1] - uy * length
    mx, my = tip[0] - ux * length * (1 - notch), tip[1] - uy * length * (1 - notch)
    return poly([tip, (bx + nx * width / 2, by + ny * width / 2), (mx, my),
                 (bx - nx * width / 2, by - ny * width / 2)])


def fit_word(fontname, s, box, track=0.0, kern=None, bolden=0):
    """A word of a source font fitted into an ink box: scaled to the box's height, then
    brought to the box's width by widening or narrowing its counters and the spaces
    between its letters (stems keep their weight), and last fitted exactly."""
    x, top, w, h = box
    word, _ = text(fontname, s, track, kern)
    if bolden:
        word = embolden(word, bolden)
    b = word.bbox()
    k = h / (b[3] - b[1])
    word.scale(k)
    natural = (b[2] - b[0]) * k
    if abs(w / natural - 1.0) > 0.01:
        word = extend_x(word, w / natural)
    return word.fit_box(box)


def fit_letters(fontname, s, box, kern=None, bolden=0, max_extend=1.3, min_extend=0.8):
    """Like fit_word for italic words whose letters touch: every letter is widened or
    narrowed on its own (by at most the given factors) and the letters' places are spread
    or closed up in proportion, so that the word fills the box."""
    x, top, w, h = box
    letters = []
    pen = 0.0
    for i, ch in enumerate(s):
        if i:
            pen += (kern or {}).get(s[i - 1:i + 1], 0.0)
        g, adv = src(fontname, ch)
        if bolden:
            g = embolden(g, bolden)
        letters.append((g, pen))
        pen += adv
    word = union(*[g.copy().move(p, 0) for g, p in letters])
    b = word.bbox()
    k = h / (b[3] - b[1])
    natural = (b[2] - b[0]) * k
    ratio = w / natural
    ex = min(max_extend, max(min_extend, ratio))
    out = S()
    for g, p in letters:
        gb = g.bbox()
        gg = extend_x(g.copy(), ex) if abs(ex - 1.0) > 0.01 else g.copy()
        gg.scale(k)
        ggb = gg.bbox()
        # keep the letter's centre where the spread layout puts it
        centre = (p + (gb[0] + gb[2]) / 2 - b[0]) * k * ratio
        out.add(gg.move(centre - (ggb[0] + ggb[2]) / 2, 0))
    return out.union().fit_box(box)


# ---------------------------------------------------------------------------------------
# Accidentals: natural, sharp and flat, all in the natural's box, from U+0021
# ---------------------------------------------------------------------------------------

def natural_shape():
    stem, bar, rise = 26, 72, 44
    g = union(
        rect(0, 40, stem, 500),
        rect(200 - stem, -93, 200, 370),
        poly([(0, 40), (200, 40 + rise), (200, 40 + rise + bar), (0, 40 + bar)]),
        poly([(0, 298 - rise), (200, 298), (200, 298 + bar - 0), (0, 298 - rise + bar)]),
    )
    return g


def sharp_shape():
    stem, bar, rise = 24, 70, 46
    return union(
        rect(44, -93, 44 + stem, 452),
        rect(132, -48, 132 + stem, 500),
        poly([(0, 70), (200, 70 + rise), (200, 70 + rise + bar), (0, 70 + bar)]),
        poly([(0, 262), (200, 262 + rise), (200, 262 + rise + bar), (0, 262 + bar)]),
    )


def flat_shape():
    stem = 28
    bowl = path("M 10 110 C 70 190 200 205 198 100 C 196 30 110 -35 10 -93 Z")
    hole = path("M 28 55 C 72 112 146 128 146 84 C 146 38 92 -12 28 -52 Z")
    return union(rect(0, -93, stem, 500), bowl.minus(hole))


def draw_accidentals():
    put_box(0x21, natural_shape())
    box = CORE_BOXES[0x21]
    put(0x22, sharp_shape().fit_box(box))
    put(0x23, flat_shape().fit_box(box))
    FAMILIES.append((0x21, [0x22, 0x23]))


# ---------------------------------------------------------------------------------------
# Articulations and ornaments above a note (U+0024 to U+002B)
# ---------------------------------------------------------------------------------------

def wedge_shape(hollow):
    w, top, bot = 226.0, 500.0, 182.0
    outer = poly([(0, top), (w, top), (w / 2, bot)])
    if not hollow:
        return outer
    # Inset the triangle by the stroke width about its incentre.
    a = math.hypot(w / 2, top - bot)
    per = w + 2 * a
    area = w * (top - bot) / 2
    r = 2 * area / per
    ix, iy = w / 2, top - r
    k = (r - 38.0) / r
    inner = poly([(ix + (x - ix) * k, iy + (y - iy) * k) for x, y in [(0, top), (w, top), (w / 2, bot)]])
    return outer.minus(inner)


def accent_shape():
    w, top, bot, t = 345.0, 500.0, 236.0, 44.0
    mid = (top + bot) / 2
    half = (top - bot) / 2
    ang = math.atan2(half, w)
    v = t / math.cos(ang)
    xi = (half - v) * w / half
    return poly([(0, top), (w, mid), (0, bot), (0, bot + v), (xi, mid), (0, top - v)])


def fermata_shape():
    cx, base, rx, ry = 225.0, 229.0, 225.0, 271.0
    outer = path("M %g %g C %g %g %g %g %g %g C %g %g %g %g %g %g Z" % (
        cx - rx, base, cx - rx, base + ry * KAPPA, cx - rx * KAPPA, base + ry, cx, base + ry,
        cx + rx * KAPPA, base + ry, cx + rx, base + ry * KAPPA, cx + rx, base))
    irx, iry = rx - 14, ry - 48
    inner = path("M %g %g C %g %g %g %g %g %g C %g %g %g %g %g %g Z" % (
        cx - irx, base - 1, cx - irx, base + iry * KAPPA, cx - irx * KAPPA, base + iry, cx, base + iry,
        cx + irx * KAPPA, base + iry, cx + irx, base + iry * KAPPA, cx + irx, base - 1))
    arc = outer.minus(inner)
    return union(arc, circle(cx, base + 40, 40))


def mordent_shape(lower):
    w, h = 450.0, 186.0
    inset = 30.0 if lower else 0.0
    y0, y1 = inset, h - inset
    pts = [(0, y0 + (y1 - y0) * 0.42), (w * 0.25, y1), (w * 0.5, y0), (w * 0.75, y1),
           (w, y0 + (y1 - y0) * 0.58)]
    z = band(pts, [46, 26, 46, 26], end_cut="vertical")
    if lower:
        z = union(z, rect(w / 2 - 13, 0, w / 2 + 13, h))
    return z


def draw_articulations():
    put_box(0x24, wedge_shape(False))
    put_box(0x2A, wedge_shape(True))
    put_box(0x25, accent_shape())
    put_box(0x26, rect(0, 0, 400, 50))
    put_box(0x27, fermata_shape())
    put_box(0x28, mordent_shape(False))
    put_box(0x2B, mordent_shape(True))
    put_box(0x29, fit_letters("DejaVuSerif-BoldItalic.ttf", "tr", CORE_BOXES[0x29], kern={"tr": -40}))


# ---------------------------------------------------------------------------------------
# Number sets: meter and tuplet digits (U+0054), ordinal and tempo digits (U+005E),
# key letters (U+0068), "1=" to "7=" (U+F0A0)
# ---------------------------------------------------------------------------------------

def _digit_set(fontname, chars, box, centre=True):
    """Glyphs of a typeface scaled like its first character, which fills the box exactly;
    the others are centred in the box (widened alike, narrowed where they would not fit)."""
    x, top, w, h = box
    first, _ = src(fontname, chars[0])
    fb = first.bbox()
    k = h / (fb[3] - fb[1])
    ex = w / ((fb[2] - fb[0]) * k)
    out = []
    for ch in chars:
        g, _ = src(fontname, ch)
        if abs(ex - 1.0) > 0.03:
            g = extend_x(g, ex)
            g.scale(k)
        else:
            g.scale(k * ex, k)
        g.move(0, (top - h) - fb[1] * k)
        b = g.bbox()
        if b[2] - b[0] > w:
            g = extend_x(g, w / (b[2] - b[0]))
            b = g.bbox()
            g.scale(w / (b[2] - b[0]), 1.0, (b[0], 0))
            b = g.bbox()
        if b[3] > top or b[1] < top - h:  # round glyphs overshoot: keep them inside
            g.fit(b[0], max(b[1], top - h), b[2], min(b[3], top))
            b = g.bbox()
        g.move(x + w / 2 - (b[0] + b[2]) / 2 if centre else x - b[0], 0)
        out.append(g)
    return out


def draw_number_sets():
    # Meter and tuplet numbers: heavy digits in a square box.
    glyphs = _digit_set("DejaVuSans-Bold.ttf", "0123456789", CORE_BOXES[0x54])
    for i, g in enumerate(glyphs):
        (put_box if i == 0 else put)(0x54 + i, g)
    FAMILIES.append((0x54, list(range(0x55, 0x5E))))
    # Ordinal and tempo numbers.
    glyphs = _digit_set("DejaVuSans-Bold.ttf", "0123456789", CORE_BOXES[0x5E])
    for i, g in enumerate(glyphs):
        (put_box if i == 0 else put)(0x5E + i, g)
    FAMILIES.append((0x5E, list(range(0x5F, 0x68))))
    # Key letters C D E F G A B.
    glyphs = _digit_set("DejaVuSans-Bold.ttf", "CDEFGAB", CORE_BOXES[0x68])
    for i, g in enumerate(glyphs):
        (put_box if i == 0 else put)(0x68 + i, g)
    FAMILIES.append((0x68, list(range(0x69, 0x6F))))
    # "1=" to "7=": the digit at the left of the box, the equals sign at its right end.
    x, top, w, h = CORE_BOXES[0xF0A0]
    digits = _digit_set("DejaVuSans-Bold.ttf", "1234567", (0, 500, 330, 500), centre=False)
    eq = equals_sign(440, 1100, 250)
    for i, d in enumerate(digits):
        g = union(d, eq.copy())
        if i == 0:
            put_box(0xF0A0, g)
        else:
            put(0xF0A0 + i, g)
    FAMILIES.append((0xF0A0, list(range(0xF0A1, 0xF0A7))))


def equals_sign(x0, x1, cy, bar=54, gap=100):
    return union(rect(x0, cy + gap / 2, x1, cy + gap / 2 + bar),
                 rect(x0, cy - gap / 2 - bar, x1, cy - gap / 2))


# ---------------------------------------------------------------------------------------
# Staff notes (tempo marks and the note shapes of the extend groups)
# ---------------------------------------------------------------------------------------

HEAD_RX, HEAD_RY, HEAD_TILT = 92.0, 64.0, 20.0
STEM_W = 20.0


def notehead(kind, cx=0.0, cy=0.0, size=1.0):
    """A note head centred on (cx, cy): "black", "white" (half note) or "whole"."""
    rx, ry = HEAD_RX * size, HEAD_RY * size
    if kind == "black":
        return ellipse(cx, cy, rx, ry, HEAD_TILT)
    if kind == "white":
        return ellipse(cx, cy, rx, ry, HEAD_TILT).minus(
            ellipse(cx, cy, rx * 0.78, ry * 0.42, 38))
    # whole: wider, untilted, counter tilted the other way
    return ellipse(cx, cy, rx * 1.22, ry * 1.02).minus(ellipse(cx, cy, rx * 0.55, ry * 0.62, -50))


def _head_stem_x(cx, size, up):
    """x of the stem's outer edge where it meets a tilted head."""
    return cx + (HEAD_RX * size * 0.965 if up else -HEAD_RX * size * 0.965)


def flag_shape(x, y, up=True, size=1.0, n=1, gap=None):
    """n flags hanging from a stem end at (x, y) (the stem's outer edge)."""
    out = S()
    gap = 95 * size if gap is None else gap
    for i in range(n):
        yy = y - i * gap if up else y + i * gap
        f = path("M 0 0 L 20 0 C 24 -60 70 -95 105 -140 C 140 -185 150 -250 122 -320 "
                 "C 140 -255 126 -200 90 -165 C 60 -135 25 -120 0 -118 Z")
        f.scale(size)
        if not up:
            f.mirror_y(0)
        f.move(x - STEM_W * size, yy)
        out.add(f)
    return out.union()


def staff_note(kind, up=True, flags=0, dots=0, size=1.0, stem_len=None, cx=0.0, base=0.0):
    """A note with its head's lowest point on base (stem up) and its left edge near cx."""
    rx = HEAD_RX * size
    head_kind = {"whole": "whole", "half": "white"}.get(kind, "black")
    hcx = cx + rx * (1.22 if kind == "whole" else 1.0)
    hcy = base + HEAD_RY * size * (1.02 if kind == "whole" else 1.08)
    g = notehead(head_kind, hcx, hcy, size)
    if kind != "whole":
        L = stem_len if stem_len is not None else 3.4 * 2 * HEAD_RY * size
        sx = _head_stem_x(hcx, size, up)
        if up:
            g.add(rect(sx - STEM_W * size, hcy + 8 * size, sx, hcy + L))
            if flags:
                g.add(flag_shape(sx, hcy + L, True, size, flags))
        else:
            g.add(rect(sx, hcy - L, sx + STEM_W * size, hcy - 8 * size))
            if flags:
                g.add(flag_shape(sx + STEM_W * size, hcy - L, False, size, flags))
    for i in range(dots):
        dx = hcx + rx * (1.22 if kind == "whole" else 1.0) + (58 + 70 * i) * size
        if up and flags:
            dx = max(dx, sx + 120 * size + 70 * i * size)
        g.add(circle(dx, hcy + 10 * size, 27 * size))
    return g.union()


def draw_tempo_notes():
    specs = [(0x7E, "quarter", 0, 0), (0x20, "quarter", 1, 0), (0xB6, "quarter", 0, 1),
             (0xB7, "half", 0, 0), (0xB9, "half", 0, 1)]
    for cp, kind, flags, dots in specs:
        x, top, w, h = CORE_BOXES[cp]
        note = staff_note(kind, True, flags, dots, size=1.18, stem_len=None)
        nb = note.bbox()
        note.fit(0, 0, (nb[2] - nb[0]) * 500 / (nb[3] - nb[1]), 500)
        nb = note.bbox()
        eq = equals_sign(nb[2] + 190 if not dots else nb[2] + 150, x + w, 250)
        put_box(cp, union(note, eq))


# ---------------------------------------------------------------------------------------
# Marks: free meter, breath, brackets, glides, micro-tone arrows, returns, brace, tremolo,
# waves and lines, ring and dot, script strokes
# ---------------------------------------------------------------------------------------

def free_meter_shape():
    """The free-meter sign of numbered notation (a brush-written "sa" shape)."""
    bar = vstroke([(0, 330), (200, 338), (400, 350)], 50, cap="flat")
    left = vstroke([(112, 500), (110, 380), (108, 190)], 50, cap="flat")
    right = vstroke(spline_pts([(290, 500), (292, 380), (285, 250), (250, 120), (185, 40),
                                (110, 0)], 10), lambda t: 50 - 22 * t * t, cap="flat")
    return union(bar, left, right)


def breath_shape():
    return band([(0, 345), (132, 0), (264, 345)], [52, 34])


def crescent(w, h, thick, thin):
    """A left parenthesis: a crescent thick in the middle and thin at the ends."""
    spine = bezier((w * 0.95, h), (-w * 0.25, h * 0.72), (-w * 0.25, h * 0.28), (w * 0.95, 0))
    return vstroke(spine, lambda t: thin + (thick - thin) * math.sin(math.pi * t) ** 1.2,
                   n=48, cap="round")


def glide_arrow(up):
    spine = spline_pts([(20, 20), (95, 60), (150, 170), (178, 300), (186, 420)], 10)
    g = vstroke(spine[:-3], 30, cap="round")
    tip = spine[-1]
    d = math.degrees(math.atan2(tip[1] - spine[-4][1], tip[0] - spine[-4][0]))
    g = union(g, arrowhead(tip, d, 125, 118, 0.18))
    if not up:
        g.mirror_y(250)
    return g


def glide_wave(up):
    pts = []
    n = 120
    for i in range(n + 1):
        t = i / n
        # along a rising curve, with a wave across it
        bx, by = 20 + 200 * t ** 1.6, 20 + 460 * t
        pts.append((bx + 38 * math.sin(2 * math.pi * 3.0 * t), by))
    g = vstroke(pts, 28, n=n, cap="round")
    if not up:
        g.mirror_y(250)
    return g


def micro_arrow(up):
    g = union(rect(60, 0, 90, 380), arrowhead((75, 500), 90, 170, 150, 0.12))
    if not up:
        g.mirror_y(250)
    return g


def return_shape(section):
    t = 40.0
    g = union(rect(226, 100, 266, 286), rect(90, 80, 266, 80 + t),
              arrowhead((0, 100), 180, 120, 170, 0.1))
    if section:
        g = union(rect(441 - t, 130, 441, 441), rect(140, 100, 441, 100 + t),
                  rect(441 - 2.4 * t - t, 200, 441 - 2.4 * t, 441),
                  arrowhead((0, 120), 180, 170, 240, 0.1))
    return g


def brace_shape():
    """A piano brace: two S-curves meeting in a point at the middle."""
    half = vstroke(bezier((141, 1000), (20, 960), (86, 640), (0, 500)),
                   lambda t: 6 + 62 * math.sin(math.pi * min(1.0, t * 1.05)) ** 1.1,
                   n=60, cap="round")
    lower = half.copy().mirror_y(500)
    return union(half, lower)


def tremolo_shape():
    t, rise, gap = 56.0, 84.0, 28.0
    bars = [poly([(0, y), (280, y + rise), (280, y + rise + t), (0, y + t)])
            for y in (0, t + gap + 0, 2 * (t + gap))]
    return union(*bars)


def wave_band(length, height, periods, thick, vertical=False):
    """A wavy band whose ends are cut square to its axis, so that copies laid end to end
    join without a seam."""
    n = 40 * periods
    amp = (height - thick) / 2
    top, bot = [], []
    for i in range(n + 1):
        x = length * i / n
        y = height / 2 + amp * math.sin(2 * math.pi * periods * i / n)
        # a thicker rising flank, as a trill line is written
        slope = math.cos(2 * math.pi * periods * i / n)
        th = thick * (1.0 + 0.35 * slope)
        top.append((x, y + th / 2))
        bot.append((x, y - th / 2))
    g = runs([top, bot[::-1]]).outer().union()
    if vertical:
        g.rotate(90)
    return g


def draw_marks():
    put_box(0x6F, free_meter_shape())
    put_box(0x2C, breath_shape())
    put_box(0x2D, crescent(111, 500, 34, 9))
    put_box(0xA8, crescent(155, 700, 46, 12))
    put_box(0xA9, crescent(155, 700, 46, 12).mirror_x(77.5))
    put_box(0xA2, glide_arrow(True))
    put_box(0xA3, glide_arrow(False))
    put_box(0xA4, glide_wave(True))
    put_box(0xA5, glide_wave(False))
    put_box(0xA6, micro_arrow(True))
    put_box(0xA7, micro_arrow(False))
    put_box(0x2F, return_shape(False))
    put_box(0xB8, return_shape(True))
    put_box(0xA0, brace_shape())
    put_box(0xAF, tremolo_shape())
    put_box(0xB0, wave_band(476, 125, 3, 30, vertical=True))
    put_box(0xB1, rect(0, 0, 35, 500))
    put_box(0xB2, wave_band(476, 125, 2, 32))
    put_box(0xB3, rect(0, 0, 400, 35))
    put_box(0xB4, ring(90, 90, 90, 90, 24))
    put_box(0xB5, circle(0, 0, 62.5))
    # Script (hand-written) strokes for lines and dots next to hand-written digits.
    put_box(0xF011, vstroke(spline_pts([(40, 708), (34, 500), (30, 250), (36, 0)], 8),
                            lambda t: 70 - 38 * t, n=40, cap="round"))
    put_box(0xF012, vstroke(spline_pts([(0, 50), (240, 58), (480, 56), (713, 48)], 8),
                            lambda t: 73 - 30 * t + 24 * max(0.0, t - 0.85) / 0.15, n=40,
                            cap="round"))
    put_box(0xF013, ellipse(0, 0, 17, 22, -25))


# ---------------------------------------------------------------------------------------
# Dynamics and words
# ---------------------------------------------------------------------------------------

DYN_FONT = "DejaVuSerif-BoldItalic.ttf"
DYN_KERN = {"pp": -170, "mp": -150, "mf": -170, "ff": -330, "fp": -120}


def draw_dynamics():
    for cp, word in [(0x75, "ppp"), (0x76, "pp"), (0x77, "p"), (0x78, "mp"), (0x79, "mf"),
                     (0x7A, "f"), (0x7B, "ff"), (0x7C, "fff")]:
        put_box(cp, fit_letters(DYN_FONT, word, CORE_BOXES[cp], kern=DYN_KERN))


WORD_FONT = "DejaVuSerif-Bold.ttf"


def coda_shape():
    w, h = 551.0, 630.0
    o = ring(w / 2, h / 2, 190, 228, 54, ti=24)
    return union(o, rect(0, h / 2 - 14, w, h / 2 + 14), rect(w / 2 - 14, 0, w / 2 + 14, h))


def segno_shape():
    w, h = 356.0, 537.0
    spine = spline_pts([(262, 392), (248, 452), (186, 486), (118, 470), (92, 418), (118, 352),
                        (182, 300), (246, 238), (266, 170), (238, 96), (172, 60), (108, 80),
                        (96, 142)], 10)
    n = len(spine) - 1
    s = vstroke(spine, lambda t: 18 + 58 * math.sin(math.pi * t) ** 1.5, n=n, cap="round")
    s = union(s, circle(spine[0][0] - 2, spine[0][1] - 14, 30),
              circle(spine[-1][0] + 2, spine[-1][1] + 14, 30))
    slash = line((34, 40), (322, 497), 30)
    dots = union(circle(62, 236, 34), circle(294, 306, 34))
    return union(s, slash, dots)


def _suffix(prefix, box, suffix_text, height, gap):
    """A sign followed by a row of digits (as in "D.S.1" or "Segno 1,2"), the digits
    fitted into the space right of the sign, standing on the baseline."""
    x, top, w, h = box
    pb = prefix.bbox()
    digits, _ = text(WORD_FONT, suffix_text, track=60)
    digits.scale(height / 1493.0)
    db = digits.bbox()
    x0 = pb[2] + gap
    x1 = x + w
    digits = extend_x(digits, (x1 - x0) / (db[2] - db[0]))
    db = digits.bbox()
    digits.move(x0 - db[0], 0)
    return union(prefix.copy(), digits)


def draw_repeat_words():
    put_box(0x70, fit_word(WORD_FONT, "D.S.", CORE_BOXES[0x70]))
    put_box(0x71, fit_word(WORD_FONT, "D.C.", CORE_BOXES[0x71]))
    put_box(0x72, fit_word(WORD_FONT, "Fine", CORE_BOXES[0x72]))
    put_box(0x73, coda_shape())
    segno = segno_shape().fit_box(CORE_BOXES[0x74])
    put(0x74, segno.copy())
    ds = GLYPHS[0x70][0]
    for cp, sfx in [(0xF040, "1"), (0xF041, "2"), (0xF044, "3"), (0xF045, "1,2"),
                    (0xF046, "1,3"), (0xF047, "2,3")]:
        put_box(cp, _suffix(ds, CORE_BOXES[cp], sfx, 290, 36))
    for cp, sfx in [(0xF042, "1"), (0xF043, "2"), (0xF048, "3"), (0xF049, "1,2"),
                    (0xF04A, "1,3"), (0xF04B, "2,3")]:
        put_box(cp, _suffix(segno, CORE_BOXES[cp], sfx, 400, 40))
    put_box(0xF05E, fit_letters("DejaVuSerif-Italic.ttf", "rit.", CORE_BOXES[0xF05E], bolden=40))


# ---------------------------------------------------------------------------------------
# Main
# ---------------------------------------------------------------------------------------

SECTIONS = [
    draw_digits, draw_accidentals, draw_articulations, draw_number_sets, draw_tempo_notes,
    draw_marks, draw_dynamics, draw_repeat_words,
]


def main(argv):
    for section in SECTIONS:
        section()
    font = build()
    problems = check(font)
    for p in problems:
        print("problem:", p, file=sys.stderr)
    if problems:
        return 1
    if "--check" in argv:
        import io
        buf = io.BytesIO()
        font.save(buf)
        same = os.path.exists(OUT) and open(OUT, "rb").read() == buf.getvalue()
        print("%s is %s" % (OUT, "up to date" if same else "out of date"))
        return 0 if same else 1
    font.save(OUT)
    print("wrote %s: %d glyphs" % (OUT, len(GLYPHS)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
