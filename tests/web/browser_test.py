#!/usr/bin/python3
"""The web build in headless Chromium at a phone's size (412 x 915, touch), driven through the
DevTools protocol: the splash and the start menu draw, touches on the menu's buttons reach the
first level, progress made in one page load is there in the next, a damaged store is set
aside with a warning, the address can start a named level, and a browser without WebGL 2 gets
a message instead of a blank page.

    tests/web/browser_test.py BUILD_WEB_DIR [--shots DIR] [--size 915x412]

Serves the folder on 127.0.0.1 (a free port), runs Debian's chromium (SwiftShader's WebGL) on
its own empty profile, and ends with 'N passed, N failed'. Every wait is a bounded number of
polls; none of the checks is about time.
"""
import argparse
import base64
import functools
import http.server
import json
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import threading
import time
import urllib.request
import zlib

import websocket  # Debian's python3-websocket

WIDTH, HEIGHT = 412, 915
POLL = 0.1  # seconds between two looks at the page
STARTUP_POLLS = 1200  # SwiftShader compiles the shaders on the CPU: the first frame takes a while
STEP_POLLS = 600


class Failure(Exception):
    pass


def serve(folder):
    """A static server for the folder on 127.0.0.1 in a thread; returns (server, port)."""

    class Handler(http.server.SimpleHTTPRequestHandler):
        extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, '.wasm': 'application/wasm'}

        def log_message(self, *args):
            pass

    server = http.server.ThreadingHTTPServer(('127.0.0.1', 0), functools.partial(Handler, directory=folder))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server, server.server_address[1]


def chromium_path():
    path = os.environ.get('WF_CHROMIUM') or shutil.which('chromium') or shutil.which('chromium-browser')
    if not path:
        raise Failure('chromium is not installed (apt-get install chromium)')
    return path


class Browser:
    """One headless Chromium with its own profile, and a DevTools connection to its page: a
    touch screen of WIDTH x HEIGHT unless given a size and mobile=False (a desktop's window)."""

    # How Chromium draws WebGL: SwiftShader (its own software renderer, on every machine), or
    # ANGLE over the machine's OpenGL through EGL (Mesa's llvmpipe where there is no GPU).
    RENDERERS = {
        'swiftshader': ['--use-angle=swiftshader', '--enable-unsafe-swiftshader'],
        'mesa': ['--use-gl=angle', '--use-angle=gl-egl', '--ignore-gpu-blocklist', '--enable-gpu'],
    }

    def __init__(self, profile, extra=(), size=None, mobile=True, renderer='swiftshader'):
        width, height = size or (WIDTH, HEIGHT)
        self.profile = profile
        self.log = open(os.path.join(profile, 'chromium.log'), 'w')
        args = [chromium_path(), '--headless=new', *self.RENDERERS[renderer],
                '--no-first-run', '--disable-background-networking', '--disable-component-update',
                '--disable-sync', '--disable-quic', '--disable-extensions', '--mute-audio',
                '--autoplay-policy=user-gesture-required', f'--user-data-dir={profile}/data',
                '--remote-debugging-port=0', f'--window-size={width},{height}', *extra, 'about:blank']
        if hasattr(os, 'geteuid') and os.geteuid() == 0:
            args.insert(1, '--no-sandbox')  # Chromium will not start as root otherwise
        portfile = os.path.join(profile, 'data', 'DevToolsActivePort')
        if os.path.exists(portfile):
            os.remove(portfile)
        self.proc = subprocess.Popen(args, stdout=subprocess.DEVNULL, stderr=self.log)
        port = None
        for _ in range(STEP_POLLS):
            if self.proc.poll() is not None:
                raise Failure(f'chromium exited at start (status {self.proc.returncode}); see {self.log.name}')
            if os.path.exists(portfile):
                lines = open(portfile).read().split()
                if lines:
                    port = int(lines[0])
                    break
            time.sleep(POLL)
        if not port:
            raise Failure('chromium did not open its DevTools port')
        self.port, self.browser_path = port, lines[1] if len(lines) > 1 else None
        targets = json.load(urllib.request.urlopen(f'http://127.0.0.1:{port}/json/list', timeout=10))
        page = next(t for t in targets if t['type'] == 'page')
        self.ws = websocket.create_connection(page['webSocketDebuggerUrl'], timeout=60, suppress_origin=True)
        self.next_id = 0
        self.console = []
        self.call('Runtime.enable')
        self.call('Page.enable')
        self.call('Emulation.setDeviceMetricsOverride',
                  {'width': width, 'height': height, 'deviceScaleFactor': 1, 'mobile': mobile})
        if mobile:
            self.call('Emulation.setTouchEmulationEnabled', {'enabled': True, 'maxTouchPoints': 5})

    def call(self, method, params=None):
        self.next_id += 1
        self.ws.send(json.dumps({'id': self.next_id, 'method': method, 'params': params or {}}))
        while True:
            msg = json.loads(self.ws.recv())
            if msg.get('method') == 'Runtime.consoleAPICalled':
                self.console.append(' '.join(str(a.get('value', a.get('description', '')))
                                             for a in msg['params']['args']))
            elif msg.get('method') == 'Runtime.exceptionThrown':
                d = msg['params']['exceptionDetails']
                self.console.append('exception: ' + d.get('exception', {}).get('description', d.get('text', '')))
            if msg.get('id') == self.next_id:
                if 'error' in msg:
                    raise Failure(f'{method}: {msg["error"]}')
                return msg.get('result', {})

    def gpu_info(self):
        """The browser's SystemInfo.getInfo GPU record (what chrome://gpu shows: featureStatus,
        the GL implementation...), asked of the browser's own DevTools target."""
        ws = websocket.create_connection(f'ws://127.0.0.1:{self.port}{self.browser_path}', timeout=60,
                                         suppress_origin=True)
        try:
            ws.send(json.dumps({'id': 1, 'method': 'SystemInfo.getInfo'}))
            while True:
                msg = json.loads(ws.recv())
                if msg.get('id') == 1:
                    return msg.get('result', {}).get('gpu', {})
        finally:
            ws.close()

    def js(self, expression):
        r = self.call('Runtime.evaluate', {'expression': expression, 'returnByValue': True, 'awaitPromise': True})
        if 'exceptionDetails' in r:
            raise Failure(f'{expression}: {r["exceptionDetails"].get("text")} '
                          f'{r["exceptionDetails"].get("exception", {}).get("description", "")}')
        return r['result'].get('value')

    def state(self):
        text = self.js("window.Module && Module.ccall ? Module.ccall('wf_web_state', 'string', [], []) : null")
        return json.loads(text) if text else None

    def rect(self, name):
        text = self.js(f"Module.ccall('wf_web_rect', 'string', ['string'], [{json.dumps(name)}])")
        return json.loads(text)

    def wait(self, what, check, polls=STEP_POLLS):
        for _ in range(polls):
            value = check()
            if value:
                return value
            time.sleep(POLL)
        raise Failure(f'gave up waiting for {what}')

    def open(self, url):
        # The old page's mark goes first, so that only the new page's can end the wait.
        self.js('document.documentElement && delete document.documentElement.dataset.wf')
        self.call('Page.navigate', {'url': url})
        status = self.wait('the page to start the game or say why not',
                           lambda: self.js('document.documentElement && document.documentElement.dataset.wf'),
                           STARTUP_POLLS)
        if status != 'running':
            text = self.js("document.getElementById('status').textContent")
            raise Failure(f'the page says: {text!r}')

    def wait_frames(self, n):
        """Until the game has drawn n more frames."""
        start = self.state()['frame']
        self.wait(f'{n} frames', lambda: self.state()['frame'] >= start + n)

    def tap(self, x, y):
        point = [{'x': x, 'y': y, 'id': 1}]
        self.call('Input.dispatchTouchEvent', {'type': 'touchStart', 'touchPoints': point})
        self.wait_frames(2)
        self.call('Input.dispatchTouchEvent', {'type': 'touchEnd', 'touchPoints': []})

    def tap_object(self, name):
        r = self.wait(f'{name} on the screen', lambda: self.rect(name))
        self.tap(r[0] + r[2] / 2, r[1] + r[3] / 2)

    def screenshot(self):
        data = self.call('Page.captureScreenshot', {'format': 'png'})['data']
        return base64.b64decode(data)

    def close(self):
        try:
            self.call('Browser.close')
        except Exception:
            pass
        try:
            self.proc.wait(timeout=30)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            self.proc.wait()
        self.log.close()


def png_pixels(png):
    """(width, height, rows of RGB(A) bytes) of an 8-bit, non-interlaced PNG, as Chromium writes."""
    pos, chunks, width = 8, [], 0
    while pos < len(png):
        length, kind = struct.unpack('>I4s', png[pos:pos + 8])
        body = png[pos + 8:pos + 8 + length]
        if kind == b'IHDR':
            width, height, depth, colour, _, _, interlace = struct.unpack('>IIBBBBB', body)
            if depth != 8 or colour not in (2, 6) or interlace:
                raise Failure('unexpected screenshot format')
            bpp = 3 if colour == 2 else 4
        elif kind == b'IDAT':
            chunks.append(body)
        pos += 12 + length
    raw = zlib.decompress(b''.join(chunks))
    stride = width * bpp
    rows, prev = [], bytearray(stride)
    for y in range(height):
        f, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b, c = prev[i], prev[i - bpp] if i >= bpp else 0
            if f == 1:
                line[i] = (line[i] + a) & 255
            elif f == 2:
                line[i] = (line[i] + b) & 255
            elif f == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line))
        prev = line
    return width, height, bpp, rows


def picture_summary(png):
    """(distinct colours, share of pixels unlike the most common colour) over a grid of samples."""
    width, height, bpp, rows = png_pixels(png)
    counts = {}
    for y in range(0, height, 3):
        row = rows[y]
        for x in range(0, width, 3):
            px = row[x * bpp:x * bpp + 3]
            counts[px] = counts.get(px, 0) + 1
    total = sum(counts.values())
    return len(counts), 1 - max(counts.values()) / total


def check_drawn(png, what):
    colours, varied = picture_summary(png)
    # A blank canvas is one colour; the page's loading text alone is a few grey levels on a
    # sliver of the screen. A drawn scene (even the dark splash) has many colours over more.
    if colours < 40 or varied < 0.05:
        raise Failure(f'{what} looks blank: {colours} colours, {varied:.0%} of the screen unlike its background')


def main():
    global WIDTH, HEIGHT
    ap = argparse.ArgumentParser(description=__doc__.split('\n\n')[0])
    ap.add_argument('build', help='the web build folder (index.html, wayfinder.js/.wasm/.data)')
    ap.add_argument('--shots', help='keep the screenshots in this folder')
    ap.add_argument('--console', action='store_true', help="print the page's console at the end")
    ap.add_argument('--size', default=f'{WIDTH}x{HEIGHT}', help='the screen in CSS pixels (default: a phone upright)')
    args = ap.parse_args()
    WIDTH, HEIGHT = (int(n) for n in args.size.split('x'))
    if not os.path.exists(os.path.join(args.build, 'index.html')):
        print(f'{args.build}: no index.html (build with scripts/setup.sh web-build)', file=sys.stderr)
        return 2
    server, port = serve(args.build)
    url = f'http://127.0.0.1:{port}/'
    work = tempfile.mkdtemp(prefix='wf-web-test-')
    shots = args.shots
    if shots:
        os.makedirs(shots, exist_ok=True)
    results = []
    browser = None

    def case(name, fn):
        print(f'-- {name}', flush=True)
        try:
            fn()
            results.append((name, None))
            print(f'   ok', flush=True)
        except Exception as e:  # a failed case says why and the others still run
            results.append((name, str(e)))
            print(f'   FAILED: {e}', flush=True)
            if browser:
                for line in browser.console[-15:]:
                    print(f'   console: {line}')

    def keep(name, png):
        if shots:
            with open(os.path.join(shots, name), 'wb') as f:
                f.write(png)

    def drawn(name, what, frames=10):
        """A screenshot a few frames on, kept as NAME, that must show a drawn picture."""
        browser.wait_frames(frames)
        png = browser.screenshot()
        keep(name, png)
        check_drawn(png, what)
        return png

    try:
        os.makedirs(os.path.join(work, 'phone'))
        browser = Browser(os.path.join(work, 'phone'))
        timings = {}

        def splash_and_menu():
            browser.open(url)
            timings['first frame'] = browser.js('window.wfFirstFrameMs')
            s = browser.state()
            if s['scene'] != 'Splash':
                raise Failure(f'the game opened on {s["scene"]!r}, not the splash')
            drawn('splash.png', 'the splash', 3)
            browser.wait('the start menu', lambda: browser.state()['scene'] == 'StartMenu')
            drawn('start-menu.png', 'the start menu')

        def touches_reach_level():
            # The menu's screens, one tap each, as a player goes through them.
            for button in ('SkipButton', 'StartButton', 'SinglePlayerButton', 'PlayButton'):
                browser.tap_object(button)
            browser.wait('the level choice', lambda: browser.state()['scene'] == 'LevelSelectScene')
            browser.tap_object('LevelButton1')
            browser.wait('the first level', lambda: browser.state()['scene'] == 'Level1')
            drawn('level1.png', 'the first level')

        def fingers():
            # Two fingers down at once, then lifted: the game sees both, at their places.
            points = [{'x': 60, 'y': HEIGHT - 120, 'id': 1}, {'x': WIDTH - 60, 'y': HEIGHT // 2, 'id': 2}]
            browser.call('Input.dispatchTouchEvent', {'type': 'touchStart', 'touchPoints': points})
            browser.wait_frames(2)
            seen = browser.state()['touches']
            browser.call('Input.dispatchTouchEvent', {'type': 'touchEnd', 'touchPoints': []})
            want = sorted((p['x'], HEIGHT - p['y']) for p in points)
            got = sorted((round(x), round(y)) for x, y in seen)
            if len(got) != 2 or any(abs(a - b) > 1 for w, g in zip(want, got) for a, b in zip(w, g)):
                raise Failure(f'two fingers at {want} reached the game as {got}')
            browser.wait('the fingers to lift', lambda: browser.state()['touches'] == [])

        def turning():
            # The phone turned on its side, and back: the picture follows the screen.
            for w, h in ((HEIGHT, WIDTH), (WIDTH, HEIGHT)):
                browser.call('Emulation.setDeviceMetricsOverride',
                             {'width': w, 'height': h, 'deviceScaleFactor': 1, 'mobile': True})
                browser.wait(f'a {w}x{h} picture', lambda: browser.state()['screen'] == [w, h])
                png = drawn(f'level1-{w}x{h}.png', f'the level at {w}x{h}', 3)
                width, height, _, _ = png_pixels(png)
                if (width, height) != (w, h):
                    raise Failure(f'the page is {width}x{height} on a {w}x{h} screen')

        def progress_kept():
            saves = browser.js('Module.wfPrefsSaves')
            # Meet the level's goal (three answers to the captain), walk into its exit and take
            # the level-complete panel's NEXT: the game unlocks the next level and saves that.
            def script(text):
                if browser.js(f"Module.ccall('wf_web_script', 'number', ['string'], [{json.dumps(text)}])") != 0:
                    raise Failure(f'the script was refused: {text!r}')
            script('0 call player Goal OnTap\n1 call player Goal OnTap\n2 call player Goal OnTap\n'
                   '4 move player 0 1 48')
            # The level-complete panel keeps the level's best score (its build index is 2).
            browser.wait('the level-complete panel', lambda: 'LevelBest2' in browser.state()['prefs'])
            script('0 call exitGate LevelExit Next')
            browser.wait('the second level', lambda: browser.state()['scene'] == 'Level2')
            if browser.state()['prefs'].get('levelAt') != 3:
                raise Failure(f'the game did not record the level: {browser.state()["prefs"]}')
            browser.wait('the store to be saved', lambda: browser.js('Module.wfPrefsSaves') > saves)
            browser.open(url)
            got = browser.state()['prefs']
            if got.get('levelAt') != 3:
                raise Failure(f'after a reload the progress reads {got}, not levelAt 3')

        def damaged_store_set_aside():
            browser.js("Module.FS.writeFile('/prefs/prefs.json', '{\"levelAt\": 3,,'); Module.wfSyncPrefs()")
            browser.wait('the store to be saved', lambda: browser.js('Module.wfPrefsSaves') > 0)
            browser.console.clear()
            browser.open(url)
            if browser.state()['prefs'] != {}:
                raise Failure(f'a damaged file was read as {browser.state()["prefs"]}')
            names = browser.js("Module.FS.readdir('/prefs')")
            if not any(n.startswith('prefs.json.corrupt-') for n in names):
                raise Failure(f'the damaged file was not set aside: /prefs holds {names}')
            if not any('warning' in line and 'prefs.json' in line for line in browser.console):
                raise Failure(f'no warning on the console: {browser.console[-5:]}')

        def mouse_and_keys():
            # A mouse click presses the intro's skip button; Escape ends the game.
            browser.wait('the start menu', lambda: browser.state()['scene'] == 'StartMenu')
            r = browser.wait('the skip button', lambda: browser.rect('SkipButton'))
            at = {'x': r[0] + r[2] / 2, 'y': r[1] + r[3] / 2, 'button': 'left', 'clickCount': 1}
            browser.call('Input.dispatchMouseEvent', {'type': 'mouseMoved', **at})
            browser.call('Input.dispatchMouseEvent', {'type': 'mousePressed', **at})
            browser.wait_frames(2)
            browser.call('Input.dispatchMouseEvent', {'type': 'mouseReleased', **at})
            browser.wait('the start screen after the click', lambda: browser.rect('StartButton'))
            key = {'key': 'Escape', 'code': 'Escape', 'windowsVirtualKeyCode': 27}
            browser.call('Input.dispatchKeyEvent', {'type': 'keyDown', **key})
            browser.wait('the page to say the game ended',
                         lambda: 'ended' in browser.js("document.getElementById('status').textContent"))
            browser.call('Input.dispatchKeyEvent', {'type': 'keyUp', **key})

        def level_from_address():
            # The address can start a level, with the walk held and each frame's figures kept;
            # a value the page cannot take stops the start with the parameter named.
            browser.open(url + '?scene=Level3&walk=1&dt=0.02&stats=1')
            if browser.state()['scene'] != 'Level3':
                raise Failure(f'?scene=Level3 opened {browser.state()["scene"]!r}')
            drawn('level3-address.png', 'the level named in the address')
            frames = json.loads(browser.js("Module.ccall('wf_web_stats', 'string', [], [])"))['frames']
            if not frames or any(f[3] < 1 or f[4] < 1 for f in frames):
                raise Failure(f'the frame figures hold no draws: {frames[:3]}')
            browser.console.clear()
            browser.js('delete document.documentElement.dataset.wf')
            browser.call('Page.navigate', {'url': url + '?scene=Level3&walk=yes'})
            status = browser.wait('the page to give up',
                                  lambda: browser.js('document.documentElement && document.documentElement.dataset.wf'),
                                  STARTUP_POLLS)
            if status != 'failed' or not any('?walk' in line for line in browser.console):
                raise Failure(f'?walk=yes gave {status!r}, console {browser.console[-3:]}')

        case('the splash and the start menu draw', splash_and_menu)
        case('touches on the menu reach the first level', touches_reach_level)
        case('two fingers at once reach the game as two touches', fingers)
        case('turning the phone turns the picture', turning)
        case('progress made in one page load is read in the next', progress_kept)
        case('a damaged store is set aside with a warning', damaged_store_set_aside)
        case('a mouse click and a key reach the game', mouse_and_keys)
        case('the address starts a named level', level_from_address)
        if args.console:
            print('\n'.join('console: ' + line for line in browser.console))
        browser.close()
        browser = None

        def no_webgl2():
            os.makedirs(os.path.join(work, 'old'))
            old = Browser(os.path.join(work, 'old'), ['--disable-webgl2'])
            try:
                old.call('Page.navigate', {'url': url})
                status = old.wait('the page to give up',
                                  lambda: old.js('document.documentElement && document.documentElement.dataset.wf'))
                text = old.js("document.getElementById('status').textContent")
                keep('no-webgl2.png', old.screenshot())
                if status != 'no-webgl2' or 'WebGL 2' not in text:
                    raise Failure(f'the page says {text!r} ({status})')
            finally:
                old.close()

        case('a browser without WebGL 2 is told so on the page', no_webgl2)
        if 'first frame' in timings and timings['first frame']:
            print(f'first frame drawn {timings["first frame"] / 1000:.2f} s after the page began to load')
    except Failure as e:
        results.append(('start the browser', str(e)))
        print(f'   FAILED: {e}')
    finally:
        if browser:
            browser.close()
        server.shutdown()
        shutil.rmtree(work, ignore_errors=True)

    failed = [n for n, why in results if why]
    print()
    print(f'web: {len(results) - len(failed)} passed, {len(failed)} failed')
    return 1 if failed else 0


if __name__ == '__main__':
    sys.exit(main())
