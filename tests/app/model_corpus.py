#!/usr/bin/env python3
"""Every glTF model of a corpus that nobody here wrote, each as the one model of a scene:
`check` and `play` (offscreen, three frames) must agree on it - both accept it, or both
refuse it with the same fault lines - and neither may die of a signal.

    model_corpus.py WAYFINDER CORPUS_DIR [--show]

CORPUS_DIR is searched for .gltf and .glb files (Debian's assimp-testmodels installs one in
/usr/share/assimp/models). Each project links the model's folder as `model/`, so that the
buffers and pictures it names by relative path are found. --show prints each file's verdict.
"""

import concurrent.futures
import os
import shutil
import subprocess
import sys
import tempfile

BIN, CORPUS = sys.argv[1], sys.argv[2]
SHOW = "--show" in sys.argv[3:]
TMP = tempfile.mkdtemp(prefix="wf-model-corpus-")

SCENE = """objects:
  - name: Camera
    tag: MainCamera
    position: [0, 1, -4]
    components:
      - type: Camera
  - name: Model
    components:
      - type: Renderer
        mesh: model/{name}
"""


def project(index, path):
    p = os.path.join(TMP, str(index))
    os.makedirs(os.path.join(p, "scenes"))
    os.symlink(os.path.dirname(path), os.path.join(p, "model"))
    with open(os.path.join(p, "game.yaml"), "w") as f:
        f.write("scenes: [Main]\nscreen: [320, 240]\n")
    with open(os.path.join(p, "scenes", "Main.yaml"), "w") as f:
        f.write(SCENE.format(name=os.path.basename(path)))
    return p


def faults(stderr):
    # Fault lines name the scene file; warnings (no sound device, ...) are not verdicts.
    return sorted(line for line in stderr.splitlines() if "/scenes/Main.yaml:" in line)


def run(cmd, env):
    try:
        return subprocess.run(cmd, capture_output=True, text=True, env=env, timeout=120)
    except subprocess.TimeoutExpired:
        return None


def verdict(index, path):
    p = project(index, path)
    env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy",
               XDG_DATA_HOME=p, XDG_RUNTIME_DIR=p)
    check = run([BIN, "check", "--project", p], env)
    if "ASAN_OPTIONS" in env:
        # A sanitizer build: memory faults still stop play, but leaks are left to the window
        # tests, which play in their own process with the graphics drivers kept loaded
        # (tests/sanitizers/keep_libraries.cpp); this program unloads them before the leak
        # scan, whose reports of them then name no library that a suppression could.
        env = dict(env, ASAN_OPTIONS=env["ASAN_OPTIONS"] + ":detect_leaks=0")
    play = run([BIN, "play", "--project", p, "--frames", "3", "--size", "320x240", "--dt", "0.02",
                "--prefs", os.path.join(p, "prefs.json")], env)
    problems = []
    for name, r in (("check", check), ("play", play)):
        if r is None:
            problems.append(f"{name} did not finish in 120 s")
        elif r.returncode < 0:
            problems.append(f"{name} died of signal {-r.returncode}:\n{r.stderr}")
        elif r.returncode not in (0, 2):
            problems.append(f"{name} exited with {r.returncode}:\n{r.stderr}")
    if not problems:
        if check.returncode != play.returncode:
            problems.append(f"check exits {check.returncode}, play {play.returncode}:\n"
                            f"check: {check.stdout}{check.stderr}play: {play.stderr}")
        elif faults(check.stderr) != faults(play.stderr):
            problems.append(f"different faults:\ncheck: {check.stderr}play: {play.stderr}")
        elif check.returncode == 2 and not faults(check.stderr):
            problems.append(f"refused with no fault line naming the scene:\n{check.stderr}")
    said = faults(check.stderr) if check is not None else []
    return path, problems, said[0].split(": ", 1)[1] if said else "ok"


def main():
    if not os.path.isdir(CORPUS):
        print(f"no model corpus at {CORPUS} (apt-get install assimp-testmodels): skipped")
        return 77
    models = sorted(os.path.join(d, f) for d, _, files in os.walk(CORPUS) for f in files
                    if f.endswith((".gltf", ".glb")))
    if not models:
        print(f"no .gltf or .glb files under {CORPUS}")
        return 1
    failed = accepted = 0
    with concurrent.futures.ThreadPoolExecutor(max_workers=min(8, os.cpu_count() or 1)) as pool:
        for path, problems, said in pool.map(lambda a: verdict(*a), enumerate(models)):
            rel = os.path.relpath(path, CORPUS)
            accepted += said == "ok"
            if SHOW:
                print(f"{rel}: {said}")
            if problems:
                failed += 1
                print(f"FAIL {rel}: " + "\n".join(problems))
    print(f"{len(models)} models: {accepted} accepted, {len(models) - accepted} refused; "
          f"{failed} where check and play disagree or crash")
    shutil.rmtree(TMP)  # the links to the corpus go, not what they point to
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
