#!/usr/bin/env python3
"""Writes the tool bars' SVG icons into resources/icons/ and their resource file.

Each icon is drawn on a 24 by 24 grid from a few strokes; run it again after changing a
picture here (the SVG files are committed, the build does not run this)."""
import os
import sys

INK = "#333"
BLUE = "#2a6ebb"
RED = "#c0392b"
GREEN = "#2e8b57"
PAPER = "#fff"


def line(x1, y1, x2, y2, c=INK, w=1.6, extra=""):
    return f'<line x1="{x1}" y1="{y1}" x2="{x2}" y2="{y2}" stroke="{c}" stroke-width="{w}" stroke-linecap="round"{extra}/>'


def poly(points, c=INK, w=1.6, fill="none", close=False):
    tag = "polygon" if close else "polyline"
    pts = " ".join(f"{x},{y}" for x, y in points)
    return f'<{tag} points="{pts}" stroke="{c}" stroke-width="{w}" fill="{fill}" stroke-linejoin="round" stroke-linecap="round"/>'


def rect(x, y, w, h, c=INK, fill="none", sw=1.6, r=0):
    return f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{r}" stroke="{c}" stroke-width="{sw}" fill="{fill}"/>'


def circle(x, y, r, c=INK, fill="none", sw=1.6):
    return f'<circle cx="{x}" cy="{y}" r="{r}" stroke="{c}" stroke-width="{sw}" fill="{fill}"/>'


def path(d, c=INK, w=1.6, fill="none"):
    return f'<path d="{d}" stroke="{c}" stroke-width="{w}" fill="{fill}" stroke-linecap="round" stroke-linejoin="round"/>'


def text(x, y, s, size=9, c=INK, weight="bold"):
    return (f'<text x="{x}" y="{y}" font-family="sans-serif" font-size="{size}" font-weight="{weight}" '
            f'fill="{c}" text-anchor="middle">{s}</text>')


def arrow_r(x1, y, x2, c=BLUE):
    return line(x1, y, x2, y, c) + poly([(x2 - 3, y - 3), (x2, y), (x2 - 3, y + 3)], c)


def arrow_l(x1, y, x2, c=BLUE):
    return line(x1, y, x2, y, c) + poly([(x2 + 3, y - 3), (x2, y), (x2 + 3, y + 3)], c)


def arrow_u(x, y1, y2, c=BLUE):
    return line(x, y1, x, y2, c) + poly([(x - 3, y2 + 3), (x, y2), (x + 3, y2 + 3)], c)


def arrow_d(x, y1, y2, c=BLUE):
    return line(x, y1, x, y2, c) + poly([(x - 3, y2 - 3), (x, y2), (x + 3, y2 - 3)], c)


def page(x=5, y=3, w=14, h=18, fold=True):
    if fold:
        return poly([(x, y), (x + w - 5, y), (x + w, y + 5), (x + w, y + h), (x, y + h)], INK, 1.4, PAPER, True) + \
            poly([(x + w - 5, y), (x + w - 5, y + 5), (x + w, y + 5)], INK, 1.2)
    return rect(x, y, w, h, INK, PAPER, 1.4)


def staff_lines(y0=7, n=3, gap=5, x1=3, x2=21, c="#999"):
    return "".join(line(x1, y0 + i * gap, x2, y0 + i * gap, c, 1.2) for i in range(n))


def lyric_char(x=12, y=20):
    return text(x, y, "词", 10)


ICONS = {
    "new-file": page() + line(12, 10, 12, 17, GREEN, 1.8) + line(8.5, 13.5, 15.5, 13.5, GREEN, 1.8),
    "open-file": path("M2,7 h7 l2,2 h10 v11 h-19 z", INK, 1.4, "#f3d37a") + path("M2,20 l3,-8 h18 l-3,8 z", INK, 1.4, "#f7e2a0"),
    "save-file": rect(3, 3, 18, 18, INK, "#dbe7f5", 1.4, 1.5) + rect(7, 3, 10, 6, INK, PAPER, 1.2) + rect(6, 13, 12, 8, INK, PAPER, 1.2),
    "undo": path("M8,6 L3,11 L8,16", BLUE, 2) + path("M3,11 H15 a5,5 0 0 1 0,10 H10", BLUE, 2),
    "export-print": rect(6, 3, 12, 7, INK, PAPER, 1.4) + rect(3, 9, 18, 8, INK, "#ccc", 1.4) + rect(6, 14, 12, 7, INK, PAPER, 1.4) + line(8, 17, 16, 17, INK, 1),
    "play": poly([(7, 4), (19, 12), (7, 20)], GREEN, 1.6, GREEN, True),
    "zoom-in": circle(10, 10, 6.5) + line(15, 15, 21, 21, INK, 2.4) + line(7, 10, 13, 10, BLUE, 1.8) + line(10, 7, 10, 13, BLUE, 1.8),
    "zoom-out": circle(10, 10, 6.5) + line(15, 15, 21, 21, INK, 2.4) + line(7, 10, 13, 10, BLUE, 1.8),
    "mode-standard": rect(2, 3, 20, 18, INK, PAPER, 1.2, 2) + text(12, 17, "标", 11),
    "mode-extend": rect(2, 3, 20, 18, INK, PAPER, 1.2, 2) + text(12, 17, "扩", 11),
    "mode-page": rect(2, 3, 20, 18, INK, PAPER, 1.2, 2) + text(12, 17, "页", 11),
    "mode-layout": rect(2, 3, 20, 18, INK, PAPER, 1.2, 2) + text(12, 17, "排", 11),
    "aux-info": rect(3, 3, 18, 18, "#999", "none", 1) + line(9, 3, 9, 21, BLUE, 1, ' stroke-dasharray="2,2"') +
        line(15, 3, 15, 21, BLUE, 1, ' stroke-dasharray="2,2"') + line(3, 12, 21, 12, BLUE, 1, ' stroke-dasharray="2,2"') + text(6, 10, "1", 6, RED),
    "justify-all": "".join(line(3, y, 21, y, INK, 1.8) for y in (5, 10, 15, 20)) + line(2, 3, 2, 22, BLUE, 1.2) + line(22, 3, 22, 22, BLUE, 1.2),
    "highlighted-mode": circle(8, 9, 4.5, "none", "#e74c3c", 0) + circle(16, 9, 4.5, "none", "#3498db", 0) + circle(12, 16, 4.5, "none", "#2ecc71", 0),
    "font-size": text(8, 20, "A", 16) + text(18, 20, "A", 9) + arrow_u(20, 10, 3),
    "title-block": line(5, 6, 19, 6, INK, 2.6) + line(7, 11, 17, 11, INK, 1.4) + line(3, 16, 21, 16, "#999", 1) + line(3, 20, 21, 20, "#999", 1),
    "float-tool": rect(3, 6, 18, 15, INK, PAPER, 1.4, 1) + rect(3, 6, 18, 4, INK, BLUE, 1.4, 1) + "".join(rect(x, 13, 3, 3, INK, "#ccc", 0.8) for x in (6, 10.5, 15)),
    "operation-panel": rect(3, 3, 18, 18, INK, PAPER, 1.4, 1) + rect(14, 3, 7, 18, INK, "#dbe7f5", 1.4) + line(5, 8, 11, 8, "#999", 1) + line(5, 12, 11, 12, "#999", 1),
    "help": circle(12, 12, 9.5, BLUE, "#dbe7f5") + text(12, 17, "?", 13, BLUE),
    "hide": path("M2,12 C6,5 18,5 22,12 C18,19 6,19 2,12 z", INK, 1.4) + circle(12, 12, 3, INK, INK) + line(4, 20, 20, 4, RED, 2),
    "copy": rect(8, 7, 11, 14, INK, PAPER, 1.4, 1) + rect(4, 3, 11, 14, INK, PAPER, 1.4, 1),
    "cut": circle(7, 18, 3) + circle(17, 18, 3) + line(9, 16, 17, 3) + line(15, 16, 7, 3),
    "paste": rect(4, 5, 14, 17, INK, "#f3d37a", 1.4, 1) + rect(8, 3, 6, 4, INK, PAPER, 1.2) + rect(10, 10, 11, 12, INK, PAPER, 1.4),
    "set-duration": text(8, 16, "5", 12) + line(3, 19, 13, 19, INK, 1.4) + arrow_r(14, 12, 22),
    "dv-group": text(5, 15, "5", 9) + text(12, 15, "6", 9) + text(19, 15, "1", 9) + line(2, 18, 22, 18, INK, 1.4) + line(8, 21, 22, 21, INK, 1.4),
    "notes": text(12, 18, "5", 16) + circle(12, 3.5, 1.6, INK, INK),
    "grace-chord": text(7, 12, "5", 8) + text(15, 21, "1", 12) + text(15, 11, "3", 8),
    "lyrics": text(7, 10, "5", 9) + text(17, 10, "6", 9) + text(12, 22, "歌词", 8),
    "text": text(12, 19, "文", 16),
    "attach-branch": text(12, 12, "5 6", 8) + text(12, 21, "1 2", 8, BLUE) + line(3, 14, 21, 14, "#999", 1),
    "delete-lines": "".join(line(3, y, 17, y, INK, 1.6) for y in (6, 11, 16)) + line(15, 13, 22, 20, RED, 2) + line(22, 13, 15, 20, RED, 2),
    "more": circle(6, 12, 1.8, INK, INK) + circle(12, 12, 1.8, INK, INK) + circle(18, 12, 1.8, INK, INK),
    "attach-text": text(12, 14, "A", 12, BLUE) + line(4, 18, 20, 18, INK, 1) + text(12, 23, "5", 6),
    "attach-extend": poly([(12, 3), (14.5, 9), (21, 9.5), (16, 13.5), (17.5, 20), (12, 16.5), (6.5, 20), (8, 13.5), (3, 9.5), (9.5, 9)], BLUE, 1.2, "#dbe7f5", True),
    "lyric-left": lyric_char(15, 20) + arrow_l(12, 6, 3),
    "lyric-right": lyric_char(9, 20) + arrow_r(12, 6, 21),
    "lyric-verse": lyric_char(12, 13) + line(3, 17, 21, 17, "#999", 1) + line(12, 18, 12, 23, GREEN, 1.6) + line(9.5, 20.5, 14.5, 20.5, GREEN, 1.6),
    "lyric-edit-verse": lyric_char(9, 15) + line(3, 19, 15, 19, INK, 1) + path("M14,20 l2,-5 l5,-8 l2,1.5 l-5,8 z", BLUE, 1.2, "#dbe7f5"),
    "lyric-edit": lyric_char(9, 15) + path("M14,20 l2,-5 l5,-8 l2,1.5 l-5,8 z", BLUE, 1.2, "#dbe7f5"),
    "lyric-reformat": lyric_char(7, 20) + text(17, 20, "词", 10, "#999") + arrow_r(4, 5, 20),
    "lyric-arc": path("M3,11 C6,3 18,3 21,11", INK, 1.6) + text(12, 21, "词词", 8),
    "memo": rect(3, 4, 18, 16, INK, "#fff8d0", 1.4, 1) + "".join(line(6, y, 18, y, "#999", 1) for y in (9, 12.5, 16)),
    "title-page": page() + line(7.5, 8, 16.5, 8, INK, 2) + line(7.5, 12, 16.5, 12, "#999", 1) + line(7.5, 15, 16.5, 15, "#999", 1),
    "horz-spacing": arrow_l(10, 6, 2) + arrow_r(14, 6, 22) + text(12, 21, "间距", 8),
    "measures-into": line(16, 4, 16, 20, INK, 1.8) + text(7, 16, "5", 9) + arrow_r(12, 8, 21, GREEN),
    "measures-out": line(8, 4, 8, 20, INK, 1.8) + text(17, 16, "5", 9) + arrow_l(12, 8, 3, RED),
    "average-measures": line(3, 5, 3, 19, INK, 1.6) + line(12, 5, 12, 19, INK, 1.6) + line(21, 5, 21, 19, INK, 1.6) + line(4, 22, 11, 22, BLUE, 1) + line(13, 22, 20, 22, BLUE, 1),
    "single-line": "".join(line(3, y, 21, y, "#999", 1.2) for y in (4, 8)) + line(3, 16, 21, 16, INK, 2.2) + arrow_d(12, 9, 13),
    "unlock-lines": rect(5, 11, 14, 10, INK, "#f3d37a", 1.4, 1.5) + path("M8,11 V7 a4,4 0 0 1 8,0", INK, 1.6),
    "horz-narrower": arrow_r(2, 12, 9) + arrow_l(22, 12, 15) + line(12, 5, 12, 19, INK, 1.4),
    "horz-wider": arrow_l(10, 12, 2) + arrow_r(14, 12, 22) + line(12, 5, 12, 19, INK, 1.4),
    "vert-narrower": arrow_d(12, 2, 9) + arrow_u(12, 22, 15) + line(5, 12, 19, 12, INK, 1.4),
    "vert-wider": arrow_u(12, 10, 2) + arrow_d(12, 14, 22) + line(5, 12, 19, 12, INK, 1.4),
    "gap-narrower": line(3, 5, 21, 5, INK, 1.6) + line(3, 19, 21, 19, INK, 1.6) + arrow_d(12, 7, 11) + arrow_u(12, 17, 13),
    "gap-wider": line(3, 9, 21, 9, INK, 1.6) + line(3, 15, 21, 15, INK, 1.6) + arrow_u(12, 8, 2) + arrow_d(12, 16, 22),
    "line-narrower": line(3, 8, 21, 8, INK, 1.8) + line(3, 16, 15, 16, INK, 1.8) + arrow_l(22, 16, 17, RED),
    "line-wider": line(3, 8, 21, 8, INK, 1.8) + line(3, 16, 15, 16, INK, 1.8) + arrow_r(15, 16, 22, GREEN),
    "measure-narrower": line(3, 4, 3, 20, INK, 1.6) + line(21, 4, 21, 20, INK, 1.6) + arrow_r(5, 12, 11, RED) + arrow_l(19, 12, 13, RED),
    "measure-wider": line(3, 4, 3, 20, INK, 1.6) + line(21, 4, 21, 20, INK, 1.6) + arrow_l(10, 12, 5, GREEN) + arrow_r(14, 12, 19, GREEN),
    "justify-lines": line(2, 3, 2, 21, BLUE, 1.2) + line(22, 3, 22, 21, BLUE, 1.2) + line(5, 8, 19, 8, INK, 1.8) + line(5, 16, 19, 16, INK, 1.8) + arrow_r(14, 16, 20, GREEN),
    "line-lock": rect(5, 11, 14, 10, INK, "#f3d37a", 1.4, 1.5) + path("M8,11 V7 a4,4 0 0 1 8,0 V11", INK, 1.6),
    "aw-narrower": text(5, 17, "5", 9) + text(19, 17, "6", 9) + arrow_r(8, 6, 11, RED) + arrow_l(16, 6, 13, RED),
    "aw-wider": text(5, 17, "5", 9) + text(19, 17, "6", 9) + arrow_l(11, 6, 8, GREEN) + arrow_r(13, 6, 16, GREEN),
    "indent-more": "".join(line(10, y, 21, y, INK, 1.6) for y in (6, 12, 18)) + arrow_r(2, 12, 8, GREEN),
    "indent-less": "".join(line(10, y, 21, y, INK, 1.6) for y in (6, 12, 18)) + arrow_l(8, 12, 2, RED),
    "indent-remove": "".join(line(3, y, 21, y, INK, 1.6) for y in (6, 12, 18)) + line(2, 3, 2, 21, BLUE, 1.2),
    "align-branch": text(7, 11, "5", 8) + text(17, 11, "6", 8) + text(7, 22, "1", 8, BLUE) + text(17, 22, "2", 8, BLUE) + line(12, 2, 12, 23, RED, 1, ' stroke-dasharray="2,2"'),
}

for i in range(1, 5):
    dashes = "".join(line(9 + k * 4, 12, 11 + k * 4, 12, INK, 1.8) for k in range(3))
    ICONS[f"rightline-gap-{i}"] = text(4.5, 16, "5", 9) + dashes + text(19, 23, str(i), 7, BLUE) + arrow_r(12, 4, 21, GREEN)


def main():
    top = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    folder = os.path.join(top, "resources", "icons")
    names = sorted(ICONS)
    for name in names:
        with open(os.path.join(folder, name + ".svg"), "w", encoding="utf-8") as f:
            f.write('<svg xmlns="http://www.w3.org/2000/svg" width="24" height="24" viewBox="0 0 24 24">'
                    + ICONS[name] + "</svg>\n")
    with open(os.path.join(top, "resources", "icons-toolbar.qrc"), "w", encoding="utf-8") as f:
        f.write('<!DOCTYPE RCC>\n<RCC version="1.0">\n<qresource prefix="/icons">\n')
        for name in names:
            f.write(f'    <file alias="{name}.svg">icons/{name}.svg</file>\n')
        f.write("</qresource>\n</RCC>\n")
    print(len(names), "icons", file=sys.stderr)


if __name__ == "__main__":
    main()
