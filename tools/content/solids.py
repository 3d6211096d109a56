"""A solid world: colliders on the props that the player must not walk through, the bounds at
each level's edges (hedges, fences, rails, stone walls and cliffs that fit the place), and the
character bodies that keep the player and the walking enemies out of them.

Each level's builder calls its function here once its world is built; the functions find the
props by id, so a renamed prop is a build error, not a prop that silently turns hollow.

Solid colliders stay on the default layer 0: taps reach layer 8 only, so no wall, bench or
rail ever shields a tappable thing (the exhibits' and carriables' own tap boxes on layer 8
are solid too, and block the player as they are)."""

import math

import props as P
from kit import Obj
from props import r

HEDGE = [0.24, 0.45, 0.22, 1]
HEDGE_TOP = [0.32, 0.56, 0.27, 1]


# ---------------------------------------------------------------------------------------
# Colliders for the primitive props (props.py's meshes: cube 1 across, sphere 1 across,
# capsule and cylinder 1 across and 2 tall), in the mesh's own frame so that its scale and
# turn size them.


def _mesh(o):
    for c in o.components:
        if c["type"] == "Renderer":
            return c.get("mesh")
    return None


def solid(o):
    """Gives prop `o` a solid collider of its mesh's shape: a box for a cube, a round post for a
    cylinder taller than wide, an eight-sided block for a flat one (a basin, a pedestal), a box
    inside a sphere (rocks are squashed spheres) and a capsule for a capsule."""
    mesh = _mesh(o)
    sx, sy, sz = o.scale or (1, 1, 1)
    if mesh == "cube":
        o.add("BoxCollider")
    elif mesh == "cylinder" and sy * 2 >= max(sx, sz):
        o.add("CapsuleCollider", radius=0.5, height=2)
    elif mesh == "cylinder":
        # Two squares a quarter turn apart: an octagon around the disc (x and z scale alike).
        o.add("BoxCollider", size=[1, 2, 1])
        o.child(Obj(o.name + "Corner", id=o.id + "Corner", rot=[0, 45, 0])).add("BoxCollider", size=[1, 2, 1])
    elif mesh == "sphere":
        o.add("BoxCollider", size=[0.8, 0.9, 0.8])
    elif mesh == "capsule":
        o.add("CapsuleCollider", radius=0.5, height=2)
    else:
        raise ValueError(f"{o.id}: no solid shape for mesh {mesh}")
    return o


def solidify(scene, *ids):
    """Makes each named prop solid."""
    for i in ids:
        solid(scene.find(i))


def trees(scene, prefix, count):
    """The trunks of village_trees(prefix): trees are `prefix`K, pines `prefix`PineK."""
    for k in range(count):
        tid = f"{prefix}Pine{k}" if k % 3 == 2 else f"{prefix}{k}"
        solidify(scene, tid + "Trunk")


def portals(scene):
    """The pillars of every arch (props.portal): walked between, never through."""
    for o in list(scene.all_objects()):
        kids = {c.id for c in o.children}
        if o.id + "Lintel" in kids:
            solidify(scene, o.id + "Pillar0", o.id + "Pillar1")


def bodies(scene, *ids, **fields):
    """Character bodies: the player and the enemies that move themselves."""
    for i in ids:
        scene.find(i).add("CharacterBody", **fields)


def npc_bodies(scene, *ids):
    """A villager's body is solid (on its body mesh, off the tap layer: the villager's own tap
    box alone takes taps)."""
    for i in ids:
        solidify(scene, i + "Body")


# ---------------------------------------------------------------------------------------
# Bounds


def barrier(name, a, b, height=2.0, thick=0.4, id=None):
    """An unseen wall from a to b (x, z): the collider behind a visible edge."""
    dx, dz = b[0] - a[0], b[1] - a[1]
    o = Obj(name, id=id, pos=[r((a[0] + b[0]) / 2), r(height / 2), r((a[1] + b[1]) / 2)],
            rot=[0, r(math.degrees(math.atan2(dx, dz))), 0], scale=[thick, height, r(math.hypot(dx, dz))])
    o.add("BoxCollider")
    return o


def hedge(name, a, b, id, height=1.5, thick=1.1):
    """A clipped hedge from a to b."""
    g = Obj(name, id=id)
    g.child(P.wall(name + "Body", a, b, height=height, thick=thick, color=HEDGE, id=id + "Body")).add("BoxCollider")
    top = P.wall(name + "Top", a, b, height=0.3, thick=thick * 0.8, color=HEDGE_TOP, id=id + "Top")
    top.pos[1] = r(height + 0.12)
    g.child(top)
    return g


def fence(name, a, b, id, post_every=2.5):
    """A wooden fence (props.fence) with its unseen wall."""
    g = P.fence(name, a, b, id=id, post_every=post_every)
    g.child(barrier(name + "Barrier", a, b, height=1.2, thick=0.3, id=id + "Barrier"))
    return g


def stone_wall(name, a, b, id, height=1.1, thick=0.7, mat="stone"):
    return P.wall(name, a, b, height=height, thick=thick, mat=mat, id=id).add("BoxCollider")


def border(parent, x0, z0, x1, z1, make, id, gaps=()):
    """The four edges of the rectangle x0..x1 by z0..z1, built by make(name, a, b, id), less
    the gaps: (side, lo, hi) with side one of "south", "north" (lo..hi in x) or "west",
    "east" (in z)."""
    sides = {"south": ((x0, z0), (x1, z0)), "north": ((x0, z1), (x1, z1)), "west": ((x0, z0), (x0, z1)),
             "east": ((x1, z0), (x1, z1))}
    for side, (a, b) in sides.items():
        along = 0 if side in ("south", "north") else 1
        cuts = sorted((lo, hi) for s, lo, hi in gaps if s == side)
        start = a[along]
        pieces = []
        for lo, hi in cuts + [(b[along], b[along])]:
            if lo > start:
                pieces.append((start, lo))
            start = max(start, hi)
        for k, (p, q) in enumerate(pieces):
            pa, pb = list(a), list(a)
            pa[along], pb[along] = p, q
            parent.child(make(f"{id.title()}{side.title()}{k}", tuple(pa), tuple(pb), f"{id}{side.title()}{k}"))


def ring_of_rocks(parent, centre, rx, rz, n, id, size=1.6, color=P.STONE):
    """Rocks round an ellipse, with unseen walls between them (an islet's shore)."""
    pts = [(centre[0] + rx * math.cos(2 * math.pi * k / n), centre[1] + rz * math.sin(2 * math.pi * k / n))
           for k in range(n)]
    for k, (x, z) in enumerate(pts):
        parent.child(P.rock(f"{id.title()}Rock{k}", (x, 0, z), size, id=f"{id}Rock{k}", color=color))
        nx, nz = pts[(k + 1) % n]
        parent.child(barrier(f"{id.title()}Shore{k}", (x, z), (nx, nz), height=2, thick=0.6, id=f"{id}Shore{k}"))


# ---------------------------------------------------------------------------------------
# The cameras: the rig's virtual camera keeps clear, a follow camera gets a clearance.


def cameras(scene):
    for o in scene.all_objects():
        for c in o.components:
            if c["type"] == "VirtualCamera":
                c["keepClear"] = True
            if c["type"] == "SmoothFollowPlayerCamera":
                o.add("CameraClearance", target=c["target"])


def finish(scene, *movers):
    """What every level shares: the player's body and the other movers', the arches' pillars,
    the cameras."""
    bodies(scene, "player", *movers)
    portals(scene)
    cameras(scene)


# ---------------------------------------------------------------------------------------
# The levels


def level1(s):
    """Harbor Village: a hedge round the village, open to the pier on the east; rails on the
    pier; rocks round the lighthouse islet (reached by the ferry pad)."""
    w = s.find("village")
    border(w, -39.5, -49.5, 39.5, 59.5, hedge, "villageHedge", gaps=[("east", 7.5, 12.5)])
    for k, z in enumerate((7.3, 12.7)):
        w.child(fence(f"PierRail{k}", (39.5, z), (61.6, z), f"pierRail{k}"))
    w.child(fence("PierEnd", (61.6, 7.3), (61.6, 12.7), "pierEnd"))
    ring_of_rocks(w, (70, 10), 6.6, 5.6, 12, "islet", size=1.3, color=P.SAND)
    solidify(s, *[f"house{k}Walls" for k in range(6)], *[f"streetLamp{k}Pole" for k in range(6)],
             *[f"rock{k}" for k in range(5)], *[f"marketCrate{k}" for k in range(3)], "fountainBasin", "millTower",
             "lighthouseBand0", "radio")
    trees(s, "villageTree", 15)
    for side in ("West", "East"):
        f = s.find("fence" + side)
        for c in f.children:
            solid(c)
    npc_bodies(s, "guide", "fisher", "dancer")
    finish(s)


def level2(s):
    """The Museum of Wonders: the hall's brick walls hold; a hedge runs round the lawn, so the
    way out of the south door ends in the garden, never in the sky."""
    w = s.find("museum")
    solidify(s, *[f"hallWall{k}" for k in range(6)])
    border(w, -59.5, -59.5, 59.5, 69.5, hedge, "lawnHedge")
    solidify(s, *[f"column{k}_{side}" for k in range(7) for side in (0, 2)], *[f"planter{k}" for k in range(4)],
             *[f"pottedTree{k}Trunk" for k in range(4)], *[f"bench{k}" for k in range(3)], "globeStand",
             *[i + "Pedestal" for i in ("dinoExhibit", "boatExhibit", "elephantExhibit", "templeExhibit",
                                        "anacondaExhibit")])
    finish(s)


def level3(s):
    """Canyon Outpost: the cliffs hold on both sides and close both ends; the bridge has rope
    rails (off the bridge, the chasm is as deadly as ever)."""
    w = s.find("canyon")
    w.child(barrier("CliffFace0", (-17.5, -52), (-17.5, 58), height=6, thick=1, id="cliffFace0"))
    # The east face, with a nook for the lab gate that stands in the cliff.
    w.child(barrier("CliffFace1", (17.5, -52), (17.5, 42.2), height=6, thick=1, id="cliffFace1"))
    w.child(barrier("CliffFace2", (17.5, 45.8), (17.5, 58), height=6, thick=1, id="cliffFace2"))
    for k, (a, b) in enumerate((((17, 42), (21.2, 42)), ((17, 46), (21.2, 46)), ((21.2, 42), (21.2, 46)))):
        w.child(barrier(f"LabNook{k}", a, b, height=6, thick=0.4, id=f"labNook{k}"))
    rock = [0.72, 0.42, 0.28, 1]
    for k, (z, face) in enumerate(((-55, -51.5), (61, 57.5))):
        for j, x in enumerate(range(-20, 21, 8)):
            w.child(P.mesh(f"EndCliff{k}{j}", "sphere", (x, 2.4, z), (10, 8, 8), rock, rot=[0, (j * 31) % 90, 0],
                           id=f"endCliff{k}_{j}"))
        w.child(barrier(f"CliffEnd{k}", (-18, face), (18, face), height=6, thick=1, id=f"cliffEnd{k}"))
    for k, x in enumerate((-2.6, 2.6)):
        w.child(barrier(f"BridgeRail{k}", (x, 0), (x, 6), height=1.1, thick=0.2, id=f"bridgeRail{k}"))
    solidify(s, *[f"boulder{k}" for k in range(6)], *[f"cactus{k}" for k in range(6)], "tent0", "tent1",
             "switchBox")
    finish(s, "drone")


def level4(s):
    """Tank Fort: a paddock fence round the field; towers, crates, barrels and trees hold; the
    tanks and slimes keep out of walls too (they still drive and slide through one another)."""
    w = s.find("fort")
    border(w, -49.5, -54.5, 49.5, 64.5, lambda n, a, b, i: fence(n, a, b, i, post_every=4), "fieldFence")
    solidify(s, *[f"towerBody{k}" for k in range(8)], *[f"supplyCrate{k}" for k in range(4)],
             *[f"barrel{k}" for k in range(4)])
    trees(s, "fieldTree", 10)
    # A slime's body is its damage sphere, whose bottom is below the ground.
    bodies(s, "slime1", "slime2", "slime3", stepHeight=0.6)
    finish(s, "tankWest", "tankEast")


def level5(s):
    """Sky Docks: rails along the docks' outer sides and across the far ends; the bridges have
    their rails. The gaps beside the bridges stay open: stepping off is still a fall."""
    w = s.find("skyDocks")
    for name, z in (("A", -40), ("B", -20), ("C", 0), ("D", 20), ("E", 40)):
        for k, x in enumerate((-7.8, 7.8)):
            w.child(fence(f"Dock{name}Rail{k}", (x, z - 6.8), (x, z + 6.8), f"dock{name}Rail{k}"))
        solidify(s, *[f"dock{name}Post{j}" for j in range(4)], f"dock{name}Sign")
    w.child(fence("DockAEnd", (-7.8, -46.8), (7.8, -46.8), "dockAEnd"))
    w.child(fence("DockEEnd", (-7.8, 46.8), (7.8, 46.8), "dockEEnd"))
    for name in "ABCD":
        for j in range(2):
            solidify(s, f"bridge{name}Rail{j}")
    solidify(s, "beaconMast")
    finish(s)


# ---------------------------------------------------------------------------------------
# The labs


def lab_walls(s, prefix, x0, z0, x1, z1, north_open=True, gap=4):
    """A lab hall's walls and corner pillars hold. Its south doorway is shut (the hall stands
    alone); an open north doorway gets a short, closed passage behind it (the exit door stands
    in the doorway), a shut one a shutter."""
    w = s.find(prefix + "Floor").parent
    solidify(s, *[f"{prefix}Wall{k}" for k in range(6)], *[f"{prefix}Pillar{k}" for k in range(4)])
    shutter = [0.36, 0.40, 0.46, 1]
    for side, z, shut in (("South", z0, True), ("North", z1, not north_open)):
        if shut:
            w.child(P.wall(f"{prefix.title()}{side}Shutter", (-gap, z), (gap, z), height=3, thick=0.5, color=shutter,
                           id=f"{prefix}{side}Shutter")).add("BoxCollider")
    if north_open:
        for k, (a, b) in enumerate((((-gap, z1), (-gap, z1 + 3)), ((gap, z1), (gap, z1 + 3)),
                                    ((-gap, z1 + 3), (gap, z1 + 3)))):
            w.child(P.wall(f"{prefix.title()}Passage{k}", a, b, height=3, thick=0.8, color=shutter,
                           id=f"{prefix}Passage{k}")).add("BoxCollider")


def physics_lab(s):
    lab_walls(s, "lab", -20, -40, 20, 40, north_open=False)
    solidify(s, "conveyorBelt", *[f"beltCrate{k}" for k in range(4)], "gyroStand",
             *[f"labBench{k}" for k in range(4)])
    finish(s, "probe")


def lab_level2(s):
    lab_walls(s, "gallery", -24, -36, 24, 36)
    solidify(s, "menhir0", "menhir1", "standing0", "standing1", "oldTreeTrunk", "neonTower0", "neonTower1", "keep",
             "bannerWall")
    npc_bodies(s, "curator")
    finish(s)


def lab_level3(s):
    lab_walls(s, "warehouse", -26, -38, 26, 38)
    for k in range(4):
        for j in range(3):
            s.find(f"rack{k}_{j}").add("BoxCollider", center=[0, 1.9, 0], size=[3, 3.8, 6])
    solidify(s, "forkBody")
    finish(s)


def lab_level4(s):
    """The River Crossing: hedges round both banks (open to the river), rocks where the river
    leaves the valley."""
    w = s.find("riverValley")
    border(w, -39.5, -39.5, 39.5, -0.5, hedge, "southHedge", gaps=[("north", -39.5, 39.5)])
    border(w, -39.5, 20.5, 39.5, 59.5, hedge, "northHedge", gaps=[("south", -39.5, 39.5)])
    for k, x in enumerate((-39.5, 39.5)):
        w.child(barrier(f"RiverEnd{k}", (x, -0.5), (x, 20.5), height=2, thick=1.1, id=f"riverEnd{k}"))
        for j, z in enumerate((2, 7, 12, 17)):
            w.child(P.rock(f"RiverEndRock{k}{j}", (x, 0, z), 2.4, id=f"riverEndRock{k}_{j}"))
    solidify(s, "fisherHutWalls")
    trees(s, "bankTree", 8)
    finish(s)


def lab_level5(s):
    """The Observatory: a low stone parapet round the summit; the dome, the telescope's mount
    and the crags hold."""
    w = s.find("observatory")
    border(w, -39.5, -39.5, 39.5, 39.5, stone_wall, "parapet")
    solidify(s, "domeWall", "scopeMount", *[f"crag{k}" for k in range(4)])
    finish(s)
