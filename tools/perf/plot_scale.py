#!/usr/bin/env python3
"""Plots the frame cost of the scale workload W(N) against N from Google Benchmark output.

    wf_bench --benchmark_filter=BM_Workload --benchmark_repetitions=5 \
        --benchmark_out=now.json --benchmark_out_format=json
    tools/perf/plot_scale.py docs/images/scale.png before=before.json now=now.json

Each LABEL=FILE is one series: the median of the repetitions of BM_Workload/N (CPU time), with
the range of the repetitions as error bars. The left panel is the time of a frame, the right
one that time divided by N (flat is the goal).
"""
import json
import statistics
import sys
from collections import defaultdict

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402

GOALS = {1000: 60.0, 10000: 1000.0}  # µs a frame


def frame_times(path):
    """N -> CPU µs of each repetition of BM_Workload/N."""
    with open(path) as f:
        data = json.load(f)
    per_n = defaultdict(list)
    scale = {"ns": 1e-3, "us": 1.0, "ms": 1e3, "s": 1e6}
    for b in data["benchmarks"]:
        if b.get("run_type") != "iteration" or not b["name"].startswith("BM_Workload/"):
            continue
        n = int(b["name"].split("/")[1])
        per_n[n].append(b["cpu_time"] * scale[b["time_unit"]])
    if not per_n:
        sys.exit(f"{path}: no BM_Workload results")
    return dict(sorted(per_n.items()))


def main():
    if len(sys.argv) < 3 or any("=" not in a for a in sys.argv[2:]):
        sys.exit(__doc__)
    out = sys.argv[1]
    fig, (frame_ax, object_ax) = plt.subplots(1, 2, figsize=(10, 4))
    for arg in sys.argv[2:]:
        label, path = arg.split("=", 1)
        times = frame_times(path)
        ns = list(times)
        for ax, div in ((frame_ax, lambda n: 1.0), (object_ax, lambda n: n / 1000.0)):
            med = [statistics.median(times[n]) / div(n) for n in ns]
            lo = [m - min(times[n]) / div(n) for m, n in zip(med, ns)]
            hi = [max(times[n]) / div(n) - m for m, n in zip(med, ns)]
            ax.errorbar(ns, med, yerr=[lo, hi], marker="o", capsize=3, label=label)
    frame_ax.scatter(list(GOALS), list(GOALS.values()), marker="_", s=400, color="red", label="goal", zorder=3)
    frame_ax.set(xscale="log", yscale="log", xlabel="objects N", ylabel="µs a frame (CPU)",
                 title="W(N): one frame")
    object_ax.set(xscale="log", xlabel="objects N", ylabel="ns per object and frame",
                  title="W(N): per object")
    object_ax.set_ylim(bottom=0)
    for ax in (frame_ax, object_ax):
        ax.grid(True, which="both", alpha=0.3)
        ax.legend()
    fig.tight_layout()
    fig.savefig(out, dpi=100)


if __name__ == "__main__":
    main()
