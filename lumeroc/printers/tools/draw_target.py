#!/usr/bin/env python3
"""Draws the proof page's pictures into lumeroc/printers/images (run by hand; committed):
Tintgrid_Shadow_holes.png, the 24-patch reference target (1024 x 768, alpha) with a transparent
circular hole in the middle of every patch, and IconSievegrid_mini.png, the page's title icon."""
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, '..', 'images')


def png(path, width, height, pixels):
    raw = b''.join(b'\x00' + bytes(pixels[y * width * 4:(y + 1) * width * 4]) for y in range(height))

    def chunk(kind, data):
        c = kind + data
        return struct.pack('>I', len(data)) + c + struct.pack('>I', zlib.crc32(c) & 0xffffffff)

    with open(path, 'wb') as f:
        f.write(b'\x89PNG\r\n\x1a\n')
        f.write(chunk(b'IHDR', struct.pack('>IIBBBBB', width, height, 8, 6, 0, 0, 0)))
        f.write(chunk(b'IDAT', zlib.compress(raw, 9)))
        f.write(chunk(b'IEND', b''))


# Patch colours, row by row as the target shows them (top row from the left).
COLOURS = [
    (115, 82, 68), (194, 150, 130), (98, 122, 157), (87, 108, 67), (133, 128, 177), (103, 189, 170),
    (214, 126, 44), (80, 91, 166), (193, 90, 99), (94, 60, 108), (157, 188, 64), (224, 163, 46),
    (56, 61, 150), (70, 148, 73), (175, 54, 60), (231, 199, 31), (187, 86, 149), (8, 133, 161),
    (243, 243, 242), (200, 200, 200), (160, 160, 160), (122, 122, 121), (85, 85, 85), (52, 52, 52),
]


def target():
    w, h = 1024, 768
    px = bytearray(w * h * 4)

    def put(x, y, rgba):
        i = (y * w + x) * 4
        px[i:i + 4] = bytes(rgba)

    # Soft shadow to the right and below, then the dark body.
    for y in range(60, 722):
        for x in range(41, 1003):
            dx = max(0, x - 986)
            dy = max(0, y - 705)
            if x <= 986 and y <= 705:
                continue
            a = max(0, 120 - 7 * max(dx, dy))
            put(x, y, (0, 0, 0, a))
    for y in range(48, 706):
        for x in range(29, 987):
            put(x, y, (26, 23, 27, 255))
    columns = [65, 215, 366, 516, 666, 817]
    rows = [86, 236, 387, 538]
    for r, y0 in enumerate(rows):
        for c, x0 in enumerate(columns):
            colour = COLOURS[r * 6 + c] + (255,)
            cx, cy = x0 + 67.5, y0 + 67.5
            for y in range(y0, y0 + 135):
                for x in range(x0, x0 + 135):
                    d2 = (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2
                    put(x, y, (0, 0, 0, 0) if d2 <= 25 * 25 else colour)
    png(os.path.join(OUT, 'Tintgrid_Shadow_holes.png'), w, h, px)


def icon():
    w = h = 25
    px = bytearray(w * h * 4)
    for r in range(4):
        for c in range(6):
            colour = COLOURS[r * 6 + c] + (255,)
            for y in range(2 + r * 5, 2 + r * 5 + 4):
                for x in range(c * 4 + 1, c * 4 + 4):
                    i = (y * w + x) * 4
                    px[i:i + 4] = bytes(colour)
    png(os.path.join(OUT, 'IconSievegrid_mini.png'), w, h, px)


if __name__ == '__main__':
    os.makedirs(OUT, exist_ok=True)
    target()
    icon()
