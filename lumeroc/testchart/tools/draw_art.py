#!/usr/bin/env python3
# Draws the Test Chart page's small pictures (warning sign, orientation icons, margin picture, page
# arrows, no-printer icon) as RGBA PNGs into ../images. Run by hand when a picture changes; the
# pictures are committed and not made by the build.
import os, struct, zlib

here = os.path.dirname(os.path.abspath(__file__))
out = os.path.join(here, '..', 'images')

def png(path, w, h, pixel):
    rows = b''.join(b'\0' + b''.join(bytes(pixel(x, y)) for x in range(w)) for y in range(h))
    def chunk(kind, data):
        c = struct.pack('>I', len(data)) + kind + data
        return c + struct.pack('>I', zlib.crc32(kind + data) & 0xffffffff)
    data = b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', w, h, 8, 6, 0, 0, 0)) \
        + chunk(b'IDAT', zlib.compress(rows, 9)) + chunk(b'IEND', b'')
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'wb') as f:
        f.write(data)

NONE = (0, 0, 0, 0)

def warning(x, y):
    # a yellow triangle with a black exclamation mark
    cx = 13.0
    inside = 2 <= y <= 24 and abs(x + 0.5 - cx) <= (y - 2) * 12.0 / 22.0
    if not inside:
        return NONE
    if 12 <= x <= 14 and (9 <= y <= 17 or 19 <= y <= 21):
        return (0, 0, 0, 255)
    edge = abs(x + 0.5 - cx) > (y - 2) * 12.0 / 22.0 - 1.2 or y >= 23
    return (96, 64, 0, 255) if edge else (240, 176, 0, 255)

def sheet(w, h, patches):
    def p(x, y):
        if x in (0, w - 1) or y in (0, h - 1):
            return (64, 64, 64, 255)
        for (x0, y0, colour) in patches:
            if x0 <= x < x0 + 6 and y0 <= y < y0 + 6:
                return colour + (255,)
        return (255, 255, 255, 255)
    return p

C, M, Y, K = (0, 160, 224), (224, 0, 140), (255, 224, 0), (0, 0, 0)

def margins(x, y):
    if 50 <= x <= 130 and 8 <= y <= 88:
        if x in (50, 130) or y in (8, 88):
            return (32, 32, 32, 255)
        if (x in (60, 120) and 18 <= y <= 78 and y % 5 < 3) or (y in (18, 78) and 60 <= x <= 120 and x % 5 < 3):
            return (144, 144, 144, 255)
        if 64 <= x <= 116 and 22 <= y <= 74:
            return (208, 208, 208, 255)
        return (255, 255, 255, 255)
    return NONE

def arrow(left, grey):
    def p(x, y):
        d = abs(y - 7)
        ok = (3 + d * 7 / 5 <= x <= 10) if left else (4 <= x <= 11 - d * 7 / 5)
        return (grey, grey, grey, 255) if 2 <= y <= 12 and ok else NONE
    return p

def no_device(x, y):
    if (x in (2, 3, 12, 13) and 4 <= y <= 11) or (y in (4, 5, 10, 11) and 2 <= x <= 13) or abs((x + y) - 15) <= 0:
        return (192, 192, 192, 255)
    return NONE

png(os.path.join(out, 'oxelg2style/LandingPage/Update-27x27 Kopie.png'), 27, 27, warning)
png(os.path.join(out, 'IconTestChartPortrait.png'), 25, 30, sheet(25, 30, [(4, 4, C), (12, 4, M), (4, 12, Y), (12, 12, K)]))
png(os.path.join(out, 'IconTestChartLandscape.png'), 30, 25, sheet(30, 25, [(4, 4, C), (12, 4, M), (20, 4, Y), (4, 12, K)]))
png(os.path.join(out, 'oxelg2style/Margin_Setup.png'), 180, 96, margins)
png(os.path.join(out, 'oxelg2style/minibuttons/Left-arrow-14x14.png'), 14, 14, arrow(True, 32))
png(os.path.join(out, 'oxelg2style/minibuttons/Left-arrow-disabled-14x14.png'), 14, 14, arrow(True, 160))
png(os.path.join(out, 'oxelg2style/minibuttons/Right-arrow-14x14.png'), 14, 14, arrow(False, 32))
png(os.path.join(out, 'oxelg2style/minibuttons/Right-arrow-disabled-14x14.png'), 14, 14, arrow(False, 160))
png(os.path.join(out, 'No_Device.png'), 16, 16, no_device)
