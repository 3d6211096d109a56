#!/usr/bin/env python3
"""Plays the bundled game headless over several runs that share one preferences file:

1. from the splash through the start menu's screens to the level-select screen, where only
   the first level's button works;
2. the first level, walked with the keyboard axis to its golden gate: the second level
   loads and the saved level rises;
3. the level-select screen again: the second button works now, and pressing the first one
   opens the first level;
4. a new run keeps the progress; M on the level-select screen erases it;
5. the next level-select screen frees only the first button again;
6. every level of the chain is walked (north, with the keyboard axis) to its exit, which
   opens the next scene of the build list (the Physics Lab's probe rolls along ahead).

    playthrough.py WAYFINDER CONTENT_DIR
"""

import json
import os
import subprocess
import sys
import tempfile

BIN, CONTENT = sys.argv[1], sys.argv[2]
TMP = tempfile.mkdtemp(prefix="wf-playthrough-")
PREFS = os.path.join(TMP, "prefs.json")
passed = failed = 0


def run(name, frames, script="", scene=None):
    inp = os.path.join(TMP, name + ".txt")
    dump = os.path.join(TMP, name + ".json")
    with open(inp, "w") as f:
        f.write(script)
    cmd = [BIN, "run", "--project", CONTENT, "--prefs", PREFS, "--frames", str(frames), "--input", inp, "--trace",
           "--dump", dump]
    if scene:
        cmd += ["--scene", scene]
    p = subprocess.run(cmd, capture_output=True, text=True)
    check(f"{name}: exit status 0", p.returncode == 0, p.stderr)
    with open(dump) as f:
        state = json.load(f)
    trace = [line.split(" ", 1)[1] for line in p.stdout.splitlines() if " " in line]
    return state, trace


def check(what, ok, detail=""):
    global passed, failed
    if ok:
        passed += 1
        print("ok   ", what)
    else:
        failed += 1
        print("FAIL ", what, detail)


def prefs():
    try:
        with open(PREFS) as f:
            return json.load(f)
    except OSError:
        return None


def obj(state, id):
    return next(o for o in state["objects"] if o["id"] == id)


def interactable(state):
    out = []
    for j in range(1, 7):
        b = next(c for c in obj(state, f"levelButton{j}")["components"] if c["type"] == "Button")
        out.append(b["fields"]["interactable"])
    return out


# 1. Splash, start menu, level select. The splash takes 4 s of fades (frame 204 at 50 frames
# a second); the menu's screens are stepped through by their buttons.
state, trace = run("menus", 260, """
207 click skipButton
210 click startButton
213 click singlePlayerButton
216 press playButton
217 release playButton
""")
loads = [t for t in trace if t.startswith("load:")]
check("the splash, the start menu and the level select load in turn",
      loads == ["load: Splash 0", "load: StartMenu 1", "load: LevelSelectScene 8"], loads)
check("the play button clicks", "audio: PlayButton sounds/click.wav" in trace)
check("on a fresh game only the first level is open", interactable(state) == [True] + [False] * 5,
      interactable(state))

# 2. The first level, walked north to its gate.
state, trace = run("level1", 520, "1 axis Vertical 1\n", scene="Level1")
check("walking north through Harbor Village reaches the gate", "load: Level2 3" in trace,
      [t for t in trace if t.startswith("load:")])
check("completing the first level saves build index 3", (prefs() or {}).get("levelAt") == 3, prefs())

# 3. The level select frees the second button; the first one opens the first level.
state, trace = run("select-after", 3, "", scene="LevelSelectScene")
check("the second level's button is free now", interactable(state) == [True, True] + [False] * 4,
      interactable(state))
state, trace = run("select-open", 6, "2 click levelButton1\n", scene="LevelSelectScene")
check("the first button opens the first level", "load: Level1 2" in trace)

# 4. A new run keeps the progress; M erases it (the screen changes on its next load).
state, trace = run("select-keep", 4, "", scene="LevelSelectScene")
check("a new run keeps the second button free", interactable(state)[:3] == [True, True, False])
state, trace = run("select-erase", 4, "1 key M down\n2 key M up\n", scene="LevelSelectScene")
check("M erases the saved progress", prefs() == {}, prefs())

# 5. Locked again.
state, trace = run("select-locked", 3, "", scene="LevelSelectScene")
check("after M only the first level is open again", interactable(state) == [True] + [False] * 5,
      interactable(state))

# 6. Every chain level can be walked to its exit.
for name, nxt in (("Level1", "Level2 3"), ("Level2", "Level3 4"), ("Level3", "Level4 5"), ("Level4", "Level5 6"),
                  ("Level5", "PhysicsLab 7"), ("PhysicsLab", "GameOver 9")):
    state, trace = run("walk-" + name, 900, "1 axis Vertical 1\n", scene=name)
    check(f"walking north through {name} reaches its exit", f"load: {nxt}" in trace,
          [t for t in trace if t.startswith("load:")])

print(f"{passed} passed, {failed} failed")
sys.exit(1 if failed else 0)
