"""Every HUD element of a level does what its label says, or goes.

`dress(scene)` (called by build.py for every scene) hides the score of a level whose score
label is written only by a component whose class counter nothing in the game raises
(HealthSystem, HealthSystemme, enemyKillpoint: their "SCORE" would stay 0 whatever the player
does). The labels stay in the scene, hidden, since those components still write them; the BEST
beside them (the saved best score) stays.

    python3 tools/content/hud_audit.py     # lists every HUD label of every scene and what writes it
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

# Components whose score counter is never raised by anything in the game.
FROZEN_SCORES = {"HealthSystem", "HealthSystemme", "enemyKillpoint"}


def writers(scene):
    """label id -> [(object id, component type, field)] of every component field naming it."""
    out = {}
    for o in scene.all_objects():
        for c in o.components:
            for field, value in c.items():
                if isinstance(value, str) and field not in ("type",):
                    out.setdefault(value, []).append((o.id, c["type"], field))
    return out


def dress(scene):
    w = writers(scene)
    score = w.get("scoreValue", [])
    if score and all(t in FROZEN_SCORES and f == "score" for _, t, f in score):
        for o in scene.all_objects():
            if o.id in ("scoreValue", "scoreCaption"):
                o.active = False


def report():
    import build
    for name, make in build.BUILD:
        scene = make()
        build.dress_animators(scene)
        dress(scene)
        w = writers(scene)
        hud = next((o for o in scene.objects if o.id in ("hud", "endUI")), None)
        if hud is None:
            continue
        print(f"== {name}")
        for o in hud.walk():
            text = next((c.get("text") for c in o.components if c["type"] == "Text"), None)
            if text is None:
                continue
            shown = all(x.active for x in _chain(o))
            by = ", ".join(f"{t}.{f}" for _, t, f in w.get(o.id, [])) or "-"
            print(f"  {'  ' if shown else 'x '}{o.id:28} {text[:40]!r:44} {by}")


def _chain(o):
    while o is not None:
        yield o
        o = o.parent


if __name__ == "__main__":
    report()
