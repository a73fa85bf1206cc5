#!/usr/bin/env python3
"""Writes the small images, shape files and compound file that the window
scenarios (tests/scenarios/windows) load. Run it from anywhere; it rewrites
tests/scenarios/windows/fixtures/. The JPEG member is a copy of
tests/data/images/jpeg/gray.jpg (see that folder's README)."""

import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "scenarios", "windows", "fixtures")

RED, GREEN, BLUE, WHITE, BLACK = (255, 0, 0), (0, 255, 0), (0, 0, 255), (255, 255, 255), (0, 0, 0)


def bmp24(width, height, pixel):
    """A bottom-up 24-bit Windows bitmap; pixel(x, y) gives (r, g, b), y from the top."""
    stride = (width * 3 + 3) & ~3
    rows = b""
    for y in range(height - 1, -1, -1):
        row = b"".join(struct.pack("BBB", b, g, r) for r, g, b in (pixel(x, y) for x in range(width)))
        rows += row + b"\0" * (stride - len(row))
    header = struct.pack("<2sIHHI", b"BM", 54 + len(rows), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(rows), 2835, 2835, 0, 0)
    return header + info + rows


def region(rects):
    """A shape file: the block size, an XOR checksum byte, then a region block
    (32-byte header, then left, top, right, bottom of each rectangle)."""
    left = min(r[0] for r in rects)
    top = min(r[1] for r in rects)
    right = max(r[2] for r in rects)
    bottom = max(r[3] for r in rects)
    block = struct.pack("<IIII4i", 32, 1, len(rects), 16 * len(rects), left, top, right, bottom)
    block += b"".join(struct.pack("<4i", *r) for r in rects)
    checksum = 0
    for byte in block:
        checksum ^= byte
    return struct.pack("<iB", len(block), checksum) + block


def compound(members):
    return b"".join(struct.pack("<i", len(n)) + n.encode() + struct.pack("<i", len(d)) + d
                    for n, d in members)


def write(name, data):
    with open(os.path.join(OUT, name), "wb") as f:
        f.write(data)


def main():
    os.makedirs(OUT, exist_ok=True)
    # 40 x 20: red left half, blue right half.
    write("halves.bmp", bmp24(40, 20, lambda x, y: RED if x < 20 else BLUE))
    write("green.bmp", bmp24(40, 20, lambda x, y: GREEN))
    # A button: its mask shows the middle 20 x 10 only; its hover frame is white.
    write("button.bmp", bmp24(40, 20, lambda x, y: GREEN))
    write("button-hover.bmp", bmp24(40, 20, lambda x, y: WHITE))
    write("button-mask.bmp",
          bmp24(40, 20, lambda x, y: WHITE if 10 <= x < 30 and 5 <= y < 15 else BLACK))
    # Hotspot map: red (script colour 255) left, blue (16711680) right, a black
    # strip (0) at the bottom.
    write("hotspots.bmp",
          bmp24(40, 20, lambda x, y: BLACK if y >= 16 else (RED if x < 20 else BLUE)))
    # Shapes for a 100 x 60 window: a left block and a right block with a gap.
    write("shape.rgn", region([(0, 0, 40, 60), (60, 10, 100, 50)]))
    bad = bytearray(region([(0, 0, 10, 10)]))
    bad[4] ^= 0xFF
    write("bad-checksum.rgn", bytes(bad))
    # A bitmap cut off in the middle of its pixels, and one that is no image.
    write("damaged.bmp", bmp24(40, 20, lambda x, y: RED)[:200])
    write("not-an-image.bmp", b"This is a text file, not a picture.\n")
    with open(os.path.join(HERE, "images", "jpeg", "gray.jpg"), "rb") as f:
        jpeg = f.read()
    write("photo.jpg", jpeg)
    write("pack.dat", compound([
        ("halves.bmp", bmp24(40, 20, lambda x, y: RED if x < 20 else BLUE)),
        ("PHOTO.JPG", jpeg),
        ("shape.rgn", region([(0, 0, 40, 60), (60, 10, 100, 50)])),
    ]))


if __name__ == "__main__":
    main()
