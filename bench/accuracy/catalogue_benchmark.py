#!/usr/bin/python3
"""Identification accuracy over a catalogue of fonts, on pictures drawn by other text engines.

usage: catalogue_benchmark.py [--cli PATH] [--catalogue DIR | --installed] [--fetch]
                              [--set held-out|tune|all] [--pictures N] [--variants a,b,...]
                              [--identify-args "..."] [--work DIR] [--misses TSV] [--smoke]
                              [--read] [--words] [--absent]

The catalogue: --fetch downloads Debian's Latin font packages with `apt-get download` and
unpacks them with `dpkg -x` into DIR (nothing is installed); --installed takes the fonts under
/usr/share/fonts instead. Either way one file is kept per family and style, and only faces that
have the letters drawn. Families are split in two halves by a hash of their name: the pictures
of the "tune" half are for working on the method, those of the "held-out" half for reporting.
Every search covers the whole catalogue.

The pictures are drawn by engines that are not Glyphscope's:
  clean     ImageMagick, one letter at 72 pt             small   ImageMagick, 28 pt
  jpeg      ImageMagick, 40-60 pt, tinted, JPEG q55      word    ImageMagick, "Rag" at 36 pt
  screen48  Chromium, one letter at 48 px                screen20  Chromium, 20 px
  browser-word  Chromium, "Rag" at 24 px                 photo-word  "Rag" on tinted noisy
                                                          paper, rotated, blurred, JPEG
The browser variants need /usr/bin/chromium and are skipped without it; a face the browser
rejects (it then draws its fallback font, found by comparing with a page whose font is
missing) is left out of them, and so is a picture an engine drew blank.

A pick is right when it draws the target's characters exactly as the target does (metric and
outline clones count as right). The misses are told apart: "sibling" (the same family, another
weight, width or optical size), "clone" (another family drawing nearly the same glyphs), "other"
(another design) and "cut failed" (glyphscope-cli refused the picture or listed nothing).

--read runs the word variants without --text: glyphscope-cli reads the word itself and searches
what it read (its JSON output gives both). Beside first and first five, "read right" is the
share of pictures whose text was read exactly (--words: the word pictures show varied words, not
only "Rag"), "read alike" adds the readings that the right font
draws as it draws the text (an all-capitals face draws "RAG" as it draws "Rag").

"sure" is the share of answers glyphscope-cli shows as sure, "sure right" the share of those
whose first pick is right. --absent searches each picture in the catalogue without the target's
family (every weight, width and optical size of it), as when the lettering's font is not in the
user's collection: an answer shown as sure is then right only when it names a clone.

Beside each figure, the plain render-and-compare baseline of rankings.py ranks the same pictures
over the same fonts in the same run (--no-baseline leaves it out).

--smoke draws a few pictures of the installed fonts with the engines at hand and checks that
the whole chain runs; CTest runs it.
"""

import argparse
import hashlib
import logging
import os
import random
import re
import shlex
import shutil
import subprocess
import sys
import tempfile
import time

import numpy as np
from fontTools.ttLib import TTCollection, TTFont
from PIL import Image, ImageFilter

from rankings import Baseline, cropped, drawn_text, glyphscope_answer

# fontTools reports every oddity of a font file it reads; the catalogue has many.
logging.getLogger("fontTools").setLevel(logging.CRITICAL)

WORD = "Rag"
# With --words each word picture shows one of these, in turn (or WORD where its font lacks a
# letter of it): reading is then measured on more than three letters.
WORDS = ["Hamburg", "quiz", "Jolly", "Fox", "Wave", "Type", "Blend", "Daisy", "Kept", "Vintage",
         "mix", "Crown", "Silk", "Bright", "Ozone"]
LETTERS = "RgaQek"
CHROMIUM = "/usr/bin/chromium"
MIN_WINDOW = 800
VARIANTS = ["clean", "small", "jpeg", "screen48", "screen20", "word", "browser-word",
            "photo-word"]
BROWSER_VARIANTS = {"screen48", "screen20", "browser-word"}
# Packages whose fonts are not Latin text faces (scripts, symbols, CJK) or too big to be worth
# their download; the rest of Debian's fonts-* packages make the catalogue.
SKIPPED_PACKAGES = re.compile(
    r"cjk|arphic|ipa|han|cns11643|cwtex|wenkai|baekmuk|nanum|unfonts|lohit|samyak|sil-|noto|"
    r"indic|beng|deva|gujr|guru|knda|mlym|orya|taml|telu|sinhala|khmer|lao|thai|tlwg|arab|"
    r"farsi|kacst|hosny|paktype|nafees|tibetan|dzongkha|monlam|sambhota|ddc-uchen|myanmar|"
    r"awesome|icon|emoji|symbol|math|takao|vlgothic|mplus|motoya|morisawa|kouzan|aoyagi|"
    r"horai|umefont|konatu|komatuna|misaki|monapo|migmix|kiloji|mona|sawarabi|seto|hanazono|"
    r"mikachan|oradano|ricty|dejima|klee|kanjistroke|babelstone|manchufont|mmcedar|"
    r"georgian|bpg|ethiopic|abyssinica|senamirmir|conakry|-doc$|-web$|fontface|"
    r"cegui|circos|dustin|atarismall|3270|proggy|terminus|amiga|sixtyfour|dseg")
MAX_PACKAGE_BYTES = 40_000_000


# --- the catalogue -------------------------------------------------------------------------

def fetch_catalogue(folder):
    """Downloads and unpacks the Latin font packages into folder/root (nothing installed)."""
    debs = os.path.join(folder, "debs")
    os.makedirs(debs, exist_ok=True)
    names = subprocess.run(["apt-cache", "search", "--names-only", "^fonts-"],
                           capture_output=True, text=True, check=True).stdout.split("\n")
    packages = sorted({line.split(" ")[0] for line in names if line and
                       not SKIPPED_PACKAGES.search(line.split(" ")[0])})
    packages += ["fonts-lmodern", "fonts-texgyre", "fonts-urw-base35"]
    shown = subprocess.run(["apt-cache", "show", "--no-all-versions", *packages],
                           capture_output=True, text=True).stdout
    sizes = dict(re.findall(r"^Package: (\S+)\n(?:.*\n)*?Size: (\d+)", shown, re.M))
    wanted = [p for p in packages if int(sizes.get(p, MAX_PACKAGE_BYTES + 1)) <= MAX_PACKAGE_BYTES
              and not any(name.startswith(p + "_") for name in os.listdir(debs))]
    # One call fetches them all at once; should one package fail it, fetch them one by one.
    if wanted and subprocess.run(["apt-get", "download", *wanted], cwd=debs,
                                 capture_output=True).returncode != 0:
        for package in wanted:
            subprocess.run(["apt-get", "download", package], cwd=debs, capture_output=True)
    root = os.path.join(folder, "root")
    os.makedirs(root, exist_ok=True)
    for deb in sorted(os.listdir(debs)):
        subprocess.run(["dpkg", "-x", os.path.join(debs, deb), root], check=True)
    return root


def face_names(path):
    """(family, style) of the file's first face, or None when fontTools cannot read it."""
    try:
        font = TTCollection(path).fonts[0] if path.lower().endswith(".ttc") else TTFont(
            path, lazy=True)
        names = font["name"]
        family = names.getDebugName(16) or names.getDebugName(1)
        style = names.getDebugName(17) or names.getDebugName(2) or "Regular"
        cmap = font.getBestCmap() or {}
        if not family or not all(ord(c) in cmap for c in LETTERS):
            return None
        return family.strip(), style.strip()
    except Exception:  # a damaged or foreign file is simply not part of the catalogue
        return None


def weight_class(path):
    """The face's OS/2 weight class (400 regular, 700 bold), 0 when it cannot be read."""
    try:
        font = TTCollection(path).fonts[0] if path.lower().endswith(".ttc") else TTFont(
            path, lazy=True)
        return font["OS/2"].usWeightClass
    except Exception:
        return 0


def is_variable(path):
    try:
        return "fvar" in TTFont(path, lazy=True)
    except Exception:
        return False


def catalogue_fonts(root):
    """One file per family and style under root, with their names: {path: (family, style)}."""
    kept, seen = {}, set()
    for folder, _, files in sorted(os.walk(root)):
        for name in sorted(files):
            if not name.lower().endswith((".ttf", ".otf")):
                continue
            path = os.path.join(folder, name)
            if not os.path.isfile(path):
                continue
            names = face_names(path)
            if names and names not in seen:
                seen.add(names)
                kept[path] = names
    return kept


def family_key(family):
    """What siblings share: the family name without weight, width, optical size and digits."""
    words = re.sub(r"([a-z])([A-Z])", r"\1 \2", family).lower()
    words = re.sub(r"[\d_\-]+", " ", words)
    noise = {"thin", "hairline", "extralight", "ultralight", "light", "book", "regular",
             "medium", "semibold", "demibold", "demi", "bold", "extrabold", "ultrabold", "black",
             "heavy", "condensed", "semicondensed", "extracondensed", "narrow", "expanded",
             "extended", "wide", "display", "text", "caption", "subhead", "mono", "sans", "serif",
             "lt", "std", "pro", "extra", "ultra", "semi", "condensed", "cond", "x", "sc"}
    kept = [w for w in words.split() if w not in noise]
    return " ".join(kept) or family.lower()


def half_of(family):
    return "tune" if hashlib.sha1(family_key(family).encode()).digest()[0] % 2 else "held-out"


# --- judging a pick ------------------------------------------------------------------------

class Glyphs:
    """Each font's drawing of a text at one size, to tell whether two fonts draw it alike."""

    def __init__(self):
        self.drawings = {}

    def drawing(self, font, text):
        key = (font, text)
        if key not in self.drawings:
            try:
                self.drawings[key] = cropped(np.asarray(drawn_text(font, text, 64)) > 127)
            except OSError:
                self.drawings[key] = None
        return self.drawings[key]

    def likeness(self, one, other, text, other_text=None):
        """Overlap of the two drawings (1.0: the same pixels), 0 when either draws nothing. With
        other_text, the other font draws that text."""
        a, b = self.drawing(one, text), self.drawing(other, other_text or text)
        if a is None or b is None or abs(a.shape[0] - b.shape[0]) > 2 or abs(
                a.shape[1] - b.shape[1]) > 2:
            return 0.0
        height, width = max(a.shape[0], b.shape[0]), max(a.shape[1], b.shape[1])
        pad = lambda m: np.pad(m, ((0, height - m.shape[0]), (0, width - m.shape[1])))
        a, b = pad(a), pad(b)
        return np.logical_and(a, b).sum() / max(np.logical_or(a, b).sum(), 1)


SAME_GLYPH = 0.97
NEAR_CLONE = 0.85


def verdict(glyphs, fonts, target, ranking, text):
    """(right first, right in the first five, the kind of a first-place miss or None)."""
    if not ranking:
        return False, False, "cut failed"
    right = [pick == target or glyphs.likeness(target, pick, text) >= SAME_GLYPH
             for pick in ranking[:5]]
    if right[0]:
        return True, True, None
    first = ranking[0]
    if first in fonts and family_key(fonts[first][0]) == family_key(fonts[target][0]):
        miss = "sibling"
    elif glyphs.likeness(target, first, text) >= NEAR_CLONE:
        miss = "clone"
    else:
        miss = "other"
    return False, any(right), miss


# --- drawing the pictures ------------------------------------------------------------------

def magick_picture(font, text, size, path, ink="black", paper="white", extra=()):
    # label: cuts off ink left of the origin (italic tails): set the text between spaces, trim.
    subprocess.run(["convert", "-background", paper, "-fill", ink, "-font", font, "-pointsize",
                    str(size), f"label: {text} ", "-trim", "+repage", "-bordercolor", paper,
                    "-border", "14", "-depth", "8", *extra, path], check=True,
                   capture_output=True)


def has_ink(path):
    """Whether the picture holds any lettering: some engines draw a font they cannot render as
    nothing at all, and a blank picture tests no identification."""
    grey = np.asarray(Image.open(path).convert("L"), dtype=np.int16)
    return int(grey.max()) - int(grey.min()) > 64


def photo_like(source, path, seed):
    """Tinted noisy paper, a few degrees of rotation, a slight blur, a JPEG."""
    rng = random.Random(seed)
    grey = np.asarray(Image.open(source).convert("L"), dtype=np.float64) / 255.0
    paper = np.array([rng.randint(215, 240), rng.randint(205, 230), rng.randint(170, 205)])
    ink = np.array([rng.randint(20, 60), rng.randint(20, 50), rng.randint(30, 70)])
    colour = grey[..., None] * paper + (1.0 - grey[..., None]) * ink
    colour += np.random.default_rng(seed).normal(0.0, 10.0, colour.shape)
    picture = Image.fromarray(np.clip(colour, 0, 255).astype(np.uint8), "RGB")
    picture = picture.rotate(rng.choice([-1, 1]) * rng.uniform(1.5, 4.0), Image.BICUBIC,
                             expand=True, fillcolor=tuple(int(c) for c in paper))
    picture = picture.filter(ImageFilter.GaussianBlur(rng.uniform(0.6, 1.1)))
    picture.save(path, quality=60)


def browser_pictures(work, jobs):
    """Draws each (font, text, px, path) of jobs with headless Chromium, a page of cells at a
    time; returns the paths drawn in the font itself (not in the browser's fallback)."""
    drawn = set()
    by_size = {}
    for job in jobs:
        by_size.setdefault((job[1], job[2]), []).append(job)
    for (text, px), group in by_size.items():
        for start in range(0, len(group), 60):
            drawn |= browser_page(work, group[start:start + 60], text, px)
    return drawn


def browser_page(work, jobs, text, px):
    cell_w, cell_h = px * (len(text) + 3), px * 3
    columns = 6
    cells = [(job[0], job[3]) for job in jobs] + [(None, None)]  # the last: a missing font
    rules, divs = [], []
    for index, (font, _) in enumerate(cells):
        src = f"file://{font}" if font else f"file://{work}/missing-font.ttf"
        rules.append(f"@font-face {{ font-family: f{index}; src: url('{src}'); }}")
        x, y = (index % columns) * cell_w, (index // columns) * cell_h
        divs.append(f"<div style='position:absolute; left:{x}px; top:{y}px; width:{cell_w}px; "
                    f"height:{cell_h}px; font: {px}px f{index}, serif; line-height:{cell_h}px; "
                    f"padding-left:{px}px; white-space:pre'>{text}</div>")
    page = os.path.join(work, "page.html")
    with open(page, "w") as out:
        out.write("<html><head><style>body{margin:0;background:#fff;color:#000}"
                  + "".join(rules) + "</style></head><body>" + "".join(divs) + "</body></html>")
    shot = os.path.join(work, "page.png")
    rows = (len(cells) + columns - 1) // columns
    # A window smaller than the browser's least size is laid out at that size and the
    # screenshot no longer matches the cells (a page of a few small cells came out shifted):
    # the cells keep their places in a window of at least that size.
    width, height = max(columns * cell_w, MIN_WINDOW), max(rows * cell_h, MIN_WINDOW)
    with tempfile.TemporaryDirectory(prefix="glyphscope-chromium-") as profile:
        subprocess.run([CHROMIUM, "--headless", "--no-sandbox", "--disable-gpu",
                        "--disable-quic", "--no-first-run", "--disable-background-networking",
                        "--disable-component-update", "--disable-sync", "--hide-scrollbars",
                        "--allow-file-access-from-files", "--virtual-time-budget=10000",
                        f"--user-data-dir={profile}", f"--window-size={width},{height}",
                        f"--screenshot={shot}", f"file://{page}"],
                       capture_output=True, timeout=300)
    sheet = Image.open(shot).convert("L")
    cut = lambda i: sheet.crop(((i % columns) * cell_w, (i // columns) * cell_h,
                                (i % columns + 1) * cell_w, (i // columns + 1) * cell_h))
    fallback = np.asarray(cut(len(cells) - 1))
    drawn = set()
    for index, (_, path) in enumerate(cells[:-1]):
        cell = cut(index)
        if np.array_equal(np.asarray(cell), fallback) or np.asarray(cell).min() > 128:
            continue
        cell.save(path)
        drawn.add(path)
    return drawn


def without_family(work, search, by_link, fonts, target):
    """A folder of links to every searched font but those of the target's family."""
    family = family_key(fonts[target][0])
    folder = os.path.join(work, "absent", hashlib.sha1(family.encode()).hexdigest()[:12])
    if not os.path.isdir(folder):
        os.makedirs(folder)
        for link, path in by_link.items():
            if path not in fonts or family_key(fonts[path][0]) != family:
                os.symlink(path, os.path.join(folder, os.path.basename(link)))
    return folder


def rate_of(hits, of):
    return f"{100.0 * hits / of:6.1f}%" if of else "     -"


def has_letters(path, text):
    try:
        font = TTCollection(path).fonts[0] if path.lower().endswith(".ttc") else TTFont(
            path, lazy=True)
        cmap = font.getBestCmap() or {}
        return all(ord(c) in cmap for c in text)
    except Exception:
        return False


def recipe(variant, index, font=None, varied_words=False):
    """(text, size, how) of a variant's index-th picture, drawn with font."""
    letter = LETTERS[index % len(LETTERS)]
    word = WORD
    if varied_words and font and has_letters(font, WORDS[index % len(WORDS)]):
        word = WORDS[index % len(WORDS)]
    return {"clean": (letter, 72, "magick"), "small": (letter, 28, "magick"),
            "jpeg": (letter, 40 + (index * 7) % 21, "jpeg"), "word": (word, 36, "magick"),
            "screen48": (letter, 48, "browser"), "screen20": (letter, 20, "browser"),
            "browser-word": (word, 24, "browser"), "photo-word": (word, 60, "photo")}[variant]


def draw_variant(work, variant, targets, varied_words):
    """Draws the variant's pictures; returns [(target, text, picture path)]."""
    pictures, browser_jobs = [], []
    for index, font in enumerate(targets):
        text, size, how = recipe(variant, index, font, varied_words)
        suffix = ".jpg" if how in ("jpeg", "photo") else ".png"
        path = os.path.join(work, f"{variant}-{index:04d}{suffix}")
        try:
            if how == "magick":
                magick_picture(font, text, size, path)
            elif how == "jpeg":
                magick_picture(font, text, size, path, ["#3a3a3a", "#1f3a93", "#7a1c1c"][
                    index % 3], ["white", "#f3efe4"][index % 2], ["-quality", "55"])
            elif how == "photo":
                plain = path + ".png"
                magick_picture(font, text, size, plain)
                drawn = has_ink(plain)
                photo_like(plain, path, index)
                os.remove(plain)
                if not drawn:
                    continue
            else:
                browser_jobs.append((font, text, size, path))
                continue
        except subprocess.CalledProcessError:
            continue  # ImageMagick could not draw this font: no picture
        if not has_ink(path):
            continue
        pictures.append((font, text, path))
    if browser_jobs:
        drawn = browser_pictures(work, browser_jobs)
        pictures += [(font, text, path) for font, text, _, path in browser_jobs if path in drawn]
    return pictures


# --- the job -------------------------------------------------------------------------------

def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--cli", default=os.path.join(here, "..", "..", "build", "src", "cli",
                                                      "glyphscope-cli"))
    parser.add_argument("--catalogue", default=os.path.expanduser(
        "~/.cache/glyphscope-bench/catalogue"))
    parser.add_argument("--installed", action="store_true")
    parser.add_argument("--fetch", action="store_true")
    parser.add_argument("--set", default="held-out", choices=["held-out", "tune", "all"])
    parser.add_argument("--pictures", type=int, default=150)
    parser.add_argument("--variants", default=",".join(VARIANTS))
    parser.add_argument("--identify-args", default="")
    parser.add_argument("--work", help="keep the pictures in this folder")
    parser.add_argument("--misses", help="write every first-place miss to this TSV file, with "
                        "the weight classes of the target and of the pick")
    parser.add_argument("--smoke", action="store_true")
    parser.add_argument("--read", action="store_true",
                        help="the word variants without --text: the program reads the word")
    parser.add_argument("--words", action="store_true",
                        help="the word pictures show varied words instead of one")
    parser.add_argument("--absent", action="store_true",
                        help="search each picture without the target's family")
    parser.add_argument("--no-baseline", action="store_true",
                        help="leave out the plain render-and-compare baseline (the slow part)")
    options = parser.parse_args()

    if options.smoke:
        options.installed, options.pictures, options.set = True, 6, "all"
        options.variants = "clean,word,photo-word" + (
            ",screen48" if os.access(CHROMIUM, os.X_OK) else "")
    if options.installed:
        root = "/usr/share/fonts"
    else:
        root = os.path.join(options.catalogue, "root")
        if options.fetch or not os.path.isdir(root):
            root = fetch_catalogue(options.catalogue)
    fonts = catalogue_fonts(root)
    if not fonts:
        sys.exit("catalogue benchmark: no font with Latin letters under " + root)

    work = options.work or tempfile.mkdtemp(prefix="glyphscope-catalogue-")
    os.makedirs(work, exist_ok=True)
    try:
        failed = measure(options, work, fonts)
    finally:
        if not options.work:
            shutil.rmtree(work, ignore_errors=True)
    if options.smoke and failed:
        sys.exit("catalogue smoke: " + failed)


def measure(options, work, fonts):
    """Draws and identifies every variant's pictures and prints the rates and the misses."""
    search = os.path.join(work, "fonts")
    os.makedirs(search, exist_ok=True)
    for index, path in enumerate(sorted(fonts)):
        link = os.path.join(search, f"{index:05d}-{os.path.basename(path)}")
        if not os.path.lexists(link):
            os.symlink(path, link)
    by_link = {os.path.join(search, name): os.readlink(os.path.join(search, name))
               for name in os.listdir(search)}
    # A variable font is searched (each named instance is a candidate) but is no target: its
    # rows share the file's path, so a pick of another instance could not be told from it.
    pool = sorted(p for p, names in fonts.items() if not is_variable(p) and (
        options.set == "all" or half_of(names[0]) == options.set))
    targets = random.Random(7).sample(pool, min(options.pictures, len(pool)))
    extra = shlex.split(options.identify_args)
    glyphs = Glyphs()
    baseline = None if options.no_baseline else Baseline()
    searched = sorted(by_link.values())
    print(f"{len(fonts)} fonts searched, {len(pool)} in the {options.set} set; pictures per "
          f"variant: {len(targets)}; glyphscope-cli identify {' '.join(extra)}")
    print(f"{'variant':13} {'pictures':>8} {'first':>7} {'top 5':>7}   first-place misses: "
          f"sibling clone other cut-failed {'seconds':>8}" +
          ("   baseline: first  top 5" if baseline else "") +
          ("   read right  read alike" if options.read else "") + "   sure  sure right")
    failed = ""
    misses = open(options.misses, "w") if options.misses else None
    if misses:
        misses.write("variant\tpicture\tmiss\ttarget\tpick\ttarget weight\tpick weight\n")
    for variant in options.variants.split(","):
        if variant in BROWSER_VARIANTS and not os.access(CHROMIUM, os.X_OK):
            print(f"{variant:13} skipped: no {CHROMIUM}")
            continue
        counts = dict.fromkeys(["first", "top5", "sibling", "clone", "other", "cut failed",
                                "base first", "base top5", "read right", "read alike", "sure",
                                "sure right"],
                               0)
        seconds = 0.0
        pictures = draw_variant(work, variant, targets, options.words)
        for target, text, picture in pictures:
            fonts_searched = (without_family(work, search, by_link, fonts, target)
                              if options.absent else search)
            start = time.monotonic()
            reading = options.read and len(text) > 1
            answer = glyphscope_answer(options.cli, picture, None if reading else text,
                                       fonts_searched, extra)
            counts["read right"] += reading and answer["text"] == text
            # An all-capitals face draws "Rag" as it draws "RAG": either reading is right.
            counts["read alike"] += reading and bool(answer["text"]) and (
                answer["text"] == text or
                glyphs.likeness(target, target, text, answer["text"]) >= SAME_GLYPH)
            ranking = [os.readlink(p) if os.path.islink(p) else p for p in answer["ranking"]]
            seconds += time.monotonic() - start
            first, top5, miss = verdict(glyphs, fonts, target, ranking, text)
            counts["sure"] += answer["sure"]
            counts["sure right"] += answer["sure"] and first
            if baseline:
                base = verdict(glyphs, fonts, target, baseline.ranking(picture, text, searched),
                               text)
                counts["base first"] += base[0]
                counts["base top5"] += base[1]
            counts["first"] += first
            counts["top5"] += top5
            if miss:
                counts[miss] += 1
            if miss and misses:
                pick = ranking[0] if ranking else ""
                misses.write(f"{variant}\t{picture}\t{miss}\t{target}\t{pick}\t"
                             f"{weight_class(target)}\t{weight_class(pick) if pick else 0}\n")
                misses.flush()
        n = max(len(pictures), 1)
        rate = lambda hits: f"{100.0 * hits / n:6.1f}%"
        print(f"{variant:13} {len(pictures):8d} {rate(counts['first'])} "
              f"{rate(counts['top5'])}   {counts['sibling']:7d} "
              f"{counts['clone']:5d} {counts['other']:5d} {counts['cut failed']:10d} "
              f"{seconds:8.1f}" + (f"   {rate(counts['base first'])} "
                                   f"{rate(counts['base top5'])}" if baseline else "") +
              (f"   {rate(counts['read right'])}     {rate(counts['read alike'])}"
               if options.read and len(recipe(variant, 0)[0]) > 1 else "") +
              f"   {rate(counts['sure'])} {rate_of(counts['sure right'], counts['sure'])}",
              flush=True)
        if not pictures:
            failed += f"no {variant} picture was drawn; "
        elif counts["top5"] < len(pictures) // 2:
            failed += f"{variant}: the right font was in the first five for under half; "
    return failed


if __name__ == "__main__":
    main()
