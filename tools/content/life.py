"""Life in the bundled scenes: characters that walk with a bob and a sway and breathe when they
stand, footsteps, coins and gems that glint, hazards that pulse, and a far world that melts
into the sky (distance fog, and ground or sea out to the horizon).

`dress(scene)` (called by build.py for every scene, after the animators get their states)
adds these to whatever the level builders made; docs/content.md, "Life", says what each piece
is. Nothing here changes what a component does: the additions are engine components (Gait,
Animator clips played from the start, Fog) and scenery."""

import props as P
import sound
from kit import Obj

# Outdoor levels: how far the fog reaches, and the far ground laid around the level's own
# (a frame of four planes around the rectangle x0, z0, x1, z1, just under the level's ground,
# out to the horizon), in the colour of what lies at the edge.
FAR = {
    "Level1": dict(fog=(70, 330), frame=(-40, -50, 40, 60), colour=P.GRASS, sea=(40, 100)),
    "Level2": dict(fog=(70, 330), frame=(-60, -60, 60, 70), colour=P.GRASS),
    "Level3": dict(fog=(60, 300), frame=(-30, -52, 30, 58), colour=[0.80, 0.62, 0.46, 1]),
    "Level4": dict(fog=(70, 330), frame=(-50, -55, 50, 65), colour=P.GRASS),
    "Level5": dict(fog=(60, 300), frame=None, colour=None),
}
HORIZON = 1200  # how far the far ground reaches (the fog has long hidden it by then)
GLINT_EVERY = 1.6  # seconds: the glint clip's beat (engine/anim/animator.h)


def _is_visual(o):
    return not o.children and o.components and all(c["type"] == "Renderer" for c in o.components)


def model(o):
    """Puts the character's visual parts (children that are only a renderer) under one new
    child, `<id>Model`, so that its walk moves them and not its colliders; returns its id."""
    parts = [c for c in o.children if _is_visual(c)]
    m = Obj(o.name + "Model", id=o.id + "Model")
    m.parent = o
    first = o.children.index(parts[0])
    for c in parts:
        o.children.remove(c)
        m.child(c)
    o.children.insert(first, m)
    return m.id


def _animator(o, trigger, clip, offset):
    """The object's animator (a new one when it has none) playing `clip` from the start."""
    a = next((c for c in o.components if c["type"] == "Animator"), None)
    if a is None:
        a = {"type": "Animator"}
        o.components.append(a)
    a.setdefault("states", {})[trigger] = clip
    a["play"] = trigger
    if offset:
        a["offset"] = round(offset, 2)


def walkers(scene):
    """Everything that walks: the player, the villagers, the hounds, the patrol."""
    for o in scene.all_objects():
        types = {c["type"] for c in o.components}
        if o.tag == "Player" and "CapsuleCollider" in types:
            yield o, dict(steps=sound.STEPS, stride=2.6)
        elif types & {"TapCharacter", "AnimationSwitcher"} or (types == {"Animator", "AudioSource"} and
                                                                any(c.id == o.id + "Body" for c in o.children)):
            yield o, {}
        elif types & {"AIMovement", "EnemyAIWithMove"}:
            yield o, dict(bob=0.12, sway=3, stride=1.0)


def dress(scene):
    for k, (o, extra) in enumerate(list(walkers(scene))):
        inner = next((c for c in o.children if c.id == o.id + "Model"), None)
        body = inner.id if inner else model(o)
        # Standing characters should not breathe in step with each other.
        o.add("Gait", body=body, **extra)
    for k, o in enumerate(scene.all_objects()):
        types = {c["type"] for c in o.components}
        if types & {"coinpickup3", "coinpickup5", "coinpickup7"}:
            _animator(o, "glint", "glint", (k * 0.37) % GLINT_EVERY)
        if o.tag == "Damage":
            for c in o.children:
                if _is_visual(c) and (c.id.endswith("Disc") or "Flame" in c.id or "Body" in c.id):
                    _animator(c, "pulse", "pulse", (k * 0.23) % 0.8)
    for o in list(scene.all_objects()):
        backing(o)
    far = FAR.get(scene.name)
    if far:
        for o in scene.all_objects():
            cam = next((c for c in o.components if c["type"] == "Camera"), None)
            if cam and o.tag == "MainCamera":
                o.add("Fog", start=far["fog"][0], end=far["fog"][1], height=90)
        if far["frame"]:
            scene.add(far_ground(scene, far))


def _plane(o):
    r = next((c for c in o.components if c["type"] == "Renderer"), None)
    return r if r is not None and r.get("mesh") == "plane" and not o.children and not o.rot else None


def backing(o):
    """Under a floor laid in tiles (a ground, a path in pieces), one plane across the whole of
    it, 1.5 cm lower and in the same look: where two tiles meet, a pixel that falls between
    them shows the floor again, never the sky."""
    tiles = [c for c in o.children if _plane(c)]
    if len(tiles) < 2 or len(tiles) != len(o.children):
        return
    looks = {(str(_plane(c).get("material")), str(_plane(c).get("color"))) for c in tiles}
    ys = {c.pos[1] for c in tiles}
    if len(looks) != 1 or len(ys) != 1:
        return
    x0 = min(c.pos[0] - 5 * c.scale[0] for c in tiles)
    x1 = max(c.pos[0] + 5 * c.scale[0] for c in tiles)
    z0 = min(c.pos[2] - 5 * c.scale[2] for c in tiles)
    z1 = max(c.pos[2] + 5 * c.scale[2] for c in tiles)
    look = _plane(tiles[0])
    o.child(P.mesh(o.name + "Backing", "plane", ((x0 + x1) / 2, ys.pop() - 0.015, (z0 + z1) / 2),
                   ((x1 - x0) / 10, 1, (z1 - z0) / 10), look.get("color"), look.get("material"),
                   id=o.id + "Backing"))


def far_ground(scene, far):
    """Four planes framing the level's ground out to the horizon, a little under it (where
    they meet nothing, so nothing fights them for depth); a sea where the level has one."""
    x0, z0, x1, z1 = far["frame"]
    g = Obj("FarGround", id="farGround")
    h = HORIZON
    pieces = [("West", -h, -h, x0, h), ("East", x1, -h, h, h), ("South", x0, -h, x1, z0), ("North", x0, z1, x1, h)]
    for name, a, b, c, d in pieces:
        colour = far["colour"]
        if far.get("sea") and name == "East":
            colour = P.WATER[:3] + [1]
        g.child(P.mesh("Far" + name, "plane", ((a + c) / 2, -0.02, (b + d) / 2), ((c - a) / 10, 1, (d - b) / 10),
                       colour, id="far" + name))
    return g
