#!/usr/bin/env bash
# Sets up the machine, builds Glyphscope and runs its main job.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh
exec build/src/cli/glyphscope-cli "$@"
