#!/usr/bin/env bash
# Seeded bot runs of chapter 1, each a whole run from the first launch, under the address, leak and
# undefined-behaviour sanitizers; every run must end clean.
#   scripts/soak.sh [runs (20)] [first seed (1)]
# PEG_SOAK_PRESET picks the sanitizer build: asan (GCC, the default) or fuzz (clang; CI uses it, having
# built it for the fuzz harnesses). Logs: build/<preset>/soak/seed_<n>.log.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-20} first=${2:-1}
preset=${PEG_SOAK_PRESET:-asan}
bash scripts/setup.sh
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" --target tests_integration
logs=build/$preset/soak
mkdir -p "$logs"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
failed=0 start=$(date +%s)
for ((seed = first; seed < first + runs; ++seed)); do
  if PEG_SOAK_SEED=$seed "build/$preset/tests_integration" \
       --gtest_filter=SeededBotRunTest.AWholeRunEndsAndLeavesEveryRecordReadable >"$logs/seed_$seed.log" 2>&1; then
    echo "seed $seed: clean"
  else
    echo "seed $seed: FAILED ($logs/seed_$seed.log)"
    failed=$((failed + 1))
  fi
done
echo "soak: $runs runs in $(( $(date +%s) - start )) s under $preset, $failed failed"
[ "$failed" -eq 0 ]
