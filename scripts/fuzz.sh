#!/usr/bin/env bash
# Builds the libFuzzer harnesses with clang (build-fuzz/) and runs each for a while, from its seed
# corpus in fuzz/corpus/. Fails on the first crash, hang or leak; the input that did it is left
# in build-fuzz/findings/.
#   scripts/fuzz.sh [SECONDS_EACH] [HARNESS...]   (default 600 s each, every harness)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-600}"
shift || true
harnesses=("$@")
[ ${#harnesses[@]} -eq 0 ] && harnesses=(settings input_script level)

CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DZORVIK_FUZZ=ON -DZORVIK_BUILD_TESTS=OFF -DZORVIK_BUILD_BENCHMARKS=OFF >/dev/null
targets=()
for h in "${harnesses[@]}"; do targets+=("fuzz_$h"); done
cmake --build build-fuzz -j "${ZORVIK_FUZZ_BUILD_JOBS:-4}" --target "${targets[@]}"

mkdir -p build-fuzz/findings
for h in "${harnesses[@]}"; do
  corpus_dir="fuzz/corpus/${h%_script}"
  work="build-fuzz/corpus-$h"
  mkdir -p "$work"
  echo "fuzz_$h: ${seconds}s from $corpus_dir" >&2
  # New inputs go to the work folder, so the seed corpus in the tree stays small.
  ASAN_OPTIONS=detect_leaks=1 "build-fuzz/fuzz/fuzz_$h" "$work" "$corpus_dir" \
    -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
    -artifact_prefix="build-fuzz/findings/$h-" -print_final_stats=1 2>"build-fuzz/fuzz_$h.log" ||
    { tail -n 40 "build-fuzz/fuzz_$h.log" >&2; echo "fuzz_$h failed; see build-fuzz/findings/" >&2; exit 1; }
  grep -E "^stat::number_of_executed_units|^Done" "build-fuzz/fuzz_$h.log" >&2 || true
done
