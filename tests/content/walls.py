#!/usr/bin/env python3
"""Holds the bundled levels' walls to account: for every level, each of the input scripts
below is held for 30 s of game time (1500 frames of 0.02 s) from a fresh start, and the player
must end inside the level's bounds (the line of its edge walls, hedges, fences or rails),
standing at the height it walks at: never through a wall, out into the sky or fallen away.

A run that leaves the level by its exit is reported (so that the check that no level is
finished by holding forward can go here); the scene it ends in is then held to its own bounds.
A run in which the player falls into a hazard (the canyon, a gap between the docks, the icy
river: a "Death" zone) is held to the bounds at the frame of the fall: falling there is the
level's own danger, not a hole in its walls.

    walls.py WAYFINDER CONTENT_DIR
"""

import json
import os
import subprocess
import sys
import tempfile

from checks import check, summary  # noqa: E402

BIN, CONTENT = sys.argv[1], sys.argv[2]
TMP = tempfile.mkdtemp(prefix="wf-walls-")
FRAMES = 1500

# The inside of each level's edge (x0, z0, x1, z1), and the player's walking heights.
BOUNDS = {
    "Level1": [(-39.5, -49.5, 39.5, 59.5), (39.5, 7.3, 61.6, 12.7), (63.4, 4.4, 76.6, 15.6)],  # village, pier, islet
    "Level2": [(-59.5, -59.5, 59.5, 69.5)],
    "Level3": [(-17.5, -51.5, 21.2, 57.5)],
    "Level4": [(-49.5, -54.5, 49.5, 64.5)],
    "Level5": [(-7.8, -46.8, 7.8, 46.8)],
    "PhysicsLab": [(-20, -40, 20, 40)],
    "Lab_level2": [(-24, -36, 24, 39)],
    "Lab_level3": [(-26, -38, 26, 41)],
    "Lab_level4": [(-39.5, -39.5, 39.5, 59.5)],
    "Lab_level5": [(-39.5, -39.5, 39.5, 39.5)],
}
HEIGHTS = (0.9, 1.5)

# What is held: (name, script). Steering levels turn on Horizontal; the Physics Lab slides.
SCRIPTS = [
    ("forward", "1 axis Vertical 1\n"),
    ("forward, drifting right", "1 axis Vertical 1\n1 axis Horizontal 0.15\n"),
    ("forward, turning hard left", "1 axis Vertical 1\n1 axis Horizontal -1\n"),
    ("forward, zigzag", "1 axis Vertical 1\n" + "".join(
        f"{f} axis Horizontal {1 if (f // 150) % 2 == 0 else -1}\n{f + 40} axis Horizontal 0\n"
        for f in range(100, FRAMES, 150))),
]



def run(level, name, script, frames=FRAMES):
    """The final state, the scenes loaded, the first frame of the player's fall (or None)
    and any error."""
    stem = os.path.join(TMP, f"{level}-{len(name)}-{abs(hash(name))}-{frames}")
    with open(stem + ".txt", "w") as f:
        f.write(script)
    cmd = [BIN, "run", "--project", CONTENT, "--prefs", stem + ".prefs.json", "--scene", level, "--frames",
           str(frames), "--input", stem + ".txt", "--trace", "--dump", stem + ".json"]
    p = subprocess.run(cmd, capture_output=True, text=True)
    if p.returncode != 0:
        return None, [], None, p.stderr
    with open(stem + ".json") as f:
        state = json.load(f)
    lines = [line.split(" ", 1) for line in p.stdout.splitlines() if " " in line]
    loads = [text.split(" ", 1)[1] for _, text in lines if text.startswith("load: ")]
    fall = next((int(f) for f, text in lines if text == "anim: Player Death"), None)
    return state, loads, fall, ""


for level in BOUNDS:
    for name, script in SCRIPTS:
        state, loads, fall, err = run(level, name, script)
        what = f"{level}, {name} for 30 s"
        if state is None:
            check(what + ": runs", False, err)
            continue
        if fall is not None and len(loads) == 1:
            print("note ", f"{what}: fell into a hazard at frame {fall}")
            state, loads, _, err = run(level, name, script, frames=fall + 1)
        scene = state["scene"]["name"]
        if len(loads) > 1:
            print("note ", f"{what}: left the level by its exit ({', '.join(loads[1:])})")
        player = next((o for o in state["objects"] if o["id"] == "player"), None)
        if scene not in BOUNDS or player is None:
            print("note ", f"{what}: ended in {scene}, which has no player to hold")
            continue
        x, y, z = player["position"]
        inside = any(x0 <= x <= x1 and z0 <= z <= z1 for x0, z0, x1, z1 in BOUNDS[scene])
        check(f"{what}: the player is inside {scene}", inside and HEIGHTS[0] <= y <= HEIGHTS[1],
              f"at ({x:.2f}, {y:.2f}, {z:.2f})")

sys.exit(summary())
