#!/usr/bin/python3
"""One-page HTML report of `quillmoor simulate` runs, with PNG plots drawn with cairo.

usage: economy_report.py [--plot MAIN.png] OUT.html POLICY=RUN.csv [POLICY=RUN.csv ...]

--plot also writes the main plot (coins per second) as a PNG of its own (the README's).

Compares the policies: coins per second and highest cat over simulated time (coins per second
on a log scale), the time each policy took to reach each cat, the totals at the end and the
diamonds earned by source. Everything is drawn here; nothing is fetched. A CSV that is not what
`quillmoor simulate` writes (a missing column, a value that is not a number, no rows) stops the
report with a message that names the file and the line.
"""

import base64
import csv
import html
import io
import math
import sys

import cairo

COLOURS = [(0.85, 0.37, 0.25), (0.22, 0.55, 0.80), (0.35, 0.65, 0.30), (0.62, 0.40, 0.75)]
W, H = 900, 420
LEFT, RIGHT, TOP, BOTTOM = 80, 20, 40, 50


COLUMNS = ["minute", "day", "coins", "diamonds", "coins_per_second", "highest_cat",
           "cats_on_board", "purchases", "merges", "spawns"]
# The simulator's diamond sources, in its column order, with the names the report shows.
SOURCES = [("achievements", "achievements"), ("daily_tasks", "daily tasks"),
           ("login_rewards", "login rewards"), ("ads", "ads"), ("mystery_box", "mystery box"),
           ("minigames", "minigames"), ("refunds", "lucky machine refunds")]


class ReportError(Exception):
    pass


def read(path):
    """The rows of one simulator CSV as dicts of floats; ReportError when it is malformed."""
    try:
        f = open(path, newline="")
    except OSError as e:
        raise ReportError(f"{path}: cannot be read ({e.strerror})")
    with f:
        reader = csv.reader(f)
        header = next(reader, None)
        if header is None:
            raise ReportError(f"{path}: is empty; expected the header line of quillmoor simulate")
        wanted = COLUMNS + [f"diamonds_{k}" for k, _ in SOURCES] + ["diamonds_spent"]
        missing = [c for c in wanted if c not in header]
        if missing:
            raise ReportError(f"{path} line 1: the header lacks the column(s) {', '.join(missing)}")
        rows = []
        for number, cells in enumerate(reader, start=2):
            if not cells:
                continue
            if len(cells) != len(header):
                raise ReportError(
                    f"{path} line {number}: {len(cells)} values where the header has {len(header)}")
            row = {}
            for name, cell in zip(header, cells):
                try:
                    value = float(cell)
                except ValueError:
                    raise ReportError(f"{path} line {number}: {name} is not a number: {cell!r}")
                if not math.isfinite(value):
                    raise ReportError(f"{path} line {number}: {name} is not finite: {cell!r}")
                row[name] = value
            rows.append(row)
    if not rows:
        raise ReportError(f"{path}: has a header but no rows")
    return rows


def plot(title, ylabel, series, log=False, step=False):
    """series: [(name, [(x_days, y)])]. Returns PNG bytes."""
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, W, H)
    cr = cairo.Context(surface)
    cr.set_source_rgb(1, 0.98, 0.94)
    cr.paint()
    xs = [x for _, pts in series for x, _ in pts]
    ys = [y for _, pts in series for _, y in pts if not log or y > 0]
    if not xs or not ys:
        return surface_png(surface)
    xmax = max(xs) or 1
    if log:
        lo = math.floor(math.log10(min(ys)))
        hi = math.ceil(math.log10(max(ys))) or 1
        if hi <= lo:
            hi = lo + 1
        fy = lambda y: (math.log10(y) - lo) / (hi - lo)
        ticks = [(10**e, fy(10**e)) for e in range(lo, hi + 1)]
    else:
        top = max(ys) or 1
        fy = lambda y: y / top
        n = int(top) + 1 if top <= 12 else 6
        ticks = [(top * i / (n - 1 if n > 1 else 1), i / (n - 1 if n > 1 else 1)) for i in range(n)]
    pw, ph = W - LEFT - RIGHT, H - TOP - BOTTOM
    px = lambda x: LEFT + pw * x / xmax
    py = lambda f: TOP + ph * (1 - f)

    cr.select_font_face("DejaVu Sans", cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_NORMAL)
    cr.set_font_size(12)
    cr.set_line_width(1)
    for value, f in ticks:
        cr.set_source_rgba(0.4, 0.3, 0.2, 0.2)
        cr.move_to(LEFT, py(f))
        cr.line_to(W - RIGHT, py(f))
        cr.stroke()
        cr.set_source_rgb(0.3, 0.25, 0.2)
        label = f"1e{int(round(math.log10(value)))}" if log and value >= 1e4 else f"{value:g}"
        cr.move_to(8, py(f) + 4)
        cr.show_text(label)
    for i in range(6):
        x = xmax * i / 5
        cr.move_to(px(x) - 12, H - BOTTOM + 18)
        cr.show_text(f"{x:.2g} d" if xmax < 1 else f"{x:.1f} d")
    cr.set_font_size(16)
    cr.move_to(LEFT, 24)
    cr.show_text(title)
    cr.set_font_size(12)
    cr.move_to(LEFT + pw / 2 - 60, H - 12)
    cr.show_text("simulated days")
    cr.move_to(LEFT + pw - 160, 24)
    cr.show_text(ylabel)

    for i, (name, pts) in enumerate(series):
        r, g, b = COLOURS[i % len(COLOURS)]
        cr.set_source_rgb(r, g, b)
        cr.set_line_width(2)
        first = True
        last_y = None
        for x, y in pts:
            if log and y <= 0:
                first = True
                continue
            X, Y = px(x), py(fy(y))
            if first:
                cr.move_to(X, Y)
                first = False
            else:
                if step and last_y is not None:
                    cr.line_to(X, last_y)
                cr.line_to(X, Y)
            last_y = Y
        cr.stroke()
        cr.rectangle(LEFT + 10 + 120 * i, TOP + 6, 14, 14)
        cr.fill()
        cr.set_source_rgb(0.2, 0.15, 0.1)
        cr.move_to(LEFT + 30 + 120 * i, TOP + 18)
        cr.show_text(name)
    return surface_png(surface)


def bars(title, groups, series):
    """Horizontal bars: for each group (a source), one bar per series (a policy). Returns PNG."""
    height = TOP + 30 + len(groups) * (len(series) * 14 + 18) + 20
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, W, height)
    cr = cairo.Context(surface)
    cr.set_source_rgb(1, 0.98, 0.94)
    cr.paint()
    cr.select_font_face("DejaVu Sans", cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_NORMAL)
    cr.set_source_rgb(0.3, 0.25, 0.2)
    cr.set_font_size(16)
    cr.move_to(LEFT, 24)
    cr.show_text(title)
    cr.set_font_size(12)
    label_w = 170
    top = max([v for _, values in series for v in values] + [1])
    width = W - label_w - RIGHT - 60
    for i, (name, _) in enumerate(series):
        r, g, b = COLOURS[i % len(COLOURS)]
        cr.set_source_rgb(r, g, b)
        cr.rectangle(label_w + 120 * i, TOP - 4, 14, 14)
        cr.fill()
        cr.set_source_rgb(0.2, 0.15, 0.1)
        cr.move_to(label_w + 20 + 120 * i, TOP + 8)
        cr.show_text(name)
    y = TOP + 30
    for gi, group in enumerate(groups):
        cr.set_source_rgb(0.3, 0.25, 0.2)
        cr.move_to(8, y + len(series) * 7 + 4)
        cr.show_text(group)
        for i, (_, values) in enumerate(series):
            r, g, b = COLOURS[i % len(COLOURS)]
            cr.set_source_rgb(r, g, b)
            cr.rectangle(label_w, y, max(1.0, width * values[gi] / top) if values[gi] else 0, 12)
            cr.fill()
            cr.set_source_rgb(0.2, 0.15, 0.1)
            cr.move_to(label_w + width * values[gi] / top + 6, y + 10)
            cr.show_text(f"{values[gi]:g}")
            y += 14
        y += 18
    return surface_png(surface)


def surface_png(surface):
    out = io.BytesIO()
    surface.write_to_png(out)
    return out.getvalue()


def img(png):
    return f'<img src="data:image/png;base64,{base64.b64encode(png).decode()}">'


def main(argv):
    main_plot = None
    if len(argv) > 2 and argv[1] == "--plot":
        main_plot = argv[2]
        argv = argv[:1] + argv[3:]
    if len(argv) < 3 or any("=" not in a for a in argv[2:]):
        sys.stderr.write(__doc__)
        return 2
    runs = []
    try:
        for arg in argv[2:]:
            name, path = arg.split("=", 1)
            runs.append((name, read(path)))
    except ReportError as e:
        sys.stderr.write(f"economy_report: {e}\n")
        return 1

    def pts(rows, key):
        return [(r["minute"] / 1440, r[key]) for r in rows]

    cps = plot("Coins per second", "coins/s (log)", [(n, pts(r, "coins_per_second")) for n, r in runs], log=True)
    cat = plot("Highest cat reached", "cat number", [(n, pts(r, "highest_cat")) for n, r in runs], step=True)
    dia = plot("Diamonds held", "diamonds", [(n, pts(r, "diamonds")) for n, r in runs])
    earned = [(n, [rows[-1][f"diamonds_{k}"] for k, _ in SOURCES]) for n, rows in runs]
    sources = bars("Diamonds earned by source", [label for _, label in SOURCES], earned)
    source_rows = "".join(
        f"<tr><td>{html.escape(label)}</td>"
        + "".join(f"<td>{rows[-1][f'diamonds_{k}']:.0f}</td>" for _, rows in runs)
        + "</tr>"
        for k, label in SOURCES
    ) + "<tr><td>spent</td>" + "".join(
        f"<td>{rows[-1]['diamonds_spent']:.0f}</td>" for _, rows in runs) + "</tr>"

    top = int(max(max(r["highest_cat"] for r in rows) for _, rows in runs))
    reach = []
    for n, rows in runs:
        first = {}
        for r in rows:
            c = int(r["highest_cat"])
            for k in range(c + 1):
                first.setdefault(k, r["minute"])
        reach.append(first)

    def when(minutes):
        if minutes is None:
            return "&mdash;"
        return f"{minutes / 60:.1f} h" if minutes >= 60 else f"{minutes:.0f} min"

    header = "".join(f"<th>{html.escape(n)}</th>" for n, _ in runs)
    body = "".join(
        f"<tr><td>cat {k}</td>" + "".join(f"<td>{when(f.get(k))}</td>" for f in reach) + "</tr>"
        for k in range(top + 1)
    )
    totals = "".join(
        f"<tr><td>{html.escape(n)}</td><td>{rows[-1]['minute'] / 1440:.2f}</td>"
        f"<td>{rows[-1]['coins']:.4g}</td><td>{rows[-1]['diamonds']:.0f}</td>"
        f"<td>{int(rows[-1]['highest_cat'])}</td><td>{int(rows[-1]['purchases'])}</td>"
        f"<td>{int(rows[-1]['merges'])}</td><td>{int(rows[-1]['spawns'])}</td></tr>"
        for n, rows in runs
    )
    page = f"""<!doctype html><html><head><meta charset="utf-8"><title>Quillmoor economy</title>
<style>body{{font-family:sans-serif;background:#fbf6ee;color:#3a2c20;max-width:940px;margin:auto}}
table{{border-collapse:collapse;margin:8px 0}}td,th{{border:1px solid #d8c8b0;padding:3px 8px;text-align:right}}
img{{display:block;margin:10px 0}}</style></head><body>
<h1>Quillmoor economy: {len(runs)} policies</h1>
{img(cps)}{img(cat)}
<h2>Time to reach each cat</h2><table><tr><th></th>{header}</tr>{body}</table>
<h2>At the end</h2><table><tr><th>policy</th><th>days</th><th>coins</th><th>diamonds</th>
<th>highest cat</th><th>purchases</th><th>merges</th><th>spawns</th></tr>{totals}</table>
<h2>Diamonds by source</h2>
{img(sources)}
<table><tr><th>source</th>{header}</tr>{source_rows}</table>
{img(dia)}
</body></html>
"""
    with open(argv[1], "w") as f:
        f.write(page)
    if main_plot:
        with open(main_plot, "wb") as f:
            f.write(cps)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
