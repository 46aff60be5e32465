#!/usr/bin/env bash
# Builds and runs every test: once in the normal build, then once under
# AddressSanitizer and UndefinedBehaviorSanitizer (clang), where the fuzz targets
# also run for a bounded time and a twenty-minute soak of attract mode runs.
# --quick runs only the normal build; --soak builds it and plays ten hours of
# attract mode instead of the tests; --bench builds it and prints the
# per-scene benchmark table instead.
set -euo pipefail
cd "$(dirname "$0")"
top=$PWD
bash tools/install-deps.sh
export CCACHE_BASEDIR="$top"
export CCACHE_NOHASHDIR=1
jobs=$(nproc)

# soak BIN FRAMES [no-resident-check]: attract mode headless for FRAMES
# frames; the heap in use at the first and the last return to the title must
# be equal, the resident memory within 4 MiB.
soak() {
  local bin=$1 frames=$2 resident=${3:-check} log
  log="$(dirname "$bin")/soak.log"
  # The recording renderer: the soak runs the game's logic, not the host's GPU.
  local args=(--headless --renderer recording --frames "$frames" --memory-report)
  echo "soak: $bin ${args[*]}"
  "$bin" "${args[@]}" >"$log" 2>&1 || { tail -20 "$log"; return 1; }
  local first last
  first=$(grep 'memory at the title' "$log" | head -1)
  last=$(grep 'memory at the title' "$log" | tail -1)
  [ -n "$first" ] || { echo "soak: the run never came back to the title"; tail -20 "$log"; return 1; }
  echo "soak: first $first"
  echo "soak: last  $last"
  local heap1 heap2 res1 res2
  heap1=$(sed -E 's/.*heap in use ([0-9]+) bytes.*/\1/' <<<"$first")
  heap2=$(sed -E 's/.*heap in use ([0-9]+) bytes.*/\1/' <<<"$last")
  res1=$(sed -E 's/.*resident ([0-9-]+) KiB.*/\1/' <<<"$first")
  res2=$(sed -E 's/.*resident ([0-9-]+) KiB.*/\1/' <<<"$last")
  [ "$heap1" = "$heap2" ] || { echo "soak: the heap grew from $heap1 to $heap2 bytes"; return 1; }
  local grown=$((res2 - res1))
  if [ "$resident" = check ]; then
    [ "$grown" -le 4096 ] || { echo "soak: the resident memory grew by $grown KiB"; return 1; }
  fi
  echo "soak: heap steady at $heap1 bytes, resident memory $res1 -> $res2 KiB"
}

cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build/release -j "$jobs"
# Ten hours at 60 frames a second.
if [ "${1:-}" = "--soak" ]; then soak build/release/zorvel 2160000; exit $?; fi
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
# Twenty minutes of attract mode under the sanitizers, for the faults they
# find: their heap is the system's (not counted) and their quarantine holds
# freed memory, so resident memory grows there by design and is not checked.
soak build/asan/zorvel 72000 no-resident-check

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
