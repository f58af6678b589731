#!/usr/bin/python3
"""glyphscope-cli db end to end: build, list, count, add, over real fonts in a temporary folder
with the data folder redirected through XDG_DATA_HOME.

usage: db_cli_test.py GLYPHSCOPE_CLI
"""

import os
import random
import shutil
import subprocess
import sys
import tempfile

CLI = sys.argv[1]
DEJAVU = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
SERIF_BOLD = "/usr/share/fonts/truetype/liberation2/LiberationSerif-Bold.ttf"
NIMBUS_OTF = "/usr/share/fonts/opentype/urw-base35/NimbusSans-Regular.otf"
RECORD_SIZE = 293


def run(env, *args, code=0):
    result = subprocess.run([CLI, "db", *args], env=env, capture_output=True, text=True)
    if result.returncode != code:
        sys.exit(f"db {' '.join(args)}: exit {result.returncode}, wanted {code}\n"
                 f"{result.stdout}{result.stderr}")
    return result.stdout


def expect(what, got, wanted):
    if got != wanted:
        sys.exit(f"{what}: got {got!r}, wanted {wanted!r}")


def run_apart(env, *args):
    """Exit code, stdout and stderr of glyphscope-cli ARGS."""
    result = subprocess.run([CLI, *args], env=env, capture_output=True, text=True,
                            errors="surrogateescape")
    return result.returncode, result.stdout, result.stderr


def damaged_databases(env, database, fonts):
    """A damaged database is said to be one, with how many records were skipped and how to
    rebuild it; readers use its sound records and fail when it has none; nothing is added to it.
    A file cut in the middle of a record is not damaged."""
    with open(database, "rb") as f:
        good = f.read()  # three sound records
    noise = random.Random(7).randbytes(341 * RECORD_SIZE)
    rebuild = "Rebuild it with 'glyphscope-cli db build FOLDER...'."
    sparse = 1 << 30
    cases = (
        # label, content (or the size of a sparse file), sound records, what stderr says
        ("random bytes", noise, 0, "341 of 341 records cannot be read and are skipped."),
        ("all 0xFF", b"\xff" * (20 * RECORD_SIZE), 0,
         "20 of 20 records cannot be read and are skipped."),
        ("a damaged record among sound ones",
         good[:RECORD_SIZE] + b"x" * RECORD_SIZE + good[RECORD_SIZE:], 3,
         "1 of 4 records cannot be read and are skipped."),
        ("a sparse file of 1 GB", sparse, 0,
         f"it holds {sparse // RECORD_SIZE} records, more than any font database (1000000 at "
         "most), and is not read."),
        ("a trailing partial record", good + good[:100], 3, None),
    )
    picture = os.path.join(os.path.dirname(__file__), "..", "..", "examples", "glyphscope.png")
    for label, content, sound, said in cases:
        with open(database, "wb") as f:
            if isinstance(content, int):
                f.truncate(content)
            else:
                f.write(content)
        before = os.path.getsize(database)
        warning = "" if said is None else \
            f"The font database {database} is damaged: {said} {rebuild}"
        failing = said is not None and sound == 0

        code, out, err = run_apart(env, "db", "count")
        expect(f"{label}: count", (code, out), (1 if failing else 0, f"{sound} of {sound}\n"))
        expect(f"{label}: count says", warning in err and (said is not None) == bool(err), True)

        code, out, err = run_apart(env, "db", "list")
        expect(f"{label}: list", (code, len(out.splitlines())), (1 if failing else 0, sound))
        expect(f"{label}: list says", warning in err and (said is not None) == bool(err), True)

        code, out, err = run_apart(env, "identify", picture, "--char", "G", "--pick", "1",
                                   "--database", "--refine", "off", "--mode", "7")
        expect(f"{label}: identify", code, 5 if failing else 0)
        expect(f"{label}: identify says {err!r}", warning in err, True)

        if said is not None:
            code, out, err = run_apart(env, "db", "add", fonts)
            expect(f"{label}: add", (code, out), (1, ""))
            expect(f"{label}: add says {err!r}",
                   said in err and f"No fonts were added to it. {rebuild}" in err, True)
            expect(f"{label}: size after add", os.path.getsize(database), before)


def main():
    with tempfile.TemporaryDirectory() as tmp:
        env = dict(os.environ, XDG_DATA_HOME=os.path.join(tmp, "data"))
        fonts = os.path.join(tmp, "fonts")
        os.makedirs(os.path.join(fonts, "sub"))
        os.makedirs(os.path.join(tmp, "empty"))
        shutil.copy(DEJAVU, fonts)
        shutil.copy(NIMBUS_OTF, fonts)
        shutil.copy(SERIF_BOLD, os.path.join(fonts, "sub"))
        with open(os.path.join(fonts, "readme.txt"), "w") as f:
            f.write("not a font")

        out = run(env, "build", fonts)
        expect("build", out, "Database created successfully!\nRecords count: 3\n"
                              "Files examined: 4\n")
        database = os.path.join(tmp, "data", "Corvane", "Glyphscope", "Data", "CBase.DAT")
        expect("database size", os.path.getsize(database), 3 * RECORD_SIZE)
        # The build leaves the glyph index of its files beside the database: a search over it
        # then reads no font file before it chooses the likely ones.
        built = subprocess.run([CLI, "index", "build", "--database"], env=env,
                               capture_output=True, text=True)
        expect("index after the build", (built.returncode, "(0 read anew, 3 faces)" in built.stdout),
               (0, True))
        expect("index beside the database", os.path.isfile(database + ".glyphindex"), True)

        rows = [line.split("\t") for line in run(env, "list").splitlines()]
        expect("listed rows", len(rows), 3)
        dejavu = [row for row in rows if row[5].endswith("/DejaVuSans.ttf")]
        expect("DejaVu row", dejavu,
               [["DejaVu Sans", "Swiss", "Regular", "3", "400",
                 os.path.join(fonts, "DejaVuSans.ttf")]])

        for options, count in (([], "3 of 3"),
                               (["--exclude-style", "Bold"], "2 of 3"),
                               (["--exclude-family", "Swiss,Roman"], "1 of 3"),
                               (["--exclude-type", "4"], "2 of 3"),
                               (["--weight-min", "500", "--weight-max", "700"], "1 of 3"),
                               (["--weight-max", "450"], "2 of 3")):
            expect(f"count {options}", run(env, "count", *options), count + "\n")
        run(env, "count", "--exclude-type", "1,2,3,4,5,7", code=2)

        expect("add again", run(env, "add", fonts),
               "All font files from selected folder are already included in database!\n")
        expect("add empty", run(env, "add", os.path.join(tmp, "empty")),
               "No font files found in selected folder!\n")
        shutil.copy(SERIF_BOLD, os.path.join(fonts, "copy.ttf"))
        expect("add new", run(env, "add", fonts), "1 new fonts add in database!\n")

        os.remove(os.path.join(fonts, "DejaVuSans.ttf"))  # records of missing files don't count
        expect("count after removal", run(env, "count"), "3 of 4\n")

        # A rebuild empties the database first.
        run(env, "build", os.path.join(fonts, "sub"))
        expect("rebuilt size", os.path.getsize(database), RECORD_SIZE)

        run(env, "build", fonts)
        damaged_databases(env, database, fonts)


if __name__ == "__main__":
    main()
