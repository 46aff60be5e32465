#!/usr/bin/env bash
# Builds and runs every test: once in the normal build, then once under
# AddressSanitizer and UndefinedBehaviorSanitizer (clang), where the fuzz targets
# also run for a bounded time beside a soak of attract mode. At its end it
# prints each stage's wall time: the whole run is budgeted at 45 minutes on a
# machine of two cores with an empty compiler cache (README, "Speed").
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

# Each stage's wall time, printed when the run ends (a failed run too).
stage_names=()
stage_secs=()
stage_began=$SECONDS
run_began=$SECONDS
begin_stage() { stage_began=$SECONDS; }
end_stage() {
  stage_names+=("$1")
  stage_secs+=($((SECONDS - stage_began)))
}
print_stage_times() {
  [ ${#stage_names[@]} -gt 0 ] || return 0
  echo "stage times (wall, $jobs cores):"
  local i s
  for i in "${!stage_names[@]}"; do
    s=${stage_secs[$i]}
    printf '  %-34s %3d min %02d s\n' "${stage_names[$i]}" $((s / 60)) $((s % 60))
  done
  s=$((SECONDS - run_began))
  printf '  %-34s %3d min %02d s\n' "the whole run" $((s / 60)) $((s % 60))
}

# Attract mode headless for FRAMES frames (--memory-report): soak_start BIN
# FRAMES starts the run in the background (its id in soak_pid), soak_check
# BIN [no-resident-check] waits for it and compares the first and the last
# return to the title: the heap in use must be equal, the resident memory
# within 4 MiB.
soak_pid=""
soak_start() {
  local bin=$1 frames=$2
  # The recording renderer: the soak runs the game's logic, not the host's GPU.
  local args=(--headless --renderer recording --frames "$frames" --memory-report)
  echo "soak: $bin ${args[*]}"
  "$bin" "${args[@]}" >"$(dirname "$bin")/soak.log" 2>&1 &
  soak_pid=$!
}
soak_check() {
  local bin=$1 resident=${2:-check} log
  log="$(dirname "$bin")/soak.log"
  local status=0
  wait "$soak_pid" || status=$?
  soak_pid=""
  [ "$status" = 0 ] || { tail -20 "$log"; return 1; }
  local first last
  first=$(grep 'memory at the title' "$log" | head -1 || true)
  last=$(grep 'memory at the title' "$log" | tail -1 || true)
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
# A run that stops early (a failed test) takes the soak with it.
stop_soak() { if [ -n "$soak_pid" ]; then kill "$soak_pid" 2>/dev/null || true; fi; }
trap 'stop_soak; print_stage_times' EXIT

begin_stage
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build/release -j "$jobs"
end_stage "release build"
# Ten hours at 60 frames a second.
if [ "${1:-}" = "--soak" ]; then
  soak_start build/release/zorvel 2160000
  soak_check build/release/zorvel
  exit $?
fi
if [ "${1:-}" = "--bench" ]; then
  # CPU per frame of each scene on the recording renderer (median and worst
  # after a warm-up), the heap in use and the peak resident memory; then the
  # draw path's 2,000 meshes on both renderers.
  build/release/tests/bench_scenes --benchmark_counters_tabular=true 2>/dev/null
  build/release/tests/bench_render_scene 2>/dev/null
  exit 0
fi
begin_stage
ctest --test-dir build/release --output-on-failure -j "$jobs"
end_stage "release tests"

if [ "${1:-}" = "--quick" ]; then exit 0; fi

# The sanitizer build writes its test disc with the normal build's discgen.
begin_stage
cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DZORVEL_SANITIZE=ON -DZORVEL_FUZZ=ON -DZORVEL_BENCHMARKS=OFF \
  -DZORVEL_DISCGEN="$top/build/release/tools/discgen/discgen" >/dev/null
cmake --build build/asan -j "$jobs"
end_stage "sanitizer build"
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

# The sanitizer pass runs every unit and table test and, of the whole-game
# runs (the tests tests/CMakeLists.txt runs each in a process of its own), one
# of each kind; the rest of them run in the normal pass only. What it leaves
# out, as patterns on the test names (ctest -E), and why:
leave_out=(
  # Each minigame's four-computer runs to its end, twice: the attract test
  # plays every minigame to its end under the sanitizers, a new one too.
  '^MG[0-9]+Test\.FourComputers'
  # The turns of decks 1 to 4: deck 0's whole game stands for them.
  '^EachDeck/WholeGameDeckTest\..*/[1-9]$'
  # The short games' routes after the first, which stands for them.
  '^Routes/ShortGames\..*/[1-9][0-9]*$'
  # Whole board games through the shell to their winner on every deck, and
  # the same seed twice: Shell.ABoardGameGoesThroughItsDoors... plays a board
  # game through the shell to its end under the sanitizers.
  '^BoardGame\.'
  # Many turns on every deck to compare the heap, which the sanitizers'
  # system heap does not count; deck 0's whole game plays turns under them.
  '^TurnsHeap\.'
  # Twenty minutes of the program to compare the heap, which the sanitizers'
  # system heap does not count: the soak below plays attract mode under them.
  '^LongRun\.'
  # The program drawing thousands of frames with GL into a board game and
  # through a short game's screens: the README's pad scripts play the same
  # ways on the recording renderer under the sanitizers.
  '^MenuProgramRun\.'
  '^ScreensOfAShortGame\.'
  # The program in a real window against the wall clock, which the
  # sanitizers' slowness makes miss its frames; the desktop pads' own tests run.
  '^DesktopWindow\.'
)
leave_out_re=$(IFS='|'; echo "${leave_out[*]}")
begin_stage
ctest --test-dir build/asan --output-on-failure -j "$jobs" -E "$leave_out_re"
end_stage "sanitizer tests"

# Attract mode under the sanitizers, for the faults they find: their heap is
# the system's (not counted) and their quarantine holds freed memory, so
# resident memory grows there by design and is not checked. Twenty minutes
# of game take about half as long as the fuzzing beside which they run.
soak_frames=72000
soak_began=$(date +%s)
soak_start build/asan/zorvel "$soak_frames"
# Its time: from its start to the last line it wrote.
soak_time() {
  stage_names+=("$1")
  stage_secs+=($(($(stat -c %Y build/asan/soak.log) - soak_began)))
}
if [ "$jobs" -lt 2 ]; then
  soak_check build/asan/zorvel no-resident-check
  soak_time "sanitizer soak"
fi

# Fuzz targets: each runs for a bounded time (of the wall clock) from its seed
# corpus, one a core: lanes as many as the cores take the next target from a
# list until none is left, the first of them once the soak is over, so that
# each target has a core of its own for all of its time.
fuzz_one() {
  local f=$1 name corpus seeds
  name=$(basename "$f")
  corpus="build/asan/corpus/$name"
  seeds="tests/fuzz/corpus/${name#fuzz_}"
  mkdir -p "$corpus"
  local dirs=("$corpus")
  if [ -d "$seeds" ]; then dirs+=("$seeds"); fi
  echo "fuzzing $name"
  "$f" -max_total_time=30 -rss_limit_mb=2048 "${dirs[@]}" >/dev/null 2>"build/asan/$name.log" || {
    tail -50 "build/asan/$name.log"
    return 1
  }
}
fuzz_queue=build/asan/fuzz.queue
fuzz_failed=build/asan/fuzz.failed
: >"$fuzz_failed"
for f in build/asan/tests/fuzz_*; do
  if [ -x "$f" ]; then echo "$f"; fi
done >"$fuzz_queue"
# The next target, taken off the list (empty when none is left, or a target
# failed).
next_fuzz_target() {
  flock 9
  [ -s "$fuzz_failed" ] && return 0
  head -n 1 "$fuzz_queue"
  sed -i 1d "$fuzz_queue"
} 9>"$fuzz_queue.lock"
fuzz_lane() {
  local f
  while f=$(next_fuzz_target) && [ -n "$f" ]; do
    fuzz_one "$f" || echo "$f" >>"$fuzz_failed"
  done
}
lane_pids=()
stop_lanes() { if [ ${#lane_pids[@]} -gt 0 ]; then kill "${lane_pids[@]}" 2>/dev/null || true; fi; }
trap 'stop_soak; stop_lanes; print_stage_times' EXIT
begin_stage
for ((lane = 1; lane < jobs; lane++)); do
  fuzz_lane &
  lane_pids+=($!)
done
if [ -n "$soak_pid" ]; then
  soak_check build/asan/zorvel no-resident-check
  soak_time "sanitizer soak (beside the fuzzing)"
fi
fuzz_lane
wait "${lane_pids[@]}" 2>/dev/null || true
lane_pids=()
end_stage "fuzzing"
if [ -s "$fuzz_failed" ]; then
  echo "fuzzing found faults in: $(tr '\n' ' ' <"$fuzz_failed")"
  exit 1
fi
if [ -s "$fuzz_queue" ]; then
  echo "fuzzing: targets left unrun: $(tr '\n' ' ' <"$fuzz_queue")"
  exit 1
fi
