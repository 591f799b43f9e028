#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, and nothing else. The window's
# tests and frame measurements run under Xvfb with Mesa's software renderer; xdotool plays a
# pointer and keyboard there for the test of a recording made in the window.
# Runs apt-get update only when something is missing; uses sudo when not root.
set -euo pipefail

packages=(
  build-essential cmake ninja-build ccache pkg-config lld
  libgtest-dev libgmock-dev libbenchmark-dev
  nlohmann-json3-dev
  libcurl4-openssl-dev libcpp-httplib-dev
  libsqlite3-dev
  librecast-dev
  clang-14 libclang-rt-14-dev
  libfreetype-dev fonts-dejavu-core
  libsdl2-dev libsdl2-mixer-dev libgles-dev libegl-dev libpng-dev
  libgl1-mesa-dri libglx-mesa0 libegl-mesa0
  xvfb xauth time xdotool
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "setup: installing ${missing[*]}" >&2
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -q
$sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
