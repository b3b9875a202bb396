#!/usr/bin/env bash
# Fuzzes every target side by side on all cores for a given number of
# seconds:  bash tools/fuzz.sh 600
# The corpus of each target grows outside the source tree and is kept from
# run to run (MORVIX_FUZZ_CORPUS, default ~/.cache/morvix-fuzz); each run's
# logs and crash files go to a folder of their own (under
# MORVIX_FUZZ_ARTIFACTS, default ~/.cache/morvix-fuzz-artifacts). Exits
# non-zero when a target finds a crash, a leak, a hang or runs out of memory,
# or fails to run.
set -eu
caller_dir=$(pwd -P)
cd "$(dirname "$0")/.."
source_dir=$(pwd -P)

usage() {
  echo "usage: bash tools/fuzz.sh <seconds>" >&2
  exit 2
}
[ $# -eq 1 ] || usage
seconds=$1
case "$seconds" in '' | *[!0-9]*) usage ;; esac
[ "$seconds" -gt 0 ] || usage

# name, seed folder in tests/fuzz ("-" for none), extra flags
targets="
vector_shapes_fuzz shapes_corpus -dict=$source_dir/tests/fuzz/shapes.dict
image_png_read_fuzz - -close_fd_mask=2
image_tga_read_fuzz tga_corpus
"
target_count=$(echo "$targets" | grep -c .)

corpus_root=${MORVIX_FUZZ_CORPUS:-$HOME/.cache/morvix-fuzz}
run_dir=${MORVIX_FUZZ_ARTIFACTS:-$HOME/.cache/morvix-fuzz-artifacts}/$(date +%Y%m%d-%H%M%S)

# The full path of a folder, which must lie outside the source tree; a
# relative one is taken from where the script was started.
outside_folder() {
  local real
  real=$(cd "$caller_dir" && realpath -m "$1")
  case "$real/" in
    "$source_dir"/*)
      echo "fuzz.sh: $1 lies inside the source tree; choose a folder outside it" >&2
      exit 2
      ;;
  esac
  echo "$real"
}
corpus_root=$(outside_folder "$corpus_root")
run_dir=$(outside_folder "$run_dir")
mkdir -p "$corpus_root" "$run_dir"

bash tools/install-deps.sh
jobs=$(nproc)

echo "=== fuzz build"
CC=clang CXX=clang++ cmake -S . -B build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMORVIX_FUZZ=ON >/dev/null
cmake --build build/fuzz -j "$jobs"
bin_dir=$source_dir/build/fuzz/tests/fuzz

export SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export LSAN_OPTIONS=suppressions=$source_dir/tests/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

# The cores are shared out between the targets, the first ones taking the
# remainder; every target gets at least one.
share=$((jobs / target_count))
extra=$((jobs % target_count))

echo "=== fuzzing $target_count targets for $seconds s on $jobs cores"
echo "corpus:    $corpus_root/<target>"
echo "this run:  $run_dir (logs and crash files)"
names=""
pids=""
index=0
while read -r name seeds flags; do
  [ -n "$name" ] || continue
  forks=$share
  [ "$index" -lt "$extra" ] && forks=$((forks + 1))
  [ "$forks" -ge 1 ] || forks=1
  index=$((index + 1))
  mkdir -p "$corpus_root/$name" "$run_dir/$name"
  seed_dir=""
  [ "$seeds" = "-" ] || seed_dir=$source_dir/tests/fuzz/$seeds
  echo "$name: $forks processes"
  # The first corpus folder takes what is found; the seed folder is only read.
  # shellcheck disable=SC2086
  (cd "$run_dir/$name" &&
    exec "$bin_dir/$name" -fork="$forks" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -artifact_prefix="$run_dir/$name/" $flags "$corpus_root/$name" $seed_dir) \
    </dev/null >"$run_dir/$name.log" 2>&1 &
  names="$names $name"
  pids="$pids $!"
done <<EOF
$targets
EOF
# shellcheck disable=SC2086
trap 'kill $pids 2>/dev/null' INT TERM

failed=0
# shellcheck disable=SC2086
set -- $pids
for name in $names; do
  status=0
  wait "$1" || status=$?
  shift
  found=$(find "$run_dir/$name" -maxdepth 1 -type f \
    \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' -o -name 'oom-*' \) | sort)
  stats=$(grep -a -E '^#[0-9]+: cov:' "$run_dir/$name.log" | tail -n 1 || true)
  if [ "$status" -eq 0 ] && [ -z "$found" ]; then
    echo "$name: ok, $(find "$corpus_root/$name" -type f | wc -l) inputs in the corpus; ${stats:-no stats}"
    continue
  fi
  failed=1
  echo "$name: FAILED (exit code $status); log: $run_dir/$name.log"
  for file in $found; do
    echo "  $file"
    echo "    again: $bin_dir/$name $file"
  done
done

if [ "$failed" -ne 0 ]; then
  echo "=== fuzzing found faults; files in $run_dir"
  exit 1
fi
echo "=== no faults found; logs in $run_dir"
