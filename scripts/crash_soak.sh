#!/usr/bin/env bash
# Kills the game's writers at random moments, many times: the profile actions that write more than one
# record, and whole bot runs; after each kill the database must be sound, every record must read, nothing
# committed may be lost and nothing paid twice.
#   scripts/crash_soak.sh [kills (1000)]
# The kills are shared evenly between the four crash cases. PEG_CRASH_PRESET picks the build (ci).
set -euo pipefail
cd "$(dirname "$0")/.."
kills=${1:-1000}
preset=${PEG_CRASH_PRESET:-ci}
bash scripts/setup.sh
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" --target tests_integration
start=$(date +%s)
PEG_CRASH_KILLS=$(( (kills + 3) / 4 )) SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
  "build/$preset/tests_integration" --gtest_filter='CrashMidMultiRecordActionTest.*:CrashMidBotRunTest.*'
echo "crash soak: $(( (kills + 3) / 4 * 4 )) kills in $(( $(date +%s) - start )) s"
