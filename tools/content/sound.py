"""The bundled game's music and sound cues: how they are made, and where each scene plays them.

Making them (run by hand when they change; the results are committed under content/):

    apt-get install sox libsox-fmt-all
    python3 tools/content/sound.py            # every tune and cue
    python3 tools/content/sound.py --check    # the loops' seams and levels, without writing

Every tune is a short loop of melody, bass, pad (and, in the livelier levels, soft drums),
synthesised here sample by sample; sox adds the room (reverb) and encodes it. A loop is made
seamless by building it so that each note's tail wraps around from its end to its start, and
by giving it its reverb as the middle copy of three played in a row: its start then carries
the echo of its own end, exactly as when it loops.

`dress(scene)` (called by build.py for every scene) gives a scene its music and its cues: see
docs/content.md, "Music and sound cues"."""

import argparse
import array
import math
import os
import random
import subprocess
import sys
import tempfile
import wave

HERE = os.path.dirname(os.path.abspath(__file__))
CONTENT = os.path.normpath(os.path.join(HERE, "..", "..", "content"))
RATE = 22050

# ---------------------------------------------------------------------------------------
# Where the sounds go (the scene side)

CLICK = "sounds/click.wav"
PICKUP = "sounds/pickup.wav"
DROP = "sounds/drop.wav"
COIN = "sounds/coin.wav"
GEM = "sounds/gem.ogg"
HIT = "sounds/hit.wav"
SHOT = "sounds/shot.wav"
TALK = "sounds/talk.wav"
EXIT_OPEN = "sounds/exit_open.ogg"
LEVEL_COMPLETE = "sounds/level_complete.ogg"
GAME_OVER = "sounds/game_over.ogg"
STEPS = ["sounds/step_1.wav", "sounds/step_2.wav"]

# Each scene's tune (the labs share one; the menus share the theme).
SCENE_MUSIC = {
    "Splash": "music/theme.ogg", "StartMenu": "music/theme.ogg", "LevelSelectScene": "music/theme.ogg",
    "GameOver": "music/game_over.ogg",
    "Level1": "music/harbor.ogg", "Level2": "music/museum.ogg", "Level3": "music/canyon.ogg",
    "Level4": "music/fort.ogg", "Level5": "music/sky.ogg",
    "PhysicsLab": "music/lab.ogg", "Lab_level2": "music/lab.ogg", "Lab_level3": "music/lab.ogg",
    "Lab_level4": "music/lab.ogg", "Lab_level5": "music/lab.ogg",
}
MUSIC_VOLUME = 0.55  # under the cues and the voices

# Tags of what hurts the player (a hit cue when one touches it).
HURTS = ["Damage", "Enemy", "Bullet", "EnemyBullet", "DeadZone"]


def _cue(o, clip, on, **more):
    o.add("SoundCue", clip=clip, on=on, **more)


def _hidden_arch(o):
    """An exit or a door that the level shows when something is done (a trigger arch with a
    glowing sheet, hidden at start)."""
    return (not o.active and any(c["type"] == "BoxCollider" and c.get("isTrigger") for c in o.components)
            and any(ch.id == o.id + "Sheet" for ch in o.children))


def dress(scene):
    """Adds the scene's music and its cues (docs/content.md, "Music and sound cues")."""
    from kit import Obj
    tune = SCENE_MUSIC.get(scene.name)
    if tune:
        m = Obj("Music", id="music")
        m.add("AudioSource", clip=tune, playOnAwake=True, loop=True, volume=MUSIC_VOLUME)
        scene.objects.insert(0, m)
    for t in scene.templates:
        if t.has("Rigidbody"):  # what the scene shoots: heard as it leaves the gun
            _cue(t, SHOT, "start")
    for o in scene.all_objects():
        types = {c["type"] for c in o.components}
        if "Button" in types and "btnScale" not in types:  # the menu's buttons click through btnScale
            _cue(o, DROP if o.id.startswith("dropItem") else CLICK, "press")
        if types & {"coinpickup5", "coinpickup3"}:
            _cue(o, COIN, "touch", tags=["Player"])
        if "coinpickup7" in types:
            _cue(o, GEM, "touch", tags=["Player"])
        if o.tag == "Player" and types & {"HealthSystem", "HealthSystemme", "HealthSystemLW", "PlayerLife"}:
            _cue(o, HIT, "touch", tags=HURTS, cooldown=0.5)
        if o.id in ("win", "levelComplete"):
            _cue(o, LEVEL_COMPLETE, "enable")
        elif o.id == "gameOver":
            _cue(o, GAME_OVER, "enable")
        elif o.id in ("guideInfo", "playerInfo"):
            _cue(o, TALK, "enable")
        elif _hidden_arch(o):
            _cue(o, EXIT_OPEN, "enable")


# ---------------------------------------------------------------------------------------
# Synthesis


def midi_hz(n):
    return 440.0 * 2 ** ((n - 69) / 12)


def _table(harmonics, size=4096):
    t = array.array("f", [0.0]) * size
    for k, a in harmonics:
        for i in range(size):
            t[i] += a * math.sin(2 * math.pi * k * i / size)
    peak = max(abs(v) for v in t) or 1
    for i in range(size):
        t[i] /= peak
    return t


PAD = _table([(1, 1), (2, 0.35), (3, 0.18), (4, 0.08), (5, 0.05)])
BASS = _table([(1, 1), (2, 0.45), (3, 0.15)])
SQUARE = _table([(1, 1), (3, 0.33), (5, 0.2), (7, 0.14), (9, 0.11)])


class Track:
    """A loop of n samples: whatever is added past the end wraps round to the start."""

    def __init__(self, seconds):
        self.n = int(round(seconds * RATE))
        self.buf = array.array("f", [0.0]) * self.n

    def add(self, start, samples):
        n = self.n
        i = int(round(start * RATE)) % n
        buf = self.buf
        for v in samples:
            buf[i] += v
            i += 1
            if i == n:
                i = 0


def osc(table, hz, length, env, detune=0.0):
    """A wavetable voice of `length` seconds under an envelope env(t)."""
    size = len(table)
    step = hz * (1 + detune) * size / RATE
    phase = 0.0
    out = []
    for i in range(int(length * RATE)):
        out.append(table[int(phase) % size] * env(i / RATE))
        phase += step
    return out


def adsr(attack, hold, release, peak=1.0):
    def env(t):
        if t < attack:
            return peak * t / attack
        if t < attack + hold:
            return peak
        return peak * max(0.0, 1 - (t - attack - hold) / release)
    return env


def pluck_env(decay, peak=1.0, attack=0.004):
    def env(t):
        if t < attack:
            return peak * t / attack
        return peak * math.exp(-(t - attack) / decay)
    return env


def bell(hz, length, peak, decay=0.45, index=1.6, ratio=2.0):
    """A soft FM bell (an electric piano, with a small index)."""
    out = []
    w = 2 * math.pi * hz / RATE
    for i in range(int(length * RATE)):
        t = i / RATE
        e = math.exp(-t / decay)
        a = min(1.0, t / 0.004)
        out.append(peak * a * e * math.sin(w * i + index * e * math.sin(w * ratio * i)))
    return out


def pluck(hz, length, peak, brightness=0.5, seed=1):
    """Karplus-Strong: a plucked string."""
    rng = random.Random(seed)
    period = max(2, int(RATE / hz))
    ring = [rng.uniform(-1, 1) for _ in range(period)]
    # A softer pick: the noise smoothed once.
    ring = [(ring[i] + ring[i - 1]) * 0.5 for i in range(period)]
    out = []
    k = 0
    keep = 0.990 + 0.008 * brightness  # how long the string rings
    for i in range(int(length * RATE)):
        a = ring[k]
        b = ring[(k + 1) % period]
        ring[k] = keep * (a + b) * 0.5
        out.append(peak * a)
        k = (k + 1) % period
    # Fade the last 20 ms so that a cut tail does not click.
    tail = min(len(out), int(0.02 * RATE))
    for j in range(tail):
        out[-1 - j] *= j / tail
    return out


def noise(length, peak, decay, seed, bright=0.6):
    rng = random.Random(seed)
    out = []
    last = 0.0
    for i in range(int(length * RATE)):
        x = rng.uniform(-1, 1)
        y = x - bright * last  # a little high-pass
        last = x
        out.append(peak * y * math.exp(-i / RATE / decay))
    return out


def kick(peak):
    out = []
    phase = 0.0
    for i in range(int(0.3 * RATE)):
        t = i / RATE
        hz = 48 + 90 * math.exp(-t / 0.04)
        phase += 2 * math.pi * hz / RATE
        out.append(peak * math.sin(phase) * math.exp(-t / 0.11))
    return out


def snare(peak, seed):
    n = noise(0.22, peak * 0.8, 0.06, seed, bright=0.3)
    for i in range(len(n)):
        t = i / RATE
        n[i] += peak * 0.5 * math.sin(2 * math.pi * 190 * t) * math.exp(-t / 0.05)
    return n


# ---------------------------------------------------------------------------------------
# The tunes

MAJOR = [0, 2, 4, 5, 7, 9, 11]
MINOR = [0, 2, 3, 5, 7, 8, 10]
CHORD = {"": [0, 4, 7], "m": [0, 3, 7], "7": [0, 4, 7, 10], "maj7": [0, 4, 7, 11], "m7": [0, 3, 7, 10],
         "sus": [0, 5, 7], "add9": [0, 4, 7, 14]}

# Rhythms of one bar (beats; negative: a rest).
RHYTHMS = {
    "calm": [[2, 1, 1], [1.5, 0.5, 2], [1, 1, 2], [3, 1]],
    "walk": [[1, 0.5, 0.5, 1, 1], [0.5, 0.5, 1, 2], [1, 1, 1, 1], [1.5, 0.5, 1, 1]],
    "busy": [[0.5, 0.5, 0.5, 0.5, 1, 1], [1, 0.5, 0.5, 2], [0.5, 0.5, 1, 0.5, 0.5, 1], [0.75, 0.75, 0.5, 2]],
}

TUNES = {
    # name: key (MIDI tonic), mode, beats a minute, chords (one a bar), melody rhythm, lead, extras
    "theme": dict(key=62, mode=MAJOR, bpm=84, chords=["", "m", "", ""], roots=[0, 9, 7, 9], bars=8,
                  qual=["add9", "m7", "maj7", "sus"], rhythm="calm", lead="bell", drums=None, seed=3),
    "harbor": dict(key=67, mode=MAJOR, bpm=104, roots=[0, 5, 7, 0, 9, 5, 7, 0], bars=8,
                   qual=["", "", "", "", "m", "", "7", ""], rhythm="walk", lead="pluck", drums="soft", seed=5),
    "museum": dict(key=65, mode=MAJOR, bpm=76, roots=[0, 9, 5, 7], bars=8, qual=["maj7", "m7", "maj7", "sus"],
                   rhythm="calm", lead="bell", drums=None, seed=8),
    "canyon": dict(key=57, mode=MINOR, bpm=100, roots=[0, 10, 8, 7], bars=8, qual=["m", "", "", "m"],
                   rhythm="walk", lead="pluck", drums="steady", seed=11),
    "fort": dict(key=64, mode=MINOR, bpm=112, roots=[0, 8, 10, 7], bars=8, qual=["m", "", "", ""],
                 rhythm="busy", lead="square", drums="march", seed=13),
    "sky": dict(key=60, mode=MAJOR, bpm=88, roots=[0, 9, 5, 7], bars=8, qual=["add9", "m7", "maj7", "sus"],
                rhythm="calm", lead="bell", drums=None, arp=True, seed=17),
    "lab": dict(key=69, mode=MAJOR, bpm=112, roots=[0, 9, 2, 7], bars=8, qual=["", "m", "m7", "7"],
                rhythm="busy", lead="square", drums="soft", arp=True, seed=19),
    "game_over": dict(key=62, mode=MINOR, bpm=70, roots=[0, 10, 5, 7], bars=4, qual=["m", "", "m", "7"],
                      rhythm="calm", lead="bell", drums=None, seed=23),
}


def chord_notes(key, root, qual):
    return [key + root + i for i in CHORD[qual]]


def melody(t, rng):
    """One note list [(beat, beats, midi)] over the tune's bars: phrase A, B, A', B' (the
    last resolving on the tonic), notes from the chord on strong beats and from the scale's
    pentatonic between, moving mostly by steps."""
    key, bars = t["key"], t["bars"]
    scale = t["mode"]
    penta = [0, 2, 4, 7, 9] if scale is MAJOR else [0, 3, 5, 7, 10]
    pool = sorted({key + 12 + o + p for o in (-12, 0, 12) for p in penta if 57 <= key + 12 + o + p <= 88})
    roots, quals = t["roots"], t["qual"]
    rhythms = RHYTHMS[t["rhythm"]]
    half = max(1, bars // 2)
    pattern = [rng.choice(rhythms) for _ in range(half)]
    notes = []
    cur = key + 12 + 4 if scale is MAJOR else key + 12 + 3
    phrase_a = None
    for bar in range(bars):
        root, qual = roots[bar % len(roots)], quals[bar % len(quals)]
        tones = {(n - key) % 12 for n in chord_notes(key, root, qual)}
        rhythm = pattern[bar % half]
        beat = bar * 4
        bar_notes = []
        for k, d in enumerate(rhythm):
            strong = (beat % 1 == 0) and (beat % 2 == 0 or d >= 1)
            if bar == bars - 1 and k == len(rhythm) - 1:
                want = min((p for p in pool if (p - key) % 12 == 0), key=lambda p: abs(p - cur))
            elif bar >= half and phrase_a and k < len(phrase_a[bar - half]) and bar < bars - 1 and rng.random() < 0.7:
                # The second half answers the first: the same shape where it fits the chord.
                want = phrase_a[bar - half][k]
                if (want - key) % 12 not in tones and strong:
                    want = min((p for p in pool if (p - key) % 12 in tones), key=lambda p: abs(p - want))
            else:
                cands = [p for p in pool if abs(p - cur) <= (7 if strong else 4)]
                if strong:
                    chord = [p for p in cands if (p - key) % 12 in tones] or cands
                    cands = chord
                cands = [p for p in cands if p != cur] or cands
                want = rng.choice(sorted(cands, key=lambda p: abs(p - cur))[:3])
            bar_notes.append(want)
            notes.append((beat, d, want))
            cur = want
            beat += d
        if bar < half:
            phrase_a = (phrase_a or []) + [bar_notes]
    return notes


def render_tune(name):
    t = TUNES[name]
    rng = random.Random(t["seed"])
    spb = 60.0 / t["bpm"]
    bars = t["bars"]
    track = Track(bars * 4 * spb)
    key = t["key"]
    roots, quals = t["roots"], t["qual"]
    for bar in range(bars):
        root, qual = roots[bar % len(roots)], quals[bar % len(quals)]
        at = bar * 4 * spb
        # Pad: the chord, an octave under the melody, swelling over the bar; its release
        # overlaps the next bar (and wraps round at the end).
        for n in chord_notes(key - 12, root, qual)[:4]:
            for det in (-0.003, 0.003):
                track.add(at, osc(PAD, midi_hz(n), 4 * spb + 0.8, adsr(0.5, 4 * spb - 0.5, 0.8, 0.045), det))
        # Bass: the root on beats 1 and 3 (the fifth on 3 in every other bar).
        b = key - 24 + root
        for beat, note in ((0, b), (2, b + (7 if bar % 2 else 0))):
            track.add(at + beat * spb, osc(BASS, midi_hz(note), 2 * spb, pluck_env(0.5, 0.24)))
        if t.get("arp"):
            tones = chord_notes(key, root, qual)
            for k in range(8):
                n = tones[[0, 1, 2, 1, 3 % len(tones), 2, 1, 2][k] % len(tones)] + 12
                track.add(at + k * 0.5 * spb, bell(midi_hz(n), 0.6, 0.05, decay=0.18, index=0.8, ratio=3.0))
        d = t["drums"]
        if d:
            for beat in range(4):
                if beat in (0, 2) or (d == "march" and beat == 3):
                    track.add(at + beat * spb, kick(0.32 if d != "soft" else 0.22))
                if d in ("steady", "march") and beat in (1, 3):
                    track.add(at + beat * spb, snare(0.12, seed=bar * 4 + beat))
                track.add(at + (beat + 0.5) * spb, noise(0.08, 0.05, 0.02, seed=100 + bar * 4 + beat))
    for k, (beat, beats, n) in enumerate(melody(t, rng)):
        at = beat * spb
        length = max(0.4, beats * spb + 0.5)
        if t["lead"] == "bell":
            track.add(at, bell(midi_hz(n), length + 0.6, 0.2, decay=0.6))
        elif t["lead"] == "pluck":
            track.add(at, pluck(midi_hz(n), length + 0.3, 0.3, brightness=0.6, seed=k + 1))
        else:
            track.add(at, osc(SQUARE, midi_hz(n), length, adsr(0.01, beats * spb * 0.6, 0.25, 0.11)))
    return track


def write_wav(path, samples, repeat=1):
    peak = max(1e-6, max(abs(v) for v in samples))
    scale = 0.9 / peak if peak > 0.9 else 1.0
    data = array.array("h", (int(max(-32767, min(32767, v * scale * 32767))) for v in samples))
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        for _ in range(repeat):
            w.writeframes(data.tobytes())


def run(*args):
    subprocess.run([str(a) for a in args], check=True)


def make_tune(name, out_path, tmp):
    track = render_tune(name)
    raw = os.path.join(tmp, name + "_x3.wav")
    write_wav(raw, track.buf, repeat=3)
    # The room, as the middle of three copies: the loop's start carries its own end's echo.
    wet = os.path.join(tmp, name + "_wet.wav")
    run("sox", raw, wet, "reverb", "40", "50", "70", "gain", "-n", "-6")
    n = track.n
    mid = os.path.join(tmp, name + "_loop.wav")
    run("sox", wet, mid, "trim", f"{n}s", f"{n}s")
    run("sox", mid, "-C", "0", out_path)


# ---------------------------------------------------------------------------------------
# The cues


def _sweep(f0, f1, length, peak, decay, table=None):
    out = []
    phase = 0.0
    for i in range(int(length * RATE)):
        t = i / RATE
        f = f0 * (f1 / f0) ** (t / length)
        phase += 2 * math.pi * f / RATE
        v = math.sin(phase) if table is None else table[int(phase / (2 * math.pi) * len(table)) % len(table)]
        out.append(peak * v * math.exp(-t / decay) * min(1.0, t / 0.003))
    return out


def _mix(length, *parts):
    out = [0.0] * int(length * RATE)
    for start, samples in parts:
        i0 = int(start * RATE)
        for i, v in enumerate(samples):
            if i0 + i < len(out):
                out[i0 + i] += v
    # A short fade at the end: no click.
    tail = min(len(out), int(0.01 * RATE))
    for j in range(tail):
        out[-1 - j] *= j / tail
    return out


def _chime(notes, gap, peak, decay=0.5, length=1.0):
    return [(k * gap, bell(midi_hz(n), length, peak, decay=decay, index=1.2, ratio=3.0)) for k, n in enumerate(notes)]


def cues():
    """name -> samples of every cue."""
    c = {}
    c["click"] = _mix(0.07, (0, _sweep(1500, 1100, 0.06, 0.45, 0.02)))
    c["pickup"] = _mix(0.25, (0, _sweep(520, 1250, 0.22, 0.55, 0.12)))
    c["drop"] = _mix(0.3, (0, _sweep(700, 260, 0.2, 0.5, 0.08)), (0.02, noise(0.1, 0.25, 0.03, 7, bright=0.0)))
    c["coin"] = _mix(0.45, (0, osc(SQUARE, midi_hz(83), 0.08, adsr(0.003, 0.06, 0.02, 0.35))),
                     (0.07, osc(SQUARE, midi_hz(88), 0.35, pluck_env(0.12, 0.35))))
    c["gem"] = _mix(0.7, *_chime([84, 88, 91, 96], 0.06, 0.3, decay=0.25, length=0.5))
    c["hit"] = _mix(0.35, (0, _sweep(220, 70, 0.3, 0.7, 0.1, table=SQUARE)), (0, noise(0.2, 0.4, 0.05, 3)))
    c["shot"] = _mix(0.25, (0, _sweep(1200, 180, 0.2, 0.45, 0.07)), (0, noise(0.12, 0.35, 0.03, 5)))
    c["talk"] = _mix(0.25, (0, bell(midi_hz(79), 0.12, 0.3, decay=0.05, index=0.6)),
                     (0.09, bell(midi_hz(84), 0.15, 0.3, decay=0.06, index=0.6)))
    c["exit_open"] = _mix(1.4, *_chime([72, 76, 79, 84, 88], 0.11, 0.3, decay=0.5, length=1.0))
    fan = _chime([72, 76, 79], 0.14, 0.3, decay=0.3, length=0.6)
    chord = [(0.45, bell(midi_hz(n), 1.6, 0.22, decay=0.8, index=1.0)) for n in (72, 76, 79, 84)]
    c["level_complete"] = _mix(2.1, *fan, *chord)
    c["game_over"] = _mix(1.6, *[(k * 0.28, bell(midi_hz(n), 0.9, 0.3, decay=0.4, index=1.0))
                                 for k, n in enumerate([67, 63, 60, 55])])
    for k, (f, seed) in enumerate(((90, 31), (78, 37))):
        c[f"step_{k + 1}"] = _mix(0.14, (0, noise(0.1, 0.22, 0.025, seed, bright=-0.6)),
                                  (0, _sweep(f * 1.6, f, 0.1, 0.35, 0.03)))
    return c


LONG_CUES = {"gem", "exit_open", "level_complete", "game_over"}  # kept small as Ogg Vorbis


def cue_path(name):
    return os.path.join(CONTENT, "sounds", name + (".ogg" if name in LONG_CUES else ".wav"))


def make_cues(tmp):
    for name, samples in cues().items():
        path = cue_path(name)
        raw = os.path.join(tmp, name + ".wav")
        write_wav(raw, samples)
        level = "-9" if name.startswith("step") else "-3"  # footsteps sit under everything
        run("sox", raw, *(["-b", "16"] if path.endswith(".wav") else []), path, "gain", "-n", level)


# ---------------------------------------------------------------------------------------
# Checks: levels and seams


def decode(path):
    """The samples of a clip, as sox decodes it (floats, -1..1)."""
    p = subprocess.run(["sox", path, "-t", "raw", "-e", "signed", "-b", "16", "-c", "1", "-r", str(RATE), "-"],
                       check=True, capture_output=True)
    a = array.array("h")
    a.frombytes(p.stdout)
    return [v / 32768 for v in a]


def seam(samples):
    """How the jump from the last sample to the first compares with the clip's usual step
    from one sample to the next (1 or less: the loop's seam cannot be told from its inside)."""
    steps = sorted(abs(samples[i] - samples[i - 1]) for i in range(1, len(samples)))
    typical = steps[int(len(steps) * 0.99)] or 1e-9
    return abs(samples[0] - samples[-1]) / typical


def check():
    ok = True
    for rel in sorted(set(SCENE_MUSIC.values())):
        s = decode(os.path.join(CONTENT, rel))
        peak = max(abs(v) for v in s)
        rms = math.sqrt(sum(v * v for v in s) / len(s))
        j = seam(s)
        good = peak < 0.99 and j <= 1.0
        ok = ok and good
        print(f"{rel}: {len(s) / RATE:.2f} s, peak {20 * math.log10(peak):.1f} dBFS, "
              f"rms {20 * math.log10(rms):.1f} dBFS, seam {j:.2f} {'ok' if good else 'BAD'}")
    for name in cues():
        path = cue_path(name)
        s = decode(path)
        peak = max(abs(v) for v in s)
        good = peak < 0.99
        ok = ok and good
        print(f"{os.path.relpath(path, CONTENT)}: {len(s) / RATE:.2f} s, peak {20 * math.log10(peak):.1f} dBFS {'ok' if good else 'BAD'}")
    return ok


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--check", action="store_true", help="measure the committed clips instead of making them")
    ap.add_argument("--only", nargs="*", help="tunes to make (default: every tune and cue)")
    args = ap.parse_args()
    if not args.check:
        os.makedirs(os.path.join(CONTENT, "music"), exist_ok=True)
        with tempfile.TemporaryDirectory() as tmp:
            for name in (args.only or TUNES):
                make_tune(name, os.path.join(CONTENT, "music", name + ".ogg"), tmp)
            if not args.only:
                make_cues(tmp)
    return 0 if check() else 1


if __name__ == "__main__":
    sys.exit(main())
