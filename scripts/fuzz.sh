#!/usr/bin/env bash
# Builds the libFuzzer targets of the file readers with clang (address and undefined-behaviour
# sanitizers) into ./build-fuzz and runs each for FUZZ_SECONDS (default 30) seconds, seeded
# from the test fixtures and the inputs that once found faults (tests/fuzz/regressions). The
# inputs each run finds stay in build-fuzz/corpus/<target> and seed the next run. Fails on any
# crash, leak, timeout or sanitizer report; the input that caused it is left in
# build-fuzz/findings/<target>, copied into tests/fuzz/regressions/<target> (where the ordinary
# build replays it as a test once the fault is fixed) and the end of the fuzzer's log is printed.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
seconds=${FUZZ_SECONDS:-30}
out=build-fuzz

cmake -S . -B $out -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DGLYPHSCOPE_BUILD_GUI=OFF -DGLYPHSCOPE_BUILD_BENCHMARKS=OFF >/dev/null
targets=(fuzz_hhTTFinfo fuzz_CompRec fuzz_PfmMetrics fuzz_ImageLoader fuzz_RasterFont
         fuzz_SettingsStore fuzz_GlyphIndex)
# The seeds (tests/fuzz/prepare_seeds.sh) land in $out/fuzz-seeds/<target>.
cmake --build $out --target "${targets[@]}" fuzz_seeds
seeds=$out/fuzz-seeds

declare -A maxLength=([fuzz_hhTTFinfo]=70000 [fuzz_CompRec]=1200 [fuzz_PfmMetrics]=2048
                      [fuzz_ImageLoader]=4096 [fuzz_RasterFont]=8192 [fuzz_SettingsStore]=1024
                      [fuzz_GlyphIndex]=16384)
# Memory a run may use. A picture may be as large as 16384 x 16384 pixels, and decoding one that
# size holds about three copies of 1 GB; every other reader stays far below 2 GB.
declare -A rssLimit=([fuzz_hhTTFinfo]=2048 [fuzz_CompRec]=2048 [fuzz_PfmMetrics]=2048
                     [fuzz_ImageLoader]=4096 [fuzz_RasterFont]=2048 [fuzz_SettingsStore]=2048
                     [fuzz_GlyphIndex]=2048)
failed=()
for target in "${targets[@]}"; do
    corpus=$out/corpus/$target
    findings=$out/findings/$target
    log=$out/logs/$target.log
    regressions=tests/fuzz/regressions/$target
    rm -rf "$findings"
    mkdir -p "$corpus" "$findings" "$(dirname "$log")"
    inputs=()
    for folder in "$seeds/$target" "$regressions"; do
        if [ -d "$folder" ]; then inputs+=("$root/$folder"); fi
    done
    echo "fuzz: $target for ${seconds}s"
    if (cd "$findings" &&
        QT_QPA_PLATFORM=offscreen "$root/$out/tests/fuzz/$target" "$root/$corpus" \
            "${inputs[@]}" -seed=1 -max_total_time="$seconds" -timeout=20 \
            -rss_limit_mb="${rssLimit[$target]}" -malloc_limit_mb="${rssLimit[$target]}" \
            -max_len="${maxLength[$target]}" -print_final_stats=1 >"$root/$log" 2>&1); then
        grep -h '^stat::number_of_executed_units' "$log" | sed "s/^/fuzz: $target /" || true
    else
        echo "fuzz: $target FAILED; end of $log:" >&2
        tail -n 40 "$log" >&2
        mkdir -p "$regressions"
        for input in "$findings"/{crash,leak,timeout,oom}-*; do
            [ -f "$input" ] || continue
            cp "$input" "$regressions/"
            echo "fuzz: $target: $input copied to $regressions/; name it for the fault," \
                "and commit it with the fix" >&2
        done
        failed+=("$target")
    fi
done

if ((${#failed[@]})); then
    echo "fuzz: failures in ${failed[*]}; their inputs are in $out/findings" >&2
    exit 1
fi
echo "fuzz: all ${#targets[@]} targets ran clean"
