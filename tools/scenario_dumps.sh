#!/usr/bin/env bash
# Plays every scenario script with a state dump after each of its waits, taps, drags, clicks and
# screenshots, and keeps the dumps: run it before and after a change that must not change the
# game, then `diff -r` the two folders (docs/script.md, "Checking that a change keeps the game").
#   tools/scenario_dumps.sh build/velmora /tmp/dumps-before
set -euo pipefail
if [ $# -lt 2 ] || [ $# -gt 3 ]; then
    echo "usage: tools/scenario_dumps.sh VELMORA_BINARY OUT_DIR [CONTENT_DIR]" >&2
    exit 2
fi
root=$(cd "$(dirname "$0")/.." && pwd)
bin=$(realpath "$1")
out=$(realpath -m "$2")
content=$(realpath "${3:-$root/content}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
data=${TMPDIR:-/tmp}/velmora-scenario-dumps
mkdir -p "$out" "$data"
status=0
for script in "$root"/tests/scenarios/*.vms; do
    name=$(basename "$script" .vms)
    mkdir -p "$out/$name"
    # A dump after every line that lets the game run or acts on it; numbered by its line.
    awk -v dir="$out/$name" '
        { print }
        /^[ \t]*(until|wait|frames|tap|click|drag|screenshot)[ \t]/ {
            printf "dump %s/%04d.json\n", dir, NR
        }
        END { printf "dump %s/end.json\n", dir }
    ' "$script" > "$work/$name.vms"
    # One data folder for every run: the device calls in the dumps name paths below it.
    if ! (cd "$work" && "$bin" --headless --data "$data/$name" --fresh --seed 7 \
            --content "$content" --script "$work/$name.vms" > "$out/$name.log" 2>&1); then
        echo "scenario_dumps: $name failed (see $out/$name.log)" >&2
        status=1
    fi
done
exit $status
