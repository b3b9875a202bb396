#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it; the arguments go
# on to the game. Without a display it plays attract mode in a virtual X
# server for a few seconds and saves a screenshot of its window.
set -eu
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
cmake -S . -B build/play -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMORVIX_TESTS=OFF >/dev/null
cmake --build build/play -j "$(nproc)"

# The game reads files/ below its working directory: the build folder.
cd build/play
if [ -n "${DISPLAY:-}" ]; then
  exec ./morvix "$@"
fi

# A window of 800x600 unless the arguments choose another; the virtual
# screen holds the largest window the game offers.
shot="$PWD/screenshot.png"
SDL_AUDIODRIVER=dummy ../../tools/xvfb-exec -s 1440x1024x24 bash -c '
  shot=$1; shift
  ./morvix -w800x600 "$@" &
  pid=$!
  sleep 6
  window=$(xdotool search --name "^Morvix\$" 2>/dev/null | head -n 1)
  import -window "${window:-root}" "$shot"
  kill $pid 2>/dev/null
  wait $pid 2>/dev/null
  true' _ "$shot" "$@"
echo "No display: ran attract mode in a virtual X server for a few seconds."
echo "Screenshot: $shot"
