#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it. Without a
# display it plays attract mode in a virtual X server for a few seconds and
# saves a screenshot.
set -eu
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
cmake -S . -B build/play -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMORVIX_TESTS=OFF >/dev/null
cmake --build build/play -j "$(nproc)"

# The game reads files/ below its working directory: the build folder.
cd build/play
program=./morvix
[ -x "$program" ] || program=./morvix_demo
if [ -n "${DISPLAY:-}" ]; then
  exec "$program" "$@"
fi

shot="$PWD/screenshot.png"
SDL_AUDIODRIVER=dummy ../../tools/xvfb-exec -s 800x600x24 bash -c '
  "$2" -w800x600 &
  pid=$!
  sleep 6
  import -window root "$1"
  kill $pid 2>/dev/null
  wait $pid 2>/dev/null
  true' _ "$shot" "$program"
echo "No display: ran attract mode in a virtual X server for a few seconds."
echo "Screenshot: $shot"
