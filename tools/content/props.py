"""World props built from the engine's primitive meshes: ground, paths, trees, houses,
fences, rocks, crates, lamps and portals. Sizes are in scene units; the player is about
two units tall.

Mesh sizes: cube 1 x 1 x 1, sphere 1 across, capsule 1 across and 2 tall, cylinder 1
across and 2 tall, plane 10 x 10 (facing up)."""

import math

from kit import Obj

# The world palette: a warm, sunlit outdoors.
GRASS = [0.45, 0.66, 0.34, 1]
GRASS_DARK = [0.33, 0.52, 0.27, 1]
SAND = [0.90, 0.80, 0.58, 1]
PATH = [0.82, 0.70, 0.50, 1]
STONE = [0.64, 0.62, 0.60, 1]
STONE_DARK = [0.44, 0.43, 0.44, 1]
WOOD = [0.58, 0.40, 0.24, 1]
WOOD_DARK = [0.40, 0.27, 0.17, 1]
ROOF = [0.74, 0.31, 0.22, 1]
ROOF_BLUE = [0.25, 0.38, 0.60, 1]
WALL = [0.96, 0.90, 0.78, 1]
LEAF = [0.27, 0.55, 0.28, 1]
LEAF_LIGHT = [0.42, 0.68, 0.30, 1]
WATER = [0.28, 0.56, 0.80, 0.92]
METAL = [0.62, 0.66, 0.72, 1]
METAL_DARK = [0.32, 0.35, 0.40, 1]
RED = [0.86, 0.22, 0.20, 1]
ORANGE = [0.95, 0.55, 0.18, 1]
YELLOW = [0.98, 0.84, 0.28, 1]
CYAN = [0.30, 0.85, 0.92, 1]
PURPLE = [0.58, 0.36, 0.78, 1]
WHITE = [0.97, 0.97, 0.97, 1]
SKY = [0.56, 0.76, 0.93, 1]
DARK = [0.10, 0.10, 0.12, 1]
GREEN = [0.35, 0.85, 0.35, 1]


def r(v):
    return round(v, 3)


def mesh(name, shape, pos, scale, color=None, mat=None, rot=None, id=None, active=True, tag=None, layer=None):
    o = Obj(name, id=id, pos=[r(x) for x in pos], rot=rot, scale=[r(x) for x in scale], active=active, tag=tag,
            layer=layer)
    fields = {"mesh": shape}
    if mat:
        fields["material"] = mat
    if color:
        fields["color"] = list(color)
    o.add("Renderer", **fields)
    return o


def box(name, pos, size, color=None, mat=None, rot=None, id=None, **kw):
    return mesh(name, "cube", pos, size, color, mat, rot, id, **kw)


def ball(name, pos, d, color=None, mat=None, id=None, **kw):
    return mesh(name, "sphere", pos, (d, d, d), color, mat, id=id, **kw)


def cyl(name, pos, diameter, height, color=None, mat=None, rot=None, id=None, **kw):
    return mesh(name, "cylinder", pos, (diameter, height / 2, diameter), color, mat, rot, id, **kw)


def ground(name, x0, z0, x1, z1, mat, tile=20, id=None, y=0.0):
    """A ground of plane tiles (so that textures keep their detail), under one parent."""
    g = Obj(name, id=id)
    nx = max(1, round((x1 - x0) / tile))
    nz = max(1, round((z1 - z0) / tile))
    tw, td = (x1 - x0) / nx, (z1 - z0) / nz
    for i in range(nx):
        for j in range(nz):
            cx, cz = x0 + tw * (i + 0.5), z0 + td * (j + 0.5)
            g.child(mesh(f"{name}Tile{i}_{j}", "plane", (cx, y, cz), (tw / 10, 1, td / 10), mat=mat,
                         id=f"{g.id}_{i}_{j}"))
    return g


def strip(name, x0, z0, x1, z1, mat=None, color=None, y=0.02, id=None, seg=10.0):
    """A flat strip (a path or a rug) lying on the ground between two corners. A textured
    strip is laid in pieces about `seg` long, so that its texture keeps its scale."""
    id = id or name
    w, d = x1 - x0, z1 - z0
    n = max(1, round(max(w, d) / seg)) if mat else 1
    if n == 1:
        return mesh(name, "plane", ((x0 + x1) / 2, y, (z0 + z1) / 2), (w / 10, 1, d / 10), color, mat, id=id)
    g = Obj(name, id=id)
    for k in range(n):
        if d >= w:
            a, b = z0 + d * k / n, z0 + d * (k + 1) / n
            g.child(mesh(f"{name}{k}", "plane", ((x0 + x1) / 2, y, (a + b) / 2), (w / 10, 1, (b - a) / 10), color,
                         mat, id=f"{id}_{k}"))
        else:
            a, b = x0 + w * k / n, x0 + w * (k + 1) / n
            g.child(mesh(f"{name}{k}", "plane", ((a + b) / 2, y, (z0 + z1) / 2), ((b - a) / 10, 1, d / 10), color,
                         mat, id=f"{id}_{k}"))
    return g


def tree(name, pos, height=5.0, leaf=LEAF, id=None):
    t = Obj(name, id=id, pos=[r(pos[0]), 0, r(pos[2])])
    trunk_h = height * 0.45
    t.child(cyl(name + "Trunk", (0, trunk_h / 2, 0), 0.45, trunk_h, WOOD_DARK, id=t.id + "Trunk"))
    crown = height * 0.55
    t.child(ball(name + "Crown", (0, trunk_h + crown * 0.35, 0), crown, leaf, id=t.id + "Crown"))
    t.child(ball(name + "Crown2", (0.3, trunk_h + crown * 0.75, -0.2), crown * 0.7, LEAF_LIGHT,
                 id=t.id + "Crown2"))
    return t


def pine(name, pos, height=6.0, id=None):
    t = Obj(name, id=id, pos=[r(pos[0]), 0, r(pos[2])])
    t.child(cyl(name + "Trunk", (0, 0.8, 0), 0.4, 1.6, WOOD_DARK, id=t.id + "Trunk"))
    for k in range(3):
        s = height * (0.5 - 0.12 * k)
        t.child(mesh(name + f"Layer{k}", "sphere", (0, 1.6 + k * height * 0.2, 0), (s, s * 0.75, s), LEAF,
                     id=t.id + f"Layer{k}"))
    return t


def house(name, pos, w=6, d=5, h=3.5, wall=WALL, roof=ROOF, yaw=0, id=None, wall_mat=None, roof_mat=None):
    o = Obj(name, id=id, pos=[r(pos[0]), 0, r(pos[2])], rot=[0, yaw, 0] if yaw else None)
    i = o.id
    o.child(box(name + "Walls", (0, h / 2, 0), (w, h, d), wall, wall_mat, id=i + "Walls"))
    slope = math.hypot(w / 2, h * 0.45)
    ang = math.degrees(math.atan2(h * 0.45, w / 2))
    o.child(box(name + "RoofL", (-w / 4, h + h * 0.22, 0), (slope + 0.3, 0.25, d + 0.6), roof, roof_mat,
                rot=[0, 0, r(ang)], id=i + "RoofL"))
    o.child(box(name + "RoofR", (w / 4, h + h * 0.22, 0), (slope + 0.3, 0.25, d + 0.6), roof, roof_mat,
                rot=[0, 0, r(-ang)], id=i + "RoofR"))
    # The gable sinks a little into the walls and stands a centimetre proud of their faces:
    # faces that only touch, or a ledge too thin to draw, show as a seam.
    o.child(box(name + "Gable", (0, h + 0.35, 0), (w * 0.7, 0.9, d + 0.02), wall, wall_mat, id=i + "Gable"))
    o.child(box(name + "Door", (0, 1.0, -d / 2 - 0.02), (1.1, 2.0, 0.1), WOOD_DARK, id=i + "Door"))
    for k, x in enumerate((-w / 3, w / 3)):
        o.child(box(name + f"Window{k}", (x, h * 0.6, -d / 2 - 0.02), (0.9, 0.9, 0.1), [0.55, 0.75, 0.9, 1],
                    id=i + f"Window{k}"))
    return o


def fence(name, a, b, color=WOOD, id=None, post_every=2.5):
    """A fence from point a to point b (x, z)."""
    o = Obj(name, id=id)
    dx, dz = b[0] - a[0], b[1] - a[1]
    length = math.hypot(dx, dz)
    yaw = math.degrees(math.atan2(dx, dz))
    n = max(1, int(length / post_every))
    for k in range(n + 1):
        t = k / n
        o.child(box(f"{name}Post{k}", (a[0] + dx * t, 0.6, a[1] + dz * t), (0.2, 1.2, 0.2), WOOD_DARK,
                    id=f"{o.id}Post{k}"))
    mid = ((a[0] + b[0]) / 2, (a[1] + b[1]) / 2)
    for k, y in enumerate((0.45, 0.9)):
        o.child(box(f"{name}Rail{k}", (mid[0], y, mid[1]), (0.08, 0.12, length), color, rot=[0, r(yaw), 0],
                    id=f"{o.id}Rail{k}"))
    return o


def wall(name, a, b, height=3.0, thick=0.8, color=STONE, mat=None, id=None):
    dx, dz = b[0] - a[0], b[1] - a[1]
    length = math.hypot(dx, dz)
    yaw = math.degrees(math.atan2(dx, dz))
    return box(name, ((a[0] + b[0]) / 2, height / 2, (a[1] + b[1]) / 2), (thick, height, length), color, mat,
               rot=[0, r(yaw), 0], id=id)


def rock(name, pos, size=1.5, id=None, color=STONE):
    return mesh(name, "sphere", (pos[0], size * 0.3, pos[2]), (size * 1.3, size * 0.8, size), color, id=id,
                rot=[0, r((pos[0] * 37 + pos[2] * 11) % 360), 0])


def lamp(name, pos, id=None):
    o = Obj(name, id=id, pos=[r(pos[0]), 0, r(pos[2])])
    o.child(cyl(name + "Pole", (0, 1.6, 0), 0.15, 3.2, METAL_DARK, id=o.id + "Pole"))
    o.child(ball(name + "Light", (0, 3.3, 0), 0.5, [1.0, 0.92, 0.6, 1], mat="glow", id=o.id + "Light"))
    return o


def portal(name, pos, tag, color, yaw=0, id=None, width=3.0, height=4.0, depth=1.5, active=True):
    """An arch with a glowing sheet; its trigger volume carries the zone's tag."""
    o = Obj(name, id=id, tag=tag, pos=[r(pos[0]), 0, r(pos[2])], rot=[0, yaw, 0] if yaw else None, active=active)
    i = o.id
    o.add("BoxCollider", center=[0, height / 2, 0], size=[width, height, depth], isTrigger=True)
    for k, x in enumerate((-width / 2 - 0.3, width / 2 + 0.3)):
        o.child(box(f"{name}Pillar{k}", (x, height / 2 + 0.25, 0), (0.6, height + 0.5, 0.8), STONE_DARK,
                    id=f"{i}Pillar{k}"))
    o.child(box(name + "Lintel", (0, height + 0.6, 0), (width + 1.4, 0.6, 0.9), STONE_DARK, id=i + "Lintel"))
    o.child(box(name + "Sheet", (0, height / 2, 0), (width, height, 0.1), color[:3] + [0.55], mat="glow",
                id=i + "Sheet"))
    return o


def pad(name, pos, tag, color, size=2.5, id=None, active=True):
    """A round floor pad whose trigger volume carries a zone tag (teleports, hazards)."""
    o = Obj(name, id=id, tag=tag, pos=[r(pos[0]), 0, r(pos[2])], active=active)
    o.add("BoxCollider", center=[0, 1, 0], size=[size, 2, size], isTrigger=True)
    o.child(cyl(name + "Disc", (0, 0.06, 0), size, 0.12, color, mat="glow", id=o.id + "Disc"))
    return o


def zone(name, pos, size, tag, id=None, active=True, rot=None):
    """An invisible trigger volume with a tag."""
    o = Obj(name, id=id, tag=tag, pos=[r(v) for v in pos], active=active, rot=rot)
    o.add("BoxCollider", size=list(size), isTrigger=True)
    return o


def arrow(name, pos, color=YELLOW, id=None, active=True, animator=False):
    """A floating down-pointing marker (a squashed diamond over a stem)."""
    o = Obj(name, id=id, pos=[r(v) for v in pos], active=active)
    if animator:
        o.add("Animator")
    o.child(box(name + "Head", (0, 0, 0), (0.6, 0.6, 0.6), color, mat="glow", rot=[45, 0, 45], id=o.id + "Head"))
    o.child(box(name + "Stem", (0, 0.7, 0), (0.2, 0.8, 0.2), color, mat="glow", id=o.id + "Stem"))
    return o


def ring(name, pos, d=2.0, color=YELLOW, id=None, active=True):
    return cyl(name, pos, d, 0.06, color[:3] + [0.6], mat="glow", id=id, active=active)
