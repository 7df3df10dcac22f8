#!/usr/bin/env python3
"""Draws the page's PNG icons from the pixels of web/icon.svg.

icon-192.png and icon-512.png show the 16 x 16 figure on its rounded dark
square; icon-maskable-512.png has it smaller on a square without corners,
inside the circle that every launcher's mask keeps; apple-touch-icon.png
(180 pixels) is square too, the system rounds its corners.
Usage: scripts/web_icons.py   (writes into web/)
"""
import os
import re
import struct
import zlib

WEB = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "web")
BACKGROUND = (0x18, 0x18, 0x18, 0xFF)


def figure():
    """The figure's pixels {(x, y): rgba}, the background rectangle left out."""
    with open(os.path.join(WEB, "icon.svg"), encoding="utf-8") as f:
        svg = f.read()
    pixels = {}
    for m in re.finditer(r'<rect x="(\d+)" y="(\d+)" width="(\d+)" height="(\d+)" fill="#(\w{6})"', svg):
        x, y, w, h = (int(v) for v in m.groups()[:4])
        c = m.group(5)
        rgba = (int(c[0:2], 16), int(c[2:4], 16), int(c[4:6], 16), 0xFF)
        for dy in range(h):
            for dx in range(w):
                pixels[(x + dx, y + dy)] = rgba
    return pixels


def write_png(name, size, rows):
    raw = b"".join(b"\0" + bytes(v for px in row for v in px) for row in rows)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    png = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
           + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))
    with open(os.path.join(WEB, name), "wb") as f:
        f.write(png)


def icon(name, size, cell, rounded):
    """The figure with `cell` pixels a figure pixel, centred on the background."""
    pixels = figure()
    offset = (size - 16 * cell) // 2
    radius = size // 8 if rounded else 0
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            # Outside the rounded corners: transparent.
            cx = min(max(x, radius), size - 1 - radius)
            cy = min(max(y, radius), size - 1 - radius)
            if (x - cx) ** 2 + (y - cy) ** 2 > radius ** 2:
                row.append((0, 0, 0, 0))
                continue
            fx, fy = (x - offset) // cell, (y - offset) // cell
            inside = 0 <= x - offset < 16 * cell and 0 <= y - offset < 16 * cell
            row.append(pixels.get((fx, fy), BACKGROUND) if inside else BACKGROUND)
        rows.append(row)
    write_png(name, size, rows)


icon("icon-192.png", 192, 12, True)
icon("icon-512.png", 512, 32, True)
icon("icon-maskable-512.png", 512, 20, False)
icon("apple-touch-icon.png", 180, 10, False)
