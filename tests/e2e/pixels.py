#!/usr/bin/env python3
"""Pixel work for the end-to-end scripts, with the standard library only.

  layout WIDTH HEIGHT PAGE_WIDTH PAGE_HEIGHT [SCALE]
      shell assignments: the book's display scale on that screen, the
      screen places (centres, in screen pixels) of the book window's
      controls, worked from the window's layout rules in the window's own
      (logical) pixels, and the logical origin of a page of the given size
      on the canvas (page_x, page_y; the screen's pixels at scale 1). SCALE:
      the factor a parent's size setting gives, instead of filling.
  regions XWD X Y WIDTH HEIGHT COUNT [SCALE]
      the largest white regions of that rectangle of logical pixels, one a
      line as "x y size" relative to the rectangle: a point well inside each.
  device SCALE X Y        the screen pixel at the middle of logical pixel X, Y
  splash WIDTH HEIGHT     "x y width height" of the splash window on the
                          screen: 648 x 562 logical pixels, centred and
                          lifted 15
  screen XWD X Y          the screen pixel as rrggbb
  bmp FILE X Y            a BMP's pixel as rrggbb (24 or 32 bits a pixel)
  bmpsize FILE / gifsize FILE   "width height"
  pngsize FILE            "width height" of a PNG
  distinct FILE X Y W H   how many colours a BMP rectangle holds
  png XWD OUT [X Y W H]   the screen (or a part of it) as a PNG file
"""
import struct
import sys
from collections import deque

TWIPS = 15  # twips a pixel at 96 dpi


def rnd(value):
    return int(round(value))  # halves to even, like the program


def display_scale(width, height):
    """The book's enlargement on a screen of these pixels: the design's
    800 x 600 as large as the screen allows, never smaller, nudged so that
    whole logical pixels cover the screen exactly (as the program does)."""
    scale = max(1.0, min(width / 800, height / 600))

    def covers(f):
        return (round(round(width / f) * f) == width and
                round(round(height / f) * f) == height)

    if scale == 1.0 or covers(scale):
        return scale
    across, down = round(width / scale), round(height / scale)
    low = max((width - 0.5) / across, (height - 0.5) / down,
              width / (across + 0.5), height / (down + 0.5))
    high = min((width + 0.5) / across, (height + 0.5) / down,
               width / (across - 0.5), height / (down - 0.5))
    if low < high and covers((low + high) / 2):
        return (low + high) / 2
    return max(1.0, min(scale, width / across, height / down))


def device(scale, logical):
    """The screen pixel at the middle of a logical pixel."""
    return int((logical + 0.5) * scale)


def layout(width, height, page_w, page_h, scale=None):
    scale = scale or display_scale(width, height)
    w, h = rnd(width / scale) * TWIPS, rnd(height / scale) * TWIPS
    places = {}

    def put(name, left, top, cw, ch, inset=0):
        x = rnd(left / TWIPS) + inset
        y = rnd(top / TWIPS) + inset
        places[name] = (device(scale, x + rnd(cw / TWIPS) // 2),
                        device(scale, y + rnd(ch / TWIPS) // 2))

    # The palette at the top left, sized by its picture (90 pixels wide).
    button_w, button_h = 855, 1000
    tool_left = w - 1350 - 40
    # The first three tools take their pictures' size: the animation's.
    put("tool0", tool_left, 40, 1350, 1365)
    put("tool1", tool_left, 40 + 1365 + 40, 1350, 1365)
    put("tool2", tool_left, 40 + 2 * (1365 + 40), 1350, 1365)
    view_left, view_top = 1380 + 25, 25
    view_w = w - view_left - 1440 - 25
    view_h = h - button_h - 75
    bar = rnd(view_top + view_h + 25)
    put("next_drawing", view_left, bar, button_w, button_h)
    put("previous_page", view_left + button_w, bar, button_w, button_h)
    put("next_page", view_left + 2 * button_w, bar, button_w, button_h)
    view_right = view_left + view_w
    put("door", view_right - button_w, bar, button_w, button_h)
    put("restore", view_right - 2 * button_w, bar, button_w, button_h)
    put("undo", view_right - 3 * button_w, bar, button_w, button_h)
    put("texture", view_right + 10, h - 1095, 1455, 1095)
    half = rnd(button_h) // 2
    for i in range(16):
        left = view_left + 3 * button_w + 25 + (i % 8) * 495
        put(f"swatch{i}", left, bar + (half if i < 8 else 0), 495, 500)
    # The canvas in the middle of the viewport, inside its one-pixel border.
    page_left = (rnd(view_w - page_w * TWIPS) // 2) if view_w >= page_w * TWIPS else -(
        rnd(page_w * TWIPS - view_w) // 2)
    page_top = (rnd(view_h - page_h * TWIPS) // 2) if view_h >= page_h * TWIPS else -(
        rnd(page_h * TWIPS - view_h) // 2)
    origin_x = rnd(view_left / TWIPS) + 1 + rnd(page_left / TWIPS)
    origin_y = rnd(view_top / TWIPS) + 1 + rnd(page_top / TWIPS)
    print(f"scale={scale!r}")
    for name, (x, y) in places.items():
        print(f"{name}_x={x} {name}_y={y}")
    print(f"page_x={origin_x} page_y={origin_y}")


class Xwd:
    def __init__(self, path):
        data = open(path, "rb").read()
        header = struct.unpack(">25I", data[:100])
        header_size, self.width, self.height = header[0], header[4], header[5]
        self.line = header[12]
        colours = header[19]
        self.start = header_size + colours * 12
        self.order = "<I" if header[7] == 0 else ">I"  # the pixels' byte order
        self.data = data

    def pixel(self, x, y):
        offset = self.start + y * self.line + x * 4
        (value,) = struct.unpack(self.order, self.data[offset:offset + 4])
        return value & 0xFFFFFF


class Bmp:
    def __init__(self, path):
        data = open(path, "rb").read()
        if data[:2] != b"BM":
            raise SystemExit(f"{path} is no BMP")
        self.offset = struct.unpack("<I", data[10:14])[0]
        self.width, height = struct.unpack("<ii", data[18:26])
        self.bits = struct.unpack("<H", data[28:30])[0]
        self.top_down = height < 0
        self.height = abs(height)
        self.stride = (self.width * self.bits // 8 + 3) // 4 * 4
        self.data = data

    def pixel(self, x, y):
        row = y if self.top_down else self.height - 1 - y
        at = self.offset + row * self.stride + x * self.bits // 8
        b, g, r = self.data[at:at + 3]
        return (r << 16) | (g << 8) | b


def regions(screen, left, top, width, height, count, scale=1.0):
    def pixel(x, y):
        return screen.pixel(device(scale, x), device(scale, y))

    seen = bytearray(width * height)
    found = []
    for sy in range(0, height, 3):
        for sx in range(0, width, 3):
            if seen[sy * width + sx] or pixel(left + sx, top + sy) != 0xFFFFFF:
                continue
            queue = deque([(sx, sy)])
            seen[sy * width + sx] = 1
            points = []
            while queue:
                x, y = queue.popleft()
                points.append((x, y))
                for nx, ny in ((x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1)):
                    if 0 <= nx < width and 0 <= ny < height and not seen[ny * width + nx] \
                            and pixel(left + nx, top + ny) == 0xFFFFFF:
                        seen[ny * width + nx] = 1
                        queue.append((nx, ny))
            found.append(points)
    found.sort(key=len, reverse=True)
    for points in found[:count]:
        inside = set(points)
        # A point with a margin of white around it, nearest the middle.
        mx = sum(p[0] for p in points) / len(points)
        my = sum(p[1] for p in points) / len(points)
        best = None
        for x, y in points:
            if all((x + dx, y + dy) in inside for dx in (-6, 0, 6) for dy in (-6, 0, 6)):
                d = (x - mx) ** 2 + (y - my) ** 2
                if best is None or d < best[0]:
                    best = (d, x, y)
        if best:
            print(best[1], best[2], len(points))


def write_png(screen, out, x0, y0, width, height):
    import zlib
    rows = bytearray()
    for y in range(y0, y0 + height):
        rows.append(0)
        for x in range(x0, x0 + width):
            rows += screen.pixel(x, y).to_bytes(3, "big")

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(
            ">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    with open(out, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(bytes(rows), 9)))
        f.write(chunk(b"IEND", b""))


def main(argv):
    command, args = argv[1], argv[2:]
    if command == "layout":
        layout(*map(int, args[:4]), *map(float, args[4:5]))
    elif command == "regions":
        regions(Xwd(args[0]), *map(int, args[1:6]), *map(float, args[6:7]))
    elif command == "splash":
        width, height = map(int, args)
        scale = display_scale(width, height)
        left = (rnd(width / scale) - 648) // 2
        top = (rnd(height / scale) - 562) // 2 - 15
        print(*(rnd(v * scale) for v in (left, top, 648, 562)))
    elif command == "device":
        scale = float(args[0])
        print(device(scale, int(args[1])), device(scale, int(args[2])))
    elif command == "screen":
        print(f"{Xwd(args[0]).pixel(int(args[1]), int(args[2])):06x}")
    elif command == "bmp":
        print(f"{Bmp(args[0]).pixel(int(args[1]), int(args[2])):06x}")
    elif command == "bmpsize":
        b = Bmp(args[0])
        print(b.width, b.height)
    elif command == "gifsize":
        print(*struct.unpack("<HH", open(args[0], "rb").read()[6:10]))
    elif command == "pngsize":
        data = open(args[0], "rb").read()
        if data[:8] != b"\x89PNG\r\n\x1a\n":
            raise SystemExit("no PNG")
        print(*struct.unpack(">II", data[16:24]))
    elif command == "png":
        screen = Xwd(args[0])
        box = list(map(int, args[2:6])) or [0, 0, screen.width, screen.height]
        write_png(screen, args[1], *box)
    elif command == "distinct":
        b = Bmp(args[0])
        x, y, w, h = map(int, args[1:])
        print(len({b.pixel(i, j) for i in range(x, x + w) for j in range(y, y + h)}))
    else:
        raise SystemExit(__doc__)


if __name__ == "__main__":
    main(sys.argv)
