#!/usr/bin/env bash
# Fills OUT/<target> with the seed inputs of each fuzz target: the generated fixture fonts and
# metrics (FONT_FIXTURES), the image fixtures behind the byte that picks their decoder, small
# pictures of the layouts the program decodes itself, small raster fonts from fonts-wine, and
# INI texts. The fuzzers start from them, and the ordinary build replays them as tests.
# Usage: prepare_seeds.sh OUT FONT_FIXTURES
set -euo pipefail
out=$1
fonts=$2
here=$(cd "$(dirname "$0")" && pwd)
images=$here/../fixtures/images

rm -rf "$out"
mkdir -p "$out"/{fuzz_hhTTFinfo,fuzz_PfmMetrics,fuzz_ImageLoader,fuzz_RasterFont,fuzz_SettingsStore,fuzz_GlyphIndex}
find "$fonts" -iname '*.tt[fc]' -exec cp {} "$out/fuzz_hhTTFinfo/" \;
find "$fonts" -iname '*.pfm' -exec cp {} "$out/fuzz_PfmMetrics/" \;
# The image fuzzer's first byte chooses the file's extension (see ImageLoaderFuzzer.cpp).
for image in "$images"/*.*; do
    case ${image##*.} in
        jpg) selector='\001' ;; gif) selector='\003' ;; wmf) selector='\005' ;;
        emf) selector='\006' ;; *) continue ;;
    esac
    { printf "$selector"; cat "$image"; } >"$out/fuzz_ImageLoader/$(basename "$image")"
done
# Plain BMP; palette, 16-bit and interlaced PNG; progressive and CMYK JPEG, selector included.
cp "$here"/seeds/images/* "$out/fuzz_ImageLoader/"
cp /usr/share/wine/fonts/smalle.fon /usr/share/wine/fonts/coure.fon "$out/fuzz_RasterFont/"
cp "$here"/seeds/settings/* "$out/fuzz_SettingsStore/"
cp "$here"/seeds/glyphindex/* "$out/fuzz_GlyphIndex/"
# A database of two records cut from a real one is not at hand here; CBase.DAT records are
# fixed-size, so the fuzzer finds their shape from nothing quickly.
