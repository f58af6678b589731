#!/usr/bin/python3
"""glyphscope-cli db end to end: build, list, count, add, over real fonts in a temporary folder
with the data folder redirected through XDG_DATA_HOME.

usage: db_cli_test.py GLYPHSCOPE_CLI
"""

import os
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


if __name__ == "__main__":
    main()
