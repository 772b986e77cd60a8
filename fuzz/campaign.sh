#!/usr/bin/env bash
# Runs a libFuzzer campaign of one target: writes its seeds (from the dev build's smoke
# driver), then fuzzes for SECONDS in fork mode with one worker, going on after a finding so
# that one campaign collects every finding of its time. The log, the grown corpus and the
# inputs of any finding stay under OUT/TARGET/.
#
#   fuzz/campaign.sh TARGET SECONDS [OUT]      e.g. fuzz/campaign.sh stage_fuzz 600
#
# Several targets at once (at most 4 processes on a shared machine):
#   printf '%s 600\n' opd_fuzz png_fuzz ... | xargs -P 4 -n 2 fuzz/campaign.sh
set -euo pipefail
if [[ $# -lt 2 || "$1" == "--help" ]]; then
    sed -n '2,10p' "$0" | sed 's/^# \{0,1\}//'
    exit $([[ "${1:-}" == "--help" ]] && echo 0 || echo 2)
fi
target=$1
seconds=$2
root="$(cd "$(dirname "$0")/.." && pwd)"
out="${3:-$root/build/fuzz/campaigns}/$target"
fuzzer="$root/build/fuzz/fuzz/$target"
smoke="$root/build/dev/fuzz/${target}_smoke"
[[ -x "$fuzzer" ]] || { echo "no $fuzzer: cmake --preset fuzz && cmake --build --preset fuzz" >&2; exit 1; }
[[ -x "$smoke" ]] || { echo "no $smoke: build the dev preset first (it writes the seeds)" >&2; exit 1; }
mkdir -p "$out/corpus" "$out/findings"
"$smoke" --write-seeds "$out/corpus" > /dev/null
cd "$out"
echo "$target: $seconds s, log in $out/$target.log"
"$fuzzer" -fork=1 -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1 \
    -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 -print_final_stats=1 \
    -artifact_prefix="$out/findings/" corpus > "$out/$target.log" 2>&1 || true
tail -n 3 "$out/$target.log"
