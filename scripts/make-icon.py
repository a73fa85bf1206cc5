#!/usr/bin/env python3
"""Writes the launcher's icon: a disc (a ring with a shine) at 16, 32 and 48 pixels,
32 bits a pixel with alpha, in the .ico format Windows reads.
Usage: make-icon.py OUTPUT.ico"""
import math
import struct
import sys


def disc_pixels(size):
    """Rows bottom-up of (b, g, r, a) bytes: a pale disc with a hole and a rim."""
    rows = []
    c = (size - 1) / 2.0
    outer, hole = size / 2.0 - 0.5, size * 0.12
    for y in range(size - 1, -1, -1):
        row = bytearray()
        for x in range(size):
            dx, dy = x - c, y - c
            d = math.hypot(dx, dy)
            if d > outer + 0.5 or d < hole - 0.5:
                row += bytes((0, 0, 0, 0))
                continue
            # Edge pixels are partly covered.
            cover = min(1.0, outer + 0.5 - d, d - hole + 0.5)
            angle = math.atan2(dy, dx)
            shine = 0.5 + 0.5 * math.cos(2 * angle)  # the rainbow sheen of a disc
            rim = d > outer - max(1.0, size / 16.0)
            if rim:
                r, g, b = 70, 90, 140
            else:
                r = int(150 + 90 * shine)
                g = int(170 + 60 * (1 - shine))
                b = int(210 + 40 * shine)
            row += bytes((b, g, r, int(255 * max(0.0, cover))))
        rows.append(bytes(row))
    return rows


def image(size):
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    pixels = b"".join(disc_pixels(size))
    mask_row = ((size + 31) // 32) * 4  # the AND mask: all zero, alpha decides
    return header + pixels + bytes(mask_row * size)


def main():
    sizes = (16, 32, 48)
    images = [image(s) for s in sizes]
    out = struct.pack("<HHH", 0, 1, len(sizes))
    offset = 6 + 16 * len(sizes)
    for size, data in zip(sizes, images):
        out += struct.pack("<BBBBHHII", size, size, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    out += b"".join(images)
    with open(sys.argv[1], "wb") as f:
        f.write(out)


if __name__ == "__main__":
    main()
