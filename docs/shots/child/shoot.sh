#!/bin/bash
# The pictures of docs/shots/child/: tools/../docs/shots/child/shoot.sh VELMORA CONTENT TAG
# (TAG is before or after). Each script runs from the splash on a fresh data folder.
set -u
bin=$1; content=$2; tag=$3
here=$(cd "$(dirname "$0")" && pwd)
tmp=$(mktemp -d)
shoot() {  # script, size, then NAME=VALUE substitutions
    local name=$1 size=$2; shift 2
    local sub="s#OUT#$here#g; s#TAG#${size}_$tag#g"
    for kv in "$@"; do sub="$sub; s#${kv%%=*}#${kv#*=}#g"; done
    { cat "$here/enter.vms"; sed "$sub" "$here/$name.vms"; } > "$tmp/$name-$size.vms"
    "$bin" --headless --size "$size" --data "$tmp/data-$name-$size" --fresh --seed 7 \
        --content "$content" --script "$tmp/$name-$size.vms" > "$tmp/$name-$size.log" 2>&1 ||
        { echo "$name $size failed:"; tail -3 "$tmp/$name-$size.log"; }
}
for size in 1920x1080 2340x1080; do
    off=0; [ "$size" = 2340x1080 ] && off=210
    shoot dead_screen $size &
    shoot next_button $size &
    shoot decoration $size &
    shoot towel $size TX=$((204 + off)) TY=853 MX=$((600 + off)) MY=700 FX=$((900 + off)) FY=600 \
        GX=$((1597 + off)) HX=$((1450 + off)) IX=$((1300 + off)) JX=$((1150 + off)) &
    shoot paused_soap $size SX=$((204 + off)) SY=302 MX=$((600 + off)) MY=420 FX=$((900 + off)) FY=600 \
        GX=$((1000 + off)) GY=640 HX=$((1600 + off)) HY=930 &
    wait
done
for size in 1920x1080 2340x1080 1600x1200; do shoot share $size & done
for p in phone_menu phone_pedicure phone_decoration; do shoot $p 844x390 & done
wait
rm -rf "$tmp"
