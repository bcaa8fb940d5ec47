#!/bin/bash
# Screenshots of every scene at every screen shape the view follows (4:3, 16:10, 16:9, 19.5:9,
# 21:9, 2.4:1), for looking at a layout or art change: tools/shots.sh BUILD_DIR OUT_DIR [SIZES...].
# Pictures go to OUT_DIR/WxH/.
# VELMORA_CONTENT=DIR runs on another content folder (an older one, for a before picture).
set -e
build=${1:-build}; out=${2:-build/shots}; shift 2 || true
sizes=${*:-1440x1080 1728x1080 1920x1080 2340x1080 2520x1080 2592x1080}
here=$(cd "$(dirname "$0")/shots" && pwd)
for size in $sizes; do
    dir="$out/$size"; mkdir -p "$dir"
    run() {  # name, script body
        local script="$dir/$1.vms"
        { sed "s#OUT#$dir#" "$here/enter.vms"; echo "$2"; } > "$script"
        "$build/velmora" --headless --size "$size" --data "$dir/data-$1" --fresh --seed 7 \
            --ads none ${VELMORA_CONTENT:+--content "$VELMORA_CONTENT"} --script "$script" > "$dir/$1.log" 2>&1 || echo "$size $1 failed: $dir/$1.log"
    }
    run menu "$(sed "s#OUT#$dir#" "$here/menu.vms")" &
    run preview "pref set LevelUnloced 7
$(sed "s#OUT#$dir#" "$here/preview.vms")" &
    for n in 1 2 3 4 5 6 7; do
        run level$n "pref set LevelUnloced 7
$(sed "s#OUT#$dir#; s#N#$n#g" "$here/level.vms")" &
    done
    wait
done
