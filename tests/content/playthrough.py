#!/usr/bin/env python3
"""Plays the bundled game headless over several runs that share one preferences file:

1. from the splash through the start menu's screens to the level-select screen, where only
   the first level's button works;
2. the first level, won by its goal (the talk with Captain Ada) and walked to its golden
   gate: NEXT on the level-complete panel loads the second level and the saved level rises;
3. the level-select screen again: the second button works now, and pressing the first one
   opens the first level;
4. a new run keeps the progress; M on the level-select screen erases it;
5. the next level-select screen frees only the first button again.

    playthrough.py WAYFINDER CONTENT_DIR
"""

import json
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import goals_playthrough as wins  # noqa: E402
from checks import check, summary  # noqa: E402

BIN, CONTENT = sys.argv[1], sys.argv[2]
TMP = tempfile.mkdtemp(prefix="wf-playthrough-")
PREFS = os.path.join(TMP, "prefs.json")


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

# 2. The first level: the talk with Captain Ada, the walk north to the gate, and NEXT on the
# level-complete panel.
route = wins.level1(wins.Route(0, -42))
script = wins.resolve_taps("level1", "Level1", route.script() + f"{route.frame + 60} click nextButton\n")
state, trace = run("level1", route.frame + 70, script, scene="Level1")
check("talking with Ada and walking north through Harbor Village completes it", "load: Level2 3" in trace,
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

# Every chain level won by its goal, and walked north without winning: goals_playthrough.py.

sys.exit(summary())
