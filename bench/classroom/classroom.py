#!/usr/bin/python3
"""A classroom on one machine: N copies of the book, each on its own X server
with its own copy of the book folder, opened from the splash and then used by
a child each. Everything is measured from outside the program.

  classroom.py PROGRAM COPIES SECONDS [--screen 1366x768] [--json FILE]
"""
import argparse
import json
import os
import select
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

from child import Book, Child
from proc import cpu_seconds, pss_kb, rss_kb
from probe import SPLASH_CLICK
from xscreen import Screen, start_xvfb, wait_for_windows

SETTLE_SECONDS = 5  # after the book opened, before idle is measured
IDLE_SECONDS = 10
FILL_TIMEOUT = 5.0  # a fill not on the screen by then counts as unseen
POLL_SECONDS = 0.004


def percentile(values, share):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(share * len(ordered)))] if ordered else float("nan")


class Copy:
    def __init__(self, program, work, index, width, height):
        self.index = index
        self.server, self.display_name = start_xvfb(width, height)
        self.screen = Screen(self.display_name)
        self.folder = os.path.join(work, f"book{index}")
        shutil.copytree(os.path.dirname(program), self.folder, symlinks=True)
        self.program = os.path.join(self.folder, os.path.basename(program))
        if os.path.exists(os.path.join(self.folder, "borra.txt")):
            os.remove(os.path.join(self.folder, "borra.txt"))
        self.log = open(os.path.join(work, f"log{index}"), "w")
        self.process = None

    def start(self):
        env = dict(os.environ, DISPLAY=self.display_name, QT_QPA_PLATFORM="xcb")
        self.started = time.monotonic()
        self.process = subprocess.Popen([self.program], env=env, stdout=self.log,
                                        stderr=subprocess.STDOUT)

    def alive(self):
        return self.process.poll() is None

    def stop(self):
        """Ends the program as a session would (it keeps its page); returns
        its exit status, or None when it had to be killed."""
        if self.alive():
            self.process.send_signal(signal.SIGTERM)
        try:
            return self.process.wait(timeout=30)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
            return None
        finally:
            self.server.terminate()
            self.server.wait()


def open_books(copies):
    """Starts every copy at once, then opens each book from its splash."""
    for copy in copies:
        copy.start()
    screens = {c.index: c.screen for c in copies}
    splashes = wait_for_windows(screens, full_screen=False, timeout=300)
    if len(splashes) < len(copies):
        sys.exit(f"only {len(splashes)} of {len(copies)} splash windows showed")
    clicked = {}
    for copy in copies:
        _, (x, y, _, _) = splashes[copy.index]
        clicked[copy.index] = time.monotonic()
        copy.screen.click(x + SPLASH_CLICK[0], y + SPLASH_CLICK[1])
    books = wait_for_windows(screens, full_screen=True, timeout=300)
    if len(books) < len(copies):
        sys.exit(f"only {len(books)} of {len(copies)} books opened")
    for copy in copies:
        copy.screen.move(copy.screen.width - 1, 0)
        copy.screen.display.flush()
    return ([splashes[c.index][0] - c.started for c in copies],
            [books[c.index][0] - clicked[c.index] for c in copies])


def cpu_share(copies, seconds, during):
    """Each copy's CPU over the time that `during` takes, as a share of a core."""
    before = [cpu_seconds(c.process.pid) for c in copies]
    start = time.monotonic()
    during(seconds)
    elapsed = time.monotonic() - start
    return [(cpu_seconds(c.process.pid) - b) / elapsed for c, b in zip(copies, before)]


def drive(copies, children, seconds):
    """Every child acts about once a second; a fill is timed from its click
    to its colour on the screen, and the child waits for it like a child
    would. Returns the fill times and how many fills never showed."""
    times, unseen = [], 0
    rng = children[0].random
    next_at = {c.index: time.monotonic() + rng.uniform(0, 1) for c in copies}
    pending = {}
    end = time.monotonic() + seconds
    while time.monotonic() < end or pending:
        now = time.monotonic()
        for copy in copies:
            i = copy.index
            if now < end and i not in pending and now >= next_at[i] and copy.alive():
                watched = children[i].act()
                copy.screen.display.flush()
                if watched:
                    pending[i] = watched
                next_at[i] = now + rng.uniform(0.5, 1.5)
        for i, (x, y, colour, clicked) in list(pending.items()):
            if copies[i].screen.pixel(x, y) == colour:
                times.append(time.monotonic() - clicked)
                children[i].fill_seen()
                del pending[i]
            elif time.monotonic() - clicked > FILL_TIMEOUT:
                unseen += 1
                print(f"copy {i}: the fill at {x},{y} never showed {colour:06x} "
                      f"(the screen shows {copies[i].screen.pixel(x, y):06x})", file=sys.stderr)
                del pending[i]
        if pending:
            time.sleep(POLL_SECONDS)
        else:
            wake = min(next_at.values())
            select.select([], [], [], max(0.0, min(wake - time.monotonic(), 0.1)))
    return times, unseen


def summary(values, scale=1.0):
    return {"median": statistics.median(values) * scale, "worst": max(values) * scale}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("program")
    parser.add_argument("copies", type=int)
    parser.add_argument("seconds", type=float)
    parser.add_argument("--screen", default="1366x768")
    parser.add_argument("--json")
    args = parser.parse_args()
    width, height = map(int, args.screen.split("x"))

    work = tempfile.mkdtemp(prefix="classroom.")
    copies = []
    try:
        copies = [Copy(args.program, work, i, width, height) for i in range(args.copies)]
        book = Book(copies[0].folder)
        splash, opening = open_books(copies)
        time.sleep(SETTLE_SECONDS)
        idle = cpu_share(copies, IDLE_SECONDS, time.sleep)
        rss_open = [rss_kb(c.process.pid) / 1024 for c in copies]
        pss_open = [pss_kb(c.process.pid) / 1024 for c in copies]
        children = [Child(c.screen, Book(c.folder) if i else book, seed=i)
                    for i, c in enumerate(copies)]
        fills = {}

        def driving(seconds):
            fills["times"], fills["unseen"] = drive(copies, children, seconds)

        driven = cpu_share(copies, args.seconds, driving)
        rss_driven = [rss_kb(c.process.pid) / 1024 if c.alive() else 0 for c in copies]
        died = sum(not c.alive() for c in copies)
        statuses = [c.stop() for c in copies]
        missing = sum(len(child.pages_missing()) for child in children)
        coloured = sum(len(child.coloured) for child in children)
        times = fills["times"]
        result = {
            "copies": args.copies, "seconds": args.seconds, "screen": args.screen,
            "splash_s": summary(splash), "book_s": summary(opening),
            "rss_open_mb": dict(summary(rss_open), total=sum(rss_open)),
            "pss_open_total_mb": sum(pss_open),
            "rss_driven_mb": dict(summary(rss_driven), total=sum(rss_driven)),
            "cpu_idle_pct": summary(idle, 100), "cpu_driven_pct": summary(driven, 100),
            "fill_ms": {"count": len(times), "median": statistics.median(times) * 1000,
                        "p95": percentile(times, 0.95) * 1000, "worst": max(times) * 1000}
            if times else {"count": 0},
            "fills_unseen": fills["unseen"], "copies_died": died,
            "unclean_exits": sum(s != 0 for s in statuses),
            "pages_coloured": coloured, "pages_lost": missing,
        }
        print(json.dumps(result), flush=True)
        if args.json:
            with open(args.json, "w") as f:
                json.dump(result, f)
    finally:
        for copy in copies:
            if copy.process and copy.alive():
                copy.process.kill()
            copy.server.terminate()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
