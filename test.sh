#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
bash tools/install-deps.sh
bash tools/build.sh
build=${TALLEMO_BUILD_DIR:-build}
jobs=${TALLEMO_JOBS:-$(nproc)}
ctest --test-dir "$build" --output-on-failure -j "$jobs" "$@"
