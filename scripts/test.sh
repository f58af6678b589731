#!/usr/bin/env bash
# Sets up the machine, builds Glyphscope and runs every test (unit, GUI, end-to-end and a
# short run of each benchmark).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh
ctest --test-dir build --output-on-failure "$@"
