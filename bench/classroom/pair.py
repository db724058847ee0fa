#!/usr/bin/python3
"""Pairs two programs' start-up and memory as probe.py sees them: the two in
turn, RUNS times each on the X server of $DISPLAY, then the median of each
figure and the median of the ratios A/B run by run.

  pair.py RUNS 'PROBE ARGS A' 'PROBE ARGS B'
e.g. pair.py 11 '--book -- book/binimus' '-- bare_window 648 562'
"""
import os
import shlex
import statistics
import subprocess
import sys

here = os.path.dirname(os.path.abspath(__file__))


def probe(arguments):
    out = subprocess.run([sys.executable, os.path.join(here, "probe.py"), *arguments],
                         capture_output=True, text=True, check=True).stdout
    return {k: float(v) for k, v in (word.split("=") for word in out.split())}


def main():
    runs, a, b = int(sys.argv[1]), shlex.split(sys.argv[2]), shlex.split(sys.argv[3])
    probe(a), probe(b)  # warm the file cache
    pairs = [(probe(a), probe(b)) for _ in range(runs)]
    for name in pairs[0][0]:
        if name not in pairs[0][1]:
            print(f"{name:10} A {statistics.median(x[name] for x, _ in pairs):10.4f}")
            continue
        ma = statistics.median(x[name] for x, _ in pairs)
        mb = statistics.median(y[name] for _, y in pairs)
        ratio = statistics.median(x[name] / y[name] for x, y in pairs)
        print(f"{name:10} A {ma:10.4f}  B {mb:10.4f}  A/B {ratio:.3f}")


if __name__ == "__main__":
    main()
