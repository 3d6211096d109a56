#!/usr/bin/env bash
# One fuzz target's short run: every kept regression input once, then fuzzing from the seeds
# for a fixed time. Fails on any crash, hang (over 5 s an input in this instrumented build;
# an alias bomb cut at the reader's expansion limit takes about 0.2 s here) or memory use
# over 2 GB.
#   run_fuzz.sh BINARY REGRESSIONS_DIR SEEDS_DIR WORK_DIR DICT SECONDS
set -euo pipefail
bin=$1 regressions=$2 seeds=$3 work=$4 dict=$5 seconds=$6
limits=(-timeout=5 -rss_limit_mb=2048 -malloc_limit_mb=2048)
artifacts=$work/artifacts
rm -rf "$work"
mkdir -p "$work/corpus" "$artifacts"
if compgen -G "$regressions/*" >/dev/null; then
  echo "== regression inputs in $regressions"
  "$bin" "${limits[@]}" -artifact_prefix="$artifacts/" "$regressions"/*
fi
dict_opt=()
[ -f "$dict" ] && dict_opt=(-dict="$dict")
echo "== fuzzing for $seconds s"
"$bin" "${limits[@]}" "${dict_opt[@]}" -max_total_time="$seconds" -print_final_stats=1 \
  -artifact_prefix="$artifacts/" "$work/corpus" "$seeds"
