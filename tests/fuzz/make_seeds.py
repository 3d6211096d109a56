#!/usr/bin/env python3
"""Collects the fuzz targets' seed corpora into the build folder: the bundled content, the
scene, project, script and preferences parts of the acceptance cases, and the few seeds
kept in tests/fuzz/seeds. The YAML reader target takes the scene and project seeds."""
import argparse
import hashlib
import json
import pathlib
import shutil

try:
    import yaml
except ImportError:  # without PyYAML the acceptance cases are left out
    yaml = None


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--source", required=True, help="the source tree")
    ap.add_argument("--cases", required=True, help="the acceptance case folder (may be absent)")
    ap.add_argument("--out", required=True)
    a = ap.parse_args()
    src, out = pathlib.Path(a.source), pathlib.Path(a.out)
    if out.exists():
        shutil.rmtree(out)
    kinds = ("scene", "project", "script", "prefs", "yaml")
    for k in kinds:
        (out / k).mkdir(parents=True)

    def put(kind, text):
        data = text.encode() if isinstance(text, str) else text
        name = hashlib.sha1(data).hexdigest()[:16]
        # Scene and project files are also the YAML reader's seeds.
        for k in (kind, "yaml") if kind in ("scene", "project") else (kind,):
            (out / k / name).write_bytes(data)

    for p in sorted((src / "content" / "scenes").glob("*.yaml")):
        put("scene", p.read_bytes())
    put("project", (src / "content" / "game.yaml").read_bytes())
    for k in kinds:
        kept = src / "tests" / "fuzz" / "seeds" / k
        if kept.is_dir():
            for p in sorted(kept.iterdir()):
                put(k, p.read_bytes())

    cases = pathlib.Path(a.cases)
    for p in sorted(cases.glob("*.yaml")) if cases.is_dir() and yaml else []:
        case = yaml.safe_load(p.read_text())
        if not isinstance(case, dict):
            continue
        for text in (case.get("scenes") or {}).values():
            if isinstance(text, str):
                put("scene", text)
        if isinstance(case.get("game"), dict):
            put("project", yaml.safe_dump(case["game"], default_flow_style=None, sort_keys=False))
        runs = [case] + [r for r in case.get("runs") or [] if isinstance(r, dict)]
        for r in runs:
            if isinstance(r.get("input"), str):
                put("script", r["input"])
            if isinstance(r.get("prefs"), dict):
                put("prefs", json.dumps(r["prefs"]))
            if isinstance(r.get("prefs_raw"), str):
                put("prefs", r["prefs_raw"])


if __name__ == "__main__":
    main()
