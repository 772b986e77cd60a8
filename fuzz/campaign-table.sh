#!/usr/bin/env bash
# Prints the campaigns under DIR (default build/fuzz/campaigns, as fuzz/campaign.sh leaves
# them) as the rows of the table in docs/fuzzing.md: target, seconds, inputs run, coverage
# (edges) and findings, from the last status line of each log. With a number of seconds,
# the figures of the last status line at or before that time (e.g. 600 for the 10-minute
# mark of a longer campaign).
#   fuzz/campaign-table.sh [DIR] [AT_SECONDS]
set -euo pipefail
if [[ "${1:-}" == "--help" ]]; then
    sed -n '2,7p' "$0" | sed 's/^# \{0,1\}//'
    exit 0
fi
dir="${1:-$(cd "$(dirname "$0")/.." && pwd)/build/fuzz/campaigns}"
at="${2:-}"
for log in "$dir"/*/*.log; do
    target=$(basename "$log" .log)
    [[ "$target" == "all" ]] && continue
    line=$(grep -E '^#[0-9]+: cov:' "$log" | awk -v at="$at" '
        { for (i = 1; i <= NF; ++i) if ($i == "time:") t = $(i + 1) + 0 }
        at == "" || t <= at { last = $0 }
        END { print last }')
    [[ -z "$line" ]] && { echo "| \`$target\` | no status line |"; continue; }
    runs=$(sed -E 's/^#([0-9]+):.*/\1/' <<<"$line")
    cov=$(sed -E 's/.* cov: ([0-9]+) .*/\1/' <<<"$line")
    secs=$(sed -E 's/.* time: ([0-9]+)s.*/\1/' <<<"$line")
    crashes=$(sed -E 's/.*oom\/timeout\/crash: ([0-9\/]+).*/\1/' <<<"$line")
    findings=$(find "$(dirname "$log")/findings" -type f 2>/dev/null | wc -l)
    printf '| `%s` | %s s | %s | %s | %s (oom/timeout/crash %s) |\n' \
        "$target" "$secs" "$runs" "$cov" "$findings" "$crashes"
done
