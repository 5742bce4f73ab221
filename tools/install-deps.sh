#!/usr/bin/env bash
# Installs the Debian packages the build, the program and the tests need,
# only those that are missing. --tests adds what only the tests use (run by
# test.sh, not by run.sh).
set -euo pipefail

packages=(
  g++ clang python3 cmake ninja-build ccache pkg-config git
  qt6-base-dev qt6-base-dev-tools libqt6opengl6-dev libqt6openglwidgets6 qt6-translations-l10n
  libgl-dev libglu1-mesa-dev libgl1-mesa-dri
  libxslt1-dev libxml2-dev mdbtools-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libpugixml-dev   # benchmarks only: the yardstick of the native library read
  xvfb xauth fonts-dejavu-core
)

# Test-only peers, never linked by the program: Open CASCADE's command
# interpreter loads and sews every STEP model the STEP writer's tests compare.
test_packages=(occt-draw)

if [ "${1:-}" = "--tests" ]; then
  packages+=("${test_packages[@]}")
elif [ $# -gt 0 ]; then
  echo "usage: install-deps.sh [--tests]" >&2
  exit 2
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then
  sudo="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
