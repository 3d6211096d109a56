#!/usr/bin/env python3
"""The peer workload W(N) played by the real program: the trigger entries it counts must be
the ones the peer engines count (speed work must not change what happens).

usage: workload_entries.py WAYFINDER MAKE_WORKLOAD
"""
import json, os, subprocess, sys, tempfile

# (objects, frames, entries)
CASES = [(1000, 5000, 2673), (10000, 1000, 6300)]
ENTRY_POINTS = 30  # coinpickup3 adds this to HealthSystemLW's counter per entry

wayfinder, make_workload = sys.argv[1], sys.argv[2]
failed = 0
with tempfile.TemporaryDirectory() as tmp:
    for n, frames, expected in CASES:
        project = os.path.join(tmp, f"W{n}")
        subprocess.run([sys.executable, make_workload, str(n), str(frames), project], check=True)
        dump = os.path.join(tmp, f"W{n}.json")
        subprocess.run([wayfinder, "run", "--project", project, "--frames", str(frames), "--input",
                        os.path.join(project, "input.txt"), "--dump", dump],
                       check=True, stdout=subprocess.DEVNULL)
        with open(dump) as f:
            entries = json.load(f)["counters"]["HealthSystemLW"] / ENTRY_POINTS
        ok = entries == expected
        failed += not ok
        print(f"W({n}), {frames} frames: {entries:g} entries, expected {expected}: {'ok' if ok else 'FAILED'}")
sys.exit(1 if failed else 0)
