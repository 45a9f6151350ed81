#!/usr/bin/env python3
"""Writes TestImages.cpp: tiny PNG, ICO, JPEG and animated GIF files made here
with the standard library only, as byte arrays for the Windows image tests.

Run: python3 tests/ui_win32/make_test_images.py  (rewrites TestImages.cpp)
     python3 tests/ui_win32/make_test_images.py --check  (exit 1 when stale)
"""
import os
import struct
import sys
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
OUTPUT = os.path.join(HERE, "TestImages.cpp")

# ---- PNG ------------------------------------------------------------------


def png(width, height, rgba):
    """rgba: rows of (r, g, b, a) tuples."""

    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))

    raw = b"".join(b"\0" + bytes(v for px in row for v in px) for row in rgba)
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def alpha_png():
    # 4x4: left half opaque red, right half blue at half alpha, the bottom
    # right pixel fully transparent.
    rows = []
    for y in range(4):
        row = []
        for x in range(4):
            if x < 2:
                row.append((255, 0, 0, 255))
            elif (x, y) == (3, 3):
                row.append((0, 0, 0, 0))
            else:
                row.append((0, 0, 255, 128))
        rows.append(row)
    return png(4, 4, rows)


def solid_png(size, colour):
    return png(size, size, [[colour + (255,)] * size for _ in range(size)])


# ---- ICO: a 16-pixel 32-bit bitmap entry and a 32-pixel PNG entry ----------


def bmp_icon_entry(size, colour):
    r, g, b = colour
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    pixels = bytes([b, g, r, 255]) * (size * size)
    mask_row = ((size + 31) // 32) * 4
    return header + pixels + b"\0" * (mask_row * size)


def ico():
    entries = [(16, bmp_icon_entry(16, (0, 200, 0))), (32, solid_png(32, (255, 255, 0)))]
    out = struct.pack("<HHH", 0, 1, len(entries))
    offset = 6 + 16 * len(entries)
    for size, data in entries:
        out += struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    return out + b"".join(data for _, data in entries)


# ---- JPEG: baseline, 4:4:4, uniform 8x8 blocks so only DC terms are coded ---


class BitWriter:
    def __init__(self):
        self.out = bytearray()
        self.acc = 0
        self.count = 0

    def put(self, value, length):
        for i in range(length - 1, -1, -1):
            self.acc = (self.acc << 1) | ((value >> i) & 1)
            self.count += 1
            if self.count == 8:
                self.out.append(self.acc)
                if self.acc == 0xFF:
                    self.out.append(0)
                self.acc = 0
                self.count = 0

    def flush(self):
        while self.count != 0:
            self.put(1, 1)
        return bytes(self.out)


def huffman_codes(bits, values):
    codes = {}
    code = 0
    k = 0
    for length in range(1, 17):
        for _ in range(bits[length - 1]):
            codes[values[k]] = (code, length)
            code += 1
            k += 1
        code <<= 1
    return codes


DC_BITS = [0, 1, 5, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0]
DC_VALUES = list(range(12))
AC_BITS = [1] + [0] * 15  # only end-of-block is ever coded
AC_VALUES = [0]


def jpeg(blocks_wide, blocks_high, colour_of_block):
    """A picture of uniform 8x8 blocks; colour_of_block(bx, by) gives (r, g, b)."""

    def segment(marker, data):
        return struct.pack(">BBH", 0xFF, marker, len(data) + 2) + data

    def ycbcr(r, g, b):
        y = 0.299 * r + 0.587 * g + 0.114 * b
        cb = 128 - 0.168736 * r - 0.331264 * g + 0.5 * b
        cr = 128 + 0.5 * r - 0.418688 * g - 0.081312 * b
        return [max(0, min(255, round(v))) for v in (y, cb, cr)]

    dc = huffman_codes(DC_BITS, DC_VALUES)
    ac = huffman_codes(AC_BITS, AC_VALUES)
    bits = BitWriter()
    previous = [0, 0, 0]
    for by in range(blocks_high):
        for bx in range(blocks_wide):
            for c, v in enumerate(ycbcr(*colour_of_block(bx, by))):
                coefficient = 8 * (v - 128)  # DC of a uniform block, quantiser 1
                diff = coefficient - previous[c]
                previous[c] = coefficient
                size = abs(diff).bit_length()
                bits.put(*dc[size])
                if size:
                    bits.put(diff if diff >= 0 else diff + (1 << size) - 1, size)
                bits.put(*ac[0])
    width, height = 8 * blocks_wide, 8 * blocks_high
    return (b"\xff\xd8" +
            segment(0xE0, b"JFIF\0\x01\x01\0\0\x01\0\x01\0\0") +
            segment(0xDB, b"\0" + b"\x01" * 64) +
            segment(0xC0, struct.pack(">BHHB", 8, height, width, 3) +
                    b"\x01\x11\x00\x02\x11\x00\x03\x11\x00") +
            segment(0xC4, b"\x00" + bytes(DC_BITS) + bytes(DC_VALUES)) +
            segment(0xC4, b"\x10" + bytes(AC_BITS) + bytes(AC_VALUES)) +
            segment(0xDA, b"\x03\x01\x00\x02\x00\x03\x00\x00\x3f\x00") +
            bits.flush() + b"\xff\xd9")


def two_colour_jpeg():
    # 16x8: the left block dark red, the right block light blue.
    return jpeg(2, 1, lambda bx, by: (160, 32, 32) if bx == 0 else (96, 160, 224))


# ---- GIF: LZW written as literals with a clear code every two pixels ---------


def gif_lzw(indices, min_code_size=2):
    clear = 1 << min_code_size
    end = clear + 1
    width = min_code_size + 1
    codes = []
    for i in range(0, len(indices), 2):
        codes.append(clear)
        codes.extend(indices[i:i + 2])
    codes.append(end)
    acc = 0
    count = 0
    out = bytearray()
    for code in codes:
        acc |= code << count
        count += width
        while count >= 8:
            out.append(acc & 0xFF)
            acc >>= 8
            count -= 8
    if count:
        out.append(acc & 0xFF)
    blocks = bytearray([min_code_size])
    for i in range(0, len(out), 255):
        part = out[i:i + 255]
        blocks += bytes([len(part)]) + part
    return bytes(blocks + b"\0")


def gif_frame(left, top, width, height, indices, delay_cs, disposal, transparent=None):
    flags = (disposal << 2) | (1 if transparent is not None else 0)
    control = b"\x21\xf9\x04" + struct.pack("<BHB", flags, delay_cs, transparent or 0) + b"\0"
    descriptor = b"\x2c" + struct.pack("<HHHHB", left, top, width, height, 0)
    return control + descriptor + gif_lzw(indices)


def animated_gif():
    # 8x8, palette: 0 red, 1 green, 2 blue, 3 white; loops twice.
    palette = bytes([255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255])
    header = b"GIF89a" + struct.pack("<HHBBB", 8, 8, 0x81, 3, 0) + palette
    loop = b"\x21\xff\x0bNETSCAPE2.0\x03\x01" + struct.pack("<H", 2) + b"\0"
    frames = [
        gif_frame(0, 0, 8, 8, [0] * 64, 10, 1),  # red everywhere, kept
        # a green 4x4 square at (2, 2) with a transparent top-left pixel,
        # cleared to the background afterwards
        gif_frame(2, 2, 4, 4, [3] + [1] * 15, 20, 2, transparent=3),
        gif_frame(0, 0, 2, 2, [2] * 4, 30, 1),  # blue 2x2 at the origin
    ]
    return header + loop + b"".join(frames) + b"\x3b"


# ---- output ----------------------------------------------------------------

IMAGES = [
    ("kAlphaPng", alpha_png),
    ("kTwoSizeIco", ico),
    ("kTwoColourJpeg", two_colour_jpeg),
    ("kAnimatedGif", animated_gif),
]


def source():
    lines = [
        "// Written by make_test_images.py beside this file; do not edit.",
        '#include "TestImages.h"',
        "",
        "namespace testimages {",
        "",
    ]
    for name, make in IMAGES:
        data = make()
        lines.append(f"const std::vector<uint8_t> {name} = {{")
        for i in range(0, len(data), 16):
            lines.append("    " + ", ".join(f"0x{b:02x}" for b in data[i:i + 16]) + ",")
        lines.append("};")
        lines.append("")
    lines.append("}  // namespace testimages")
    return "\n".join(lines) + "\n"


def main():
    text = source()
    if "--check" in sys.argv:
        with open(OUTPUT, encoding="utf-8") as f:
            sys.exit(0 if f.read() == text else 1)
    with open(OUTPUT, "w", encoding="utf-8") as f:
        f.write(text)
    if "--files" in sys.argv:  # for looking at them
        for name, make in IMAGES:
            with open(name + "." + name[-3:].lower(), "wb") as f:
                f.write(make())


if __name__ == "__main__":
    main()
