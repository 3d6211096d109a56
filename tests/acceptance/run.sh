#!/usr/bin/env bash
# Runs the public acceptance cases listed in cases.txt (the behaviours built so far).
set -u
bin=$1
runner=$2
here=$(cd "$(dirname "$0")" && pwd)
cases_dir=$(dirname "$runner")/cases
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
while read -r name; do
  case "$name" in ''|'#'*) continue ;; esac
  cp "$cases_dir/$name.yaml" "$tmp/" || exit 1
done < "$here/cases.txt"
python3 "$runner" --bin "$bin" "$tmp"
