#!/usr/bin/env python3
"""Draws the two pictures the options name by default, with nothing but the standard
library: resources/image/BG01.png (a page background: warm paper with a faint grain, a
double frame and corner ornaments) and resources/image/落款1.png (a red seal on a
transparent ground: a worn square border round four strokes in the manner of a carved
mark). Run it again to remake them; the output is the same every time."""
import math
import os
import random
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "resources", "image")


def write_png(path, width, height, rows):
    """rows: list of bytearrays of RGBA pixels."""
    raw = b"".join(b"\x00" + bytes(r) for r in rows)

    def chunk(tag, data):
        c = struct.pack(">I", len(data)) + tag + data
        return c + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def background():
    w, h = 595, 842  # an A4 page at 72 pixels an inch
    rnd = random.Random(81)
    rows = []
    cx, cy = w / 2, h / 2
    for y in range(h):
        row = bytearray()
        for x in range(w):
            # Paper: lighter in the middle, a touch warmer towards the edges.
            d = math.hypot((x - cx) / cx, (y - cy) / cy) / math.sqrt(2)
            r = 252 - 10 * d
            g = 247 - 16 * d
            b = 232 - 26 * d
            n = rnd.randint(-2, 2)
            row += bytes((int(r) + n, int(g) + n, int(b) + n, 255))
        rows.append(row)

    def put(x, y, rgb, a):
        if 0 <= x < w and 0 <= y < h:
            i = x * 4
            px = rows[y]
            for k in range(3):
                px[i + k] = int(px[i + k] * (1 - a) + rgb[k] * a)

    frame = (150, 110, 70)
    for m, thick in ((18, 3), (26, 1)):
        for t in range(thick):
            for x in range(m + t, w - m - t):
                put(x, m + t, frame, 0.55)
                put(x, h - 1 - m - t, frame, 0.55)
            for y in range(m + t, h - m - t):
                put(m + t, y, frame, 0.55)
                put(w - 1 - m - t, y, frame, 0.55)
    # Corner ornaments: quarter circles and a small diamond at each corner.
    for (ox, oy, sx, sy) in ((34, 34, 1, 1), (w - 35, 34, -1, 1), (34, h - 35, 1, -1), (w - 35, h - 35, -1, -1)):
        for rad in (22, 28):
            for s in range(0, 91):
                a = math.radians(s)
                x = ox + sx * int(round(rad * math.cos(a)))
                y = oy + sy * int(round(rad * math.sin(a)))
                put(x, y, frame, 0.6)
        for dy in range(-6, 7):
            half = 6 - abs(dy)
            for dx in range(-half, half + 1):
                put(ox + sx * 8 + dx, oy + sy * 8 + dy, frame, 0.5)
    write_png(os.path.join(OUT, "BG01.png"), w, h, rows)


def seal():
    size = 160
    red = (196, 30, 36)
    rnd = random.Random(1981)
    alpha = [[0.0] * size for _ in range(size)]

    def fill_rect(x0, y0, x1, y1):
        for y in range(max(0, y0), min(size, y1)):
            for x in range(max(0, x0), min(size, x1)):
                alpha[y][x] = 1.0

    # The border, with rounded outer corners.
    fill_rect(8, 8, size - 8, size - 8)
    for y in range(size):
        for x in range(size):
            if (x < 22 and y < 22 and math.hypot(x - 22, y - 22) > 14.5) or \
               (x > size - 23 and y < 22 and math.hypot(x - (size - 23), y - 22) > 14.5) or \
               (x < 22 and y > size - 23 and math.hypot(x - 22, y - (size - 23)) > 14.5) or \
               (x > size - 23 and y > size - 23 and math.hypot(x - (size - 23), y - (size - 23)) > 14.5):
                alpha[y][x] = 0.0
    # Carved out: the inside, leaving a border of 10 pixels.
    for y in range(18, size - 18):
        for x in range(18, size - 18):
            alpha[y][x] = 0.0
    # Four strokes in red (the carved mark): a cross of two bars dividing the field and a
    # small square and a hook in two of the quarters, like a seal of four characters.
    fill_rect(78, 26, 83, size - 26)          # vertical divider
    fill_rect(26, 78, size - 26, 83)          # horizontal divider
    for k in range(3):                        # upper left: three bars
        fill_rect(32, 34 + k * 14, 72, 40 + k * 14)
    fill_rect(90, 32, 96, 72)                 # upper right: a frame
    fill_rect(90, 32, 130, 38)
    fill_rect(124, 32, 130, 72)
    fill_rect(90, 66, 130, 72)
    fill_rect(104, 46, 116, 58)
    fill_rect(34, 90, 40, 132)                # lower left: a hook
    fill_rect(34, 126, 72, 132)
    fill_rect(48, 96, 72, 102)
    fill_rect(58, 96, 64, 120)
    for k in range(3):                        # lower right: three posts
        fill_rect(92 + k * 14, 92, 98 + k * 14, 130)
    fill_rect(90, 110, 132, 115)
    # Wear: the ink misses here and there, as a stamped seal does.
    for _ in range(900):
        x, y = rnd.randrange(size), rnd.randrange(size)
        r = rnd.choice((1, 1, 2))
        for dy in range(-r, r + 1):
            for dx in range(-r, r + 1):
                if 0 <= x + dx < size and 0 <= y + dy < size:
                    alpha[y + dy][x + dx] *= 0.25
    rows = []
    for y in range(size):
        row = bytearray()
        for x in range(size):
            a = int(round(alpha[y][x] * 235))
            row += bytes((red[0], red[1], red[2], a))
        rows.append(row)
    write_png(os.path.join(OUT, "落款1.png"), size, size, rows)


if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    background()
    seal()
