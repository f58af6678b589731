#!/usr/bin/env bash
# Whole-process timing of "glyphscope-cli identify" over a folder of font files against the
# floor program over the same folder, both measured in the same run, the median of several
# runs each after a warm-up. The folder holds COUNT copies of the installed font files, in turn,
# each made a file of its own by a few bytes after its end (which font readers pass over): the
# search draws a hard link or an identical copy of a file only once, the floor every file, so
# links would compare unlike work. With WITH_CHARACTER=1 only the installed fonts that have the character searched
# (G) are taken, as in a folder of Latin fonts: every candidate then draws the glyph itself, the
# most work a candidate can cost, where most of the installed fonts draw their missing-glyph box.
# usage: [WITH_CHARACTER=1] identify_vs_floor.sh BUILD_DIR [COUNT] [RUNS] [IDENTIFY ARGUMENTS...]
set -euo pipefail
build=$1
count=${2:-2000}
runs=${3:-5}
shift $(($# < 3 ? $# : 3))
cli="$build/src/cli/glyphscope-cli"
floor="$build/bench/floor/freetype_floor"
picture="$(dirname "$0")/../examples/glyphscope.png"

corpus=$(mktemp -d)
trap 'rm -rf "$corpus"' EXIT
if [[ ${WITH_CHARACTER:-0} == 1 ]]; then
    mapfile -t fonts < <(fc-list ':charset=47' file | sed 's/: *$//' |
        grep -iE '\.(ttf|otf|ttc)$' | sort -u)
else
    mapfile -t fonts < <(find /usr/share/fonts -type f \( -iname '*.ttf' -o -iname '*.otf' \
        -o -iname '*.ttc' \) | sort)
fi
for ((i = 0; i < count; i++)); do
    font=${fonts[i % ${#fonts[@]}]}
    copy="$corpus/$i-$(basename "$font")"
    cp "$font" "$copy"
    printf 'copy %08d' "$i" >>"$copy"
done

# Median wall seconds, user+sys seconds and peak resident kilobytes of a command.
measure() {
    local walls=() cpus=() peaks=()
    "$@" >/dev/null 2>&1 # warm-up
    for ((r = 0; r < runs; r++)); do
        read -r wall cpu peak < <(/usr/bin/time -f '%e %U %S %M' "$@" 2>&1 >/dev/null |
            tail -1 | awk '{print $1, $2 + $3, $4}')
        walls+=("$wall") cpus+=("$cpu") peaks+=("$peak")
    done
    median() { printf '%s\n' "$@" | sort -g | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
    echo "$(median "${walls[@]}") $(median "${cpus[@]}") $(median "${peaks[@]}")"
}

read -r floorWall floorCpu floorPeak < <(measure "$floor" "$corpus")
read -r runWall runCpu runPeak < <(measure "$cli" identify "$picture" --char G --fonts "$corpus" "$@")
echo "font files: $count, runs: $runs (medians)"
echo "floor:    wall $floorWall s, cpu $floorCpu s, peak ${floorPeak} KB"
echo "identify: wall $runWall s, cpu $runCpu s, peak ${runPeak} KB"
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else printf "n/a" }'; }
echo "identify / floor: wall $(ratio "$runWall" "$floorWall"), cpu $(ratio "$runCpu" "$floorCpu")"
