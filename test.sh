#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test. Non-zero exit on any failure.
# In CI (CI=true) warnings are errors and the build is a unity build, which compiles
# several sources as one and cuts the build time to a fraction; KV_UNITY=0/1 overrides.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/deps.sh
kv_install_deps

export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
export QT_QPA_PLATFORM=offscreen
jobs=$(nproc)

ci_flags=()
if [ "${CI:-}" = "true" ]; then
  # KV_WERROR is read by every CMakeLists that adds warnings; an older tree without it
  # only warns about an unused variable.
  ci_flags+=(-DKV_WERROR=ON)
fi
if [ "${KV_UNITY:-}" = "1" ] || { [ "${CI:-}" = "true" ] && [ "${KV_UNITY:-}" != "0" ]; }; then
  ci_flags+=(-DCMAKE_UNITY_BUILD=ON)
fi

# The program, the tests, the developer tools and the benchmarks (built, not run: their
# numbers mean nothing on a shared machine).
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DKV_BUILD_TESTS=ON -DKV_BUILD_BENCH=ON \
      "${ci_flags[@]}" >/dev/null
cmake --build build -j "$jobs"

# The tests first: they are what most changes break, and they fail fastest.
(cd build && ctest --output-on-failure -j "$jobs" --timeout 300)

# The monkey (tests/monkey): the real main window offscreen, fed a seeded random stream of
# keys, clicks, commands and pastes. Every committed run (tests/monkey/regressions) replays
# first, then random seeds run for KV_MONKEY_SECONDS (60 by default). A failing run prints
# its line ("seed=N steps=N doc=NAME") and its last steps; its line saved as a .seed file
# under tests/monkey/regressions/ replays it. Where the fuzz targets are built (clang), the
# monkey is built beside them under the same address and undefined-behaviour sanitizers
# and runs after them, leak checker included; elsewhere the plain build's monkey runs here.
run_monkey() {
  local monkey=$1 monkey_dir run
  monkey_dir=$(dirname "$monkey")
  rm -rf "$monkey_dir/failed"
  echo "the monkey ($monkey): committed runs, then random seeds for ${KV_MONKEY_SECONDS:-60}s"
  if ! "$monkey" --seconds "${KV_MONKEY_SECONDS:-60}" --replay tests/monkey/regressions \
       --failed "$monkey_dir/failed" --log "$monkey_dir/kv-monkey.log" >"$monkey_dir/kv-monkey.out" 2>&1; then
    grep -v -e 'does not support propagateSizeHints' -e 'does not support raise' \
            -e 'does not support grabbing' "$monkey_dir/kv-monkey.out" | tail -n 100
    echo "the monkey's last steps (the whole log: $monkey_dir/kv-monkey.log):"
    tail -n 40 "$monkey_dir/kv-monkey.log"
    run=$(grep '^run ' "$monkey_dir/kv-monkey.log" | tail -n 1 | sed 's/^run //')
    echo "the monkey failed on the run \"$run\": save that line as tests/monkey/regressions/<name>.seed"
    echo "with the fault mended; $monkey --replay <that file> replays it"
    exit 1
  fi
  tail -n 1 "$monkey_dir/kv-monkey.out"
}
with_fuzz=0
if command -v clang++ >/dev/null 2>&1 && [ "${KV_SKIP_FUZZ:-0}" != "1" ]; then
  with_fuzz=1
fi
if [ "${KV_SKIP_MONKEY:-0}" != "1" ] && [ "$with_fuzz" = 0 ]; then
  run_monkey build/monkey/kv-monkey
fi

# Fuzz targets (clang only). First every committed input replays through its target:
# the seeds and, under fuzz/regressions/<target>/, every crashing input ever found. That
# run is deterministic and quick, and a failure there is a fault in the program, never
# luck. Then each target fuzzes for a bounded time, two at a time; a crash there fails the
# run too, and its input is printed in base64 so that it can be rebuilt from the log alone.
# Crashing inputs are written to build-fuzz/ (never into the source tree).
if [ "$with_fuzz" = 1 ]; then
  cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=clang++ \
        -DKV_FUZZ=ON -DKV_BUILD_TESTS=OFF -DKV_BUILD_BENCH=OFF "${ci_flags[@]}" >/dev/null
  cmake --build build-fuzz -j "$jobs"
  targets=()
  for f in build-fuzz/fuzz/kv-fuzz-*; do
    [ -x "$f" ] && targets+=("$f")
  done
  # The committed inputs of one target, one file at a time (the README of a folder is not
  # an input).
  committed_inputs() {
    local name=$1 d f
    for d in "fuzz/seeds/$name" "fuzz/regressions/$name"; do
      [ -d "$d" ] || continue
      for f in "$d"/*; do
        [ -f "$f" ] && [ "$(basename "$f")" != README.md ] && printf '%s\n' "$f"
      done
    done
  }
  replay_failed=()
  # A folder without its target would keep its inputs from ever being replayed.
  for d in fuzz/seeds/*/ fuzz/regressions/*/; do
    [ -d "$d" ] || continue
    if [ ! -x "build-fuzz/fuzz/kv-fuzz-$(basename "$d")" ]; then
      echo "no fuzz target kv-fuzz-$(basename "$d") replays $d"
      replay_failed+=("$d")
    fi
  done
  for f in "${targets[@]}"; do
    name=$(basename "$f")
    mapfile -t inputs < <(committed_inputs "${name#kv-fuzz-}")
    [ ${#inputs[@]} -gt 0 ] || continue
    echo "replaying ${#inputs[@]} committed inputs through $name"
    if ! "$f" -runs=0 -timeout=60 -rss_limit_mb=2048 "${inputs[@]}" >"build-fuzz/$name-replay.log" 2>&1; then
      tail -n 60 "build-fuzz/$name-replay.log"
      bad=$(grep '^Running: ' "build-fuzz/$name-replay.log" | tail -n 1 | sed 's/^Running: //')
      echo "fuzz target $name fails on the committed input ${bad:-?}: a fault in the program"
      replay_failed+=("$name")
    fi
  done
  [ ${#replay_failed[@]} -eq 0 ] || exit 1

  secs=${KV_FUZZ_SECONDS:-30}
  fuzz_one() {
    local f=$1 name corpus seeds=()
    name=$(basename "$f")
    corpus="build-fuzz/corpus/$name"
    mkdir -p "$corpus"
    [ -d "fuzz/seeds/${name#kv-fuzz-}" ] && seeds=("fuzz/seeds/${name#kv-fuzz-}")
    echo "fuzzing $name for ${secs}s"
    # The first character of a script that no installed face covers makes the toolkit
    # search every face (a quarter second each family), seconds for one input on a busy
    # two-core machine: a hang still shows, a slow first sight does not fail the run.
    "$f" -max_total_time="$secs" -timeout=30 -rss_limit_mb=2048 -print_final_stats=0 \
         -artifact_prefix="build-fuzz/$name-" "$corpus" "${seeds[@]}" >"build-fuzz/$name.log" 2>&1
  }
  # Inputs left by an earlier run would be printed as this run's.
  rm -f build-fuzz/kv-fuzz-*-crash-* build-fuzz/kv-fuzz-*-leak-* build-fuzz/kv-fuzz-*-timeout-* \
        build-fuzz/kv-fuzz-*-oom-* build-fuzz/kv-fuzz-*-slow-unit-*
  failed=()
  for ((i = 0; i < ${#targets[@]}; i += 2)); do
    pids=()
    names=()
    for f in "${targets[@]:i:2}"; do
      fuzz_one "$f" &
      pids+=($!)
      names+=("$(basename "$f")")
    done
    for k in "${!pids[@]}"; do
      wait "${pids[$k]}" || failed+=("${names[$k]}")
    done
  done
  for name in "${failed[@]}"; do
    tail -n 60 "build-fuzz/$name.log"
    echo "fuzz target $name failed"
    for a in build-fuzz/"$name"-{crash,leak,timeout,oom}-*; do
      [ -f "$a" ] || continue
      echo "input of $name ($(basename "$a"), $(stat -c %s "$a") bytes), base64 from here:"
      base64 -w 76 "$a"
      echo "base64 to here; to rebuild it, save those lines as in.b64 and run"
      echo "  base64 -d in.b64 > input && build-fuzz/fuzz/$name input"
      echo "then commit it under fuzz/regressions/${name#kv-fuzz-}/ with the fault mended"
    done
  done
  [ ${#failed[@]} -eq 0 ] || exit 1

  if [ "${KV_SKIP_MONKEY:-0}" != "1" ]; then
    if [ -x build-fuzz/monkey/kv-monkey ]; then
      # The toolkit's own allocations at exit are freed; a leak the checker reports is ours.
      ASAN_OPTIONS=${ASAN_OPTIONS:-abort_on_error=1:detect_leaks=1} \
      UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1} \
        run_monkey build-fuzz/monkey/kv-monkey
    else
      # A fuzz build configured without the monkey (-DKV_FUZZ_MONKEY=OFF).
      run_monkey build/monkey/kv-monkey
    fi
  fi
fi
