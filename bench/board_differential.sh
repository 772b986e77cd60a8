#!/bin/sh
# The board differential run: plays every stage file of an asset tree and of a folder of
# generated stages with each bot of BOTS (default: greedy random) and several seeds, with two
# builds of orchard-sim, and compares each game's summary (outcome, frames, score, moves,
# missions, final board hash, draw calls a frame and the busiest frame) and its log lines. Prints the games played and every difference; fails on any.
#
# usage: bench/board_differential.sh BEFORE_SIM AFTER_SIM ASSETS GENERATED_DIR [SEEDS]
#   SEEDS defaults to "1 2 3"; BOTS (environment) names the bots, e.g. "greedy lookahead";
#   at most 4 games run at a time.
set -eu
if [ $# -lt 4 ] || [ "$1" = "--help" ]; then
    sed -n '2,10p' "$0" | sed 's/^# \{0,1\}//'
    [ "${1:-}" = "--help" ] && exit 0 || exit 2
fi
before=$1 after=$2 assets=$3 generated=$4 seeds=${5:-1 2 3} bots=${BOTS:-greedy random}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for f in "$assets"/base/data/stage/*.ocg "$generated"/*.ocg; do
    case $(basename "$f") in
        64_*) frames=600 ;;
        30_*) frames=3000 ;;
        *) frames=18000 ;;
    esac
    for bot in $bots; do
        for seed in $seeds; do
            echo "$f $bot $seed $frames"
        done
    done
done >"$work/games"
total=$(wc -l <"$work/games")
echo "$total games, each with both builds"
n=0
while read -r line; do
    n=$((n + 1))
    echo "$n $line"
done <"$work/games" | xargs -P 4 -L 1 sh -c '
    n=$1; shift
    for which in before after; do
        if [ $which = before ]; then sim='"$before"'; else sim='"$after"'; fi
        "$sim" play --assets '"$assets"' --stage-file "$1" --bot "$2" --seed "$3" \
            --max-frames "$4" --json --stats >"'"$work"'/$n.$which" 2>&1 || echo failed >>"'"$work"'/$n.$which"
    done
    cmp -s "'"$work"'/$n.before" "'"$work"'/$n.after" || echo "DIFFERENT: $*"
' sh >"$work/diffs"
cat "$work/diffs"
grep -h -o '"outcome": *"[a-z]*"' "$work"/*.after | sort | uniq -c
if [ -s "$work/diffs" ]; then
    echo "$(wc -l <"$work/diffs") of $total games differ"
    exit 1
fi
echo "all $total games identical"
