#!/usr/bin/env bash
# Builds everything with clang in a Debug build with the address and
# undefined-behaviour sanitizers into build-asan/ and runs the whole test
# suite there (the OpenGL tests under xvfb-run). Any sanitizer report fails
# the run. Extra arguments go to ctest (e.g. -R native to run a part).
# A full build of its own: a check to run by hand, not part of the CI run.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${TALLEMO_ASAN_DIR:-build-asan}
jobs=${TALLEMO_JOBS:-$(nproc)}
if [ ! -f "$build/build.ninja" ]; then
  CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_CXX_FLAGS="-O1 -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" -DTALLEMO_BENCH=OFF
fi
cmake --build "$build" -j "$jobs"
# Leaks of the process-wide state at exit are not faults; every other report is.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
log=$(mktemp)
status=0
ctest --test-dir "$build" -j "$jobs" --output-on-failure -LE gl "$@" >"$log" 2>&1 || status=1
xvfb-run -a -s "-screen 0 1280x1024x24" ctest --test-dir "$build" -j "$jobs" --output-on-failure -L gl "$@" \
  >>"$log" 2>&1 || status=1
if grep -q "runtime error\|ERROR: AddressSanitizer\|ERROR: LeakSanitizer" "$log"; then
  status=1
  grep -n "runtime error\|ERROR: AddressSanitizer" "$log" | head -20
fi
grep -E "tests passed|tests failed" "$log" || true
echo "sanitizer run log: $log"
exit $status
