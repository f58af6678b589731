#!/usr/bin/python3
"""Printed paths name real files: a font under a folder whose name holds a tab, a line feed, a
backslash and a byte that is not UTF-8 is listed by `db list` (TSV) and found by `identify
--format json` and `--format tsv`; reading each form's escapes back gives the file's own bytes.

usage: output_escapes_test.py GLYPHSCOPE_CLI
"""

import json
import os
import shutil
import subprocess
import sys
import tempfile

CLI = os.fsencode(sys.argv[1])
DEJAVU = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
TSV_ESCAPES = {b"\\": b"\\", b"t": b"\t", b"r": b"\r", b"n": b"\n"}


def run(env, *args):
    result = subprocess.run([CLI, *args], env=env, capture_output=True)
    if result.returncode != 0:
        sys.exit(f"{args}: exit {result.returncode}\n{result.stdout!r}{result.stderr!r}")
    return result.stdout


def tsv_cells(line):
    """The cells of one TSV row with the four escapes read back."""
    cells = []
    for cell in line.split(b"\t"):
        out, i = b"", 0
        while i < len(cell):
            if cell[i:i + 1] == b"\\":
                out += TSV_ESCAPES[cell[i + 1:i + 2]]
                i += 2
            else:
                out += cell[i:i + 1]
                i += 1
        cells.append(out)
    return cells


def expect(what, got, wanted):
    if got != wanted:
        sys.exit(f"{what}: got {got!r}, wanted {wanted!r}")


def main():
    with tempfile.TemporaryDirectory() as tmp:
        tmp = os.fsencode(tmp)
        env = dict(os.environ, XDG_DATA_HOME=os.fsdecode(os.path.join(tmp, b"data")))
        folder = os.path.join(tmp, b"odd\tname\nwith \\ and \xff byte")
        os.makedirs(folder)
        font = os.path.join(folder, b"DejaVuSans.ttf")
        shutil.copy(DEJAVU, font)

        run(env, b"db", b"build", folder)
        rows = [tsv_cells(line) for line in run(env, b"db", b"list").splitlines()]
        expect("db list rows", len(rows), 1)
        expect("db list path", rows[0][-1], font)

        picture = os.path.join(tmp, b"A.bmp")
        run(env, b"render", picture, b"--sample", b"70x70", b"--codepoint", b"65", b"--font", font)
        found = json.loads(run(env, b"identify", picture, b"--char", b"A", b"--fonts", folder,
                               b"--format", b"json", b"--top", b"1", b"--refine", b"off"))
        expect("identify json text", (found["text"], found["read"]), ("A", False))
        expect("identify json path",
               found["rows"][0]["path"].encode("utf-8", "surrogateescape"), font)
        line = run(env, b"identify", picture, b"--char", b"A", b"--fonts", folder, b"--top", b"1",
                   b"--refine", b"off").rstrip(b"\n")
        expect("identify tsv path", tsv_cells(line)[2], font)
    print("printed paths read back to the files' own bytes")


if __name__ == "__main__":
    main()
