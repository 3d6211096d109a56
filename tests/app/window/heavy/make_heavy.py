#!/usr/bin/env python3
"""Writes a heavy project for measuring the window loop: 400 spinning props of every shape,
a quarter of them textured, 12 glTF models of 2,000 triangles, a scrolling textured ground,
a walking player under the follow camera, a minimap, and 40 UI labels, buttons and images
with a frame-rate label that changes every frame.

    python3 make_heavy.py OUT_DIR
"""
import base64
import math
import os
import struct
import sys
import zlib


def png(path, w, h, pixel):
    rows = b"".join(b"\0" + bytes(c for x in range(w) for c in pixel(x, y)) for y in range(h))
    chunk = lambda t, d: struct.pack(">I", len(d)) + t + d + struct.pack(">I", zlib.crc32(t + d) & 0xFFFFFFFF)
    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
    data += chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(data)


def sphere_gltf(path, rings=32, segments=32):
    """A UV sphere of about 2,000 triangles, its buffer embedded."""
    pos, nrm, idx = [], [], []
    for r in range(rings + 1):
        lat = math.pi * (r / rings - 0.5)
        for s in range(segments + 1):
            lon = 2 * math.pi * s / segments
            n = (math.cos(lat) * math.sin(lon), math.sin(lat), math.cos(lat) * math.cos(lon))
            pos += [c * 0.5 for c in n]
            nrm += n
    for r in range(rings):
        for s in range(segments):
            a, b = r * (segments + 1) + s, (r + 1) * (segments + 1) + s
            idx += [a, a + 1, b + 1, a, b + 1, b]
    vb = struct.pack("<%df" % len(pos), *pos) + struct.pack("<%df" % len(nrm), *nrm)
    ib = struct.pack("<%dH" % len(idx), *idx)
    buf = vb + ib
    n = len(pos) // 3
    gltf = {
        "asset": {"version": "2.0"}, "scene": 0, "scenes": [{"nodes": [0]}], "nodes": [{"mesh": 0}],
        "meshes": [{"primitives": [{"attributes": {"POSITION": 0, "NORMAL": 1}, "indices": 2, "material": 0}]}],
        "materials": [{"pbrMetallicRoughness": {"baseColorFactor": [0.9, 0.8, 0.3, 1]}}],
        "buffers": [{"uri": "data:application/octet-stream;base64," + base64.b64encode(buf).decode(),
                     "byteLength": len(buf)}],
        "bufferViews": [{"buffer": 0, "byteOffset": 0, "byteLength": n * 12},
                        {"buffer": 0, "byteOffset": n * 12, "byteLength": n * 12},
                        {"buffer": 0, "byteOffset": n * 24, "byteLength": len(ib)}],
        "accessors": [{"bufferView": 0, "componentType": 5126, "count": n, "type": "VEC3",
                       "min": [-0.5, -0.5, -0.5], "max": [0.5, 0.5, 0.5]},
                      {"bufferView": 1, "componentType": 5126, "count": n, "type": "VEC3"},
                      {"bufferView": 2, "componentType": 5123, "count": len(idx), "type": "SCALAR"}],
    }
    import json
    with open(path, "w") as f:
        json.dump(gltf, f)


def main(out):
    os.makedirs(os.path.join(out, "scenes"), exist_ok=True)
    os.makedirs(os.path.join(out, "textures"), exist_ok=True)
    os.makedirs(os.path.join(out, "models"), exist_ok=True)
    png(os.path.join(out, "textures/checker.png"), 64, 64,
        lambda x, y: (200, 200, 200, 255) if (x // 8 + y // 8) % 2 else (60, 90, 140, 255))
    png(os.path.join(out, "textures/icon.png"), 32, 32,
        lambda x, y: (255, 255, 255, 255) if (x - 16) ** 2 + (y - 16) ** 2 < 200 else (0, 0, 0, 0))
    sphere_gltf(os.path.join(out, "models/ball.gltf"))
    with open(os.path.join(out, "game.yaml"), "w") as f:
        f.write("title: Heavy\nscenes: [Heavy]\nscreen: [1280, 720]\n")

    o = ["objects:"]
    o += ["""  - name: Main Camera
    tag: MainCamera
    position: [0, 8, -20]
    components:
      - type: Camera
        backgroundColor: [0.45, 0.62, 0.8, 1]
      - type: SmoothFollowPlayerCamera
        target: player
        distance: 14
        height: 7
  - name: Minimap Camera
    position: [0, 60, 0]
    rotation: [90, 0, 0]
    components:
      - type: Camera
        overlay: true
        backgroundColor: [0.1, 0.1, 0.1, 1]
      - type: Minimap
        player: player
  - name: Ground
    scale: [10, 1, 10]
    components:
      - type: Renderer
        mesh: plane
        material: ground
        color: [1, 1, 1, 1]
      - type: scrollUV
        ScrollX: 0.05
        ScrollY: 0.02
  - name: Player
    id: player
    tag: Player
    position: [0, 1, 0]
    components:
      - type: Renderer
        mesh: capsule
        color: [0.9, 0.3, 0.2, 1]
      - type: CapsuleCollider
      - type: RotateObjects
        SpeedForChange: 20"""]
    shapes = ["cube", "sphere", "capsule", "cylinder"]
    spinners = ["RotatedObjectX", "RotatedObjectY", "RotatedObjectZ", "RotateObjects"]
    for i in range(20):
        for j in range(20):
            k = i * 20 + j
            x, z = (i - 9.5) * 4, (j - 9.5) * 4
            shape = shapes[k % 4]
            mat = "\n        material: checker" if k % 4 == 1 else ""
            c = ((k * 37) % 100 / 100, (k * 61) % 100 / 100, (k * 83) % 100 / 100)
            o.append(f"""  - name: Prop{k}
    position: [{x}, 1, {z}]
    components:
      - type: Renderer
        mesh: {shape}{mat}
        color: [{c[0]:.2f}, {c[1]:.2f}, {c[2]:.2f}, 1]
      - type: {spinners[k % 4]}
        SpeedForChange: {30 + k % 90}""")
            if k % 10 == 0:
                o.append("""      - type: BoxCollider
        isTrigger: true""")
    for m in range(12):
        a = 2 * math.pi * m / 12
        o.append(f"""  - name: Ball{m}
    position: [{14 * math.sin(a):.2f}, 3, {14 * math.cos(a):.2f}]
    scale: [2, 2, 2]
    components:
      - type: Renderer
        mesh: models/ball.gltf""")
    o.append("""  - name: FPS
    id: fps
    position: [90, 690, 0]
    components:
      - type: RectTransform
        size: [160, 40]
      - type: Image
        color: [0, 0, 0, 0.5]
      - type: Text
        text: FPS
        fontSize: 22
        color: [1, 1, 1, 1]
      - type: FPSDisplay
        fpsText: fps""")
    for u in range(40):
        x, y = 80 + (u % 8) * 150, 60 + (u // 8) * 70
        kind = u % 3
        comps = "      - type: RectTransform\n        size: [130, 50]\n"
        if kind == 0:
            comps += "      - type: Image\n        color: [1, 1, 1, 0.9]\n      - type: Button\n"
        elif kind == 1:
            comps += "      - type: Image\n        sprite: textures/icon.png\n        color: [0.3, 0.9, 0.4, 1]\n"
        comps += f"      - type: Text\n        text: Label {u}\n        fontSize: 18\n        color: [0.1, 0.1, 0.1, 1]"
        o.append(f"""  - name: UI{u}
    position: [{x}, {y}, 0]
    components:
{comps}""")
    o.append("""materials:
  - id: ground
    texture: textures/checker.png
  - id: checker
    texture: textures/checker.png""")
    with open(os.path.join(out, "scenes/Heavy.yaml"), "w") as f:
        f.write("\n".join(o) + "\n")


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "heavy")
