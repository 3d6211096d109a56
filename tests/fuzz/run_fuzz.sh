#!/usr/bin/env bash
# One fuzz target's CI run, the same on every machine: every kept regression input once, every
# seed once, then a fixed number of fuzzing runs from a fixed random seed. Fails on any crash,
# leak, memory use over 2 GB, or an input that hangs.
#   run_fuzz.sh BINARY REGRESSIONS_DIR SEEDS_DIR WORK_DIR DICT RUNS RANDOM_SEED
#
# What makes it repeat: one process (no -jobs, -fork); the seeds handed over as a sorted list
# (a folder is listed in the file system's order, and libFuzzer keeps that order among inputs
# of one size); a fresh corpus folder that is never read back (-reload=0); no address
# randomisation (the physics' pointer-keyed tables would probe, and so cover, differently each
# run); no mutations from the values of comparisons (-use_cmp=0: they include addresses, which
# move with the length of the arguments and the environment); and no limit that is a time: the
# timeout only ends a hang, ample for a slow machine under load (an alias bomb cut at the
# reader's expansion limit takes about 0.2 s here).
set -euo pipefail
bin=$1 regressions=$2 seeds=$3 work=$4 dict=$5 runs=$6 seed=$7
limits=(-timeout=300 -rss_limit_mb=2048 -malloc_limit_mb=2048)
artifacts=$work/artifacts
rm -rf "$work"
mkdir -p "$work/corpus" "$artifacts"
# The targets' scratch folders: in memory where there is such a folder (the project and
# preferences targets write a file an input, and a busy disk slowed them several times), and
# of one length either way, as every fault text that names one is.
for TMPDIR in /dev/shm /var/tmp; do [ -d "$TMPDIR" ] && [ -w "$TMPDIR" ] && break; done
export TMPDIR
files() { { find "$@" -type f ! -name '.*' 2>/dev/null || true; } | LC_ALL=C sort; }
mapfile -t kept < <(files "$regressions")
mapfile -t seeded < <(files "$seeds")
norandom=()
if setarch "$(uname -m)" -R true 2>/dev/null; then
  norandom=(setarch "$(uname -m)" -R)
else
  echo "note: address randomisation cannot be turned off here; the fuzzing may not repeat exactly"
fi
run() { "${norandom[@]}" "$bin" "${limits[@]}" -artifact_prefix="$artifacts/" "$@"; }
# Inputs named one by one run once each, in this order, and a failure names its file.
if [ ${#kept[@]} -gt 0 ]; then
  echo "== regression inputs in $regressions"
  run "${kept[@]}"
fi
if [ ${#seeded[@]} -gt 0 ]; then
  echo "== seeds in $seeds"
  run "${seeded[@]}"
fi
dict_opt=()
[ -f "$dict" ] && dict_opt=(-dict="$dict")
echo "== fuzzing: $runs runs from random seed $seed"
(IFS=,; echo "${kept[*]}${kept[*]:+,}${seeded[*]}") >"$work/seeds.txt"
run "${dict_opt[@]}" -seed="$seed" -runs="$runs" -reload=0 -use_cmp=0 -print_final_stats=1 -seed_inputs=@"$work/seeds.txt" \
  "$work/corpus"
