"""What the accuracy benchmarks share: glyphscope-cli's ranking of a picture, and the plain
render-and-compare baseline measured beside it (threshold at mid grey, crop, draw the text large
with Pillow, shrink it to the sample's size, intersection over union). Both rank font paths."""

import json
import subprocess

import numpy as np
from PIL import Image, ImageDraw, ImageFont, ImageOps


def glyphscope_ranking(cli, picture, text, fonts, extra):
    arguments = [cli, "identify", picture, "--fonts", fonts, "--top", "5"]
    arguments += ["--text", text] if len(text) > 1 else ["--char", text]
    result = subprocess.run(arguments + extra, capture_output=True, text=True)
    if result.returncode != 0:
        return []
    return [line.split("\t")[2] for line in result.stdout.splitlines() if line.count("\t") >= 2]


def glyphscope_answer(cli, picture, text, fonts, extra):
    """glyphscope-cli's answer as its JSON gives it: {"text": the text searched (read by the
    program when text is None), "ranking": font paths best first, "sure": whether the answer was
    shown as sure}; text "", no paths and not sure when it read nothing or refused the picture."""
    arguments = [cli, "identify", picture, "--fonts", fonts, "--top", "5", "--format", "json"]
    if text is not None:
        arguments += ["--text", text] if len(text) > 1 else ["--char", text]
    result = subprocess.run(arguments + extra, capture_output=True, text=True,
                            errors="surrogateescape")
    if result.returncode != 0:
        return {"text": "", "ranking": [], "sure": False}
    found = json.loads(result.stdout)
    return {"text": found["text"], "ranking": [row["path"] for row in found["rows"]],
            "sure": found["sure"]}


# --- the plain baseline ------------------------------------------------------------------

def ink_of(grey):
    ink = grey < 128
    if ink.mean() > 0.5:  # light lettering on a dark ground
        ink = ~ink
    return ink


def cropped(ink):
    rows, cols = np.nonzero(ink)
    if rows.size == 0:
        return None
    return ink[rows.min():rows.max() + 1, cols.min():cols.max() + 1]


def drawn_text(font, text, em):
    """The text drawn by Pillow in the font file at em pixels, ink 255 on 0, with room round it
    for overhangs; raises OSError for a font Pillow cannot read."""
    face = ImageFont.truetype(font, em)
    canvas = Image.new("L", (em * (len(text) + 2), em * 5 // 2), 0)
    ImageDraw.Draw(canvas).text((em // 2, em // 2), text, font=face, fill=255)
    return canvas


class Baseline:
    def __init__(self):
        self.drawings = {}

    def drawing(self, font, text):
        key = (font, text)
        if key not in self.drawings:
            try:
                canvas = ImageOps.invert(drawn_text(font, text, 160))
                grey = np.asarray(canvas)
                box = cropped(grey < 255)
                self.drawings[key] = None if box is None else (canvas, grey < 255)
            except OSError:
                self.drawings[key] = None
        return self.drawings[key]

    def ranking(self, picture, text, fonts):
        sample = cropped(ink_of(np.asarray(Image.open(picture).convert("L"), dtype=np.int32)))
        if sample is None:
            return []
        height, width = sample.shape
        scores = []
        for font in fonts:
            drawn = self.drawing(font, text)
            if drawn is None:
                continue
            canvas, mask = drawn
            rows, cols = np.nonzero(mask)
            glyph = canvas.crop((cols.min(), rows.min(), cols.max() + 1, rows.max() + 1))
            small = np.asarray(glyph.resize((width, height), Image.BOX)) < 128
            union = np.logical_or(small, sample).sum()
            scores.append((np.logical_and(small, sample).sum() / max(union, 1), font))
        scores.sort(key=lambda score: -score[0])
        return [name for _, name in scores[:5]]
