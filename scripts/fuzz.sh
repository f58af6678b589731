#!/usr/bin/env bash
# Builds the libFuzzer targets of the file readers with clang (address and undefined-behaviour
# sanitizers) into ./build-fuzz and runs each for FUZZ_SECONDS (default 30) seconds, seeded
# from the test fixtures. The inputs each run finds stay in build-fuzz/corpus/<target> and seed
# the next run. Fails on any crash, leak, timeout or sanitizer report; the input that caused
# it is left in build-fuzz/findings/<target> and the end of the fuzzer's log is printed.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
seconds=${FUZZ_SECONDS:-30}
out=build-fuzz

cmake -S . -B $out -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DGLYPHSCOPE_BUILD_GUI=OFF -DGLYPHSCOPE_BUILD_BENCHMARKS=OFF >/dev/null
targets=(fuzz_hhTTFinfo fuzz_CompRec fuzz_PfmMetrics fuzz_ImageLoader fuzz_RasterFont
         fuzz_SettingsStore)
cmake --build $out --target "${targets[@]}" font_fixtures

# Seeds: the generated fixture fonts and metrics, the image fixtures behind the byte that
# picks their decoder, small raster fonts from fonts-wine, and INI texts.
seeds=$out/seeds
rm -rf $seeds
for target in "${targets[@]}"; do mkdir -p $seeds/$target; done
find $out/fixtures/fonts -iname '*.tt[fc]' -exec cp {} $seeds/fuzz_hhTTFinfo/ \;
find $out/fixtures/fonts -iname '*.pfm' -exec cp {} $seeds/fuzz_PfmMetrics/ \;
for image in tests/fixtures/images/*.*; do
    case ${image##*.} in
        jpg) selector='\001' ;; gif) selector='\003' ;; wmf) selector='\005' ;;
        emf) selector='\006' ;; *) continue ;;
    esac
    { printf "$selector"; cat "$image"; } >"$seeds/fuzz_ImageLoader/$(basename "$image")"
done
cp /usr/share/wine/fonts/smalle.fon /usr/share/wine/fonts/coure.fon $seeds/fuzz_RasterFont/
cp tests/fuzz/seeds/settings/* $seeds/fuzz_SettingsStore/
# Inputs that once found faults, and small BMP, PNG and JPEG pictures of the layouts the
# program decodes itself (plain BMP; palette, 16-bit, interlaced PNG; progressive, CMYK JPEG),
# replayed on every run.
cp tests/fuzz/seeds/images/* $seeds/fuzz_ImageLoader/
# A database of two records cut from a real one is not at hand here; CBase.DAT records are
# fixed-size, so the fuzzer finds their shape from nothing quickly.

declare -A maxLength=([fuzz_hhTTFinfo]=70000 [fuzz_CompRec]=1200 [fuzz_PfmMetrics]=2048
                      [fuzz_ImageLoader]=4096 [fuzz_RasterFont]=8192 [fuzz_SettingsStore]=1024)
# Memory a run may use. A picture may be as large as 16384 x 16384 pixels, and decoding one that
# size holds about three copies of 1 GB; every other reader stays far below 2 GB.
declare -A rssLimit=([fuzz_hhTTFinfo]=2048 [fuzz_CompRec]=2048 [fuzz_PfmMetrics]=2048
                     [fuzz_ImageLoader]=4096 [fuzz_RasterFont]=2048 [fuzz_SettingsStore]=2048)
failed=()
for target in "${targets[@]}"; do
    corpus=$out/corpus/$target
    findings=$out/findings/$target
    log=$out/logs/$target.log
    mkdir -p "$corpus" "$findings" "$(dirname "$log")"
    echo "fuzz: $target for ${seconds}s"
    if (cd "$findings" &&
        QT_QPA_PLATFORM=offscreen "$root/$out/tests/fuzz/$target" "$root/$corpus" \
            "$root/$seeds/$target" -seed=1 -max_total_time="$seconds" -timeout=20 \
            -rss_limit_mb="${rssLimit[$target]}" -malloc_limit_mb="${rssLimit[$target]}" \
            -max_len="${maxLength[$target]}" -print_final_stats=1 >"$root/$log" 2>&1); then
        grep -h '^stat::number_of_executed_units' "$log" | sed "s/^/fuzz: $target /" || true
    else
        echo "fuzz: $target FAILED; end of $log:" >&2
        tail -n 40 "$log" >&2
        failed+=("$target")
    fi
done

if ((${#failed[@]})); then
    echo "fuzz: failures in ${failed[*]}; their inputs are in $out/findings" >&2
    exit 1
fi
echo "fuzz: all ${#targets[@]} targets ran clean"
