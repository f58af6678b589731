#!/usr/bin/env bash
# The glyph index at scale: a corpus of COUNT distinct font files (copies of the font files under
# SOURCE, each its own face: see make_distinct_copies.py), kept in CORPUS for later runs, and
# whole-process timings over it of
#   - building the index (files and faces per second, bytes per face, peak memory),
#   - a word search ("Rag", drawn with a font of the corpus) with the index cold (built by the
#     search) and warm (the median of RUNS), on every core,
#   - the FreeType floor over the same files (one file opened, one glyph drawn, on one core).
# The index goes to a cache folder of its own, removed at the end. MAX_BYTES=N copies only the
# source files of at most N bytes (see make_distinct_copies.py).
# usage: [MAX_BYTES=N] index_search.sh BUILD_DIR CORPUS COUNT [SOURCE] [RUNS] [IDENTIFY ARGS...]
set -euo pipefail
build=$(realpath "$1")
corpus=$2
count=$3
source=${4:-$HOME/.cache/glyphscope-bench/catalogue/root}
runs=${5:-3}
shift $(($# < 5 ? $# : 5))
here=$(cd "$(dirname "$0")" && pwd)
cli="$build/src/cli/glyphscope-cli"
floor="$build/bench/floor/freetype_floor"

/usr/bin/python3 "$here/make_distinct_copies.py" "$source" "$corpus" "$count" ${MAX_BYTES:-}
# Only the first COUNT copies: a corpus made for a larger count holds more.
if (($(find "$corpus" -maxdepth 1 -type f | wc -l) != count)); then
    echo "$corpus holds other than $count files" >&2
    exit 1
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_CACHE_HOME="$work/cache"
picture="$work/rag.png"
/usr/bin/python3 - "$picture" "$(find "$corpus" -maxdepth 1 -type f | sort | head -1)" <<'PY'
import sys
from PIL import Image, ImageDraw, ImageFont
font = ImageFont.truetype(sys.argv[2], 48)
image = Image.new("RGB", (400, 120), "white")
ImageDraw.Draw(image).text((20, 20), "Rag", font=font, fill="black")
image.save(sys.argv[1])
PY

# Wall seconds, user+sys seconds and peak resident kilobytes of one run of a command.
timed() {
    /usr/bin/time -f '%e %U %S %M' "$@" 2>&1 >/dev/null | tail -1 | awk '{print $1, $2 + $3, $4}'
}
median() { printf '%s\n' "$@" | sort -g | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
search=("$cli" identify "$picture" --text Rag --fonts "$corpus" --top 5 "$@")

read -r buildWall buildCpu buildPeak < <(timed "$cli" index build --fonts "$corpus")
index=$(ls "$XDG_CACHE_HOME"/glyphscope/*.glyphindex)
bytes=$(stat -c %s "$index")
faces=$("$cli" index build --fonts "$corpus" | sed -n 's/.*, \([0-9]*\) faces).*/\1/p')
rm -f "$index"
read -r coldWall coldCpu coldPeak < <(timed "${search[@]}")
walls=() cpus=() peaks=()
for ((r = 0; r < runs; r++)); do
    read -r wall cpu peak < <(timed "${search[@]}")
    walls+=("$wall") cpus+=("$cpu") peaks+=("$peak")
done
read -r floorWall floorCpu floorPeak < <(timed "$floor" "$corpus" 82)

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.3f", a / b; else printf "n/a" }'; }
echo "font files: $count, faces: $faces, warm runs: $runs (median)"
echo "index build: wall $buildWall s, cpu $buildCpu s, peak $buildPeak KB," \
    "$(ratio "$faces" "$buildWall") faces/s, $(ratio "$bytes" "$faces") bytes/face ($bytes bytes)"
echo "cold search: wall $coldWall s, cpu $coldCpu s, peak $coldPeak KB"
echo "warm search: wall $(median "${walls[@]}") s, cpu $(median "${cpus[@]}") s," \
    "peak $(median "${peaks[@]}") KB"
echo "floor:       wall $floorWall s, cpu $floorCpu s, peak $floorPeak KB (one core)"
echo "warm search / floor: wall $(ratio "$(median "${walls[@]}")" "$floorWall")," \
    "cpu $(ratio "$(median "${cpus[@]}")" "$floorCpu")"
