#!/usr/bin/env bash
# Builds the OpenGL tests in a Debug build with the address and
# undefined-behaviour sanitizers (clang) into build-asan/, and runs them under
# xvfb-run. Any sanitizer report fails the run. Takes a full build: it is a
# check to run by hand after changes to the 3D view or the windows that own
# one, not part of the CI run.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${TALLEMO_ASAN_DIR:-build-asan}
if [ ! -f "$build/build.ninja" ]; then
  CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" -DTALLEMO_BENCH=OFF
fi
targets=(tallemo_cnf test_geometry_view_gl test_ui_main_gl test_ui_panels_gl)
cmake --build "$build" -j "${TALLEMO_JOBS:-$(nproc)}" --target "${targets[@]}"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}
status=0
for t in test_geometry_view_gl test_ui_main_gl test_ui_panels_gl; do
  [ -x "$build/bin/$t" ] || continue
  log=$(mktemp)
  if ! xvfb-run -a -s "-screen 0 1280x1024x24" "$build/bin/$t" >"$log" 2>&1 ||
     grep -q "runtime error\|ERROR: AddressSanitizer" "$log"; then
    echo "$t: FAILED (log $log)"
    status=1
  else
    echo "$t: passed, no sanitizer report"
    rm -f "$log"
  fi
done
exit $status
