#!/usr/bin/env bash
# Builds the whole project with the address and undefined-behaviour sanitizers into
# ./build-asan and runs every test under them; any report fails the run. The benchmarks are
# left out: they measure speed, which the sanitizers distort, and their code paths are the
# tested ones. Reports inside system libraries we cannot change are suppressed by the files in
# scripts/sanitizers, each entry naming its library and why.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
# g++ 12 reports a std::function in std::regex (GoogleTest's) as maybe uninitialized once the
# sanitizers instrument it; the ordinary build keeps that warning.
flags="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer -g1"
flags+=" -Wno-maybe-uninitialized"

# The test programs also run while building (test discovery), so the options hold from here on.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:halt_on_error=1:detect_stack_use_after_return=1:check_initialization_order=1"
export LSAN_OPTIONS="suppressions=$root/scripts/sanitizers/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:suppressions=$root/scripts/sanitizers/ubsan.supp"

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DGLYPHSCOPE_BUILD_BENCHMARKS=OFF \
    -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
    -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=address,undefined" \
    -DCMAKE_MODULE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
cmake --build build-asan
ctest --test-dir build-asan --output-on-failure "$@"
