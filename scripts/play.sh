#!/usr/bin/env bash
# Sets up, builds and starts the game. Extra arguments go to zorvik (for example --headless).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target zorvik
exec build/zorvik "$@"
