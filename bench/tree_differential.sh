#!/bin/sh
# The differential run across asset trees: plays every stage file of the first tree with the
# greedy and the random bot and the given seeds, once with each build on its own tree (the
# same stage file number in both), and compares the games' --json summaries byte for byte
# (outcome, stars, score, moves, time, missions, frames, swipes, states, final board hash).
# For changes that alter the built tree but must not alter a game (atlases, packing).
# Prints the games played and every difference; fails on any.
#
# usage: bench/tree_differential.sh BEFORE_SIM BEFORE_ASSETS AFTER_SIM AFTER_ASSETS [SEEDS]
#   SEEDS defaults to "1 2"; at most 6 games run at a time. STATS=1 (environment) also
#   compares the draw calls (--stats) and every log line, for changes that must alter neither.
set -eu
if [ $# -lt 4 ] || [ "$1" = "--help" ]; then
    sed -n '2,10p' "$0" | sed 's/^# \{0,1\}//'
    [ "${1:-}" = "--help" ] && exit 0 || exit 2
fi
bs=$1 ba=$2 as=$3 aa=$4 seeds=${5:-1 2}
if [ "${STATS:-}" = 1 ]; then extra="--stats" err="&1"; else extra="" err="/dev/null"; fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for f in "$ba"/base/data/stage/*.ocg; do
    n=$(basename "$f" .ocg)
    for bot in greedy random; do
        for seed in $seeds; do echo "$n $bot $seed"; done
    done
done >"$work/games"
echo "$(wc -l <"$work/games") games, each with both builds"
xargs -P 6 -L 1 sh -c '
    "'"$bs"'" play --assets "'"$ba"'" --stage-file "'"$ba"'/base/data/stage/$0.ocg" --bot "$1" \
        --seed "$2" --json '"$extra"' >"'"$work"'/$0.$1.$2.before" 2>'"$err"' || echo failed >>"'"$work"'/$0.$1.$2.before"
    "'"$as"'" play --assets "'"$aa"'" --stage-file "'"$aa"'/base/data/stage/$0.ocg" --bot "$1" \
        --seed "$2" --json '"$extra"' >"'"$work"'/$0.$1.$2.after" 2>'"$err"' || echo failed >>"'"$work"'/$0.$1.$2.after"
' <"$work/games"
differing=0
for b in "$work"/*.before; do
    if ! cmp -s "$b" "${b%.before}.after"; then
        echo "differs: $(basename "$b" .before)"
        differing=$((differing + 1))
    fi
done
echo "$differing games differ; won $(grep -l '"outcome":"won"' "$work"/*.after | wc -l)," \
    "lost $(grep -l '"outcome":"lost"' "$work"/*.after | wc -l)"
[ "$differing" -eq 0 ]
