"""A child at one copy of the book: random clicks and drags about once a
second (fills, pencil strokes and lines, page turns, palette and swatch
picks, never the door). Keeps the book's position the way the buttons move
it, so that a fill is aimed at the page on the screen and every page that
was coloured can be looked for on disk at the end."""
import contextlib
import io
import os
import random
import struct
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tests", "e2e"))
import pixels  # noqa: E402  (the window's layout rules, shared with the end-to-end tests)

PALETTE_WIDTH = 90
OUTLINE = 0x000000
SMALL_BLACK = 0x040000
ACTIONS = [("fill", 45), ("stroke", 15), ("turn", 15), ("palette", 15), ("swatch", 10)]


def gif_size(path):
    with open(path, "rb") as f:
        return struct.unpack("<HH", f.read(10)[6:10])


def layout(width, height, page_w, page_h):
    """The screen places of the book window's controls."""
    out = io.StringIO()
    with contextlib.redirect_stdout(out):
        pixels.layout(width, height, page_w, page_h)
    places = {}
    for word in out.getvalue().split():
        name, value = word.split("=")
        places[name] = float(value) if name == "scale" else int(value)
    return places


class Book:
    """The drawings of a book folder in the program's order, with the size
    of each page."""

    def __init__(self, folder):
        self.folder = folder
        logos = sorted(os.listdir(os.path.join(folder, "logos")), key=str.lower)
        self.drawings = [name.rsplit(".", 1)[0] for name in logos]
        self.pages = []
        for name in self.drawings:
            sizes = []
            while os.path.isfile(self.page_file(name, len(sizes) + 1, "gif")):
                sizes.append(gif_size(self.page_file(name, len(sizes) + 1, "gif")))
            self.pages.append(sizes)
        self.palette_height = {
            small: pixels.Bmp(os.path.join(folder, "paletas", f"paleta{small}.bmp")).height
            for small in ("grande", "peque")}

    def page_file(self, drawing, page, kind):
        return os.path.join(self.folder, "dibujos", drawing, f"{page}.{kind}")


class Child:
    def __init__(self, screen, book, seed):
        self.screen = screen
        self.book = book
        self.random = random.Random(seed)
        self.drawing, self.page = 0, 1
        self.colour = 0xFF0000  # the book opens with red
        self.coloured = set()  # (drawing, page) that a fill was seen on
        self.place_page()

    def place_page(self):
        sizes = self.book.pages[self.drawing]
        self.page_w, self.page_h = sizes[self.page - 1] if sizes else (0, 0)
        self.places = layout(self.screen.width, self.screen.height, self.page_w, self.page_h)

    def small(self):
        return "peque" in self.book.drawings[self.drawing]

    def on_page(self, margin=4):
        """A logical pixel of the page, as (x, y) on the window."""
        p = self.places
        return (p["page_x"] + self.random.randrange(margin, self.page_w - margin),
                p["page_y"] + self.random.randrange(margin, self.page_h - margin))

    def device(self, x, y):
        """The screen pixel at the middle of a logical pixel of the window."""
        scale = self.places["scale"]
        return pixels.device(scale, x), pixels.device(scale, y)

    def plain(self, x, y):
        """The colour of a logical pixel whose neighbours share it, or None:
        on an enlarged screen the pixels at a colour's edge are smoothed, and
        the program reads the page's own pixel, not the screen's blend."""
        colours = {self.screen.pixel(*self.device(x + dx, y + dy))
                   for dx in (-1, 0, 1) for dy in (-1, 0, 1)}
        return colours.pop() if len(colours) == 1 else None

    def act(self):
        """Does one action; returns (x, y, colour, time of the click) when
        it was a fill whose arrival on the screen can be watched."""
        names, weights = zip(*ACTIONS)
        action = self.random.choices(names, weights)[0]
        if self.page_w == 0:
            action = "turn"
        return getattr(self, action)()

    def fill(self):
        # A click on an outline fills nothing: aim inside a region.
        for _ in range(10):
            x, y = self.on_page()
            if self.plain(x, y) not in (None, self.colour, OUTLINE):
                x, y = self.device(x, y)
                clicked = time.monotonic()
                self.screen.click(x, y)
                return x, y, self.colour, clicked
        return None

    def stroke(self):
        p = self.places
        tool = self.random.choice(("tool1", "tool2"))  # pencil or straight line
        self.screen.click(p[tool + "_x"], p[tool + "_y"])
        (x0, y0), (x1, y1) = self.device(*self.on_page()), self.device(*self.on_page())
        self.screen.move(x0, y0)
        self.screen.press()
        for step in range(1, 9):
            self.screen.move(x0 + (x1 - x0) * step // 8, y0 + (y1 - y0) * step // 8)
        self.screen.release()
        self.screen.click(p["tool0_x"], p["tool0_y"])  # back to the bucket
        return None

    def turn(self):
        p = self.places
        count = len(self.book.pages[self.drawing])
        button = self.random.choices(("next_page", "previous_page", "next_drawing"), (5, 3, 2))[0]
        self.screen.click(p[button + "_x"], p[button + "_y"])
        if button == "next_page":
            self.page = self.page + 1 if self.page < count else 1
        elif button == "previous_page":
            self.page = self.page - 1 if self.page > 1 else count
        else:
            self.drawing = (self.drawing + 1) % len(self.book.drawings)
            self.page = 1
        self.place_page()
        return None

    def palette(self):
        height = self.book.palette_height["peque" if self.small() else "grande"]
        for _ in range(10):
            x, y = self.random.randrange(4, PALETTE_WIDTH - 4), self.random.randrange(4, height - 4)
            if self.plain(x, y) is not None:
                self.pick(*self.device(x, y))
                return None
        return None

    def swatch(self):
        p = self.places
        i = self.random.randrange(16)
        self.pick(p[f"swatch{i}_x"], p[f"swatch{i}_y"])
        return None

    def pick(self, x, y):
        self.colour = self.screen.pixel(x, y)
        # A small drawing fills up to its black outlines: black paint there
        # is a red too dark to tell from black.
        if self.small() and self.colour == OUTLINE:
            self.colour = SMALL_BLACK
        self.screen.click(x, y)

    def fill_seen(self):
        self.coloured.add((self.drawing, self.page))

    def pages_missing(self):
        """Coloured pages that are not on disk."""
        return [(d, p) for d, p in sorted(self.coloured)
                if not os.path.isfile(self.book.page_file(self.book.drawings[d], p, "bmp"))]
