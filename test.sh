#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
bash tools/install-deps.sh --tests
# No include runs from a lower folder to a higher one (a fast check, before the build).
bash tools/include-direction.sh
# The build is kept free of warnings: under CI a warning fails it.
if [ -n "${CI:-}" ]; then export TALLEMO_WERROR=${TALLEMO_WERROR:-ON}; fi
bash tools/build.sh
build=${TALLEMO_BUILD_DIR:-build}
jobs=${TALLEMO_JOBS:-$(nproc)}
# The sources must compile with clang too (sanitizer and fuzz builds use it).
TALLEMO_BUILD_DIR="$build" TALLEMO_JOBS="$jobs" bash tools/clang-syntax.sh
# Open CASCADE was installed above: its STEP check must run, not skip.
TALLEMO_REQUIRE_OCCT=1 ctest --test-dir "$build" --output-on-failure -j "$jobs" "$@"
