#!/usr/bin/env python3
"""Writes the icon of the shell-icon test program: a 32-pixel entry in one
colour with a clear 4x4 corner at the top left, and a 16-pixel entry in
another colour, both 32-bit bitmaps with alpha.

Run: python3 tests/programs/make_icon.py OUTPUT.ico
"""
import struct
import sys

LARGE = (0x20, 0x80, 0xC0)  # r, g, b
SMALL = (0xC0, 0x20, 0x20)


def entry(size, colour, clear_corner):
    r, g, b = colour
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    rows = []
    for y in range(size - 1, -1, -1):  # bottom row first
        row = b""
        for x in range(size):
            clear = clear_corner and x < 4 and y < 4
            row += bytes([0, 0, 0, 0]) if clear else bytes([b, g, r, 255])
        rows.append(row)
    mask_row = ((size + 31) // 32) * 4
    mask = b""
    for y in range(size - 1, -1, -1):
        bits = bytearray(mask_row)
        for x in range(size):
            if clear_corner and x < 4 and y < 4:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bytes(bits)
    return header + b"".join(rows) + mask


def icon():
    images = [entry(32, LARGE, True), entry(16, SMALL, False)]
    sizes = [32, 16]
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for size, data in zip(sizes, images):
        out += struct.pack("<BBBBHHII", size, size, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    return out + b"".join(images)


if __name__ == "__main__":
    with open(sys.argv[1], "wb") as f:
        f.write(icon())
