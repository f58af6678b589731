#!/usr/bin/env bash
# Sets up the machine, builds Glyphscope (Release) and makes its Debian package in build/:
# glyphscope_<version>_<arch>.deb. Install it with: apt-get install ./build/glyphscope_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh
(cd build && cpack -G DEB)
ls build/glyphscope_*.deb
