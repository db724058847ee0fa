#!/usr/bin/python3
"""The classroom runs' figures as one table: report.py MANY.json ONE.json"""
import json
import sys


def main():
    runs = [json.load(open(path)) for path in sys.argv[1:]]
    rows = [
        ("start-up to splash, s (median / worst)", lambda r: "{median:.3f} / {worst:.3f}",
         "splash_s"),
        ("splash to book, s (median / worst)", lambda r: "{median:.3f} / {worst:.3f}", "book_s"),
        ("RSS, book open, MB (median / worst / all)",
         lambda r: "{median:.1f} / {worst:.1f} / {total:.0f}", "rss_open_mb"),
        ("PSS of all copies, book open, MB", lambda r: "{:.0f}", "pss_open_total_mb"),
        ("RSS after driving, MB (median / worst / all)",
         lambda r: "{median:.1f} / {worst:.1f} / {total:.0f}", "rss_driven_mb"),
        ("CPU idle, % of a core (median / worst)", lambda r: "{median:.2f} / {worst:.2f}",
         "cpu_idle_pct"),
        ("CPU driven, % of a core (median / worst)", lambda r: "{median:.1f} / {worst:.1f}",
         "cpu_driven_pct"),
        ("click to fill on screen, ms (median / p95 / worst)",
         lambda r: "{median:.0f} / {p95:.0f} / {worst:.0f}" if r["count"] else "none", "fill_ms"),
        ("fills watched / never shown", None, ("fill_ms", "fills_unseen")),
        ("copies died / ended uncleanly", None, ("copies_died", "unclean_exits")),
        ("pages coloured / lost", None, ("pages_coloured", "pages_lost")),
    ]
    print("| figure | " + " | ".join(f"N = {r['copies']}" for r in runs) + " |")
    print("|---|" + "---|" * len(runs))
    for title, form, key in rows:
        cells = []
        for run in runs:
            if form is None:
                first, second = (run[k] for k in key)
                first = first["count"] if isinstance(first, dict) else first
                cells.append(f"{first} / {second}")
            else:
                value = run[key]
                cells.append(form(value).format(**value) if isinstance(value, dict)
                             else form(value).format(value))
        print(f"| {title} | " + " | ".join(cells) + " |")


if __name__ == "__main__":
    main()
