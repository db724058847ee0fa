#!/usr/bin/env python3
"""Pixel work for the album's tests, with the standard library only.

  bmp OUT WIDTH HEIGHT RRGGBB   a coloured page: that colour inside a black
                                frame, as a 24-bit BMP
  share PPM RRGGBB              the share of a PPM's pixels near the colour
  dark XWD X Y WIDTH HEIGHT     how many pixels of a screen rectangle are dark
"""
import struct
import sys

from pixels import Xwd


def write_bmp(out, width, height, colour):
    rgb = bytes.fromhex(colour)
    row_size = (width * 3 + 3) & ~3
    rows = []
    for y in range(height):
        row = bytearray()
        for x in range(width):
            frame = min(x, y, width - 1 - x, height - 1 - y) < 8
            row += b"\0\0\0" if frame else bytes(reversed(rgb))
        rows.append(bytes(row) + b"\0" * (row_size - len(row)))
    pixels = b"".join(rows)
    header = struct.pack("<2sIHHI", b"BM", 54 + len(pixels), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    with open(out, "wb") as f:
        f.write(header + info + pixels)


def read_ppm(path):
    data = open(path, "rb").read()
    fields, at = [], 0
    while len(fields) < 4:
        while data[at:at + 1].isspace():
            at += 1
        start = at
        while not data[at:at + 1].isspace():
            at += 1
        fields.append(data[start:at])
    if fields[0] != b"P6":
        raise SystemExit("not a binary PPM")
    width, height = int(fields[1]), int(fields[2])
    return width, height, data[at + 1:at + 1 + width * height * 3]


def share(path, colour):
    width, height, pixels = read_ppm(path)
    want = bytes.fromhex(colour)
    near = sum(1 for i in range(0, len(pixels), 3)
               if sum(abs(pixels[i + c] - want[c]) for c in range(3)) < 60)
    print(f"{near / (width * height):.3f}")


def dark(screen, left, top, width, height):
    count = 0
    for y in range(top, top + height):
        for x in range(left, left + width):
            pixel = screen.pixel(x, y)
            if (pixel >> 16) + ((pixel >> 8) & 255) + (pixel & 255) < 200:
                count += 1
    print(count)


def main(argv):
    command, args = argv[1], argv[2:]
    if command == "bmp":
        write_bmp(args[0], int(args[1]), int(args[2]), args[3])
    elif command == "share":
        share(args[0], args[1])
    elif command == "dark":
        dark(Xwd(args[0]), *map(int, args[1:]))
    else:
        raise SystemExit(__doc__)


if __name__ == "__main__":
    main(sys.argv)
