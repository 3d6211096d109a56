#!/usr/bin/env python3
"""Wins each side lab by the goal on its card, and holds "forward" in each to see that this
finishes none.

1. Each lab is played from its start with an input script: the relics carried to the
   curator's stand (Chrono Gallery), the parcels and boxes to the loading dock (Warehouse),
   the driftwood and baskets over the river to the hut (River Crossing), the star charts to
   the telescope before the clock runs out (Observatory); then into the lab's finish. The
   level-complete panel shows (the game stands still under it); its NEXT goes on to the next
   lab, and from the Observatory to the ending, without touching the chain's saved progress.
2. Holding forward for 30 seconds finishes no lab: its finish stays closed and nothing loads
   where the finish leads (a blue door back to a level may still be walked through).

    labs_playthrough.py WAYFINDER CONTENT_DIR [--keep DIR] [LAB...]
"""

import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import goals_playthrough as W  # noqa: E402
from checks import check, summary  # noqa: E402


def carry(r, legs, drop, stop=2.2):
    """Walks each leg's way out to its thing, takes it (a tap, or a button), walks the way
    back to `drop` and puts it down with its button."""
    for way, (id, x, z), take, put in legs:
        r.via(*way)
        r.to(x, z, stop=stop)
        if take == "tap":
            r.tap(id)
        elif take.startswith("TapObject"):
            # The tap message itself, as the tap detector sends it (the reach is checked
            # by the receiver).
            r.act(f"call {id} {take} OnTap")
            r.wait(3)
        else:
            r.act(f"click {take}")
            r.wait(3)
        r.via(*reversed(way))
        r.to(*drop)
        r.act(f"click {put}")
        r.wait(4)
    return r


def gallery(r):
    """Round the time arch (it changes the room) and the time rift (it hurts)."""
    drop = (5, -17)
    west, east = [(-6, -12)], [(8, -4)]
    legs = [([(4, -30)], ("item16", 18, -30)), ([(6, -4)], ("item21", 20, -4)), (west, ("item15", -18, -12)),
            (west + [(-8, 2)], ("item17", -10, 14)), (east + [(8, 18)], ("item18", 16, 18)),
            (east + [(8, 26)], ("item20", 10, 30)), (west + [(-8, 2), (-8, 28)], ("item19", -20, 30))]
    r.to(*drop)
    # The gallery's camera is a virtual camera rig, which a headless run leaves where it
    # starts: a tap on the screen would find what that view shows, so the relics get the
    # tap message instead.
    carry(r, [(way, item, f"TapObject{item[0][4:]}", f"dropItem{item[0][4:]}Button") for way, item in legs], drop)
    r.via((0, -28), (0, -34.5))
    return r


def warehouse(r):
    """The parcels from their bays (jumped to), the boxes along the free rows between the
    racks; all to the east side of the dock."""
    drop = (3.5, -18)
    bays = [(-22, -28), (22, -28), (-22, 30), (22, 30), (0, 30)]
    ways = [[(-13.5, -26), (3.5, -26)], [(13.5, -26), (3.5, -26)], [(-13.5, 28), (-4, 28), (-4, -12), (3.5, -12)],
            [(13.5, 29), (1, 29), (1, -12), (3.5, -12)], [(1, 28), (1, -12), (3.5, -12)]]
    parcels = [(-19, -26), (25, -26), (-19, 32), (25, 32), (3, 32)]
    for n, ((bx, bz), way, (px, pz)) in enumerate(zip(bays, ways, parcels), start=1):
        r.act(f"click bayButton{n}")
        r.wait(3)
        r.moved_to(bx, bz)
        r.to(px, pz, stop=1.6)
        r.act(f"click pickUpParcel{n}")
        r.wait(3)
        r.via(*way)
        r.to(*drop)
        r.act(f"click pickUpParcel{n}")
        r.wait(4)
    south, mid = [(3.5, -26)], [(3.5, -14), (1, -12)]
    legs = [(south + [(-10, -26)], ("item22", -14, -30)), (south + [(10, -26)], ("item23", 14, -30)),
            (mid + [(1, -10)], ("item24", -13, -10)), (mid + [(2, 10)], ("item25", 13, 10)),
            (mid + [(2, 27), (-9, 27)], ("item26", -13, 24)), (mid + [(2, 27)], ("item27", 13, 26)),
            (mid + [(2, 12)], ("item28", 4, 20))]
    carry(r, [(way, item, "tap", f"dropItem{item[0][4:]}Button") for way, item in legs], drop)
    r.via((3.5, -30), (0, -32), (0, -36.5))
    return r


def river(r):
    """Six hops take the player over the stones to the north bank, one more back to the
    start (the stones wrap round)."""
    hut = (5.5, 28.5)

    def hop(n):
        for _ in range(n):
            r.act("click hopButton")
            r.wait(3)
        r.yaw = 0.0

    def over():
        hop(6)
        r.moved_to(0, 21)
        r.to(*hut)

    r.via((9, -14))
    r.to(9, -18, stop=2.0)
    r.act("click carryAllButton")  # every piece of driftwood, wherever it lies
    r.wait(3)
    south = [("item31", 18, -14), ("item32", 22, -2), ("item29", -16, -4), ("item30", -22, -12)]
    for k, (id, x, z) in enumerate(south):
        r.to(x, z, stop=2.2)
        r.tap(id)
        over()
        if k == 0:
            r.act("click carryAllButton")
            r.wait(3)
        r.act(f"click dropItem{id[4:]}Button")
        r.wait(4)
        hop(1)
        r.moved_to(0, -8)
    over()
    north = [([], ("item33", -14, 26)), ([], ("item35", 24, 24)), ([(-10, 38)], ("item34", -20, 40))]
    carry(r, [(way, item, "tap", f"dropItem{item[0][4:]}Button") for way, item in north], hut)
    r.via((6, 42), (16, 44), (16, 50))
    return r


def observatory(r):
    drop = (-3, -13)
    r.to(-10, -20, stop=1.8)
    r.act("click gatherButton")  # every chart, wherever it lies
    r.wait(3)
    r.to(*drop)
    r.act("click gatherButton")
    r.wait(4)
    r.via((-11, 4), (-11, 30), (0, 30))
    return r


LABS = [("Lab_level2", gallery, "Lab_level3 11"), ("Lab_level3", warehouse, "Lab_level4 12"),
        ("Lab_level4", river, "Lab_level5 13"), ("Lab_level5", observatory, "GameOver 9")]


def main():
    only = [a for a in sys.argv[3:] if a in dict((n, 0) for n, _, _ in LABS)]
    for name, build, nxt in LABS:
        if only and name not in only:
            continue
        player = W.objects(W.run("start-" + name, name, "", 2, quiet=True)[0])["player"]
        r = build(W.Route(player["position"][0], player["position"][2], player["rotation"][1]))
        done = r.frame + 60
        script = W.resolve_taps("win-" + name, name, r.script() + f"{done} click nextButton\n")
        state, _ = W.run("won-" + name, name, script, done)
        paused = W.run("won-later-" + name, name, script, done - 20, quiet=True)[0]
        check(f"{name}: the game stands still under the panel", state["time"] == paused["time"],
                (state["time"], paused["time"]))
        goals = W.goal_counts(state)
        check(f"{name}: every goal met {goals}", goals and all(n >= need for n, need in goals.values()), goals)
        finished = [c for o in state["objects"] for c in o["components"]
                    if c["type"] == "LevelExit" and c["fields"]["finished"]]
        check(f"{name}: the finish opened and showed the level-complete panel",
                bool(finished) and W.objects(state)["levelComplete"]["activeInHierarchy"])
        state, trace = W.run("win-" + name, name, script, done + 10)
        check(f"{name}: NEXT loads {nxt}", f"load: {nxt}" in trace, [t for t in trace if t.startswith("load:")])
        prefs = os.path.join(W.TMP, f"win-{name}.prefs.json")
        saved = json.load(open(prefs)) if os.path.exists(prefs) else {}
        check(f"{name}: the chain's progress is left alone", "levelAt" not in saved, saved)

    for name, _, nxt in LABS:
        if only and name not in only:
            continue
        state, trace = W.run("forward-" + name, name, "1 axis Vertical 1\n", 1500)
        exits = [c["fields"] for o in state["objects"] for c in o["components"] if c["type"] == "LevelExit"]
        check(f"{name}: 30 s of forward leave the finish closed",
                exits and not any(e["open"] or e["finished"] for e in exits), exits)
        check(f"{name}: 30 s of forward finish nothing", f"load: {nxt}" not in trace,
                [t for t in trace if t.startswith("load:")])

    if not only or "Lab_level5" in only:
        # Straight to the starlight without the charts: it stays shut and says why, until
        # the night runs out and stops play.
        r = W.Route(0, -30).via((-11, 4), (-11, 30), (0, 30))
        state, _ = W.run("closed-Lab_level5", "Lab_level5", r.script(), r.frame + 20)
        o = W.objects(state)
        said = W.field(state, "exitMessageText", "Text", "text") or ""
        check("Lab_level5: the closed starlight names the missing charts",
                o["exitMessage"]["activeInHierarchy"] and "star charts" in said and "(0 / 5)" in said, said)
        end, later = (W.run(f"dawn{k}-Lab_level5", "Lab_level5", r.script(), n)[0] for k, n in ((0, 6100), (1, 6150)))
        check("Lab_level5: out of time, play stops under its panel",
                W.objects(end)["losePanel"]["activeInHierarchy"] and end["time"] == later["time"],
                (end["time"], later["time"]))

    return summary()


if __name__ == "__main__":
    sys.exit(main())
