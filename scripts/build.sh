#!/usr/bin/env bash
# Configures and builds Glyphscope (Release) into ./build. With
# GLYPHSCOPE_WARNINGS_AS_ERRORS=ON, as CI runs it, every compiler warning fails the build; it is
# off otherwise, so that another compiler's new warning does not keep anyone from building.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_COMPILE_WARNING_AS_ERROR="${GLYPHSCOPE_WARNINGS_AS_ERRORS:-OFF}" >/dev/null
cmake --build build
