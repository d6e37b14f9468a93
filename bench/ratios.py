#!/usr/bin/env python3
"""Runs benchmark programs with interleaved repetitions and prints, per case, how fast ours is against
each peer: the peer's time divided by ours, from the best and from the median run (above 1: ours is
faster). One line per pair of our case and a peer.

  bench/ratios.py PROGRAM [--benchmark_repetitions=N (default 7)] [extra benchmark flags...]
  bench/ratios.py --all [BINDIR] [extra benchmark flags...]   (every bench_* in BINDIR, default build/bin)
  bench/ratios.py SAVED.json   (a report saved with --benchmark_out=SAVED.json)

Pin the run to cores with taskset (taskset -c 0-5 bench/ratios.py ...): the programs inherit it.

Benchmarks named Group/side/case compare the side "ours" with every other side of the same group and
case. Others are paired through PAIRS below: our name prefix, the peer's prefix and the peer's label;
what follows the prefix (arguments, a captured name) is the case. Times are converted from each run's
own unit. Counters of ours, and the peers' peak bytes, are printed from their first run; a benchmark
that is neither ours nor a peer is printed alone.
"""
import json
import os
import statistics
import subprocess
import sys
from collections import defaultdict

# Our benchmark's name prefix -> {peer's name prefix: label printed for the peer}.
PAIRS = {
    "BM_TweenPass": {"BM_PlainEaseLoop": "plain-loop"},
    "BM_ShellIconsCold": {"BM_GtkShellIconsCold": "gtk"},
    "BM_ShellIconsWarm": {"BM_GtkShellIconsWarm": "gtk"},
    "BlurRow": {"FloatGaussian": "float-gaussian"},
    "BM_MatchSheetOnPage": {"BM_LitehtmlMatchSheetOnPage": "litehtml"},
    "BM_CSSParseSheet": {"BM_LitehtmlParseSheet": "litehtml"},
    "BM_MeasureGetPixels": {"BM_LitehtmlCvtUnits": "litehtml"},
    "BM_ValueTextToMeasureAndBorder": {"BM_LitehtmlValueText": "litehtml"},
    "BM_ValueTokensToMeasureAndBorder": {"BM_LitehtmlValueText": "litehtml"},
    "BM_PaintDeclarationsFromText": {"BM_LitehtmlPaintDeclarations": "litehtml"},
    "BM_PaintDeclarationsFromTokens": {"BM_LitehtmlPaintDeclarations": "litehtml"},
    "BM_FontCacheHit": {"BM_CairoToyFontFace": "cairo"},
    "BM_MatrixMultiply": {"BM_CairoMatrixMultiply": "cairo"},
    "BM_MatrixTransformPoint": {"BM_CairoMatrixTransformPoint": "cairo"},
    "BM_FillRectangle": {"BM_CairoRectanglePath": "cairo"},
    "BM_FastStringAddChar": {"BM_U16StringPushBackReserved": "u16string"},
    "BM_FastStringAddPieces": {"BM_U16StringAppendPiecesReserved": "u16string"},
    "BM_AddUTF8": {"BM_IcuStrToUTF8": "icu"},
    "TextColumn/FloatMap": {"TextColumn/RowReference": "row-reference"},
    "TooWide/FloatMap": {"TooWide/RowReference": "row-reference"},
    "BM_ColorMatrixAlphaOnly": {"BM_CairoPaintWithAlpha": "cairo"},
    "BM_ColorMatrixFull": {"BM_CairoPaintWithAlpha": "cairo"},
    "BM_FillPathRoundRects": {"BM_CairoFillRoundRects": "cairo"},
    "BM_DrawString": {"BM_HarfBuzzAndCairo": "harfbuzz+cairo"},
    "BM_CanvasPage": {"BM_CairoPage": "cairo"},
    "BM_MeasureStringCold": {"BM_HarfBuzzShape": "harfbuzz", "BM_PangoLayoutSize": "pango"},
    "BM_MeasureStringWarm": {"BM_HarfBuzzShape": "harfbuzz", "BM_PangoLayoutSize": "pango"},
    "BM_MeasureStringPastTheCache": {"BM_HarfBuzzShape": "harfbuzz", "BM_PangoLayoutSize": "pango"},
    "BM_BmpDecode_Ours": {"BM_BmpDecode_GdkPixbuf": "gdk-pixbuf"},
    "BM_IcoDecode_Ours": {"BM_IcoDecode_GdkPixbuf": "gdk-pixbuf"},
    "BM_GifAllFrames_Ours": {"BM_GifAllFrames_GdkPixbuf": "gdk-pixbuf"},
    "BM_MatchFace_CacheHit": {"BM_MatchFace_DirectFcFontMatch": "fontconfig"},
    "BM_ShapeLine_Ours": {"BM_ShapeLine_BareHarfBuzz": "harfbuzz"},
    "BM_Insert<BenchHtTable, false>": {"BM_Insert<BenchStdTable, false>": "std"},
    "BM_Hit<BenchHtTable, false>": {"BM_Hit<BenchStdTable, false>": "std"},
    "BM_Miss<BenchHtTable>": {"BM_Miss<BenchStdTable>": "std"},
    "BM_Delete<BenchHtTable>": {"BM_Delete<BenchStdTable>": "std"},
    "BM_Insert<BenchHtTable, true>": {"BM_Insert<BenchStdTable, true>": "std"},
    "BM_Hit<BenchHtTable, true>": {"BM_Hit<BenchStdTable, true>": "std"},
    "BM_HtmlParserPage": {"BM_Libxml2HtmlSaxPage": "libxml2-sax"},
    "BM_HtmlParserFragments": {"BM_Libxml2HtmlSaxFragments": "libxml2-sax"},
    "BM_HtmlTokenizerPage": {"BM_Libxml2HtmlSaxPage": "libxml2-sax"},
    "BM_NodeTreeNextNodeWalk": {"BM_NodeTreeLibxmlWalk": "libxml2"},
    "BM_NodeTreeFindNodebyAttr": {"BM_NodeTreeLibxmlFindByAttr": "libxml2"},
    "BM_NodeListSortbyAttr": {"BM_NodeListStdSortSameComparison": "std-sort"},
    "BM_ReadNumEx": {"BM_FromChars": "from_chars"},
    "StyleApply/ours": {"BM_LitehtmlParseStyles": "litehtml"},
    "BM_ParseLegacyTable": {"BM_LitehtmlParseLegacyTable": "litehtml"},
    "BM_Query": {"BM_LitehtmlQuery": "litehtml", "BM_LibxmlXPathQuery": "libxml2-xpath"},
    "BM_TemplateRender": {"BM_HandWrittenLoop": "hand-written"},
}

# A peer's memory counters printed beside the ratio, with their labels.
PEER_MEMORY = (("peak_bytes", "peak"), ("page_bytes", "page bytes"))

NANOSECONDS = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}

# Keys of a run that are not user counters.
RUN_FIELDS = {
    "name", "family_index", "per_family_instance_index", "run_name", "run_type", "repetitions",
    "repetition_index", "threads", "iterations", "real_time", "cpu_time", "time_unit", "label",
    "error_occurred", "error_message", "aggregate_name", "aggregate_unit", "bytes_per_second",
    "items_per_second",
}


def read_runs(report):
    """Per benchmark name: its times in nanoseconds and the counters of its first run."""
    times = defaultdict(list)
    counters = {}
    for run in report["benchmarks"]:
        if run.get("run_type") != "iteration" or run.get("error_occurred"):
            continue
        name = run["run_name"]
        times[name].append(run["real_time"] * NANOSECONDS[run.get("time_unit", "ns")])
        counters.setdefault(name, {k: v for k, v in run.items()
                                   if k not in RUN_FIELDS and isinstance(v, (int, float))})
    return times, counters


def split_case(name):
    """(ours prefix or None, case) for a name that is ours; (peer prefix, case) otherwise."""
    for ours, peers in PAIRS.items():
        for prefix in (ours, *peers):
            if name == prefix or name.startswith(prefix + "/"):
                return prefix, name[len(prefix) + 1:]
    return None, None


def pairs_of(names):
    """Yields (ours, peer, peer label, printed case) for every pair among the names."""
    by_prefix = {}
    for name in names:
        prefix, case = split_case(name)
        if prefix is not None:
            by_prefix[(prefix, case)] = name
    for name in names:
        parts = name.split("/", 2)
        if len(parts) == 3 and parts[1] == "ours" and split_case(name)[0] is None:
            group, _, case = parts
            for other in names:
                g, s, c = (other.split("/", 2) + ["", ""])[:3]
                if g == group and c == case and s != "ours":
                    yield name, other, s, f"{group}/{case}"
            continue
        prefix, case = split_case(name)
        for peer, label in PAIRS.get(prefix, {}).items():
            if (peer, case) in by_prefix:
                yield name, by_prefix[(peer, case)], label, f"{prefix}/{case}" if case else prefix


def show_time(nanoseconds):
    for unit in ("s", "ms", "us"):
        if nanoseconds >= NANOSECONDS[unit]:
            return f"{nanoseconds / NANOSECONDS[unit]:.3f} {unit}"
    return f"{nanoseconds:.1f} ns"


def show_counters(counters):
    return " ".join(f"{k}={v:.0f}" if v >= 100 or v == int(v) else f"{k}={v:.3g}"
                    for k, v in counters.items())


def report_lines(times, counters):
    names = sorted(times)
    paired = set()
    lines = []
    for ours, peer, label, case in pairs_of(names):
        paired.update((ours, peer))
        mine, theirs = times[ours], times[peer]
        line = (f"{case}: ours best {show_time(min(mine))} median {show_time(statistics.median(mine))}"
                f" | {label} {min(theirs) / min(mine):.2f}x best,"
                f" {statistics.median(theirs) / statistics.median(mine):.2f}x median")
        for counter, label in PEER_MEMORY:
            if counter in counters[peer]:
                line += f" {label} {counters[peer][counter]:.0f}"
        if counters[ours]:
            line += f" [{show_counters(counters[ours])}]"
        lines.append(line)
    for name in names:
        if name not in paired:
            extra = f" [{show_counters(counters[name])}]" if counters[name] else ""
            lines.append(f"{name}: best {show_time(min(times[name]))}"
                         f" median {show_time(statistics.median(times[name]))} (no peer){extra}")
    return lines


def run_program(program, flags):
    if program.endswith(".json"):
        with open(program) as saved:
            return report_lines(*read_runs(json.load(saved)))
    if not any(f.startswith("--benchmark_repetitions") for f in flags):
        flags = [*flags, "--benchmark_repetitions=7"]
    run = subprocess.run(
        [program, "--benchmark_format=json", "--benchmark_enable_random_interleaving=true", *flags],
        check=True, capture_output=True, text=True)
    return report_lines(*read_runs(json.loads(run.stdout)))


def main():
    args = sys.argv[1:]
    if not args:
        sys.exit(__doc__)
    if args[0] != "--all":
        print("\n".join(run_program(args[0], args[1:])))
        return
    rest = args[1:]
    bindir = rest.pop(0) if rest and not rest[0].startswith("-") else "build/bin"
    flags = rest
    failed = []
    for program in sorted(os.listdir(bindir)):
        path = os.path.join(bindir, program)
        if not program.startswith("bench_") or not os.access(path, os.X_OK):
            continue
        print(f"== {program}", flush=True)
        try:
            lines = run_program(path, flags)
        except subprocess.CalledProcessError as error:
            failed.append(program)
            print(f"failed with exit code {error.returncode}: {error.stderr.strip()[-300:]}")
            continue
        print("\n".join(lines), flush=True)
    if failed:
        sys.exit(f"failed: {' '.join(failed)}")


if __name__ == "__main__":
    main()
