#!/usr/bin/env python3
"""Makes the bundled game's pictures and sounds under content/ (run by hand when they
change; the results are committed). Needs ImageMagick's convert, sox and espeak-ng:

    apt-get install imagemagick sox libsox-fmt-all espeak-ng fonts-dejavu-core
    python3 tools/content/make_assets.py [--only NAME ...]

Every picture and sound is drawn or synthesised here; nothing is copied from elsewhere."""

import argparse
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
CONTENT = os.path.normpath(os.path.join(HERE, "..", "..", "content"))

import levels  # noqa: E402  (the talk lines)

CONVERT = "/usr/bin/convert" if os.path.exists("/usr/bin/convert") else "convert"
FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
FONT_BOLD = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"


def run(*args):
    subprocess.run([str(a) for a in args], check=True)


def out(rel):
    path = os.path.join(CONTENT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    return path


def png(rel, *ops, size="256x256", base="xc:white"):
    """convert -size SIZE BASE OPS... PNG, stripped of dates so that re-runs match."""
    run(CONVERT, "-size", size, base, *ops, "-strip", "-define", "png:exclude-chunks=date,time", out(rel))


def noise(seed, blur, low, high, size="256x256", extra=()):
    """Tileable soft noise mapped onto a colour ramp."""
    return ("-seed", str(seed), "+noise", "Random", "-virtual-pixel", "tile", "-blur", f"0x{blur}",
            "-colorspace", "gray", "-auto-level", "+level-colors", f"{low},{high}", *extra)


def textures():
    png("textures/grass.png", *noise(11, 5, "#4d8a3c", "#86c063"), "-depth", "8")
    png("textures/path.png", *noise(12, 3, "#c9ad7c", "#ead3a4"), "-depth", "8")
    png("textures/water.png", *noise(13, 8, "#2f6fa8", "#6fb3e0"), "-depth", "8")
    png("textures/lab_floor.png", *noise(14, 2, "#c9ced6", "#e3e7ec"), "-fill", "none", "-stroke", "#9aa3b0",
        "-strokewidth", "3", "-draw", "rectangle 1,1 254,254", "-draw", "line 128,0 128,255",
        "-draw", "line 0,128 255,128", "-depth", "8")
    png("textures/metal.png", *noise(15, 1, "#7d8590", "#b5bcc6"), "-motion-blur", "0x12+0", "-depth", "8")
    # Stones: a cobbled pattern from ImageMagick's hexagon tile, toned grey.
    png("textures/stone.png", "-blur", "0x0.6", "+level-colors", "#6f6b68,#b3aea8", "-depth", "8",
        base="pattern:hexagons", size="256x256")
    png("textures/brick.png", "-scale", "800%", "-crop", "256x256+0+0", "+repage", "-blur", "0x0.8",
        "+level-colors", "#e4d6c4,#a5503a", "-depth", "8", base="pattern:bricks", size="32x32")
    # Planks: stretched noise for the grain, dark seams between boards.
    png("textures/wood.png", *noise(16, 1, "#6e4a2a", "#a8784a"), "-motion-blur", "0x30+90", "-fill", "#3f2a18",
        "-draw", "rectangle 0,0 255,4", "-draw", "rectangle 0,84 255,88", "-draw", "rectangle 0,170 255,174",
        "-depth", "8")
    png("textures/crate.png", *noise(17, 1, "#8a5d33", "#c08a55"), "-motion-blur", "0x24+90", "-fill", "none",
        "-stroke", "#4a3019", "-strokewidth", "18", "-draw", "rectangle 9,9 246,246", "-strokewidth", "14",
        "-draw", "line 20,20 236,236", "-draw", "line 236,20 20,236", "-depth", "8")


def title_pictures():
    # The splash picture: the name over an evening sky with a compass rose.
    png("textures/title.png", "-fill", "#1b2a4a", "-draw", "rectangle 0,380 960,540",
        "-fill", "#f6c85f", "-draw", "circle 480,190 480,60",
        "-fill", "#1b2a4a", "-draw", "circle 480,190 480,75",
        "-fill", "#f6c85f", "-draw", "polygon 480,70 500,190 480,310 460,190",
        "-fill", "#e86a4a", "-draw", "polygon 480,70 500,190 460,190",
        "-fill", "#f6c85f", "-draw", "polygon 360,190 480,170 600,190 480,210",
        "-font", FONT_BOLD, "-pointsize", "96", "-fill", "#fdf6e3", "-gravity", "north",
        "-annotate", "+0+330", "WAYFINDER",
        "-font", FONT, "-pointsize", "28", "-fill", "#9fb3d6", "-annotate", "+0+450",
        "a journey across lost places", "-depth", "8",
        size="960x540", base="gradient:#31508a-#0b1324")
    # The name at a size that leaves room at both ends: the picture is shown whole.
    png("textures/logo.png", "-font", FONT_BOLD, "-pointsize", "96", "-fill", "#1b2a4a", "-gravity", "center",
        "-annotate", "+3+-17", "WAYFINDER", "-fill", "#f6c85f", "-annotate", "+0+-20", "WAYFINDER",
        "-font", FONT, "-pointsize", "30", "-fill", "#1b2a4a", "-annotate", "+0+70", "walk · talk · carry · explore",
        "-depth", "8", size="720x300", base="xc:none")
    # The intro "film": sunrise over the sea and the island.
    png("textures/intro.png", "-fill", "#ffd27a", "-draw", "circle 320,250 320,200",
        "-fill", "#2e6da4", "-draw", "rectangle 0,250 640,360",
        "-fill", "#e0c08a", "-draw", "ellipse 420,262 120,22 180,360",
        "-fill", "#4f8f45", "-draw", "ellipse 420,258 90,30 180,360",
        "-fill", "#f4efe4", "-draw", "rectangle 395,212 412,246",
        "-fill", "#b8452f", "-draw", "polygon 390,214 417,214 403,198",
        "-fill", "#3c6e36", "-draw", "circle 452,232 452,216", "-draw", "circle 470,238 470,226",
        "-stroke", "#f8e6b8", "-strokewidth", "2", "-fill", "none",
        "-draw", "line 200,285 260,285", "-draw", "line 360,300 430,300", "-draw", "line 80,320 150,320",
        "-depth", "8", size="640x360", base="gradient:#f59a6b-#7a5ea8")
    # The sight of the zoom's scope on every screen shape: a clear circle filling a black square,
    # with a thin cross (the level lays black bands around it to the screen's edges).
    run(CONVERT, "-size", "512x512", "xc:black", "(", "-size", "512x512", "xc:white", "-fill", "black", "-draw",
        "circle 256,256 256,6", ")", "-alpha", "off", "-compose", "CopyOpacity", "-composite", "-compose", "over",
        "-stroke", "#101010", "-strokewidth", "2", "-draw", "line 256,26 256,486", "-draw", "line 26,256 486,256",
        "-fill", "none", "-draw", "circle 256,256 256,228", "-strip", "-define", "png:exclude-chunks=date,time",
        "-depth", "8", out("textures/scope.png"))


def stick_pictures():
    # The on-screen stick: a soft ring and its knob.
    png("textures/stick_base.png", "-fill", "#0b1324a0", "-stroke", "#fdf6e3c0", "-strokewidth", "6",
        "-draw", "circle 128,128 128,8", "-depth", "8", base="xc:none")
    png("textures/stick_knob.png", "-fill", "#f6c85fe0", "-stroke", "#1b2a4a", "-strokewidth", "6",
        "-draw", "circle 64,64 64,6", "-depth", "8", size="128x128", base="xc:none")


POSTERS = {  # the exhibits' "films": a picture each
    "video_anaconda": ("#2f6b35", "#a7d36b", "THE GREEN ANACONDA",
                       ["-stroke", "#2b4a16", "-strokewidth", "26", "-fill", "none",
                        "-draw", "bezier 40,200 140,80 240,300 340,160", "-draw", "bezier 340,160 400,90 440,140 460,120",
                        "-stroke", "none", "-fill", "#f5e27a", "-draw", "circle 455,118 455,110"]),
    "video_boat": ("#1e4f86", "#8cc7ef", "THE FIRST SAILING BOAT",
                   ["-fill", "#6b4423", "-draw", "polygon 140,200 340,200 310,240 170,240",
                    "-fill", "#f7f1e1", "-draw", "polygon 240,60 240,190 330,190", "-draw", "polygon 232,80 232,190 160,190",
                    "-fill", "#2a5f97", "-draw", "rectangle 0,240 480,270"]),
    "video_dino": ("#6a4a2a", "#e9c27d", "DINOSAURS OF THE VALLEY",
                   ["-fill", "#4e7a3a", "-draw", "ellipse 240,170 110,45 0,360",
                    "-draw", "polygon 330,160 420,60 440,70 350,175", "-draw", "circle 428,62 428,46",
                    "-draw", "polygon 140,165 40,200 140,185", "-draw", "rectangle 180,190 200,240",
                    "-draw", "rectangle 280,190 300,240"]),
    "video_elephant": ("#5b5f6b", "#d9c7a0", "GIANTS OF THE SAVANNA",
                       ["-fill", "#7d7f88", "-draw", "ellipse 230,150 110,60 0,360", "-draw", "circle 350,120 350,70",
                        "-draw", "rectangle 160,180 190,240", "-draw", "rectangle 260,180 290,240",
                        "-stroke", "#7d7f88", "-strokewidth", "18", "-fill", "none",
                        "-draw", "bezier 380,140 400,190 380,230 400,240"]),
    "video_temple": ("#7a3e2a", "#f2b36b", "THE SUN TEMPLE",
                     ["-fill", "#c9a26a", "-draw", "rectangle 100,200 380,240", "-draw", "rectangle 130,160 350,200",
                      "-draw", "rectangle 160,120 320,160", "-draw", "rectangle 190,80 290,120",
                      "-fill", "#5a3a22", "-draw", "rectangle 225,200 255,240", "-fill", "#ffe08a",
                      "-draw", "circle 240,50 240,30"]),
}


def posters():
    for name, (low, high, title, shapes) in POSTERS.items():
        png(f"textures/{name}.png", *shapes, "-font", FONT_BOLD, "-pointsize", "26", "-fill", "#fdf6e3",
            "-stroke", "none", "-gravity", "south", "-annotate", "+0+6", title, "-depth", "8", size="480x270",
            base=f"gradient:{high}-{low}")


# Notes for the radio's tunes (semitones from A4) and their length in beats.
TUNES = {
    "tune_1": [(3, 1), (7, 1), (10, 1), (15, 2), (10, 1), (15, 3)],
    "tune_2": [(0, 1), (2, 1), (3, 1), (5, 1), (7, 2), (5, 1), (3, 1), (0, 2)],
    "tune_3": [(10, 1), (8, 1), (7, 1), (3, 1), (5, 2), (7, 1), (10, 3)],
}


def sounds():
    """The radio's tunes and the talk's voices (the music and the cues: sound.py)."""
    with tempfile.TemporaryDirectory() as tmp:
        for name, notes in TUNES.items():
            parts = []
            for k, (semi, beats) in enumerate(notes):
                f = os.path.join(tmp, f"{name}_{k}.wav")
                freq = 440 * 2 ** (semi / 12)
                length = 0.22 * beats
                run("sox", "-n", "-r", "22050", "-c", "1", "-b", "16", f, "synth", f"{length:.2f}", "pluck",
                    f"{freq:.1f}", "fade", "0", f"{length:.2f}", "0.08", "vol", "0.7")
                parts.append(f)
            run("sox", *parts, out(f"music/{name}.ogg"))  # music: the music volume applies
        for who, voice, lines in (("ada", "en+f3", levels.ADA_LINES), ("you", "en+m3", levels.YOU_LINES)):
            for k, text in enumerate(lines):
                raw = os.path.join(tmp, f"{who}_{k}.wav")
                run("espeak-ng", "-v", voice, "-s", "150", "-w", raw, text)
                run("sox", raw, "-r", "22050", "-c", "1", out(f"voice/{who}_{k + 1}.ogg"))


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--only", nargs="*", choices=["textures", "titles", "posters", "sticks", "sounds"])
    args = ap.parse_args()
    steps = {"textures": textures, "titles": title_pictures, "posters": posters, "sticks": stick_pictures,
             "sounds": sounds}
    for name, step in steps.items():
        if not args.only or name in args.only:
            step()
    print(f"assets written under {CONTENT}")


if __name__ == "__main__":
    main()
