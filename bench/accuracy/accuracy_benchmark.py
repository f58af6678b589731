#!/usr/bin/python3
"""Identification accuracy of glyphscope-cli on pictures drawn by another program.

usage: accuracy_benchmark.py [--cli PATH] [--smoke] [--variants large,small,...]
                             [--identify-args "--refine off"] [--work DIR]

ImageMagick draws one picture per target font and variant from the Debian font packages
(DejaVu, Liberation 2, URW base 35); the search folder holds those fonts and the Noto fonts as
distractors. Every picture is identified by glyphscope-cli over that folder and by a plain
render-and-compare baseline (threshold at mid grey, crop, draw the glyph large with Pillow,
shrink it to the sample's size, intersection over union), and the rates of the right font
first and in the first five are printed per variant, with the time glyphscope-cli took.

--smoke makes ten pictures (large and JPEG) over a few fonts, checks that the whole chain runs
and that glyphscope-cli finds the right font in the first five for most of them; it is what
CTest runs.
"""

import argparse
import os
import shlex
import subprocess
import shutil
import sys
import tempfile
import time

from rankings import Baseline, glyphscope_ranking

TARGET_FOLDERS = ["/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/truetype/liberation2",
                  "/usr/share/fonts/opentype/urw-base35"]
DISTRACTOR_FOLDERS = ["/usr/share/fonts/truetype/noto"]
# Fonts without Latin letters cannot be the answer to a picture of Latin letters.
NOT_LATIN = ("D050000L", "StandardSymbolsPS")
CHARACTERS = "RgaQ"
WORDS = ["Rag", "Quay", "brand", "Fog", "Whale", "gamut"]
VARIANTS = ["large", "small", "jpeg", "dark", "word"]


def font_files(folders):
    files = []
    for folder in folders:
        if os.path.isdir(folder):
            files += sorted(os.path.join(folder, name) for name in os.listdir(folder)
                            if name.lower().endswith((".ttf", ".otf")))
    return files


def picture_recipe(variant, index):
    """(text, pointsize, ink, paper, file suffix, extra ImageMagick arguments)."""
    char = CHARACTERS[index % len(CHARACTERS)]
    if variant == "large":
        return char, 72, "black", "white", ".png", []
    if variant == "small":  # the character 14 to 24 pixels high
        return char, 20 + (index * 7) % 13, "black", "white", ".png", []
    if variant == "jpeg":
        inks = ["#3a3a3a", "#1f3a93", "#7a1c1c"]
        papers = ["white", "#f3efe4"]
        return (char, 40 + (index * 5) % 21, inks[index % 3], papers[index % 2], ".jpg",
                ["-quality", "55"])
    if variant == "dark":
        inks = ["#f2f2f2", "#ffd34d"]
        papers = ["#14213d", "#202020"]
        return char, 36 + (index * 5) % 25, inks[index % 2], papers[(index // 2) % 2], ".png", []
    if variant == "word":  # lettering of a screenshot, 16 to 32 pixels
        return (WORDS[index % len(WORDS)], 16 + (index * 3) % 17, "#202020",
                ["white", "#f5f5f5"][index % 2], ".png", [])
    raise ValueError(variant)


def draw_picture(font, recipe, path):
    text, size, ink, paper, _, extra = recipe
    subprocess.run(["convert", "-background", paper, "-fill", ink, "-font", font, "-pointsize",
                    str(size), "label:" + text, "-bordercolor", paper, "-border", "12", "-depth", "8"] + extra +
                   [path], check=True)


# --- glyphscope-cli ------------------------------------------------------------------------

# --- the job -----------------------------------------------------------------------------

def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--cli", default=os.path.join(here, "..", "..", "build", "src", "cli",
                                                      "glyphscope-cli"))
    parser.add_argument("--smoke", action="store_true")
    parser.add_argument("--variants", default=",".join(VARIANTS))
    parser.add_argument("--identify-args", default="")
    parser.add_argument("--work", help="keep the pictures in this folder")
    options = parser.parse_args()
    extra = shlex.split(options.identify_args)

    targets = [f for f in font_files(TARGET_FOLDERS)
               if not os.path.basename(f).startswith(NOT_LATIN)]
    distractors = font_files(DISTRACTOR_FOLDERS)
    if not targets:
        sys.exit("accuracy benchmark: no Debian font packages found")
    variants = options.variants.split(",")
    if options.smoke:
        targets = targets[::max(1, len(targets) // 5)][:5]
        distractors = distractors[::max(1, len(distractors) // 20)]
        variants = ["large", "jpeg"]

    # The pictures are kept only where --work asks for them.
    work = options.work or tempfile.mkdtemp(prefix="glyphscope-accuracy-")
    try:
        measure(options, work, targets, distractors, variants, extra)
    finally:
        if not options.work:
            shutil.rmtree(work, ignore_errors=True)


def measure(options, work, targets, distractors, variants, extra):
    """Draws every picture in work, identifies it and prints the rates per variant."""
    fonts = os.path.join(work, "fonts")
    os.makedirs(fonts, exist_ok=True)
    for font in targets + distractors:
        link = os.path.join(fonts, os.path.basename(font))
        if not os.path.lexists(link):
            os.symlink(font, link)
    search = sorted(os.path.join(fonts, name) for name in os.listdir(fonts))

    baseline = Baseline()
    print(f"{len(targets)} target fonts, {len(search)} fonts searched; glyphscope-cli "
          f"identify {' '.join(extra)}")
    print(f"{'variant':8} {'pictures':>8} {'first':>7} {'top 5':>7} {'baseline':>9} "
          f"{'top 5':>7} {'seconds':>8}")
    failures = 0
    for variant in variants:
        counts = {"ours": [0, 0], "base": [0, 0]}
        seconds = 0.0
        for index, font in enumerate(targets):
            recipe = picture_recipe(variant, index)
            picture = os.path.join(work, f"{variant}-{index:03d}{recipe[4]}")
            draw_picture(font, recipe, picture)
            wanted = os.path.basename(font)
            start = time.monotonic()
            ours = [os.path.basename(p) for p in glyphscope_ranking(options.cli, picture,
                                                                    recipe[0], fonts, extra)]
            seconds += time.monotonic() - start
            base = [os.path.basename(p) for p in baseline.ranking(picture, recipe[0], search)]
            for name, ranking in (("ours", ours), ("base", base)):
                counts[name][0] += ranking[:1] == [wanted]
                counts[name][1] += wanted in ranking[:5]
        n = len(targets)
        rate = lambda hits: f"{100.0 * hits / n:6.1f}%"
        print(f"{variant:8} {n:8d} {rate(counts['ours'][0])} {rate(counts['ours'][1])} "
              f"{rate(counts['base'][0]):>9} {rate(counts['base'][1])} {seconds:8.1f}",
              flush=True)
        failures += n - counts["ours"][1]
    if options.smoke and failures > len(targets) * len(variants) // 2:
        sys.exit(f"accuracy smoke: the right font was missing from the first five "
                 f"{failures} times")


if __name__ == "__main__":
    main()
