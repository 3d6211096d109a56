#!/usr/bin/env python3
"""Wins every level of the bundled game's chain by its real goal, and holds "forward" in each
to see that this wins none.

1. Each level is played from its start with an input script: the player walks (the keyboard
   axes, turning and driving as a player does) along the level's paths to what its goal card
   asks for - the talk with Captain Ada, the seven treasures carried to the stand, the eight
   crystals, over 1000 points of gold and gems, the seven pieces of cargo on dock E, the
   probe through the three power cells - then into the exit. The level-complete panel shows
   (the game stands still under it); its NEXT button loads the next level and saves it.
2. Holding forward for 30 seconds in each level completes none: the exit stays closed.

    goals_playthrough.py WAYFINDER CONTENT_DIR [--keep DIR]
"""

import json
import math
import os
import subprocess
import sys
import tempfile

from checks import check, summary  # noqa: E402

BIN, CONTENT = sys.argv[1], sys.argv[2]
TMP = sys.argv[sys.argv.index("--keep") + 1] if "--keep" in sys.argv else tempfile.mkdtemp(prefix="wf-goals-")
# The routes and taps are shared with playthrough.py, which imports this file.
os.makedirs(TMP, exist_ok=True)

TURN = 3.0    # degrees a frame: Movement's 150 degrees a second at 50 frames a second
STEP = 0.18   # units a frame: Movement's speed of 9
PROBE = 0.1   # the Physics Lab's probe: 5 units a second


class Route:
    """An input script that walks the player with tank steering (turn on the spot, then
    drive), keeping track of where the player is, so that each leg starts where the last one
    ended (headings in steps of TURN, distances in steps of STEP)."""

    def __init__(self, x, z, yaw=0.0):
        self.x, self.z, self.yaw = x, z, yaw
        self.frame = 1
        self.lines = []

    def act(self, text, at=None):
        self.lines.append(f"{self.frame if at is None else at} {text}")

    def wait(self, frames):
        self.frame += frames

    def face(self, heading):
        d = (heading - self.yaw + 180) % 360 - 180
        n = round(abs(d) / TURN)
        if n:
            self.act(f"axis Horizontal {1 if d > 0 else -1}")
            self.wait(n)
            self.act("axis Horizontal 0")
            self.yaw += math.copysign(n * TURN, d)

    def to(self, x, z, stop=0.0):
        """Turns toward (x, z) and drives until `stop` short of it."""
        self.face(math.degrees(math.atan2(x - self.x, z - self.z)))
        a = math.radians(self.yaw)
        along = (x - self.x) * math.sin(a) + (z - self.z) * math.cos(a) - stop
        n = max(0, round(along / STEP))
        if n:
            self.act("axis Vertical 1")
            self.wait(n)
            self.act("axis Vertical 0")
            self.x += math.sin(a) * n * STEP
            self.z += math.cos(a) * n * STEP
        self.wait(1)
        return self

    def via(self, *points):
        for p in points:
            self.to(*p)
        return self

    def tap(self, id, settle=3):
        """A tap on a scene object: a click on the screen where the main camera shows it
        (worked out when the script runs, from the state in that frame)."""
        self.act(f"{TAP} {id}")
        self.wait(settle)
        return self

    def moved_to(self, x, z):
        """A teleport pad put the player here."""
        self.x, self.z = x, z

    def script(self):
        return "\n".join(self.lines) + "\n"


TAP = "#tap"


def screen_point(state, id):
    """Where the main camera shows object `id`'s collider centre, in screen pixels (1280 x
    720, from the bottom left), as a camera of the contract shows it (Euler angles applied
    z, x, y; left-handed, +Z forward)."""
    objs = objects(state)
    cam = next(o for o in state["objects"] if o["tag"] == "MainCamera" and o["activeInHierarchy"])
    fov = next(c["fields"]["fieldOfView"] for c in cam["components"] if c["type"] == "Camera")
    o = objs[id]
    centre = next((c["fields"]["center"] for c in o["components"] if c["type"].endswith("Collider")), [0, 0, 0])
    scale = o["localScale"]
    p = [o["position"][k] + centre[k] * scale[k] for k in range(3)]
    rx, ry = (math.radians(v) for v in cam["rotation"][:2])
    fwd = (math.sin(ry) * math.cos(rx), -math.sin(rx), math.cos(ry) * math.cos(rx))
    right = (math.cos(ry), 0, -math.sin(ry))
    up = (math.sin(ry) * math.sin(rx), math.cos(rx), math.cos(ry) * math.sin(rx))
    d = [p[k] - cam["position"][k] for k in range(3)]
    dot = lambda a, b: sum(a[k] * b[k] for k in range(3))  # noqa: E731
    t = math.tan(math.radians(fov) / 2)
    x = dot(d, right) / dot(d, fwd) / (t * 1280 / 720)
    y = dot(d, up) / dot(d, fwd) / t
    return round((x + 1) / 2 * 1280, 1), round((y + 1) / 2 * 720, 1)


def resolve_taps(name, scene, script):
    """Replaces each tap placeholder with a mouse press and release at the object's screen
    point in that frame: the script is run up to that frame to see where the camera is."""
    lines = script.splitlines()
    for k, line in enumerate(lines):
        if TAP not in line:
            continue
        frame, _, id = line.split()
        done = [ln for ln in lines[:k] if TAP not in ln]
        state, _ = run(f"{name}-to-{frame}", scene, "\n".join(done) + "\n", int(frame), quiet=True)
        x, y = screen_point(state, id)
        lines[k] = f"{frame} mouse down {x} {y}\n{int(frame) + 1} mouse up {x} {y}"
    return "\n".join(lines) + "\n"


def run(name, scene, script, frames, quiet=False):
    inp = os.path.join(TMP, name + ".txt")
    dump = os.path.join(TMP, name + ".json")
    with open(inp, "w") as f:
        f.write(script)
    cmd = [BIN, "run", "--project", CONTENT, "--prefs", os.path.join(TMP, name + ".prefs.json"), "--scene", scene,
           "--frames", str(frames), "--input", inp, "--trace", "--dump", dump]
    p = subprocess.run(cmd, capture_output=True, text=True)
    if not quiet or p.returncode:
        check(f"{name}: exit status 0", p.returncode == 0, p.stderr[-400:])
    with open(dump) as f:
        state = json.load(f)
    trace = [line.split(" ", 1)[1] for line in p.stdout.splitlines() if " " in line]
    return state, trace


def objects(state):
    return {o["id"]: o for o in state["objects"]}


def field(state, id, type_, name):
    o = objects(state).get(id)
    if not o:
        return None
    return next((c["fields"].get(name) for c in o["components"] if c["type"] == type_), None)


def goal_counts(state):
    out = {}
    for o in state["objects"]:
        for c in o["components"]:
            if c["type"] == "Goal":
                out[o["id"]] = (c["fields"]["count"], c["fields"]["required"])
    return out


# ---------------------------------------------------------------------------------------
# The routes. Each ends standing in the exit, with NEXT pressed 60 frames later.

def level1(r):
    r.to(0, -15.5)
    for _ in range(3):  # Ada speaks, the player answers
        r.tap("guide", settle=20)
        r.tap("playerTalk", settle=20)
    r.via((0, 30), (0, 48))
    return r


def carry_route(r, items, stand_side, corridor):
    """Carries each item (id, x, z) in turn: along the corridor x to its row, over to it,
    tapped from 2 units away, back along the corridor and set down beside the stand."""
    for id, slot, x, z, side in items:
        cx = corridor[side]
        r.via((cx, r.z), (cx, z))
        r.to(x, z, stop=2.2)
        r.tap(id)
        r.via((cx, z), (cx, stand_side[1]))
        r.to(stand_side[0] * (1 if side == "east" else -1), stand_side[1])
        r.act(f"click dropItem{slot}Button")
        r.wait(4)
    return r


def level2(r):
    items = [("item6", 6, -25, -30, "west"), ("item5", 5, -23, -6, "west"), ("item7", 7, 24, -8, "east"),
             ("item1", 1, 22, 20, "east"), ("item2", 2, 25, 26, "east"), ("item3", 3, 21, 32, "east"),
             ("item4", 4, 26, 38, "east")]
    r.to(-3, -34)
    carry_route(r, items, (3.2, 34), {"west": -10.5, "east": 10.5})
    r.via((3, 42), (0, 46), (0, 50))
    return r


def level3(r):
    r.via((-1.5, -38), (1.5, -30), (-6, -20), (-4, -12), (6, -12), (0, -3), (0, 8), (0, 10), (5, 14), (-6, 20),
          (6, 30), (0, 40), (0, 54))
    return r


def level4(r):
    # Round the supply crates and their barrels.
    r.via((-2, -38), (2, -32), (-2, -26), (2, -20), (-1.5, -14), (1.5, -6), (8, 2), (20, -2), (16, 10), (20, 24),
          (0, 16), (-6, 12), (-8, 0), (-20, -4), (-16, 6), (-20, 20), (-12, 38), (-12, 28), (-4, 26), (4, 30),
          (12, 38), (0, 40), (0, 46))
    return r


def level5(r):
    spots = [(8, -4, -40), (9, 4, -22), (10, -5, -17), (11, 3, 2), (12, -4, 6), (13, 4, 18), (14, -3, 24)]
    for slot, x, z in spots:
        r.via((0, r.z), (0, z))
        r.to(x, z, stop=2.0)
        r.tap(f"item{slot}")
        r.via((0, z), (0, 34))
        r.to(1.5, 35)
        r.tap(f"item{slot}")
    r.via((0, 40), (0, 46))
    return r


def physics_lab(r):
    """The probe slides with the axes (the player never turns): through each cell, then
    into the reactor."""
    lines = []
    frame = [1]
    pos = [r.x, r.z]

    def slide(x, z, across_first):
        dx, dz = x - pos[0], z - pos[1]
        legs = (("Horizontal", dx), ("Vertical", dz))
        for axis, d in legs if across_first else legs[::-1]:
            n = round(abs(d) / PROBE)
            if n:
                lines.append(f"{frame[0]} axis {axis} {1 if d > 0 else -1}")
                frame[0] += n
                lines.append(f"{frame[0]} axis {axis} 0")
                frame[0] += 1
        pos[0], pos[1] = x, z

    # Round the benches: up the middle, across to a cell, and so on.
    for x, z, across_first in ((-8, -16, False), (8, 0, False), (-7, 14, False), (0, 31, True)):
        slide(x, z, across_first)

    r.lines, r.frame = lines, frame[0]
    return r


CHAIN = [("Level1", level1, "Level2 3"), ("Level2", level2, "Level3 4"), ("Level3", level3, "Level4 5"),
         ("Level4", level4, "Level5 6"), ("Level5", level5, "PhysicsLab 7"), ("PhysicsLab", physics_lab, "GameOver 9")]

def main():
    only = [a for a in sys.argv[3:] if a in dict((n, 0) for n, _, _ in CHAIN)]
    for name, build, nxt in CHAIN:
        if only and name not in only:
            continue
        # Where the level puts its player (a spawner may move it at start).
        first = objects(run("start-" + name, name, "", 2, quiet=True)[0])
        walker = first["probe"] if name == "PhysicsLab" else first["player"]
        r = build(Route(walker["position"][0], walker["position"][2], walker["rotation"][1]))
        done = r.frame + 60
        script = resolve_taps("win-" + name, name, r.script() + f"{done} click nextButton\n")
        state, _ = run("won-" + name, name, script, done)
        paused = run("won-later-" + name, name, script, done - 20, quiet=True)[0]
        check(f"{name}: the game stands still under the panel", state["time"] == paused["time"],
              (state["time"], paused["time"]))
        goals = goal_counts(state)
        check(f"{name}: every goal met {goals}", all(n >= need for n, need in goals.values()), goals)
        finished = [o for o in state["objects"] for c in o["components"]
                    if c["type"] == "LevelExit" and c["fields"]["finished"]]
        check(f"{name}: the exit opened and showed the level-complete panel",
              bool(finished) and objects(state)["levelComplete"]["activeInHierarchy"])
        state, trace = run("win-" + name, name, script, done + 10)
        check(f"{name}: NEXT loads {nxt}", f"load: {nxt}" in trace, [t for t in trace if t.startswith("load:")])
        saved = json.load(open(os.path.join(TMP, f"win-{name}.prefs.json"))) if os.path.exists(
            os.path.join(TMP, f"win-{name}.prefs.json")) else {}
        if name != "PhysicsLab":
            check(f"{name}: the next level is saved", saved.get("levelAt") == int(nxt.split()[1]), saved)

    for name, _, nxt in CHAIN:
        if only and name not in only:
            continue
        state, trace = run("forward-" + name, name, "1 axis Vertical 1\n", 1500)
        exits = [c["fields"] for o in state["objects"] for c in o["components"] if c["type"] == "LevelExit"]
        check(f"{name}: 30 s of forward leave the exit closed", exits and not any(e["open"] or e["finished"]
                                                                                 for e in exits), exits)
        check(f"{name}: 30 s of forward complete nothing", not any(t.startswith("load:") and t != f"load: {name}"
                                                                     f" {state['scene']['index']}" for t in trace),
              [t for t in trace if t.startswith("load:")])

    return summary()


if __name__ == "__main__":
    sys.exit(main())
