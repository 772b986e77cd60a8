#!/bin/sh
# Headless play speed of two builds side by side: every first-city stage (100 to 130) played
# by the greedy bot with seed 1 under the null GL back end, three times with each build in
# turn; prints each stage's frames and the shortest --timing of each build (runtime start,
# stage loading and every frame) with its multiple of real time (30 frames a second).
#
# usage: bench/play_sweep.sh BEFORE_SIM AFTER_SIM ASSETS [FIRST LAST]
#   BEFORE_ASSETS (environment) gives the first build a tree of its own (default ASSETS);
#   RUNS (environment) sets the runs of each build per stage (default 3).
set -eu
if [ $# -lt 3 ] || [ "$1" = "--help" ]; then
    sed -n '2,9p' "$0" | sed 's/^# \{0,1\}//'
    [ "${1:-}" = "--help" ] && exit 0 || exit 2
fi
before=$1 after=$2 assets=$3 first=${4:-100} last=${5:-130}
beforeAssets=${BEFORE_ASSETS:-$assets} runs=${RUNS:-3}
timing() {
    "$1" play --assets "$3" --stage "$2" --bot greedy --seed 1 --timing | awk '/^timing/ {print $2, $5}'
}
for s in $(seq "$first" "$last"); do
    b=99 n=99 frames=0
    for i in $(seq 1 "$runs"); do
        set -- $(timing "$before" "$s" "$beforeAssets")
        b=$(echo "$2 $b" | awk '{print ($1 < $2) ? $1 : $2}')
        set -- $(timing "$after" "$s" "$assets")
        frames=$1
        n=$(echo "$2 $n" | awk '{print ($1 < $2) ? $1 : $2}')
    done
    echo "$s $frames $b $n" | awk '{printf "stage %s, %d frames: before %.3f s (%.0f x), now %.3f s (%.0f x)\n", $1, $2, $3, $2 / $3 / 30, $4, $2 / $4 / 30}'
done
