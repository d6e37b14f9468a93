#!/usr/bin/env python3
"""Runs a benchmark program with interleaved repetitions and prints, per case, how fast ours is
against each peer: the peer's time divided by ours, from the best and from the median run.

  bench/ratios.py build/bin/bench_html_parse [--repetitions=N] [extra benchmark flags...]

Benchmarks are named Group/side/case; "ours" is compared with every other side of the same group
and case. Counters (allocs, frees, peak_bytes, ...) of ours, and the peers' peak bytes, are printed
from their first run.
"""
import json
import statistics
import subprocess
import sys
from collections import defaultdict


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    program, flags = sys.argv[1], sys.argv[2:]
    if not any(f.startswith("--benchmark_repetitions") for f in flags):
        flags.append("--benchmark_repetitions=7")
    run = subprocess.run(
        [program, "--benchmark_format=json", "--benchmark_enable_random_interleaving=true", *flags],
        check=True, capture_output=True, text=True)
    times = defaultdict(list)
    counters = {}
    for b in json.loads(run.stdout)["benchmarks"]:
        if b.get("run_type") != "iteration":
            continue
        name = b["run_name"]
        times[name].append(b["real_time"])
        counters.setdefault(name, {k: v for k, v in b.items()
                                   if k in ("allocs", "frees", "peak_bytes", "tree_bytes")})
    for name in sorted(times):
        group, side, case = (name.split("/", 2) + ["", ""])[:3]
        if side != "ours":
            continue
        ours = times[name]
        line = f"{group}/{case}: ours best {min(ours):.3f} median {statistics.median(ours):.3f}"
        for other in sorted(times):
            g, s, c = (other.split("/", 2) + ["", ""])[:3]
            if g == group and c == case and s != "ours":
                peer = times[other]
                line += (f" | {s} {min(peer) / min(ours):.2f}x best,"
                         f" {statistics.median(peer) / statistics.median(ours):.2f}x median")
                if "peak_bytes" in counters[other]:
                    line += f" peak {int(counters[other]['peak_bytes'])}"
        extra = " ".join(f"{k}={int(v)}" for k, v in counters[name].items())
        print(line + (f" [{extra}]" if extra else ""))


if __name__ == "__main__":
    main()
