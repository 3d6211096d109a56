#!/usr/bin/env bash
# Runs the public acceptance cases listed in cases.txt (the behaviours built so far).
set -u
bin=$1
runner=$2
here=$(cd "$(dirname "$0")" && pwd)
cases_dir=$(dirname "$runner")/cases
files=()
while read -r name; do
  case "$name" in ''|'#'*) continue ;; esac
  files+=("$cases_dir/$name.yaml")
done < "$here/cases.txt"
if [ ${#files[@]} -eq 0 ]; then
  echo "0 passed, 0 failed"
  exit 0
fi
python3 "$runner" --bin "$bin" "${files[@]}"
