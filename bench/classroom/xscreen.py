"""One private X server seen from outside: when a window shows, what a pixel
of the screen is, and a child's pointer (XTEST). Debian's python3-xlib."""
import os
import select
import subprocess
import time

from Xlib import X, display
from Xlib.ext import xtest

BLACK = 0  # the root window's colour (-br): nothing painted there yet


def start_xvfb(width, height):
    """A fresh Xvfb of the given size; returns (process, display name)."""
    read_end, write_end = os.pipe()
    server = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-screen", "0", f"{width}x{height}x24",
         "-dpi", "96", "-br", "-nolisten", "tcp", "-noreset"],
        pass_fds=[write_end], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    number = b""
    while not number.endswith(b"\n"):
        chunk = os.read(read_end, 16)
        if not chunk:
            raise SystemExit("Xvfb did not start")
        number += chunk
    os.close(read_end)
    return server, ":" + number.decode().strip()


class Screen:
    """A client of one X server that watches top-level windows being mapped
    and reads pixels back the way the child sees them."""

    def __init__(self, name):
        self.display = display.Display(name)
        self.root = self.display.screen().root
        geometry = self.root.get_geometry()
        self.width, self.height = geometry.width, geometry.height
        self.root.change_attributes(event_mask=X.SubstructureNotifyMask)
        self.display.sync()
        self.mapped = []

    def fileno(self):
        return self.display.fileno()

    def take_events(self):
        """Reads what arrived: top-level windows mapped and unmapped."""
        while self.display.pending_events():
            event = self.display.next_event()
            if event.type == X.MapNotify:
                self.mapped.append(event.window)
            elif event.type in (X.UnmapNotify, X.DestroyNotify):
                self.mapped = [w for w in self.mapped if w.id != event.window.id]

    def pixel(self, x, y):
        image = self.root.get_image(x, y, 1, 1, X.ZPixmap, 0xFFFFFFFF)
        return int.from_bytes(image.data[:3], "little")

    def painted_window(self, full_screen):
        """A mapped top-level window with its content on the screen (some
        sampled pixel no longer the bare root), as (x, y, width, height):
        one that covers the screen, one that does not, or with None any."""
        for window in self.mapped:
            try:
                g = window.get_geometry()
            except Exception:  # gone in the meantime
                continue
            covers = g.width == self.width and g.height == self.height
            if full_screen is not None and full_screen != covers:
                continue
            samples = [(g.x + g.width * i // 4, g.y + g.height * j // 4)
                       for i, j in ((2, 2), (1, 1), (3, 1), (1, 3), (3, 3))]
            if any(self.pixel(x, y) != BLACK for x, y in samples
                   if 0 <= x < self.width and 0 <= y < self.height):
                return g.x, g.y, g.width, g.height
        return None

    def move(self, x, y):
        xtest.fake_input(self.display, X.MotionNotify, x=x, y=y)

    def press(self):
        xtest.fake_input(self.display, X.ButtonPress, 1)

    def release(self):
        xtest.fake_input(self.display, X.ButtonRelease, 1)

    def click(self, x, y):
        self.move(x, y)
        self.press()
        self.release()
        self.display.flush()


def wait_for_windows(waiting, full_screen, timeout):
    """Waits until each Screen of {key: Screen} shows a painted window (as
    Screen.painted_window picks it); returns {key: (monotonic time, geometry)}
    for those that did. Polls the pixels of mapped windows every few
    milliseconds and otherwise sleeps on the X connections."""
    found = {}
    deadline = time.monotonic() + timeout
    while len(found) < len(waiting) and time.monotonic() < deadline:
        open_screens = [(k, s) for k, s in waiting.items() if k not in found]
        for key, screen in open_screens:
            screen.take_events()
            if screen.mapped:
                geometry = screen.painted_window(full_screen)
                if geometry:
                    found[key] = (time.monotonic(), geometry)
        any_mapped = any(s.mapped for k, s in open_screens if k not in found)
        select.select([s for k, s in open_screens if k not in found], [], [],
                      0.003 if any_mapped else 0.05)
    return found
