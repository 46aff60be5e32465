#!/usr/bin/env bash
# Builds and runs every test: once in the normal build, then once under
# AddressSanitizer and UndefinedBehaviorSanitizer (clang), where the fuzz targets
# also run for a bounded time. --quick runs only the normal build. --bench
# builds the normal build and prints the per-scene benchmark table instead.
set -euo pipefail
cd "$(dirname "$0")"
top=$PWD
bash tools/install-deps.sh
export CCACHE_BASEDIR="$top"
export CCACHE_NOHASHDIR=1
jobs=$(nproc)

cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build/release -j "$jobs"
if [ "${1:-}" = "--bench" ]; then
  # CPU per frame of each scene on the recording renderer (median and worst
  # after a warm-up), the heap in use and the peak resident memory; then the
  # draw path's 2,000 meshes on both renderers.
  build/release/tests/bench_scenes --benchmark_counters_tabular=true 2>/dev/null
  build/release/tests/bench_render_scene 2>/dev/null
  exit 0
fi
ctest --test-dir build/release --output-on-failure -j "$jobs"

if [ "${1:-}" = "--quick" ]; then exit 0; fi

cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DZORVEL_SANITIZE=ON -DZORVEL_FUZZ=ON -DZORVEL_BENCHMARKS=OFF >/dev/null
cmake --build build/asan -j "$jobs"
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir build/asan --output-on-failure -j "$jobs"

# Fuzz targets: each runs for a bounded time from its seed corpus.
for f in build/asan/tests/fuzz_*; do
  [ -x "$f" ] || continue
  name=$(basename "$f")
  corpus="build/asan/corpus/$name"
  mkdir -p "$corpus"
  seeds="tests/fuzz/corpus/${name#fuzz_}"
  echo "fuzzing $name"
  if [ -d "$seeds" ]; then
    "$f" -max_total_time=30 -rss_limit_mb=2048 "$corpus" "$seeds" >/dev/null 2>"build/asan/$name.log" || { tail -50 "build/asan/$name.log"; exit 1; }
  else
    "$f" -max_total_time=30 -rss_limit_mb=2048 "$corpus" >/dev/null 2>"build/asan/$name.log" || { tail -50 "build/asan/$name.log"; exit 1; }
  fi
done
