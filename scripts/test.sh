#!/usr/bin/env bash
# Sets up, builds and runs every test. Pass --sanitize for the ASan+UBSan build.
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
