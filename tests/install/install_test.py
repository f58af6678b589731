#!/usr/bin/python3
"""The installed program, end to end: `cmake --install` into a temporary prefix puts the
programs, the desktop entry, the metainfo, the icon theme and the samples where a Linux desktop
looks for them; both files pass their validators; the installed programs run from the prefix
and a first start gives the user the shipped sample pictures.

usage: install_test.py BUILD_DIR
"""

import os
import subprocess
import sys
import tempfile
import time

BUILD = sys.argv[1]
FIXTURES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "fixtures", "images")
APP_ID = "com.corvane.Glyphscope"
ICON_SIZES = [16, 22, 24, 32, 48, 64, 128, 256]
SAMPLES = ["sample_1.bmp", "sample_brown.bmp", "sample_green.bmp", "sample_pink.bmp"]


def check(condition, message):
    if not condition:
        sys.exit(message)


def run(*command, env=None):
    result = subprocess.run(command, capture_output=True, text=True, env=env)
    check(result.returncode == 0,
          f"{' '.join(command)}: exit {result.returncode}\n{result.stdout}{result.stderr}")
    return result.stdout + result.stderr


with tempfile.TemporaryDirectory() as root:
    prefix = os.path.join(root, "usr")
    run("cmake", "--install", BUILD, "--prefix", prefix)
    share = os.path.join(prefix, "share")
    wanted = [
        "bin/glyphscope",
        "bin/glyphscope-cli",
        f"share/applications/{APP_ID}.desktop",
        f"share/metainfo/{APP_ID}.metainfo.xml",
        "share/icons/hicolor/scalable/apps/glyphscope.svg",
        "share/glyphscope/icons/glyphscope.svg",
        "share/man/man1/glyphscope-cli.1",
    ]
    wanted += [f"share/icons/hicolor/{s}x{s}/apps/glyphscope.png" for s in ICON_SIZES]
    wanted += [f"share/glyphscope/samples/{name}" for name in SAMPLES]
    missing = [path for path in wanted if not os.path.isfile(os.path.join(prefix, path))]
    check(not missing, f"not installed: {missing}")
    modules = [os.path.join(folder, name) for folder, _, names in os.walk(prefix)
               for name in names if name == "libglyphscope_decoders.so"]
    check(len(modules) == 1, f"the decoder module is installed {len(modules)} times")

    desktop = os.path.join(share, "applications", f"{APP_ID}.desktop")
    run("desktop-file-validate", desktop)
    with open(desktop, encoding="utf-8") as entry:
        text = entry.read()
    for line in ["Exec=glyphscope %F", "Icon=glyphscope", "Categories=Graphics;Utility;"]:
        check(line in text.splitlines(), f"desktop entry lacks {line!r}")
    check("image/png;" in text and "image/jpeg;" in text, "desktop entry opens no pictures")
    run("appstreamcli", "validate", "--no-net",
        os.path.join(share, "metainfo", f"{APP_ID}.metainfo.xml"))

    # The installed tools run from the prefix, with nothing of the source tree.
    out = run(os.path.join(prefix, "bin", "glyphscope-cli"), "help")
    check("identify" in out, f"glyphscope-cli help printed:\n{out}")
    out = run(os.path.join(prefix, "bin", "glyphscope"), "--version",
              env=dict(os.environ, QT_QPA_PLATFORM="offscreen"))
    check("4.0.0" in out, f"glyphscope --version printed:\n{out}")

    # The installed tool opens a GIF through the decoder module it finds beside it; without
    # the module it still opens a PNG and a plain BMP, and a GIF gives an error that names the
    # module.
    cli = os.path.join(prefix, "bin", "glyphscope-cli")
    gif = os.path.join(FIXTURES, "transparent.gif")
    run(cli, "crop", gif, os.path.join(root, "gif-characters"))
    os.rename(modules[0], modules[0] + ".away")
    for picture in [os.path.join(share, "glyphscope", "samples", SAMPLES[0]),
                    os.path.join(share, "icons", "hicolor", "64x64", "apps", "glyphscope.png")]:
        run(cli, "crop", picture, os.path.join(root, "characters"))
    missing = subprocess.run([cli, "crop", gif, os.path.join(root, "no-characters")],
                             capture_output=True, text=True)
    check(missing.returncode != 0 and "libglyphscope_decoders.so" in missing.stderr
          and "cannot be loaded" in missing.stderr,
          f"a GIF without the decoder module gave exit {missing.returncode}:\n{missing.stderr}")
    os.rename(modules[0] + ".away", modules[0])

    # A first start of the installed program gives the user the shipped samples.
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen",
               XDG_DATA_HOME=os.path.join(root, "data"),
               XDG_CONFIG_HOME=os.path.join(root, "config"),
               TMPDIR=root)
    program = subprocess.Popen([os.path.join(prefix, "bin", "glyphscope")], env=env,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    samples = os.path.join(root, "data", "Corvane", "Glyphscope", "samples")
    try:
        deadline = time.monotonic() + 30
        while time.monotonic() < deadline and sorted(os.listdir(samples) if os.path.isdir(
                samples) else []) != SAMPLES:
            time.sleep(0.1)
        check(sorted(os.listdir(samples)) == SAMPLES if os.path.isdir(samples) else False,
              f"the first start did not provide the samples in {samples}")
    finally:
        program.kill()
        program.wait()

print("install test passed")
