#!/usr/bin/env bash
# Installs what is missing, builds and runs every test: a normal build, a
# build with address and undefined-behaviour sanitizers, and the fuzzers.
set -eu
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
jobs=$(nproc)

run_build() {
  local dir=$1; shift
  cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
}

echo "=== normal build"
run_build build/normal
(cd build/normal && ctest --output-on-failure -j "$jobs")

echo "=== sanitizer build"
run_build build/asan -DMORVIX_SANITIZE=ON
(cd build/asan && ctest --output-on-failure -j "$jobs")

echo "=== fuzzers"
CC=clang CXX=clang++ run_build build/fuzz -DMORVIX_FUZZ=ON
(cd build/fuzz && ctest --output-on-failure -j "$jobs" --no-tests=ignore)
