#!/usr/bin/env bash
# Builds the loader fuzz harnesses (the fuzz preset) and runs each one, seeded from the shipped assets and
# the fixture records.
#   scripts/fuzz.sh [--runs N | --seconds S] [harness...]
# --runs N runs each harness for N inputs (CI); --seconds S for S seconds each (default 60). The corpus
# grows under build/fuzz/corpus/<harness>; crashes are written to build/fuzz/findings/<harness>/ and the
# script exits non-zero after running every harness. fuzz/known/ holds reproducers of findings not mended
# yet: build/fuzz/fuzz/fuzz_<harness> fuzz/known/<file> replays one.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
limit=(-max_total_time=60)
harnesses=()
while [ $# -gt 0 ]; do
  case "$1" in
    --runs) limit=(-runs="$2"); shift 2 ;;
    --seconds) limit=(-max_total_time="$2"); shift 2 ;;
    -h|--help) sed -n '2,7p' "$0"; exit 0 ;;
    *) harnesses+=("$1"); shift ;;
  esac
done
[ ${#harnesses[@]} -gt 0 ] || harnesses=(records bundle tables localization templates scenes boards remote_config command_line)

bash scripts/setup.sh
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz

work=$root/build/fuzz
# Seeds: one file per shipped asset or record, in the form each harness reads.
seeds=$work/seeds
rm -rf "$seeds"
mkdir -p "$seeds"/{records,bundle,tables,localization,templates,scenes,boards,remote_config,command_line}
n=0
while IFS= read -r line; do
  [ -n "$line" ] || continue
  n=$((n + 1))
  printf '%s' "$line" > "$seeds/records/record_$n"
done < tests/fixtures/profile/records.txt
# A bundle of the fixture records: {"<key>":<record>,...}.
awk 'BEGIN { printf "{" } NF { i = index($0, " "); printf "%s\"%s\":%s", (n++ ? "," : ""), substr($0, 1, i - 1), substr($0, i + 1) } END { printf "}" }' \
  tests/fixtures/profile/records.txt > "$seeds/bundle/fixture_records"
for f in assets/Data/*.json; do
  name=$(basename "$f" .json)
  { printf 'Data/%s\n' "$name"; cat "$f"; } > "$seeds/tables/$name"
done
cp assets/Data/Localization.json "$seeds/localization/"
find assets/Prefabs -name '*.json' ! -path '*/Peg_Map/*' | while read -r f; do
  cp "$f" "$seeds/templates/$(echo "${f#assets/Prefabs/}" | tr / _)"
done
cp assets/Prefabs/Peg_Map/*.json "$seeds/boards/"
for f in assets/Scenes/*.json; do
  name=$(basename "$f" .json)
  { printf '%s\n' "$name"; cat "$f"; } > "$seeds/scenes/$name"
done
cp fuzz/seeds/remote_config/* "$seeds/remote_config/"
i=0
while IFS= read -r line; do
  i=$((i + 1))
  # One argument list per line, arguments separated by NUL bytes in the seed.
  printf '%s' "$line" | tr ' ' '\0' > "$seeds/command_line/args_$i"
done < fuzz/seeds/command_line.txt

failed=()
for h in "${harnesses[@]}"; do
  corpus=$work/corpus/$h findings=$work/findings/$h
  mkdir -p "$corpus" "$findings"
  start=$(date +%s)
  if "$work/fuzz/fuzz_$h" "${limit[@]}" -dict=fuzz/json.dict -max_len=1048576 -timeout=20 -rss_limit_mb=4096 \
       -artifact_prefix="$findings/" -print_final_stats=1 "$corpus" "$seeds/$h" >"$work/fuzz_$h.log" 2>&1; then
    status=clean
  else
    status="FOUND: $(ls -t "$findings" | head -1) (log build/fuzz/fuzz_$h.log)"
    failed+=("$h")
  fi
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$work/fuzz_$h.log" | grep -o '[0-9]*$' || echo '?')
  echo "fuzz_$h: $runs runs in $(( $(date +%s) - start )) s, $(ls "$seeds/$h" | wc -l) seeds: $status"
done
[ ${#failed[@]} -eq 0 ] || { echo "fuzz: findings in ${failed[*]}" >&2; exit 1; }
