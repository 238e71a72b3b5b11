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
        def capPts(p, nx, ny, w):
            # half a circle from the side of (nx, ny) round to the other side, bulging
            # towards (ny, -nx), which is outwards when (nx, ny) is the side we come from
            out = []
            tx, ty = ny, -nx
            for k in range(1, 8):
                a = math.pi * k / 8
                ca, sa = math.cos(a), math.sin(a)
                # rotate from +normal through outward tangent to -normal
                out.append((p[0] + w * (nx * ca + tx * sa), p[1] + w * (ny * ca + ty * sa)))
            return out
        nx, ny, w = normals[-1]
        end = capPts(pts[-1], nx, ny, w)
        nx, ny, w = normals[0]
        start = capPts(pts[0], -nx, -ny, w)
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


def text(name, s, track=0.0, kern=None, size=None, bolden=0):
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
        if bolden and not g.empty():
            g = embolden(g, bolden)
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
                     "domain), from Symbola by George Douros and from Droid Sans Fallback "
                     "(Copyright (c) 2006-2010 Google Corp., Apache License 2.0).",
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
    # Sharp and flat stand right-aligned in the natural's box (its reference point is on
    # the right edge), a little narrower, so that they keep clear of what stands left of
    # them (the "=" of a key signature ends at the left edge of the box).
    x, top, w, h = CORE_BOXES[0x21]
    put(0x22, sharp_shape().fit(x + 0.16 * w, top - h, x + w, top))
    put(0x23, flat_shape().fit(x + 0.2 * w, top - h, x + w, top - 0.0 * h))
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
    y0, y1 = (52.0, h - 20.0) if lower else (0.0, h)
    # Written with a broad pen: rising strokes thin, falling strokes thick.
    pts = [(0, y0 + (y1 - y0) * 0.3), (w * 0.2, y1), (w * 0.44, y0), (w * 0.68, y1),
           (w * 0.92, y0), (w, y0 + (y1 - y0) * 0.25)]
    z = band(pts, [26, 58, 26, 58, 26], end_cut="vertical")
    if lower:
        z = union(z, rect(w * 0.44 - 13, 0, w * 0.44 + 13, h))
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

def _digit_set(fontname, chars, box, centre=True, room=None):
    """Glyphs of a typeface scaled like its first character, which fills the box exactly;
    the others are centred in the box (widened alike, narrowed where they would be wider
    than room)."""
    x, top, w, h = box
    room = w if room is None else room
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
        limit = w if not out else room
        if b[2] - b[0] > limit:
            g = extend_x(g, limit / (b[2] - b[0]))
            b = g.bbox()
            g.scale(limit / (b[2] - b[0]), 1.0, (b[0], 0))
            b = g.bbox()
        if b[3] > top or b[1] < top - h:  # round glyphs overshoot: keep them inside
            g.fit(b[0], max(b[1], top - h), b[2], min(b[3], top))
            b = g.bbox()
        g.move(x + w / 2 - (b[0] + b[2]) / 2 if centre else x - b[0], 0)
        out.append(g)
    return out


def draw_number_sets():
    # Meter and tuplet numbers: heavy digits in a square box. Numbers of several digits
    # stand box to box, so the digits after 0 keep a margin (the 0 fills its box).
    glyphs = _digit_set("DejaVuSans-Bold.ttf", "0123456789", CORE_BOXES[0x54], room=344)
    for i, g in enumerate(glyphs):
        (put_box if i == 0 else put)(0x54 + i, g)
    FAMILIES.append((0x54, list(range(0x55, 0x5E))))
    # Ordinal and tempo numbers.
    glyphs = _digit_set("DejaVuSans-Bold.ttf", "0123456789", CORE_BOXES[0x5E], room=344)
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
    short = 0.8 if n >= 3 else 1.0  # many flags are drawn shorter and closer
    gap = (95 if n < 3 else 82) * size if gap is None else gap
    for i in range(n):
        yy = y - i * gap if up else y + i * gap
        f = path("M 0 0 L 20 0 C 24 -60 70 -95 105 -140 C 140 -185 150 -250 122 -320 "
                 "C 140 -255 126 -200 90 -165 C 60 -135 25 -120 0 -118 Z")
        f.scale(size, size * short)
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
        L += max(0, flags - 2) * 115 * size  # room for the third and fourth flags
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
    spine = spline_pts([(20, 20), (100, 72), (152, 180), (178, 300), (186, 420)], 10)
    g = vstroke(spine[:-8], lambda t: 22 + 10 * t, cap="round")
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
    segno = _symbola(0x1D10B).fit_box(CORE_BOXES[0x74])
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
# Placement helpers for the glyphs that stand in texts and extend symbols
# ---------------------------------------------------------------------------------------

TEXT_FONT = "DejaVuSans.ttf"
TEXT_CAP = 400.0  # cap height of letters in running text (chord names, the ASCII block)


def text_glyph(fontname, ch, cap=TEXT_CAP, baseline=0.0):
    """One character of a typeface at the given cap height, with its own advance."""
    g, adv = src(fontname, ch)
    k = cap / _cap_height(fontname)
    return g.scale(k).move(0, baseline), adv * k


def _cap_height(fontname):
    h, _ = src(fontname, "H")
    b = h.bbox()
    return b[3] - b[1]


def mark(shape, height=None, width=None, cy=250.0, x0=0.0):
    """A symbol scaled uniformly to the given ink height (or width), its ink starting at x0
    and centred on the height cy."""
    b = shape.bbox()
    if height is not None:
        k = height / (b[3] - b[1])
    elif width is not None:
        k = width / (b[2] - b[0])
    else:
        k = 1.0
    shape.scale(k)
    b = shape.bbox()
    return shape.move(x0 - b[0], cy - (b[1] + b[3]) / 2)


def on_base(shape, height, base=0.0, x0=0.0):
    """A symbol scaled uniformly to the given ink height, standing on base."""
    b = shape.bbox()
    shape.scale(height / (b[3] - b[1]))
    b = shape.bbox()
    return shape.move(x0 - b[0], base - b[1])


def word(fontname, s, cap=330.0, track=0.0, kern=None, bolden=0):
    """A word of a typeface on the baseline at the given cap height, ink from x = 0."""
    w, _ = text(fontname, s, track, kern, bolden=bolden)
    w.scale(cap / _cap_height(fontname))
    b = w.bbox()
    return w.move(-b[0], 0)


def framed(inner, kind, size=440.0, t=34.0, cy=250.0):
    """A symbol inside a frame: "circle", "square" (rounded), "negative" (white on a
    black disc) or "paren" (between round brackets)."""
    c = size / 2
    if kind == "circle":
        frame = ring(c, cy, c, c, t)
        room = size * 0.62
    elif kind == "square":
        frame = rounded_rect(0, cy - c, size, cy + c, size * 0.14).minus(
            rounded_rect(t, cy - c + t, size - t, cy + c - t, size * 0.14 - t))
        room = size * 0.66
    elif kind == "negative":
        frame = circle(c, cy, c)
        room = size * 0.6
    else:  # paren
        lp = crescent(size * 0.22, size, 40, 12).move(0, cy - c)
        rp = crescent(size * 0.22, size, 40, 12).mirror_x(size * 0.11).move(size - size * 0.22, cy - c)
        frame = union(lp, rp)
        room = size * 0.56
    b = inner.bbox()
    k = min(room / (b[2] - b[0]), room * 1.05 / (b[3] - b[1]))
    inner.scale(k)
    b = inner.bbox()
    inner.move(c - (b[0] + b[2]) / 2, cy - (b[1] + b[3]) / 2)
    if kind == "negative":
        return frame.minus(inner)
    return union(frame, inner)


def rounded_rect(x0, y0, x1, y1, r):
    r = max(0.0, min(r, (x1 - x0) / 2, (y1 - y0) / 2))
    if r < 0.5:
        return rect(x0, y0, x1, y1)
    k = KAPPA * r
    return path("M %g %g L %g %g C %g %g %g %g %g %g L %g %g C %g %g %g %g %g %g "
                "L %g %g C %g %g %g %g %g %g L %g %g C %g %g %g %g %g %g Z" % (
                    x0 + r, y0, x1 - r, y0, x1 - r + k, y0, x1, y0 + r - k, x1, y0 + r,
                    x1, y1 - r, x1, y1 - r + k, x1 - r + k, y1, x1 - r, y1,
                    x0 + r, y1, x0 + r - k, y1, x0, y1 - r + k, x0, y1 - r,
                    x0, y0 + r, x0, y0 + r - k, x0 + r - k, y0, x0 + r, y0))


def put_run(first, shapes):
    for i, sh in enumerate(shapes):
        put(first + i, sh)


# ---------------------------------------------------------------------------------------
# Chord names: quality glyphs from U+F700, a text block from U+F77F (space) to U+F7DD
# ---------------------------------------------------------------------------------------

def chord_accidental(kind):
    """Sharp, flat, natural and double accidentals sized for chord names: raised like a
    superscript next to a capital."""
    if kind == "sharp":
        g = sharp_shape()
    elif kind == "flat":
        g = flat_shape()
    elif kind == "natural":
        g = natural_shape()
    elif kind == "dsharp":
        g = double_sharp_shape()
        return g.fit(0, 200, 200, 400)
    else:
        f1 = flat_shape()
        g = union(f1.copy(), f1.copy().move(150, 0))
    b = g.bbox()
    k = 330.0 / (b[3] - b[1])
    g.scale(k)
    b = g.bbox()
    return g.move(-b[0], 130 - b[1])


def double_sharp_shape():
    """A double sharp: an x with square heads at its four ends."""
    arms = union(line((40, 40), (360, 360), 44), line((40, 360), (360, 40), 44))
    heads = union(*[rect(x - 62, y - 62, x + 62, y + 62).rotate(45, (x, y))
                    for x, y in [(40, 40), (360, 40), (40, 360), (360, 360)]])
    return union(arms, heads)


def degree_sign(diameter=190.0, t=34.0, base=260.0, slash=False):
    c = diameter / 2
    g = ring(c, base + c, c, c, t)
    if slash:
        g = union(g, line((-20, base - 25), (diameter + 20, base + diameter + 25), 30))
    b = g.bbox()
    return g.move(-b[0], 0)


def triangle_sign(size=260.0, t=32.0, base=210.0):
    h = size * 0.9
    outer = poly([(0, base), (size, base), (size / 2, base + h)])
    inner_k = 1 - 3.4 * t / size
    cx, cy = size / 2, base + h / 3
    inner = poly([(cx + (x - cx) * inner_k, cy + (y - cy) * inner_k)
                  for x, y in [(0, base), (size, base), (size / 2, base + h)]])
    return outer.minus(inner)


def draw_chord_glyphs():
    sup = 0.72  # superscript size of the small words
    roman = "DejaVuSerif.ttf"
    g = {}
    g[0xF700] = chord_accidental("sharp")
    g[0xF701] = chord_accidental("flat")
    g[0xF702] = chord_accidental("natural")
    g[0xF703] = chord_accidental("dsharp")
    g[0xF704] = chord_accidental("dflat")
    for cp, ch in [(0xF705, "/"), (0xF706, "("), (0xF707, ")")]:
        g[cp] = text_glyph(TEXT_FONT, ch)[0]
    for cp, w in [(0xF708, "maj"), (0xF709, "m"), (0xF70A, "sus"), (0xF70B, "add"),
                  (0xF70C, "dim")]:
        g[cp] = word(TEXT_FONT, w, cap=TEXT_CAP * sup).move(0, 180)
    seven = lambda: word(TEXT_FONT, "7", cap=TEXT_CAP * sup)
    g[0xF70D] = degree_sign()
    g[0xF70E] = degree_sign(slash=True)
    g[0xF70F] = triangle_sign()
    g[0xF710] = union(rect(0, 335, 220, 371), rect(92, 243, 128, 463)).move(0, 0)
    g[0xF711] = rect(0, 335, 220, 371)
    for cp, sign in [(0xF712, degree_sign(base=300)), (0xF713, degree_sign(base=300, slash=True))]:
        sb = sign.bbox()
        g[cp] = union(sign, seven().move(sb[2] + 30, 120))
    for i, numeral in enumerate(["I", "II", "III", "IV", "V", "VI", "VII"]):
        g[0xF71D + i] = word(roman, numeral, cap=TEXT_CAP, kern={"IV": -60, "VI": -40})
        g[0xF724 + i] = word(roman, numeral.lower(), cap=TEXT_CAP * 0.78 / 0.73 * 0.73,
                             kern={"iv": -30, "vi": -30})
    for i, ch in enumerate("ABCDEFG"):
        g[0xF716 + i] = text_glyph("DejaVuSans-Bold.ttf", ch)[0]
    for cp in sorted(g):
        put(cp, g[cp])
    # The text block: ASCII from the space at U+F77F; "!" and '"' stand for the
    # diminished and half-diminished circles and "#" for a sharp.
    put(0xF77F, S(), adv=250)
    put(0xF780, degree_sign(150, 28, 270))
    put(0xF781, degree_sign(150, 28, 270, slash=True))
    put(0xF782, chord_accidental("sharp"))
    for c in range(0x24, 0x7F):
        glyph, adv = text_glyph(TEXT_FONT, chr(c))
        put(0xF780 + c - 0x21, glyph, adv=adv)

# ---------------------------------------------------------------------------------------
# Extend group "General 1": breath and fermatas, repeat signs, ornaments (U+F000 to U+F04B)
# ---------------------------------------------------------------------------------------

def turn_shape(inverted=False, slashed=False):
    """A turn: a lying S with thick bowls."""
    spine = spline_pts([(30, 175), (10, 245), (60, 300), (140, 270), (220, 210), (300, 180),
                        (380, 210), (400, 280), (370, 330)][::1], 10)
    n = len(spine) - 1
    g = vstroke(spine, lambda t: 22 + 40 * abs(math.sin(2 * math.pi * t)) ** 0.8, n=n)
    g = union(g, circle(spine[0][0] + 8, spine[0][1] - 4, 30),
              circle(spine[-1][0] - 8, spine[-1][1] + 4, 30))
    if inverted:
        g.mirror_x(205)
    if slashed:
        g = union(g, line((205, 130), (205, 350), 24))
    return g


def measure_repeat(slashes=1):
    g = S()
    for i in range(slashes):
        g.add(poly([(i * 150, 0), (i * 150 + 95, 0), (i * 150 + 360, 500), (i * 150 + 265, 500)]))
    w = 360 + 150 * (slashes - 1)
    g.add(circle(70, 400, 52), circle(w - 70, 100, 52))
    return g.union()


def fermata_variant(kind):
    if kind == "square":
        g = union(rect(0, 0, 450, 50), rect(0, 0, 40, 230), rect(410, 0, 450, 230),
                  circle(225, 150, 40))
        return g.move(0, 229)
    if kind == "short":
        outer = band([(0, 0), (225, 250), (450, 0)], [30, 30])
        return union(outer, circle(225, 60, 40)).move(0, 229)
    return fermata_shape()


def bow_mark(up):
    if up:  # up-bow: a V
        return band([(0, 420), (130, 0), (260, 420)], [34, 34]).move(0, 40)
    g = union(rect(0, 0, 40, 320), rect(300, 0, 340, 320), rect(0, 320, 340, 420))
    return g  # down-bow: a square bracket open below


def arpeggio(up):
    wave = wave_band(420, 110, 4, 30, vertical=True)
    b = wave.bbox()
    wave.move(-b[0], -b[1])
    head = arrowhead((55, 560), 90, 140, 150, 0.1)
    g = union(wave, head)
    if not up:
        g.mirror_y(280)
    return g


def repeat_barline(left_dots, right_dots, h=500.0):
    thick, thin, gap, dot = 60.0, 20.0, 40.0, 34.0
    parts = []
    x = 0.0
    if left_dots:
        parts += [circle(dot, h * 0.38, dot), circle(dot, h * 0.62, dot)]
        x = 2 * dot + gap
        parts += [rect(x, 0, x + thin, h)]
        x += thin + gap
        parts += [rect(x, 0, x + thick, h)]
        x += thick
    else:
        parts += [rect(x, 0, x + thick, h)]
        x += thick
    if right_dots:
        x += gap
        parts += [rect(x, 0, x + thin, h)]
        x += thin + gap
        parts += [circle(x + dot, h * 0.38, dot), circle(x + dot, h * 0.62, dot)]
    if not left_dots and not right_dots:
        pass
    return union(*parts)


def draw_general1():
    serif_italic = "DejaVuSerif-BoldItalic.ttf"
    comma = path("M 60 500 C 130 500 160 440 150 380 C 140 310 90 250 20 220 L 10 240 "
                 "C 60 270 90 320 80 360 C 40 360 10 390 10 430 C 10 470 30 500 60 500 Z")
    g1 = [
        on_base(comma, 280, 220),                                   # F000 breath (comma)
        on_base(breath_shape(), 280, 220),                          # F001 breath (V)
        mark(union(line((0, 0), (110, 300), 40), line((100, 0), (210, 300), 40)), 300),  # F002 caesura
        fermata_shape().move(0, -229 + 20),                         # F003 fermata above
        fermata_shape().mirror_y(250).move(0, 229 - 20),            # F004 fermata below
        fermata_variant("square").move(0, -229 + 20),               # F005 long fermata
        fermata_variant("short").move(0, -229 + 20),                # F006 short fermata
        mark(accent_shape(), 200),                                  # F007 accent
        on_base(measure_repeat(1), 500),                            # F008 measure repeat
        on_base(measure_repeat(2), 500),                            # F009 two-measure repeat
        mark(band([(0, 0), (130, 300), (260, 0)], [60, 34]), 300),  # F00A marcato
        mark(band([(0, 300), (130, 0), (260, 300)], [60, 34]), 300),  # F00B marcato below
        rect(0, 232, 1000, 268),                                    # F00C line
        union(rect(0, 0, 40, 500), rect(0, 0, 130, 36), rect(0, 464, 130, 500)),   # F00D [
        union(rect(90, 0, 130, 500), rect(0, 0, 130, 36), rect(0, 464, 130, 500)), # F00E ]
        circle(50, 250, 50),                                        # F00F staccato dot
        union(rect(0, 300, 400, 350), circle(200, 200, 45)),        # F010 portato
    ]
    put_run(0xF000, g1)
    segno = GLYPHS[0x74][0].copy()
    coda = GLYPHS[0x73][0].copy()
    w = WORD_FONT
    g2 = [
        on_base(segno, 500),                                        # F020 segno
        on_base(coda, 500),                                         # F021 coda
        word(w, "D.C. al Fine", 300),                               # F022
        word(w, "D.S. al Fine", 300),                               # F023
        word(w, "D.C. al Coda", 300),                               # F024
        word(w, "D.S. al Coda", 300),                               # F025
        union(word(w, "To Coda", 300), on_base(coda.copy(), 420, -40).move(1560, 0)),  # F026
        word(serif_italic, "Coda", 330),                            # F027 Coda (word)
        repeat_barline(False, True),                                # F028 start repeat
        repeat_barline(True, False),                                # F029 end repeat
        repeat_barline(True, True),                                 # F02A end and start
        word(w, "\u00d72", 330),                                    # F02B repeat count
        union(circle(40, 170, 40), circle(40, 330, 40)),            # F02C repeat dots
    ]
    # "To Coda": the sign follows the words
    tb = word(w, "To Coda", 300).bbox()
    g2[6] = union(word(w, "To Coda", 300), on_base(coda.copy(), 420, -40, x0=tb[2] + 60))
    put_run(0xF020, g2)
    g3 = [
        word(serif_italic, "tr", 330),                              # F030 trill
        union(word(serif_italic, "tr", 330),
              wave_band(476, 90, 2, 26).move(0, 150).move(word(serif_italic, "tr", 330).bbox()[2] + 30, 0)),
        mordent_shape(False).move(0, 160),                          # F032 mordent
        mordent_shape(True).move(0, 160),                           # F033 lower mordent
        turn_shape(),                                               # F034 turn
        turn_shape(inverted=True),                                  # F035 inverted turn
        turn_shape(slashed=True),                                   # F036 turn with a stroke
        band([(0, 200), (80, 330), (160, 200), (240, 330), (320, 200), (400, 330),
              (480, 200), (560, 330)], [44, 24] * 3 + [44], end_cut="vertical"),  # F037 long trill
        arpeggio(True),                                             # F038 arpeggio up
        arpeggio(False),                                            # F039 arpeggio down
        ring(90, 250, 90, 90, 24),                                  # F03A harmonic
        union(rect(0, 225, 300, 275), rect(125, 100, 175, 400)),    # F03B stopped
        bow_mark(True),                                             # F03C up-bow
        bow_mark(False),                                            # F03D down-bow
        wave_band(600, 110, 3, 30).move(0, 195),                    # F03E vibrato
    ]
    put_run(0xF030, g3)


# ---------------------------------------------------------------------------------------
# Extend group "General 2": tempo words, more dynamics, lines and arrows
# ---------------------------------------------------------------------------------------

def hairpin(opening, length=900.0, h=240.0, t=30.0):
    g = band([(length, h), (0, h / 2), (length, 0)], t)
    if not opening:
        g.mirror_x(length / 2)
    return g.move(0, 250 - h / 2)


def arrow(length, angle, t=34.0, head=130.0, both=False):
    a = math.radians(angle)
    ux, uy = math.cos(a), math.sin(a)
    p0 = (0.0, 0.0)
    p1 = (ux * length, uy * length)
    g = union(line((p0[0] + ux * (head * 0.8 if both else 0), p0[1] + uy * (head * 0.8 if both else 0)),
                   (p1[0] - ux * head * 0.8, p1[1] - uy * head * 0.8), t),
              arrowhead(p1, angle, head, head * 0.9, 0.15))
    if both:
        g = union(g, arrowhead(p0, angle + 180, head, head * 0.9, 0.15))
    return g


def dashed(length, dash, gap, t=30.0, dots=False):
    g = S()
    x = 0.0
    while x < length - 1:
        if dots:
            g.add(circle(x + t / 2, 250, t / 2))
            x += t + gap
        else:
            g.add(rect(x, 250 - t / 2, min(length, x + dash), 250 + t / 2))
            x += dash + gap
    return g.union()


def curved_arrow(clockwise):
    spine = [(180 + 150 * math.cos(math.radians(a)), 150 + 150 * math.sin(math.radians(a)))
             for a in range(190, -11, -10)]
    g = vstroke(spine[:-2], 32)
    g = union(g, arrowhead(spine[-1], -100, 120, 120, 0.15))
    if not clockwise:
        g.mirror_x(180)
    return g


def draw_general2():
    it = "DejaVuSerif-Italic.ttf"
    words = ["rall.", "accel.", "a tempo", "Tempo I", "cresc.", "dim.", "decresc.", "poco",
             "molto", "pi\u00f9", "meno", "sempre", "subito", "ten."]
    put_run(0xF050, [word(it, w_, 330) for w_ in words])
    dyn = ["pppp", "ffff", "sf", "sfz", "sffz", "fz", "ffz", "fp", "sfp", "sfpp", "rf", "rfz", "n"]
    glyphs = []
    for d in dyn:
        wd = word(DYN_FONT, d, 330, kern=DYN_KERN)
        glyphs.append(wd)
    glyphs += [hairpin(True), hairpin(False), union(hairpin(True), hairpin(False).move(960, 0))]
    put_run(0xF060, glyphs)
    lines = [
        arrow(500, 0).move(0, 250), arrow(500, 180).move(500, 250),
        arrow(500, 90).move(250, 0), arrow(500, -90).move(250, 500),
        arrow(480, 45).move(0, 0), arrow(480, -45).move(0, 500),
        arrow(480, 135).move(480, 0), arrow(480, -135).move(480, 500),
        arrow(600, 0, both=True).move(0, 250), arrow(500, 90, both=True).move(250, 0),
        curved_arrow(True), curved_arrow(False),
        dashed(1000, 90, 60), dashed(1000, 0, 40, 36, dots=True),
        wave_band(952, 110, 4, 30).move(0, 195),
        union(rect(0, 190, 1000, 220), rect(0, 280, 1000, 310)),
        rect(0, 215, 1000, 285),
        rect(0, 0, 30, 500), rect(0, 0, 70, 500),
        band([(0, 250), (100, 400), (200, 100), (300, 400), (400, 100), (500, 400), (600, 250)],
             28),
        line((0, 0), (300, 500), 32), line((0, 500), (300, 0), 32),
        union(rect(0, 0, 34, 420), rect(0, 386, 500, 420)),
    ]
    put_run(0xF080, lines)


# ---------------------------------------------------------------------------------------
# Extend group "General 3": barlines, brackets, system brackets and braces
# ---------------------------------------------------------------------------------------

def square_bracket(h, t=60.0, hook=150.0, curved=True, thin=False):
    """A system bracket: a thick line with wings curling right at both ends."""
    if thin:
        return union(rect(0, 0, 30, h), rect(0, 0, 160, 30), rect(0, h - 30, 160, h))
    g = rect(0, 0, t, h)
    if curved:
        wing = path("M 0 0 L %g 0 C %g 0 %g 40 %g 150 C %g 90 %g 55 %g 50 L 0 50 Z" % (
            t, t + 40, hook - 10, hook, hook - 20, t + 40, t))
        g = union(g, wing.copy().move(0, h), wing.copy().mirror_y(0).move(0, 0))
    else:
        g = union(g, rect(0, 0, hook, 40), rect(0, h - 40, hook, h))
    return g


def draw_general3():
    thin, thick, gap = 22.0, 64.0, 46.0
    bl = [
        rect(0, 0, thin, 500),                                                    # single
        union(rect(0, 0, thin, 500), rect(thin + gap, 0, 2 * thin + gap, 500)),   # double
        union(rect(0, 0, thin, 500), rect(thin + gap, 0, thin + gap + thick, 500)),  # final
        union(rect(0, 0, thick, 500), rect(thick + gap, 0, thick + gap + thin, 500)),  # reverse
        rect(0, 0, thick, 500),                                                   # heavy
        union(rect(0, 0, thick, 500), rect(thick + gap, 0, 2 * thick + gap, 500)),  # heavy-heavy
        union(*[rect(0, y, thin, y + 60) for y in range(0, 500, 110)] + [rect(0, 440, thin, 500)]),
        union(*[circle(thin, y, thin) for y in range(30, 500, 88)]),              # dotted
        repeat_barline(False, True),
        repeat_barline(True, False),
        repeat_barline(True, True),
        rect(0, 380, thin, 620),                                                  # tick
        rect(0, 125, thin, 375),                                                  # short
        union(rect(0, 0, thin, 500), rect(thin + gap, 0, thin + gap + thick, 500),
              rect(thin + 2 * gap + thick, 0, 2 * thin + 2 * gap + thick, 500)),  # thin-thick-thin
    ]
    put_run(0xF0B0, bl)
    br = []
    for h in (500.0, 1000.0):
        y0 = 250 - h / 2
        lp = crescent(h * 0.2, h, 40 * h / 500, 12).move(0, y0)
        br += [lp, lp.copy().mirror_x(h * 0.1),
               square_bracket(h, 40, 120, curved=False).move(0, y0),
               square_bracket(h, 40, 120, curved=False).mirror_x(60).move(0, y0),
               brace_shape().fit(0, y0, h * 0.16, y0 + h),
               brace_shape().fit(0, y0, h * 0.16, y0 + h).mirror_x(h * 0.08),
               band([(h * 0.22, y0 + h), (0, 250), (h * 0.22, y0)], 30),
               band([(0, y0 + h), (h * 0.22, 250), (0, y0)], 30)]
    put_run(0xF0C0, br)
    sys_ = []
    heights = [1000.0, 1500.0, 2000.0, 2500.0]
    for h in heights:                       # braces
        sys_.append(brace_shape().fit(0, 500 - h, 141 + 0.04 * (h - 1000), 500))
    for h in heights:                       # system brackets with curled ends (U+F0D4 first)
        sys_.append(square_bracket(h).move(0, 500 - h))
    for h in heights:                       # plain square brackets
        sys_.append(square_bracket(h, curved=False).move(0, 500 - h))
    for h in heights:                       # thin lines
        sys_.append(rect(0, 500 - h, 24, 500))
    for h in heights:                       # thick lines
        sys_.append(rect(0, 500 - h, 70, 500))
    for h in heights[:3]:                   # thin brackets (sub-groups)
        sys_.append(square_bracket(h, thin=True).move(0, 500 - h))
    put_run(0xF0D0, sys_)

# ---------------------------------------------------------------------------------------
# Extend groups "Note 1" and "Note 2": staff notes, beamed groups, rests, note heads
# ---------------------------------------------------------------------------------------

SPACE = 125.0  # staff space of the note shapes (a note head is one space high)


def note(kind, up=True, flags=0, dots=0, size=1.0):
    """A staff note filling the text line: stem up standing on the baseline, stem down
    hanging from the line's top."""
    g = staff_note(kind, up, flags, dots, size)
    b = g.bbox()
    if up:
        return g.move(-b[0], -b[1])
    return g.move(-b[0], 500 - b[3]) if kind != "whole" else g.move(-b[0], -b[1])


def beamed(values, up=True, tuplet=None, slash=False, size=1.0, spacing=250.0):
    """Notes joined by beams. values lists each note's number of beams (1 = eighth,
    2 = sixteenth), optionally with a dot as (beams, True). Partial beams point inward."""
    rx, ry = HEAD_RX * size, HEAD_RY * size
    stem_top = 3.5 * 2 * ry + ry
    beam_t, beam_gap = 0.48 * SPACE * size, 0.27 * SPACE * size
    g = S()
    xs = []
    for i, v in enumerate(values):
        nb, dot = (v if isinstance(v, tuple) else (v, False))
        hx = i * spacing * size + rx
        g.add(notehead("black", hx, ry, size))
        sx = _head_stem_x(hx, size, True)
        g.add(rect(sx - STEM_W * size, ry + 8 * size, sx, stem_top))
        if dot:
            g.add(circle(hx + rx + 60 * size, ry + 10 * size, 27 * size))
        xs.append((sx, nb))
    x0, x1 = xs[0][0] - STEM_W * size, xs[-1][0]
    g.add(rect(x0, stem_top - beam_t, x1, stem_top))
    for level in range(1, 4):
        y1 = stem_top - level * (beam_t + beam_gap)
        y0 = y1 - beam_t
        i = 0
        while i < len(xs):
            if xs[i][1] > level:
                j = i
                while j + 1 < len(xs) and xs[j + 1][1] > level:
                    j += 1
                if j > i:
                    g.add(rect(xs[i][0] - STEM_W * size, y0, xs[j][0], y1))
                else:  # a partial beam towards the neighbour
                    stub = 0.45 * spacing * size
                    if i + 1 < len(xs):
                        g.add(rect(xs[i][0] - STEM_W * size, y0, xs[i][0] + stub, y1))
                    else:
                        g.add(rect(xs[i][0] - stub, y0, xs[i][0], y1))
                i = j + 1
            else:
                i += 1
    if slash:
        g.add(line((x0 - 80 * size, stem_top - 260 * size), (x0 + 160 * size, stem_top - 40 * size), 22 * size))
    g.union()
    if not up:
        b = g.bbox()
        g.scale(-1, -1, ((b[0] + b[2]) / 2, (b[1] + b[3]) / 2))
    if tuplet:
        b = g.bbox()
        num = word(DYN_FONT, tuplet, 150 * size)
        nb_ = num.bbox()
        y = b[3] + 50 * size if up else b[1] - 50 * size - (nb_[3] - nb_[1])
        num.move((b[0] + b[2]) / 2 - (nb_[0] + nb_[2]) / 2, y - nb_[1])
        g = union(g, num)
    b = g.bbox()
    return g.move(-b[0], -b[1])


def grace(slash=True, beams=1, up=True):
    """A grace note (small eighth or sixteenth), with the stroke of an acciaccatura."""
    size = 0.62
    g = staff_note("quarter", up, beams, 0, size)
    b = g.bbox()
    if slash:
        h = b[3] - b[1]
        if up:
            sx = b[0] + 2 * HEAD_RX * size * 0.98
            g = union(g, line((sx - 95, b[1] + 0.5 * h), (sx + 120, b[1] + 0.82 * h), 20))
        else:
            sx = b[0] + 10
            g = union(g, line((sx - 95, b[1] + 0.18 * h), (sx + 120, b[1] + 0.5 * h), 20))
    b = g.bbox()
    return g.move(-b[0], -b[1] if up else 500 - b[3])


def rest(kind, dots=0):
    if kind == "breve":
        g = rect(0, 250, 70, 375)
    elif kind == "whole":
        g = union(rect(0, 250, 200, 313), rect(-40, 310, 240, 330))
    elif kind == "half":
        g = union(rect(0, 250, 200, 313), rect(-40, 233, 240, 253))
    else:  # the squiggle and the flagged rests: Symbola's, on our staff space
        g = _staff_symbol({"quarter": 0x1D13D, "8th": 0x1D13E, "16th": 0x1D13F,
                           "32nd": 0x1D140, "64th": 0x1D141}[kind])
    b = g.bbox()
    for i in range(dots):
        g = union(g, circle(b[2] + 60 + 70 * i, 312, 27))  # in the space above the middle line
    b = g.bbox()
    return g.move(-b[0], 0)


def head_shape(kind):
    rx, ry = HEAD_RX, HEAD_RY
    c = (rx, 250)
    if kind in ("black", "white", "whole"):
        g = notehead(kind, rx * (1.22 if kind == "whole" else 1), 250)
    elif kind == "breve":
        g = union(notehead("whole", rx * 1.22 + 40, 250), rect(0, 170, 18, 330), rect(40 + 2.44 * rx + 22, 170, 40 + 2.44 * rx + 40, 330),
                  rect(-20, 170, 0, 330).move(20, 0))
    elif kind == "x":
        g = union(line((20, 250 - ry), (2 * rx - 20, 250 + ry), 26),
                  line((20, 250 + ry), (2 * rx - 20, 250 - ry), 26))
    elif kind == "circlex":
        g = union(ring(rx, 250, rx, rx, 18), line((rx - rx * 0.7, 250 - rx * 0.7), (rx + rx * 0.7, 250 + rx * 0.7), 18),
                  line((rx - rx * 0.7, 250 + rx * 0.7), (rx + rx * 0.7, 250 - rx * 0.7), 18))
    elif kind == "diamond":
        g = poly([(0, 250), (rx, 250 + ry * 1.1), (2 * rx, 250), (rx, 250 - ry * 1.1)])
    elif kind == "diamondw":
        g = poly([(0, 250), (rx, 250 + ry * 1.1), (2 * rx, 250), (rx, 250 - ry * 1.1)]).minus(
            poly([(34, 250), (rx, 250 + ry * 0.75), (2 * rx - 34, 250), (rx, 250 - ry * 0.75)]))
    elif kind == "triup":
        g = poly([(0, 250 - ry), (2 * rx, 250 - ry), (rx, 250 + ry)])
    elif kind == "tridown":
        g = poly([(0, 250 + ry), (2 * rx, 250 + ry), (rx, 250 - ry)])
    elif kind == "slash":
        g = poly([(0, 250 - ry * 1.6), (70, 250 - ry * 1.6), (2 * rx + 30, 250 + ry * 1.6), (2 * rx - 40, 250 + ry * 1.6)])
    elif kind == "square":
        g = rect(0, 250 - ry, 2 * ry * 1.2, 250 + ry)
    elif kind == "paren":
        g = union(notehead("black", rx + 70, 250), crescent(45, 2.6 * ry, 20, 6).move(0, 250 - 1.3 * ry),
                  crescent(45, 2.6 * ry, 20, 6).mirror_x(22.5).move(2 * rx + 95, 250 - 1.3 * ry))
    else:  # small (cue) head
        g = notehead("black", rx * 0.65, 250, 0.65)
    b = g.bbox()
    return g.move(-b[0], 0)


def relation(left, right, gap=70.0):
    """Two note values joined by an equals sign (a metric relation or tempo)."""
    lb = left.bbox()
    eq = equals_sign(0, 200, 250, 34, 70)
    eq.move(lb[2] + gap, 0)
    rb = right.bbox()
    right.move(lb[2] + gap + 200 + gap - rb[0], 0)
    return union(left, eq, right)


def tie(width=420.0, below=True):
    g = crescent(110, width, 34, 6).rotate(90, (0, 0))
    b = g.bbox()
    g.move(-b[0], -b[1])
    if not below:
        g.mirror_y(55)
    return g


def chord_note(steps, up=True):
    """Black heads on the given staff steps (0 = lowest) on one stem."""
    rx, ry = HEAD_RX, HEAD_RY
    g = S()
    prev = None
    for s_ in steps:
        y = ry + s_ * SPACE / 2
        x = rx
        if prev is not None and s_ - prev == 1:  # a second: the upper head goes right
            x = rx + 2 * rx * 0.93
        g.add(notehead("black", x, y))
        prev = s_
    sx = _head_stem_x(rx, 1.0, True)
    top = ry + steps[-1] * SPACE / 2 + 3.3 * SPACE
    g.add(rect(sx - STEM_W, ry, sx, top))
    b = g.union().bbox()
    return g.move(-b[0], -b[1])


def draw_note_groups():
    n1 = [
        note("whole"), note("half"), note("quarter"), note("quarter", flags=1),
        note("quarter", flags=2), note("quarter", flags=3), note("quarter", flags=4),
        note("half", dots=1), note("quarter", dots=1), note("quarter", flags=1, dots=1),
        note("quarter", flags=2, dots=1), note("half", dots=2), note("quarter", dots=2),
        head_shape("breve"), note("whole", dots=1),
    ]
    put_run(0xF0F0, n1)
    down = [note(k, False, f, d) for k, f, d in [
        ("half", 0, 0), ("quarter", 0, 0), ("quarter", 1, 0), ("quarter", 2, 0), ("quarter", 3, 0),
        ("quarter", 4, 0), ("half", 0, 1), ("quarter", 0, 1), ("quarter", 1, 1), ("quarter", 2, 1)]]
    groups = [
        beamed([1, 1]), beamed([1, 1, 1]), beamed([1, 1, 1, 1]), beamed([2, 2]),
        beamed([2, 2, 2, 2]), beamed([1, 2, 2]), beamed([2, 2, 1]), beamed([(1, True), 2]),
        beamed([2, (1, True)]), beamed([2, 1, 2]),
        beamed([1, 1, 1], tuplet="3"), beamed([2, 2, 2], tuplet="3"),
        beamed([2, 2, 2, 2, 2], tuplet="5", spacing=210), beamed([2, 2, 2, 2, 2, 2], tuplet="6", spacing=190),
        beamed([1, 1], up=False), beamed([2, 2, 2, 2], up=False),
        grace(True), grace(False), grace(False, 2), grace(True, 1, up=False),
        beamed([1, 1], slash=True, size=0.62, spacing=200),
    ]
    # quarter-note triplet with a bracket
    q3 = union(note("quarter"), note("quarter").move(260, 0), note("quarter").move(520, 0))
    qb = q3.bbox()
    bracket = union(rect(0, 560, 70, 580), rect(qb[2] - 70, 560, qb[2], 580), rect(0, 490, 18, 580),
                    rect(qb[2] - 18, 490, qb[2], 580))
    num = word(DYN_FONT, "3", 150)
    nb_ = num.bbox()
    num.move(qb[2] / 2 - (nb_[0] + nb_[2]) / 2, 500)
    groups.append(union(q3, bracket, num, rect(90, 560, qb[2] / 2 - 60, 580), rect(qb[2] / 2 + 60, 560, qb[2] - 90, 580)))
    assert len(down) + len(groups) == 32, len(down) + len(groups)
    put_run(0xF100, down + groups)
    rests = [rest("breve"), rest("whole"), rest("half"), rest("quarter"), rest("8th"),
             rest("16th"), rest("32nd"), rest("64th"), rest("quarter", 1), rest("8th", 1),
             rest("half", 1),
             union(rect(0, 200, 22, 300), rect(478, 200, 500, 300), rect(0, 222, 500, 278)),
             union(rest("whole"), rect(-60, 308, 300, 330)), union(rest("half"), rect(-60, 233, 300, 253))]
    put_run(0xF120, rests)
    heads = [head_shape(k) for k in ["black", "white", "whole", "breve", "x", "circlex", "diamondw",
                                     "diamond", "triup", "tridown", "slash", "square", "paren", "small"]]
    put_run(0xF130, heads)
    q = lambda: note("quarter")
    rel = [
        relation(q(), note("quarter", dots=1)), relation(note("quarter", dots=1), q()),
        relation(note("quarter", flags=1), note("quarter", flags=1)),
        relation(q(), note("quarter", flags=1)), relation(note("quarter", flags=1), q()),
        relation(beamed([1, 1]), beamed([1, 1], tuplet="3").fit(0, 0, 520, 560)),
        relation(note("half"), q()), relation(q(), note("half")),
    ]
    put_run(0xF140, rel)
    tempo = []
    for kind, flags, dots in [("whole", 0, 0), ("half", 0, 0), ("quarter", 0, 0), ("quarter", 1, 0),
                              ("quarter", 2, 0), ("quarter", 1, 1), ("quarter", 0, 2)]:
        n_ = note(kind, True, flags, dots)
        nb_ = n_.bbox()
        tempo.append(union(n_, equals_sign(nb_[2] + 80, nb_[2] + 330, 250, 34, 70)))
    put_run(0xF148, tempo)

    # Note 2: notes with marks, chords, tremolos and ledger lines
    def with_mark(m):
        """A stem-down quarter with a mark above its head."""
        n_ = note("quarter", False)
        nb_ = n_.bbox()
        n_.move(0, -nb_[1])
        nb_ = n_.bbox()
        m = m.copy()
        mb = m.bbox()
        cx = nb_[2] - HEAD_RX
        m.move(cx - (mb[0] + mb[2]) / 2, nb_[3] + 50 - mb[1])
        return union(n_, m)

    acc = lambda sh: on_base(sh, 330, 20)
    n2 = []
    for sh in (sharp_shape(), flat_shape(), natural_shape()):
        a = acc(sh)
        ab = a.bbox()
        n2.append(union(a, note("quarter").move(ab[2] + 40, 0)))
    for s_ in ([0, 1], [0, 2], [0, 3], [0, 4], [0, 5], [0, 6], [0, 7]):
        n2.append(chord_note(s_))
    for s_ in ([0, 2, 4], [0, 2, 5], [0, 3, 5]):
        n2.append(chord_note(s_))
    n2 += [union(note("quarter"), note("quarter").move(300, 0), tie(330).move(110, -70)),
           union(note("half"), note("quarter").move(300, 0), tie(330).move(110, -70)),
           union(beamed([1, 1]), tie(300, below=False).move(20, 600))]
    for strokes, kind in [(1, "quarter"), (2, "quarter"), (3, "quarter"), (1, "half"), (2, "half"), (3, "half")]:
        n_ = note(kind)
        for i in range(strokes):
            y = 240 + i * 70
            n_ = union(n_, poly([(110, y), (250, y + 40), (250, y + 80), (110, y + 40)]))
        n2.append(n_)
    n2 += [beamed([3, 3, 3, 3]), beamed([2, 2, 2], up=False, tuplet="3")]
    for m in (fermata_shape(), accent_shape(), circle(0, 0, 40), rect(0, 0, 200, 28),
              band([(0, 0), (90, 200), (180, 0)], [40, 24])):
        mm = m.copy()
        mb = mm.bbox()
        if mb[3] - mb[1] > 150:
            mm.scale(150 / (mb[3] - mb[1]))
        n2.append(with_mark(mm))
    n2 += [beamed([2, 2], slash=True, size=0.62, spacing=200), beamed([2, 2, 2], slash=True, size=0.62, spacing=200)]
    n2 += [union(note("whole").move(40, 0), rect(0, 60, 300, 82)),
           union(note("quarter").move(40, 0), rect(0, 60, 260, 82)),
           union(head_shape("black").move(40, -190), rect(0, 60, 260, 82))]
    arp = chord_note([0, 2, 4])
    ab = arp.bbox()
    w_ = wave_band(ab[3] - ab[1], 70, 3, 22, vertical=True)
    wb = w_.bbox()
    w_.move(-wb[0], -wb[1])
    n2.append(union(w_, arp.move(100, 0)))
    assert len(n2) == 35, len(n2)
    put_run(0xF580, n2)

# ---------------------------------------------------------------------------------------
# Extend groups "Number", "ASCII" and "Figure"
# ---------------------------------------------------------------------------------------

def number_shape(n, fontname="DejaVuSans-Bold.ttf"):
    g, _ = text(fontname, str(n), track=-40 if n >= 10 else 0)
    return g


def draw_numbers():
    out = []
    for n in range(1, 21):
        out.append(framed(number_shape(n), "circle"))
    for n in range(1, 21):
        out.append(framed(number_shape(n), "square"))
    for n in range(1, 11):
        out.append(framed(number_shape(n), "negative"))
    for n in range(1, 7):
        out.append(framed(number_shape(n), "paren"))
    put_run(0xF150, out)


def draw_ascii():
    for c in range(0x21, 0x7D):
        glyph, adv = text_glyph(TEXT_FONT, chr(c))
        put(0xF190 + c - 0x21, glyph, adv=adv)


def star(cx, cy, r, points=5, inner=0.42, angle=90.0):
    pts = []
    for i in range(points * 2):
        rr = r if i % 2 == 0 else r * inner
        a = math.radians(angle + 180.0 * i / points)
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return poly(pts)


def regular(cx, cy, r, n, angle=90.0):
    return poly([(cx + r * math.cos(math.radians(angle + 360.0 * i / n)),
                  cy + r * math.sin(math.radians(angle + 360.0 * i / n))) for i in range(n)])


def hollow(shape, t=36.0):
    """The outline of a convex shape as a band of about t units (an inset copy cut out)."""
    b = shape.bbox()
    cx, cy = (b[0] + b[2]) / 2, (b[1] + b[3]) / 2
    k = 1 - 2 * t / min(b[2] - b[0], b[3] - b[1]) * 1.25
    return shape.copy().minus(shape.copy().scale(k, k, (cx, cy)))


def heart():
    return path("M 200 40 C 120 160 40 210 40 290 C 40 380 140 420 200 340 C 260 420 360 380 "
                "360 290 C 360 210 280 160 200 40 Z")


def draw_figures():
    r = 200.0
    c = (200.0, 250.0)
    F = []
    F += [circle(*c, r), ring(*c, r, r, 36)]
    sq = rect(20, 70, 380, 430)
    F += [sq, hollow(sq)]
    tu = regular(200, 220, 230, 3, 90)
    F += [tu, hollow(tu, 34)]
    td = regular(200, 280, 230, 3, -90)
    F += [td, hollow(td, 34)]
    di = regular(200, 250, 230, 4, 90)
    F += [di, hollow(di, 34)]
    st = star(200, 240, 230)
    F += [st, hollow(star(200, 240, 230, inner=0.5), 26)]
    pe = regular(200, 240, 220, 5)
    F += [pe, hollow(pe, 34)]
    he = regular(200, 250, 220, 6, 0)
    F += [he, hollow(he, 34)]
    F += [union(rect(0, 215, 400, 285), rect(165, 50, 235, 450)),        # plus
          union(line((40, 90), (360, 410), 64), line((40, 410), (360, 90), 64)),  # cross
          union(*[rect(165, 40, 235, 460).rotate(a, (200, 250)) for a in (0, 60, 120)]),  # asterisk
          poly([(0, 250), (300, 450), (300, 50)]), poly([(300, 250), (0, 450), (0, 50)]),  # pointers
          circle(*c, r).minus(rect(200, 0, 420, 500)),                   # half discs
          circle(*c, r).minus(rect(-20, 0, 200, 500)),
          circle(*c, r).minus(rect(-20, 250, 420, 480)),
          circle(*c, r).minus(rect(-20, 20, 420, 250)),
          union(ring(*c, r, r, 30), circle(*c, r).minus(rect(200, 0, 420, 500))),   # half-filled rings
          union(ring(*c, r, r, 30), circle(*c, r).minus(rect(-20, 0, 200, 500))),
          union(ring(*c, r, r, 30), circle(*c, 70)),                     # bullseye
          union(ring(*c, r, r, 30), ring(*c, 120, 120, 30)),             # double ring
          circle(*c, r).minus(circle(290, 300, 170)),                    # crescent
          ring(*c, r, r, 30).minus(rect(-20, 0, 420, 250)),              # arcs
          ring(*c, r, r, 30).minus(rect(-20, 250, 420, 480)),
          rounded_rect(0, 100, 600, 400, 90), hollow(rounded_rect(0, 100, 600, 400, 90), 34),
          ellipse(300, 250, 300, 160), ring(300, 250, 300, 160, 34),
          poly([(0, 60), (400, 60), (400, 440), (0, 440)]).minus(poly([(40, 100), (360, 100), (360, 400), (40, 400)])).add(
              line((40, 100), (360, 400), 30)).union(),                  # crossed box
          union(line((0, 250), (400, 250), 40), line((200, 50), (200, 450), 40), ring(*c, 150, 150, 30)),  # target
          heart(),                                                       # heart
          union(heart().mirror_y(250).move(0, 40), poly([(200, 150), (260, 10), (140, 10)])),  # spade
          union(circle(200, 350, 95), circle(105, 200, 95), circle(295, 200, 95),
                poly([(170, 40), (230, 40), (215, 250), (185, 250)])),   # club
          regular(200, 250, 230, 4, 90).scale(0.75, 1, (200, 250)),      # lozenge
          union(rect(0, 200, 400, 300), poly([(400, 100), (560, 250), (400, 400)])),  # block arrow
]
    assert len(F) == 43, len(F)
    for i, g in enumerate(F):
        b = g.bbox()
        if b[3] - b[1] > 460:
            g.scale(460 / (b[3] - b[1]))
        b = g.bbox()
        g.move(-b[0], 250 - (b[1] + b[3]) / 2)
    put_run(0xF200, F)

# ---------------------------------------------------------------------------------------
# Extend groups "Staff" and "Other", and the miscellaneous symbols U+2600 to U+26FF
# ---------------------------------------------------------------------------------------

def _symbola(cp):
    f = _font(SYMBOLA)
    if cp not in f:
        return None
    g, _ = src(SYMBOLA, cp)
    if g.empty():
        return None
    return g.union()


def draw_staff():
    """Staff symbols (clefs, staves, notes, rests, accidentals, dynamics, ornaments, ...)
    from Symbola's musical symbols, scaled so that a staff space is 125 units and a staff
    of five lines spans the text line (its lowest line on the baseline)."""
    out = []
    for cp in range(0x1D100, 0x1D200):
        g = _staff_symbol(cp)
        if g is None:
            continue
        b = g.bbox()
        out.append(g.move(20 - b[0], 0))
        if len(out) == 220:
            break
    put_run(0xF600, out)


def _staff_symbol(cp):
    """A musical symbol of Symbola with its staff (five lines, U+1D11A) mapped onto ours:
    lowest line on the baseline, a space of SPACE units."""
    g = _symbola(cp)
    if g is None:
        return None
    staff = _symbola(0x1D11A).bbox()
    line_t = 40.0
    space = (staff[3] - staff[1] - line_t) / 4
    return g.move(0, -(staff[1] + line_t / 2)).scale(SPACE / space)


def draw_other():
    it = "DejaVuSerif-Italic.ttf"
    bold = "DejaVuSerif-Bold.ttf"
    words = [(bold, "Ped."), (None, "release"), (it, "8va"), (it, "8vb"), (it, "15ma"),
             (it, "loco"), (it, "pizz."), (it, "arco"), (it, "con sord."), (it, "senza sord."),
             (it, "div."), (it, "unis."), (it, "solo"), (it, "tutti"), (it, "gliss."),
             (it, "port."), (it, "legato"), (it, "stacc."), (it, "dolce"), (it, "cantabile"),
             (it, "espress."), (it, "a 2"), (bold, "V.S."), (it, "simile"), (it, "sim."),
             (it, "tacet"), (it, "ad lib."), (it, "marcato")]
    out = []
    for fontname, w_ in words:
        if fontname is None:  # the pedal release: a star of eight rays around a ring
            g = union(*[rect(188, 330, 212, 450).rotate(a, (200, 250)) for a in range(0, 360, 45)],
                      ring(200, 250, 80, 80, 26))
            out.append(g)
        else:
            out.append(word(fontname, w_, 330))
    put_run(0xF5C0, out)


def draw_misc_symbols():
    """U+2600 to U+26FF (weather, zodiac, chess, card suits, music notes ...) from Symbola,
    at a size that fits the text line."""
    k = 0.29
    for cp in range(0x2600, 0x2700):
        g = _symbola(cp)
        if g is None:
            continue
        g.move(0, 250).scale(k)
        b = g.bbox()
        put(cp, g.move(20 - b[0], 0))

# ---------------------------------------------------------------------------------------
# Extend groups "Folk song 1" (bowed and wind instruments) and "Folk song 2" (plucked
# instruments and percussion): technique signs and the characters written for them
# ---------------------------------------------------------------------------------------

DROID = "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf"
FT = 34.0  # stroke weight of the drawn folk signs


def cjk(chars, height=400.0):
    """Chinese characters (a technique's name or a percussion syllable) at the given
    height, side by side."""
    g, _ = text(DROID, chars)
    return on_base(g, height, 50)


def st(*pts, w=FT):
    """A stroke with round ends through the points (straight segments)."""
    g = S()
    for a, b in zip(pts, pts[1:]):
        g.add(vstroke([a, b], w, n=2, cap="round"))
    return g.union()


def curve(pts, w=FT):
    return vstroke(spline_pts(pts, 10), w, cap="round")


def cn_numeral(n):
    """Chinese numerals one to five written with a brush: finger numbers."""
    h = lambda y, x0=40, x1=360, w_=44: vstroke([(x0, y), (x1, y + 6)], lambda t: w_ - 14 * t, n=2,
                                                cap="round")
    if n == 1:
        return h(250)
    if n == 2:
        return union(h(360, 80, 320), h(140))
    if n == 3:
        return union(h(400, 70, 330), h(260, 100, 300), h(100))
    if n == 4:
        box = union(st((50, 420), (50, 60)), st((50, 420), (350, 420)), st((350, 420), (350, 60)),
                    st((50, 70), (350, 70)))
        inner = union(curve([(150, 410), (150, 300), (110, 200)], 30),
                      curve([(250, 410), (250, 230), (300, 190), (340, 200)], 30))
        return union(box, inner)
    return union(h(420, 80, 320), st((190, 420), (150, 80)), st((90, 260), (300, 260), (300, 70)),
                 h(70, 30, 370))


def inner_string():
    """The erhu's inner string: a frame open below with a hooked right leg."""
    return union(st((60, 60), (60, 420), (340, 420)), curve([(340, 420), (340, 120), (320, 60), (270, 70)]))


def outer_string():
    """The outer string: a frame open to the right."""
    return st((340, 420), (60, 420), (60, 80), (340, 80))


def with_small(sign, small, dx=30):
    """A sign with a small mark (a finger number) after it."""
    sb = sign.bbox()
    sm = small.copy()
    b = sm.bbox()
    sm.scale(200.0 / max(b[2] - b[0], b[3] - b[1]))
    b = sm.bbox()
    sm.move(sb[2] + dx - b[0], sb[1] + 100 - (b[1] + b[3]) / 2)
    return union(sign, sm)


def slide(up=True, curved=True, wavy=False, length=1.0):
    if wavy:
        pts = []
        for i in range(81):
            t = i / 80
            bx, by = 20 + 300 * t * length, 40 + 380 * t
            pts.append((bx + 24 * math.sin(2 * math.pi * 3 * t), by))
        g = vstroke(pts[:-6], 26)
    elif curved:
        g = vstroke(spline_pts([(20, 40), (140, 80), (260, 220), (300 * length, 360)], 10)[:-3], 28)
        pts = spline_pts([(20, 40), (140, 80), (260, 220), (300 * length, 360)], 10)
    else:
        pts = [(20, 40), (300 * length, 400)]
        g = vstroke([(20, 40), (300 * length - 40, 350)], 28, n=2)
    tip = pts[-1]
    prev = pts[-4] if len(pts) > 4 else pts[0]
    d = math.degrees(math.atan2(tip[1] - prev[1], tip[0] - prev[0]))
    g = union(g, arrowhead(tip, d, 110, 100, 0.15))
    if not up:
        g.mirror_y(220)
    return g


def return_slide(up=True):
    """A slide that goes and comes back (a hook-shaped arrow)."""
    g = vstroke(spline_pts([(20, 60), (160, 380), (300, 60)], 12)[:-2], 28)
    g = union(g, arrowhead((300, 60), -70, 110, 100, 0.15))
    if not up:
        g.mirror_y(220)
    return g


def wheel(n=4):
    """The pipa's wheel (lun): dots and strokes in a star."""
    g = S()
    for i in range(n):
        a = math.radians(45 + 360.0 * i / n)
        g.add(st((200 + 70 * math.cos(a), 250 + 70 * math.sin(a)),
                 (200 + 180 * math.cos(a), 250 + 180 * math.sin(a)), w=36))
    g.add(circle(200, 250, 34))
    return g.union()


def slashes(n, back=False, w=36):
    g = S()
    for i in range(n):
        x = i * 110
        g.add(st((x + 20, 60), (x + 170, 440), w=w) if not back else st((x + 20, 440), (x + 170, 60), w=w))
    return g.union()


def letters(s, fontname="DejaVuSerif-BoldItalic.ttf", cap=330.0):
    return word(fontname, s, cap)


def draw_folk():
    # --- bowed and wind instruments -------------------------------------------------
    f1 = []
    f1 += [inner_string(), outer_string()]
    f1 += [with_small(inner_string(), cn_numeral(i)) for i in range(1, 5)]
    f1 += [with_small(outer_string(), cn_numeral(i)) for i in range(1, 5)]
    f1 += [cn_numeral(i) for i in range(1, 6)]
    f1 += [bow_mark(False), bow_mark(True),
           union(bow_mark(False), bow_mark(False).move(400, 0)), union(bow_mark(True), bow_mark(True).move(300, 0))]
    f1 += [ring(150, 250, 150, 150, 34),                          # open string
           ring(110, 250, 110, 110, 26),                          # harmonic
           poly([(0, 250), (130, 420), (260, 250), (130, 80)]).minus(
               poly([(50, 250), (130, 355), (210, 250), (130, 145)])),  # artificial harmonic
           union(rect(0, 232, 300, 268), rect(132, 100, 168, 400)),     # left-hand pizzicato
           union(rect(0, 232, 300, 268), rect(132, 100, 168, 400), circle(250, 380, 30))]
    f1 += [wave_band(476, 110, 2, 30), wave_band(714, 110, 3, 30),
           union(wave_band(476, 90, 2, 26), wave_band(476, 90, 2, 26).move(0, 130))]
    # (wave_band starts at y 0; centred later)
    f1 += [slide(True), slide(False), slide(True, curved=False), slide(False, curved=False),
           return_slide(True), return_slide(False), slide(True, wavy=True), slide(False, wavy=True),
           slide(True, length=1.8), slide(False, length=1.8)]
    f1 += [poly([(0, 440), (200, 440), (100, 60)]),               # staccato bow
           poly([(0, 440), (200, 440), (100, 60)]).minus(poly([(50, 410), (150, 410), (100, 190)])),
           union(*[poly([(0, y), (260, y + 60), (260, y + 110), (0, y + 50)]) for y in (60, 200, 340)]),
           union(*[poly([(0, y), (260, y + 60), (260, y + 110), (0, y + 50)]) for y in (130, 270)]),
           poly([(0, 225), (260, 285), (260, 335), (0, 275)]),
           union(circle(80, 120, 40), circle(320, 120, 40), circle(200, 330, 40))]   # ricochet
    f1 += [letters("T"), letters("TK"), letters("TTK"), letters("TKT"), letters("K"),
           union(*[rect(180, 60, 220, 440).rotate(a, (200, 250)) for a in (0, 45, 90, 135)]),  # flutter
           wheel(), letters("tr"),
           union(letters("tr"), wave_band(476, 90, 2, 26).move(letters("tr").bbox()[2] + 20, 120))]
    f1 += [st((60, 420), (340, 420)) .add(st((200, 420), (200, 60))).union(),   # hit (T)
           band([(0, 400), (120, 100), (240, 400)], [40, 24]),   # repeated note (caron)
           union(st((200, 440), (200, 120)), arrowhead((200, 40), -90, 110, 130, 0.1), st((80, 40), (320, 40))),
           grace(False),
           union(wave_band(476, 110, 2, 30), circle(40, 300, 26), circle(440, 300, 26)),
           union(slide(True, curved=False), dashed(300, 0, 34, 28, dots=True).move(0, -180)),
           curved_arrow(True), st((100, 60), (200, 420), (300, 60)),
           union(ring(200, 250, 180, 180, 30), st((20, 250), (380, 250), w=30), st((200, 70), (200, 430), w=30)),
           hollow(regular(200, 230, 220, 3, 90), 34)]
    # characters used for the techniques of bowed and wind instruments
    for c in ["内", "外", "空", "泛", "拨", "揉", "颤", "滑", "垫", "顿", "抛", "弓",
              "吐", "双吐", "三吐", "花舌", "历", "叠", "赠", "剁", "气", "震", "打", "压",
              "指", "换", "回", "上", "下", "连", "分", "跳", "断", "长", "左", "右"]:
        f1.append(cjk(c))
    # centre the drawn signs on the line's middle, at a common size
    out1 = []
    for g in f1:
        b = g.bbox()
        if b[3] - b[1] > 440:
            g.scale(440 / (b[3] - b[1]))
        b = g.bbox()
        out1.append(g.move(-b[0], 250 - (b[1] + b[3]) / 2))
    assert len(out1) == 98, len(out1)
    put_run(0xF300, out1[:28])
    put_run(0xF341, out1[28:35])
    put_run(0xF500, out1[35:98])

    # --- plucked instruments and percussion ------------------------------------------
    f2 = []
    f2 += [slashes(1, True), slashes(1), slashes(2, True), slashes(2),
           union(slashes(1, True), slashes(1).move(130, 0)), union(slashes(1), slashes(1, True).move(130, 0)),
           slashes(3, True), slashes(3)]
    f2 += [union(arrow(420, 90).move(100, 40), st((20, 40), (180, 40))),   # strum up
           union(arrow(420, -90).move(100, 460), st((20, 460), (180, 460))),  # strum down
           wheel(), wheel(3), wheel(6)]
    f2 += [st((80, 420), (80, 80), (320, 80)),                     # thumb (tuo)
           st((80, 420), (320, 420), (320, 80)),                   # hook (gou)
           st((80, 80), (320, 80), (320, 420)),                    # strike (da)
           st((320, 420), (80, 420), (80, 80)),                    # lift (ti)
           union(st((80, 420), (80, 80), (320, 80)), st((160, 420), (400, 420), (400, 80))),  # pinch (cuo)
           union(st((40, 400), (360, 400), (40, 100), (360, 100)), st((0, 250), (400, 250))),  # tremolo (yao)
           union(wave_band(476, 110, 2, 30), rect(0, 0, 476, 30).move(0, -90)),
           slide(True, wavy=True, length=1.6), slide(False, wavy=True, length=1.6),
           union(st((40, 60), (360, 440)), st((40, 440), (360, 60))),   # damped (x)
           union(ring(200, 250, 180, 180, 30), st((70, 120), (330, 380), w=30), st((70, 380), (330, 120), w=30)),
           ring(200, 250, 180, 180, 34), circle(200, 250, 180),
           union(rect(0, 232, 300, 268), rect(132, 100, 168, 400)),
           letters("p", "DejaVuSerif-Italic.ttf"), letters("i", "DejaVuSerif-Italic.ttf"),
           letters("m", "DejaVuSerif-Italic.ttf"), letters("a", "DejaVuSerif-Italic.ttf"),
           letters("c", "DejaVuSerif-Italic.ttf"),
           word("DejaVuSerif.ttf", "I", 400), word("DejaVuSerif.ttf", "II", 400),
           word("DejaVuSerif.ttf", "III", 400), word("DejaVuSerif.ttf", "IV", 400, kern={"IV": -60}),
           letters("L", "DejaVuSans-Bold.ttf"), letters("R", "DejaVuSans-Bold.ttf")]
    for c in ["弹", "挑", "轮", "扫", "拂", "勾", "托", "抹", "摇", "剔", "提", "撮", "吟", "推",
              "拉", "绰", "注", "带", "搓", "滚", "扣", "夹", "闷", "止"]:
        f2.append(cjk(c))
    # percussion syllables of the gong-and-drum patterns
    for c in ["仓", "才", "台", "七", "令", "乙", "冬", "大", "八", "扎", "匡", "衣", "顷", "龙",
              "咚", "嘟", "得", "当", "嘡", "崩", "卜"]:
        f2.append(cjk(c))
    out2 = []
    for g in f2:
        b = g.bbox()
        if b[3] - b[1] > 440:
            g.scale(440 / (b[3] - b[1]))
        b = g.bbox()
        out2.append(g.move(-b[0], 250 - (b[1] + b[3]) / 2))
    assert len(out2) == 83, len(out2)
    put_run(0xF480, out2[:83])

# ---------------------------------------------------------------------------------------
# Main
# ---------------------------------------------------------------------------------------

SECTIONS = [
    draw_digits, draw_accidentals, draw_articulations, draw_number_sets, draw_tempo_notes,
    draw_marks, draw_dynamics, draw_repeat_words, draw_chord_glyphs, draw_general1,
    draw_general2, draw_general3, draw_note_groups, draw_numbers, draw_ascii, draw_figures,
    draw_folk, draw_staff, draw_other, draw_misc_symbols,
]


SOURCES = {
    DEJAVU + "DejaVuSans.ttf": "fonts-dejavu-core",
    DEJAVU + "DejaVuSerif-BoldItalic.ttf": "fonts-dejavu-extra",
    SYMBOLA: "fonts-symbola",
    DROID: "fonts-droid-fallback",
}


def main(argv):
    missing = [pkg for path, pkg in SOURCES.items() if not os.path.exists(path)]
    if missing:
        print("missing source fonts; install: apt-get install " + " ".join(missing),
              file=sys.stderr)
        return 2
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
