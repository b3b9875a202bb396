#!/usr/bin/env bash
# Installs whatever of the build and test dependencies is missing (Debian).
set -eu
packages="g++ clang libclang-rt-14-dev cmake make pkg-config libsdl1.2-dev libpng-dev zlib1g-dev libgl-dev
  libgl1-mesa-dri libgtest-dev libbenchmark-dev xvfb xauth x11-utils xdotool imagemagick python3"
missing=""
for p in $packages; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
echo "Installing:$missing"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends $missing
