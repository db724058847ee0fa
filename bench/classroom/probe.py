#!/usr/bin/python3
"""Starts one program on the X server of $DISPLAY (an Xvfb started with -br)
and prints, as seen from outside, the seconds from its start to its first
painted window and, with --book, from a click on that window (the splash)
to the painted full-screen window; then its resident memory after --settle
seconds. Ends the program. One run; pair two programs by running it in turn.

  probe.py [--book] [--settle SECONDS] -- COMMAND [ARG...]
"""
import argparse
import os
import signal
import subprocess
import sys
import time

from proc import pss_kb, rss_kb
from xscreen import Screen, wait_for_windows

# A click on the illustration, below the title letters (window pixels).
SPLASH_CLICK = (320, 400)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--book", action="store_true")
    parser.add_argument("--settle", type=float, default=1.0)
    parser.add_argument("command", nargs="+")
    args = parser.parse_args()
    screen = Screen(os.environ["DISPLAY"])
    start = time.monotonic()
    program = subprocess.Popen(args.command, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    try:
        shown = wait_for_windows({0: screen}, full_screen=None, timeout=30)
        if not shown:
            sys.exit("no window showed")
        at, (x, y, _, _) = shown[0]
        figures = [f"window_s={at - start:.4f}"]
        if args.book:
            clicked = time.monotonic()
            screen.click(x + SPLASH_CLICK[0], y + SPLASH_CLICK[1])
            opened = wait_for_windows({0: screen}, full_screen=True, timeout=30)
            if not opened:
                sys.exit("the book did not open")
            figures.append(f"book_s={opened[0][0] - clicked:.4f}")
            screen.move(screen.width - 1, 0)
            screen.display.flush()
        time.sleep(args.settle)
        figures += [f"rss_kb={rss_kb(program.pid)}", f"pss_kb={pss_kb(program.pid)}"]
        print(" ".join(figures), flush=True)
    finally:
        program.send_signal(signal.SIGKILL)
        program.wait()


if __name__ == "__main__":
    main()
