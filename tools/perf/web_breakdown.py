#!/usr/bin/python3
"""Where a walking frame of the browser version goes, by Chromium process, thread and function:
one level of a web build in headless Chromium at 1280x720 (as tools/perf/web_levels.py starts
it), and over FRAMES frames after the first SKIP:

- each thread's CPU time a frame, from /proc (every process under the browser's: the page's
  renderer, the GPU process with ANGLE, the renderer's threads and the compositor; the software
  renderer's own worker threads show there and nowhere else);
- Chromium's tracing over DevTools (Tracing.start, categories CATEGORIES): per process and
  thread, the time a frame in the slices of each name, their own time (less what nested
  slices took) and how many a frame, the longest first;
- with --perf, `perf record -g` (cpu-clock sampling) on the GPU process over the same frames,
  and `perf report` by shared object and by symbol, into OUT.

    tools/perf/web_breakdown.py BUILD_WEB --scene Level1 [--renderer mesa] [--frames 240]
                                [--skip 60] [--out DIR] [--perf] [--top 25] [--no-stats]

--no-stats starts the page without ?stats=1: no one-pixel read after each frame, so the page's
frames are paced by requestAnimationFrame alone (the tool then counts frames by the page's own
counter). The tracing's JSON, the perf data and the reports are kept in OUT (default a new
folder under /tmp).
"""
import argparse
import collections
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

import websocket

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'tests', 'web'))
from browser_test import Browser, serve  # noqa: E402
from web_levels import descendants  # noqa: E402

CATEGORIES = ['gpu', 'viz', 'cc', 'blink', 'toplevel', 'benchmark', 'gpu.angle', 'disabled-by-default-gpu.service',
              'disabled-by-default-gpu.decoder', 'disabled-by-default-gpu.angle.gpu',
              'disabled-by-default-viz.gpu_composite_time']
FRAME_POLLS = 3000


def process_kind(cmdline):
    # Chromium rewrites its processes' titles: the arguments may come as one string.
    for a in ' '.join(cmdline).split():
        if a.startswith('--type='):
            return a[len('--type='):]
    return 'browser'


def thread_cpu(root):
    """{(process kind, pid, thread name): CPU seconds so far} for every thread under `root`."""
    tick = os.sysconf('SC_CLK_TCK')
    out = {}
    for pid, cmd in descendants(root).items():
        kind = process_kind(cmd)
        try:
            tids = os.listdir(f'/proc/{pid}/task')
        except OSError:
            continue
        for tid in tids:
            try:
                stat = open(f'/proc/{pid}/task/{tid}/stat').read()
            except OSError:
                continue
            name = stat.split('(', 1)[1].rsplit(')', 1)[0]
            fields = stat.rsplit(')', 1)[1].split()
            key = (kind, pid, name)
            out[key] = out.get(key, 0) + (int(fields[11]) + int(fields[12])) / tick
    return out


class Tracer:
    """Chromium's tracing over the browser's own DevTools target."""

    def __init__(self, browser):
        self.ws = websocket.create_connection(f'ws://127.0.0.1:{browser.port}{browser.browser_path}',
                                              timeout=120, suppress_origin=True)
        self.next_id = 0

    def send(self, method, params=None):
        self.next_id += 1
        self.ws.send(json.dumps({'id': self.next_id, 'method': method, 'params': params or {}}))
        return self.next_id

    def start(self, categories):
        want = self.send('Tracing.start', {'traceConfig': {'includedCategories': categories,
                                                            'recordMode': 'recordContinuously'},
                                           'transferMode': 'ReportEvents'})
        while json.loads(self.ws.recv()).get('id') != want:
            pass

    def end(self):
        self.send('Tracing.end')
        events = []
        while True:
            msg = json.loads(self.ws.recv())
            if msg.get('method') == 'Tracing.dataCollected':
                events += msg['params']['value']
            elif msg.get('method') == 'Tracing.tracingComplete':
                return events


def slices(events):
    """Complete slices per (pid, tid): [(start, duration, cpu duration or None, name)] from X
    events and B/E pairs, in microseconds."""
    out = collections.defaultdict(list)
    open_ = collections.defaultdict(list)
    for e in sorted((e for e in events if e.get('ph') in 'XBE'), key=lambda e: e.get('ts', 0)):
        key = (e['pid'], e['tid'])
        if e['ph'] == 'X':
            out[key].append((e['ts'], e.get('dur', 0), e.get('tdur'), e['name']))
        elif e['ph'] == 'B':
            open_[key].append(e)
        elif open_[key]:
            b = open_[key].pop()
            tdur = e['tts'] - b['tts'] if 'tts' in e and 'tts' in b else None
            out[key].append((b['ts'], e['ts'] - b['ts'], tdur, b['name']))
    return out


def by_name(thread_slices):
    """{name: [total µs, own µs (less nested slices), count]} for one thread's slices."""
    spans = sorted(thread_slices, key=lambda s: (s[0], -s[1]))
    totals = collections.defaultdict(lambda: [0.0, 0.0, 0])
    stack = []  # [end, name, own]
    def close_until(t):
        while stack and stack[-1][0] <= t:
            end, name, own = stack.pop()
            totals[name][1] += own
    for start, dur, _, name in spans:
        close_until(start)
        if stack:
            stack[-1][2] -= min(dur, stack[-1][0] - start)
        totals[name][0] += dur
        totals[name][2] += 1
        stack.append([start + dur, name, dur])
    close_until(float('inf'))
    return totals


def names(events):
    procs, threads = {}, {}
    for e in events:
        if e.get('ph') == 'M' and e['name'] == 'process_name':
            procs[e['pid']] = e['args']['name']
        elif e.get('ph') == 'M' and e['name'] == 'thread_name':
            threads[(e['pid'], e['tid'])] = e['args']['name']
    return procs, threads


def main():
    ap = argparse.ArgumentParser(description=__doc__.split('\n\n')[0])
    ap.add_argument('build')
    ap.add_argument('--scene', default='Level1')
    ap.add_argument('--renderer', choices=sorted(Browser.RENDERERS), default='swiftshader')
    ap.add_argument('--frames', type=int, default=240)
    ap.add_argument('--skip', type=int, default=60)
    ap.add_argument('--size', default='1280x720')
    ap.add_argument('--out')
    ap.add_argument('--perf', action='store_true', help='perf record -g the GPU process over the frames')
    ap.add_argument('--top', type=int, default=25)
    ap.add_argument('--no-stats', action='store_true', help='no one-pixel read after each frame')
    ap.add_argument('--no-trace', action='store_true', help='threads and perf only (tracing costs time)')
    ap.add_argument('--categories', default='', help='more tracing categories, comma-separated')
    args = ap.parse_args()
    size = tuple(int(n) for n in args.size.lower().split('x'))
    out = args.out or tempfile.mkdtemp(prefix='wf-web-breakdown-')
    os.makedirs(out, exist_ok=True)
    server, port = serve(args.build)
    profile = tempfile.mkdtemp(prefix='wf-web-breakdown-profile-')
    browser = Browser(profile, size=size, mobile=False, renderer=args.renderer)
    perf = None
    try:
        stats = '' if args.no_stats else '&stats=1'
        browser.open(f'http://127.0.0.1:{port}/?scene={args.scene}&walk=1&dt=0.0166667{stats}')
        browser.wait(f'{args.skip} frames', lambda: browser.state()['frame'] >= args.skip, FRAME_POLLS)
        procs = descendants(browser.proc.pid)
        gpu = [p for p, c in procs.items() if process_kind(c) == 'gpu-process']
        tracer = None if args.no_trace else Tracer(browser)
        if tracer:
            tracer.start(CATEGORIES + [c for c in args.categories.split(',') if c])
        if args.perf and gpu:
            perf = subprocess.Popen(['perf', 'record', '-q', '-g', '-e', 'cpu-clock', '-F', '2000', '-p',
                                     str(gpu[0]), '-o', os.path.join(out, 'gpu.perf.data')],
                                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            time.sleep(0.5)
        if not args.no_stats:
            browser.js("Module.ccall('wf_web_stats', 'string', [], [])")  # forget the frames so far
        cpu0, frame0, t0 = thread_cpu(browser.proc.pid), browser.state()['frame'], time.time()
        browser.wait(f'{args.frames} frames', lambda: browser.state()['frame'] >= frame0 + args.frames,
                     FRAME_POLLS)
        cpu1, frame1, t1 = thread_cpu(browser.proc.pid), browser.state()['frame'], time.time()
        if perf:
            perf.send_signal(2)
            perf.wait()
            perf = None
        figures = None if args.no_stats else json.loads(
            browser.js("Module.ccall('wf_web_stats', 'string', [], [])"))['frames']
        events = tracer.end() if tracer else []
    finally:
        if perf:
            perf.kill()
        browser.close()
        server.shutdown()
        shutil.rmtree(profile, ignore_errors=True)
    frames = frame1 - frame0
    print(f'{args.scene}, {args.renderer}, {size[0]}x{size[1]}: {frames} frames in {t1 - t0:.2f} s '
          f'({(t1 - t0) * 1000 / frames:.2f} ms a frame); load {os.getloadavg()[0]:.1f}; out {out}')
    if figures:
        med = lambda i: sorted(f[i] for f in figures)[len(figures) // 2]  # noqa: E731
        print(f'page figures (medians): work {med(0):.2f} + gpu {med(1):.2f} ms; interval {med(2):.2f} ms')

    print('\nCPU ms a frame by thread (/proc), busiest first:')
    rows = []
    for key, v in cpu1.items():
        d = (v - cpu0.get(key, 0)) * 1000 / frames
        if d > 0.05:
            rows.append((d, key))
    by_kind = collections.defaultdict(float)
    for d, (kind, pid, name) in sorted(rows, reverse=True):
        by_kind[kind] += d
        print(f'  {d:7.2f}  {kind:<14} {pid:<8} {name}')
    print('  by process: ' + ', '.join(f'{k} {v:.2f}' for k, v in sorted(by_kind.items(), key=lambda x: -x[1])))

    if events:
        json.dump(events, open(os.path.join(out, 'trace.json'), 'w'))
        procs_n, threads_n = names(events)
        per_thread = slices(events)
        # The trace spans more frames than the counted ones: its own frames are the page's
        # requestAnimationFrame callbacks.
        traced = sum(1 for e in events if e.get('name') == 'PageAnimator::serviceScriptedAnimations'
                     and e.get('ph') in 'XB') or frames
        frames = traced
        print(f'\nTraced slices, ms a frame ({traced} frames traced): total, own (less nested slices), '
              'count a frame; threads with more than 0.1 ms')
        order = []
        for key, sl in per_thread.items():
            totals = by_name(sl)
            busy = sum(v[1] for v in totals.values()) / 1000 / frames
            order.append((busy, key, totals))
        for busy, key, totals in sorted(order, key=lambda x: -x[0]):
            if busy < 0.1:
                continue
            print(f'  {procs_n.get(key[0], key[0])} / {threads_n.get(key, key[1])}: {busy:.2f} ms a frame in slices')
            for name, (tot, own, n) in sorted(totals.items(), key=lambda x: -x[1][1])[:args.top]:
                print(f'     {tot / 1000 / frames:7.3f} {own / 1000 / frames:7.3f} {n / frames:6.1f}  {name}')

    data = os.path.join(out, 'gpu.perf.data')
    if args.perf and os.path.exists(data):
        for sort, name in (('dso', 'gpu.dso.txt'), ('dso,sym', 'gpu.sym.txt')):
            with open(os.path.join(out, name), 'w') as f:
                subprocess.run(['perf', 'report', '-i', data, '--no-children', '--sort', sort, '--stdio', '-g',
                                'none', '--percent-limit', '0.3'], stdout=f, stderr=subprocess.DEVNULL)
        with open(os.path.join(out, 'gpu.callers.txt'), 'w') as f:
            subprocess.run(['perf', 'report', '-i', data, '--children', '--sort', 'dso,sym', '--stdio', '-g',
                            'caller,0.5,callee', '--percent-limit', '2'], stdout=f, stderr=subprocess.DEVNULL)
        print(f'\nperf of the GPU process: {out}/gpu.dso.txt, gpu.sym.txt, gpu.callers.txt')
        for line in open(os.path.join(out, 'gpu.dso.txt')):
            if line.strip() and not line.startswith('#'):
                print('  ' + line.rstrip())
    return 0


if __name__ == '__main__':
    sys.exit(main())
