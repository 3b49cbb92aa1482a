#!/usr/bin/env python3
"""Markdown tables from the peer benchmark JSON (scripts/bench-peers.sh).

Benchmark names are METRIC/ENGINE/INPUT, e.g. Layout/litehtml/text_1M. Prints:
the ratio table (Lumenweave / peer per input and metric; below 1 = Lumenweave
faster or smaller), the absolute figures, and how time grows with document size
for each engine (cost per MB at each size, and the exponent k of time ~ size^k
between the smallest and largest size: 1 is linear).
"""
import json
import math
import re
import statistics
import sys
from collections import defaultdict

PEER = {"Parse": "Gumbo", "Layout": "litehtml", "LayoutCold": "litehtml", "Paint": "litehtml"}
UNIT_MS = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}


def load(path):
    with open(path) as f:
        data = json.load(f)
    runs = defaultdict(list)      # (metric, engine, input) -> [entries]
    medians = {}
    for b in data.get("benchmarks", []):
        if b.get("error_occurred"):
            print(f"note: {b['name']} failed: {b.get('error_message', '')}", file=sys.stderr)
            continue
        base = b.get("run_name", b["name"])
        parts = base.split("/")
        if len(parts) != 3:
            continue
        key = tuple(parts)
        if b.get("run_type") == "aggregate":
            if b.get("aggregate_name") == "median":
                medians[key] = b
        else:
            runs[key].append(b)
    figures = {}
    for key, entries in runs.items():
        src = [medians[key]] if key in medians else entries
        def pick(field):
            vals = [e[field] for e in src if field in e]
            return statistics.median(vals) if vals else None
        cpu = pick("cpu_time")
        unit = src[0].get("time_unit", "ns")
        figures[key] = {
            "ms": cpu * UNIT_MS[unit] if cpu is not None else None,
            "bpe": pick("bytes_per_element"),
            "elements": pick("elements"),
            "height": pick("doc_height"),
        }
    return data.get("context", {}), figures


def input_order(name):
    m = re.match(r"(\w+?)_(\d+)([KM])$", name)
    if m:
        shape, n, u = m.groups()
        kb = int(n) * (1024 if u == "M" else 1)
        return (0, ["text", "nested", "inline", "floats"].index(shape)
                if shape in ("text", "nested", "inline", "floats") else 9, kb, name)
    return (1, 0, 0, name)


def size_kb(name):
    m = re.match(r"\w+?_(\d+)([KM])$", name)
    return int(m.group(1)) * (1024 if m.group(2) == "M" else 1) if m else None


def fmt_ratio(a, b):
    if a is None or b is None or b == 0:
        return "–"
    return f"{a / b:.2f}"


def fmt_ms(v):
    if v is None:
        return "–"
    return f"{v:.3f}" if v < 1 else f"{v:.1f}" if v < 100 else f"{v:.0f}"


def fmt_num(v):
    return "–" if v is None else f"{v:,.0f}"


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: ratio_table.py RESULTS.json")
    ctx, fig = load(sys.argv[1])
    inputs = sorted({k[2] for k in fig}, key=input_order)
    get = lambda m, e, i, f: fig.get((m, e, i), {}).get(f)

    print(f"Lumenweave / peer, CPU time per run (median of repetitions when repeated); "
          f"{ctx.get('date', '')}, {ctx.get('num_cpus', '?')} CPUs, "
          f"{ctx.get('mhz_per_cpu', '?')} MHz. Below 1: Lumenweave faster or smaller.")
    print()
    print("| input | elements | parse vs Gumbo | parse+style+layout vs litehtml "
          "| the same, word widths cold | paint 1024x768 vs litehtml "
          "| heap per element vs litehtml |")
    print("|---|---:|---:|---:|---:|---:|---:|")
    logs = defaultdict(list)
    differ = []
    for i in inputs:
        h1, h2 = get("Layout", "Lumenweave", i, "height"), get("Layout", "litehtml", i, "height")
        mark = ""
        if h1 and h2 and max(h1, h2) > 1.5 * min(h1, h2):
            mark = " †"
            differ.append(i)
        elements = get("Layout", "Lumenweave", i, "elements") or get("Parse", "Lumenweave", i, "elements")
        cells = []
        for m in ("Parse", "Layout", "LayoutCold", "Paint"):
            a, b = get(m, "Lumenweave", i, "ms"), get(m, PEER[m], i, "ms")
            cells.append(fmt_ratio(a, b))
            if a and b:
                logs[m].append(math.log(a / b))
        a, b = get("Layout", "Lumenweave", i, "bpe"), get("Layout", "litehtml", i, "bpe")
        cells.append(fmt_ratio(a, b))
        if a and b:
            logs["Memory"].append(math.log(a / b))
        print(f"| {i}{mark} | {fmt_num(elements)} | " + " | ".join(cells) + " |")
    geo = [f"{math.exp(sum(v) / len(v)):.2f}" if v else "–" for v in
           (logs["Parse"], logs["Layout"], logs["LayoutCold"], logs["Paint"], logs["Memory"])]
    print("| geometric mean | | " + " | ".join(geo) + " |")
    if differ:
        print()
        print("† The two engines' document heights differ by more than 50 % on "
              + ", ".join(differ) + ". Their line-height models differ (Lumenweave's lines "
              "are taller, more so under a line-height property), but a gap this size may "
              "also mean one engine did not lay out or paint part of the page, and then the "
              "ratios there compare different work. Look at the viewports: run with "
              "LW_PEER_SNAPSHOTS=DIR and each paint benchmark saves its image there.")

    print()
    print("Absolute figures (ms of CPU per run; heap in bytes per HTML element; "
          "doc height in pixels shows both engines laid out a comparable page):")
    print()
    print("| input | parse LW | parse Gumbo | layout LW | layout litehtml | cold LW | cold litehtml "
          "| paint LW | paint litehtml | heap/elem LW | heap/elem litehtml | height LW "
          "| height litehtml |")
    print("|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|")
    for i in inputs:
        row = [fmt_ms(get("Parse", "Lumenweave", i, "ms")), fmt_ms(get("Parse", "Gumbo", i, "ms")),
               fmt_ms(get("Layout", "Lumenweave", i, "ms")), fmt_ms(get("Layout", "litehtml", i, "ms")),
               fmt_ms(get("LayoutCold", "Lumenweave", i, "ms")),
               fmt_ms(get("LayoutCold", "litehtml", i, "ms")),
               fmt_ms(get("Paint", "Lumenweave", i, "ms")), fmt_ms(get("Paint", "litehtml", i, "ms")),
               fmt_num(get("Layout", "Lumenweave", i, "bpe")), fmt_num(get("Layout", "litehtml", i, "bpe")),
               fmt_num(get("Layout", "Lumenweave", i, "height")),
               fmt_num(get("Layout", "litehtml", i, "height"))]
        print(f"| {i} | " + " | ".join(row) + " |")

    # Growth: cost per MB of input at each size, and the exponent k of time ~ size^k.
    shapes = defaultdict(dict)  # shape -> {kb: input}
    for i in inputs:
        kb = size_kb(i)
        if kb:
            shapes[i.rsplit("_", 1)[0]][kb] = i
    sizes = sorted({kb for s in shapes.values() for kb in s})
    if len(sizes) >= 2:
        print()
        print("Growth with document size: ms of CPU per MB of input at each size, and the "
              "exponent k of time ~ size^k between the smallest and largest size (1 = linear; "
              "for Paint, which draws one viewport whatever the size, 0 would mean the cost "
              "follows the visible part only).")
        print()
        head = " | ".join(f"per MB @ {size_label(kb)}" for kb in sizes)
        print(f"| shape | metric | engine | {head} | k |")
        print("|---|---|---|" + "---:|" * len(sizes) + "---:|")
        for shape, by_kb in shapes.items():
            for m in ("Parse", "Layout", "LayoutCold", "Paint"):
                for e in ("Lumenweave", PEER[m]):
                    cells, pts = [], []
                    for kb in sizes:
                        t = get(m, e, by_kb[kb], "ms") if kb in by_kb else None
                        cells.append("–" if t is None else f"{t / (kb / 1024):.0f}")
                        if t:
                            pts.append((kb, t))
                    k = "–"
                    if len(pts) >= 2 and pts[-1][0] != pts[0][0]:
                        k = f"{math.log(pts[-1][1] / pts[0][1]) / math.log(pts[-1][0] / pts[0][0]):.2f}"
                    print(f"| {shape} | {m} | {e} | " + " | ".join(cells) + f" | {k} |")


def size_label(kb):
    return f"{kb // 1024} MB" if kb >= 1024 and kb % 1024 == 0 else f"{kb} KB"


if __name__ == "__main__":
    main()
