#!/usr/bin/python3
"""Times walking frames in the browser version for every level of the bundled build list, as
tools/perf/window_levels.sh does in the window: headless Chromium (SwiftShader's WebGL 2, or with
--renderer mesa ANGLE on the machine's OpenGL, Mesa's llvmpipe without a GPU) on a
1280x720 desktop page, each level started from the address (?scene=NAME&walk=1&dt=0.0166667&stats=1:
the Vertical axis held at 1 from frame 5, a 60th of a second of game time each frame whatever
the frame rate, so that every run walks the same way, and each frame's figures kept), FRAMES
frames a run.

    tools/perf/web_levels.py BUILD_WEB [--runs 3] [--frames 300] [--skip 30] [--size 1280x720]
                             [--scenes Level1,Level2] [--shots DIR] [--renderer mesa]

What a frame's figures are (app/web/web_game.h, FrameFigures): `work`, the game's frame
function (events, engine, sound and the GL calls, which only queue the drawing for Chromium's
GPU process); `gpu`, the wait after it until the GPU process has drawn the frame (a one-pixel
read); `wall` = work + gpu, what the frame costs; `interval`, from one frame's start to the
next, the pace Chromium's requestAnimationFrame keeps (60 Hz at best). The first SKIP frames
(shader compiles, the level's first uploads) are left out. Per level: the median over the
runs of each run's median, with the range of those medians, and the spread of single frames
(5th-95th percentile) of the median run; draw calls and triangles a frame from the game's own
counts (GlDraw, as `wayfinder play --stats`); and the CPU time a frame of all of Chromium's
processes, SwiftShader's drawing threads among them (less moved by the machine's other work
than wall time, so the steadier figure for comparing two builds). Each run is a new browser on an empty profile,
as window_levels.sh starts each run from empty preferences. The closing `page:` line says how the
page's WebGL context was made (its attributes) and how Chromium puts it on screen: its GL
implementation and whether it composites on the GPU (`enabled`, as in both renderers here: the
canvas is drawn into the page by the same GL, no read back to the CPU each frame) or in software.
"""
import argparse
import collections
import json
import os
import shutil
import statistics
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'tests', 'web'))
from browser_test import Browser, Failure, serve  # noqa: E402  (the browser test's DevTools driver)

MENUS = {'Splash', 'StartMenu', 'LevelSelectScene', 'GameOver'}
FRAME_POLLS = 3000  # a tenth of a second each: a run's frames at SwiftShader's slowest


def bundled_levels():
    game = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'content', 'game.yaml')
    for line in open(game):
        if line.startswith('scenes:'):
            names = line.split('[', 1)[1].split(']', 1)[0]
            return [n.strip() for n in names.split(',') if n.strip() and n.strip() not in MENUS]
    raise SystemExit(f'{game}: no scenes list')


def percentile(values, p):
    s = sorted(values)
    return s[min(len(s) - 1, max(0, round(p / 100 * (len(s) - 1))))]


def descendants(root):
    """Process ids under `root` (itself included), and each one's command line."""
    children = collections.defaultdict(list)
    for pid in os.listdir('/proc'):
        if pid.isdigit():
            try:
                ppid = int(open(f'/proc/{pid}/stat').read().rsplit(')', 1)[1].split()[1])
            except OSError:
                continue
            children[ppid].append(int(pid))
    out, todo = {}, [root]
    while todo:
        pid = todo.pop()
        try:
            out[pid] = open(f'/proc/{pid}/cmdline').read().split('\0')
        except OSError:
            continue
        todo += children.get(pid, [])
    return out


def browser_cpu(root):
    """CPU seconds so far of Chromium's processes (process `root` and all under it: the page,
    the GPU process where SwiftShader draws on its threads...), or None without /proc."""
    try:
        procs = descendants(root)
    except OSError:
        return None
    total = 0
    for pid in procs:
        try:
            fields = open(f'/proc/{pid}/stat').read().rsplit(')', 1)[1].split()
        except OSError:
            continue
        total += int(fields[11]) + int(fields[12])
    return total / os.sysconf('SC_CLK_TCK')


def one_run(url, scene, args, work, shots):
    """The figures of one run's frames after the skipped ones, and what the page ran on."""
    profile = tempfile.mkdtemp(dir=work)
    browser = Browser(profile, size=args.size, mobile=False, renderer=args.renderer)
    try:
        browser.open(f'{url}?scene={scene}&walk=1&dt=0.0166667&stats=1')
        if browser.state()['scene'] != scene:
            raise Failure(f'the page started {browser.state()["scene"]!r}, not {scene}')
        browser.wait(f'{args.skip} frames of {scene}', lambda: browser.state()['frame'] >= args.skip, FRAME_POLLS)
        cpu0, frame0 = browser_cpu(browser.proc.pid), browser.state()['frame']
        browser.wait(f'{args.frames} frames of {scene}', lambda: browser.state()['frame'] >= args.frames,
                     FRAME_POLLS)
        cpu1, frame1 = browser_cpu(browser.proc.pid), browser.state()['frame']
        stats = json.loads(browser.js("Module.ccall('wf_web_stats', 'string', [], [])"))
        page = browser.js('(function () { var a = GLctx.getContextAttributes(); return {'
                          'antialias: a.antialias, alpha: a.alpha, depth: a.depth, stencil: a.stencil,'
                          'preserve: a.preserveDrawingBuffer, desync: a.desynchronized,'
                          'dpr: devicePixelRatio, canvas: [Module.canvas.width, Module.canvas.height],'
                          'gpu: (function (x) { return x ? GLctx.getParameter(x.UNMASKED_RENDERER_WEBGL) : "?"; })'
                          '(GLctx.getExtension("WEBGL_debug_renderer_info"))}; })()')
        page['renderer'] = stats['renderer']
        gpu = browser.gpu_info()
        page['compositing'] = gpu.get('featureStatus', {}).get('gpu_compositing', '?')
        page['gl'] = gpu.get('auxAttributes', {}).get('glImplementationParts', '?')
        page['cpu'] = (cpu1 - cpu0) * 1000 / (frame1 - frame0) if cpu0 is not None and cpu1 else None
        if shots:
            with open(os.path.join(shots, f'{scene}.png'), 'wb') as f:
                f.write(browser.screenshot())
        last = browser.state()['scene']
        if last != scene:
            print(f'   note: {scene} ended in {last} within the run', flush=True)
        return stats['frames'][args.skip:args.frames], page
    finally:
        browser.close()
        shutil.rmtree(profile, ignore_errors=True)


def summary(runs, cpus):
    """Per-run medians of wall, work, gpu, interval; the median run; counts a frame; the GPU
    CPU time a frame (median over the runs)."""
    def med(run, i):
        return statistics.median(f[i] for f in run)

    walls = [statistics.median(f[0] + f[1] for f in run) for run in runs]
    order = sorted(range(len(runs)), key=lambda i: walls[i])
    mid = runs[order[len(order) // 2]]
    frame_walls = [f[0] + f[1] for f in mid]
    return {
        'wall': statistics.median(walls), 'wall_lo': min(walls), 'wall_hi': max(walls),
        'p5': percentile(frame_walls, 5), 'p95': percentile(frame_walls, 95), 'max': max(frame_walls),
        'work': med(mid, 0), 'gpu': med(mid, 1), 'interval': med(mid, 2),
        'calls': statistics.mean(f[3] for f in mid), 'calls_max': max(f[3] for f in mid),
        'tris': statistics.mean(f[4] for f in mid), 'tris_max': max(f[4] for f in mid),
        'cpu': statistics.median(cpus) if cpus else float('nan'),
    }


def main():
    ap = argparse.ArgumentParser(description=__doc__.split('\n\n')[0])
    ap.add_argument('build', help='the web build folder (scripts/setup.sh web-build)')
    ap.add_argument('--runs', type=int, default=3)
    ap.add_argument('--frames', type=int, default=300)
    ap.add_argument('--skip', type=int, default=30, help='first frames left out (default 30)')
    ap.add_argument('--size', default='1280x720', help='the page in CSS pixels (device pixel ratio 1)')
    ap.add_argument('--scenes', help='comma-separated levels (default: every level of content/game.yaml)')
    ap.add_argument('--shots', help="keep a screenshot of each level's last frame in this folder")
    ap.add_argument('--renderer', choices=sorted(Browser.RENDERERS), default='swiftshader',
                    help="Chromium's WebGL: SwiftShader (default) or ANGLE on the machine's OpenGL (Mesa)")
    args = ap.parse_args()
    args.size = tuple(int(n) for n in args.size.lower().split('x'))
    if args.runs < 1 or not 0 <= args.skip < args.frames:
        ap.error('need --runs >= 1 and 0 <= --skip < --frames')
    if not os.path.exists(os.path.join(args.build, 'index.html')):
        print(f'{args.build}: no index.html (build with scripts/setup.sh web-build)', file=sys.stderr)
        return 2
    levels = args.scenes.split(',') if args.scenes else bundled_levels()
    if args.shots:
        os.makedirs(args.shots, exist_ok=True)
    server, port = serve(args.build)
    url = f'http://127.0.0.1:{port}/'
    work = tempfile.mkdtemp(prefix='wf-web-levels-')
    rows, page = [], None
    try:
        for scene in levels:
            runs, cpus = [], []
            for r in range(args.runs):
                frames, page = one_run(url, scene, args, work, args.shots if r == 0 else None)
                runs.append(frames)
                if page['cpu'] is not None:
                    cpus.append(page['cpu'])
            s = summary(runs, cpus)
            rows.append((scene, s))
            print(f"{scene}: {s['wall']:.2f} ms wall ({s['wall_lo']:.2f}-{s['wall_hi']:.2f} over runs; frames "
                  f"{s['p5']:.1f}-{s['p95']:.1f}, at most {s['max']:.1f}) = work {s['work']:.2f} + gpu "
                  f"{s['gpu']:.2f}; interval {s['interval']:.1f} ms; Chromium {s['cpu']:.1f} ms CPU; {s['calls']:.1f} draw calls "
                  f"(at most {s['calls_max']}), {s['tris']:.0f} triangles (at most {s['tris_max']}) a frame",
                  flush=True)
    finally:
        server.shutdown()
        shutil.rmtree(work, ignore_errors=True)
    if page:
        print(f"page: {page['canvas'][0]}x{page['canvas'][1]} canvas at device pixel ratio {page['dpr']}, "
              f"antialias {page['antialias']}, alpha {page['alpha']}, depth {page['depth']}, "
              f"stencil {page['stencil']}, preserveDrawingBuffer {page['preserve']}, "
              f"desynchronized {page['desync']}; {page['renderer']}; "
              f"drawn by {page['gpu']}; Chromium's GL {page['gl']}, GPU compositing {page['compositing']}")
    print()
    print('| Level | wall ms median (runs) | frames 5–95 % | work + gpu ms | interval ms | Chromium CPU ms '
          '| draw calls | triangles |')
    print('|---|---|---|---|---|---|---|---|')
    for scene, s in rows:
        print(f"| {scene} | {s['wall']:.2f} ({s['wall_lo']:.2f}–{s['wall_hi']:.2f}) | {s['p5']:.1f}–{s['p95']:.1f} | "
              f"{s['work']:.2f} + {s['gpu']:.2f} | {s['interval']:.1f} | {s['cpu']:.1f} | {s['calls']:.0f} (≤ {s['calls_max']}) | "
              f"{s['tris']:.0f} (≤ {s['tris_max']}) |")
    return 0


if __name__ == '__main__':
    sys.exit(main())
