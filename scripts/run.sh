#!/usr/bin/env bash
# Sets up the machine, builds Glyphscope and starts the desktop program (on the X display in
# DISPLAY; under a bare server: xvfb-run -a scripts/run.sh). Arguments go to the program.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ -z "${DISPLAY:-}" ]; then
  echo "run: no display: DISPLAY is not set, so the Glyphscope window has nowhere to open." >&2
  echo "run: start it from a desktop session, or under a virtual X server: xvfb-run -a scripts/run.sh" >&2
  exit 1
fi
bash scripts/setup.sh
bash scripts/build.sh

# The sample pictures of "Image > Sample images", when the repository has them.
if [ -d samples ]; then
  data_home="${XDG_DATA_HOME:-${HOME:-/root}/.local/share}"
  samples_folder="$data_home/Corvane/Glyphscope/samples"
  mkdir -p "$samples_folder"
  find samples -maxdepth 1 -type f \( -iname '*.bmp' -o -iname '*.jpg' -o -iname '*.jpeg' \
    -o -iname '*.png' -o -iname '*.gif' -o -iname '*.ico' -o -iname '*.wmf' -o -iname '*.emf' \) \
    -exec cp -f {} "$samples_folder/" \;
fi

exec build/src/app/glyphscope "$@"
