#!/usr/bin/env bash
# Sets up, builds and runs every test, the level gate, then each fuzzer briefly (fails on a
# crash). Pass --sanitize for the ASan+UBSan build (no fuzzing). ZORVIK_FUZZ_SECONDS sets the
# time of each fuzzer (default 60; 0 skips them).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
dir=build
flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
if [ "${1:-}" = "--sanitize" ]; then
  dir=build-sanitize
  flags=(-DCMAKE_BUILD_TYPE=Debug -DZORVIK_SANITIZE=ON)
fi
cmake -S . -B "$dir" -G Ninja "${flags[@]}" >/dev/null
cmake --build "$dir"
ctest --test-dir "$dir" --output-on-failure -j "$(nproc)"
# The level gate: every shipped level of every mode must pass zorvik-check (see the README).
# ZORVIK_LEVEL_GATE=off skips it while a level is being reworked.
level_gate=${ZORVIK_LEVEL_GATE:-on}
if [ "$level_gate" = on ]; then
  "$dir/zorvik-check" --all
fi
fuzz_seconds="${ZORVIK_FUZZ_SECONDS:-60}"
if [ "${1:-}" != "--sanitize" ] && [ "$fuzz_seconds" -gt 0 ]; then
  ZORVIK_FUZZ_BUILD_JOBS="$(nproc)" scripts/fuzz.sh "$fuzz_seconds"
fi
