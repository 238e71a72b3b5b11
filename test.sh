#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test. Non-zero exit on any failure.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/deps.sh
kv_install_deps

export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
export QT_QPA_PLATFORM=offscreen
jobs=$(nproc)

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DKV_BUILD_TESTS=ON >/dev/null
cmake --build build -j "$jobs"

# Fuzz targets (clang only), each for a bounded time.
if command -v clang++ >/dev/null 2>&1 && [ "${KV_SKIP_FUZZ:-0}" != "1" ]; then
  cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=clang++ \
        -DKV_FUZZ=ON -DKV_BUILD_TESTS=OFF -DKV_BUILD_BENCH=OFF >/dev/null
  cmake --build build-fuzz -j "$jobs"
  secs=${KV_FUZZ_SECONDS:-30}
  for f in build-fuzz/fuzz/kv-fuzz-*; do
    [ -x "$f" ] || continue
    name=$(basename "$f")
    corpus="build-fuzz/corpus/$name"
    mkdir -p "$corpus"
    seeds=()
    [ -d "fuzz/seeds/${name#kv-fuzz-}" ] && seeds=("fuzz/seeds/${name#kv-fuzz-}")
    echo "fuzzing $name for ${secs}s"
    "$f" -max_total_time="$secs" -timeout=10 -rss_limit_mb=2048 -print_final_stats=0 \
         "$corpus" "${seeds[@]}" >"build-fuzz/$name.log" 2>&1 \
      || { tail -n 60 "build-fuzz/$name.log"; echo "fuzz target $name failed"; exit 1; }
  done
fi

cd build
ctest --output-on-failure -j "$jobs" --timeout 300
