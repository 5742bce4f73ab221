#!/usr/bin/env bash
# Configures (once) and builds into build/. Extra arguments go to the build.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${TALLEMO_BUILD_DIR:-build}
if [ ! -f "$build/build.ninja" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTALLEMO_WERROR="${TALLEMO_WERROR:-OFF}"
fi
jobs=${TALLEMO_JOBS:-$(nproc)}
cmake --build "$build" -j "$jobs" "$@"
