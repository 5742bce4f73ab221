#!/usr/bin/env bash
# Builds the fuzz targets (fuzz/, clang and libFuzzer, the readers' libraries
# instrumented) into build-fuzz/ and runs each for SECONDS (default 180) on
# one core, starting from the test fixtures of its format. A finding (a crash,
# a hang, and every sanitizer report, undefined behaviour included) is left
# as build-fuzz/findings/<target>/crash-* (or leak-*, timeout-*, report-*.log)
# and fails the run. Every target gets the dictionary fuzz/nombres.dict: numbers at the
# limits of the fields they are read into, which random mutation hardly ever
# spells. Arguments: [SECONDS] [TARGET...] (all targets when none is given);
# TALLEMO_FUZZ_JOBS=N runs N targets side by side.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${TALLEMO_FUZZ_DIR:-build-fuzz}
seconds=${1:-180}
shift || true
if [ ! -f "$build/build.ninja" ]; then
  CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DTALLEMO_FUZZ_INSTRUMENT=ON -DTALLEMO_TESTS=OFF -DTALLEMO_BENCH=OFF
fi
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for f in fuzz/*_reader.cpp fuzz/formcurve.cpp fuzz/bdci_row.cpp fuzz/solidcam_balises.cpp; do targets+=("fuzz_$(basename "$f" .cpp)"); done
fi
cmake --build "$build" -j "${TALLEMO_JOBS:-$(nproc)}" --target "${targets[@]}"

# The fixtures each target starts from.
declare -A seeds=(
  [native_reader]="tests/fixtures/native tests/fixtures/native_read" [txf_reader]="tests/fixtures/txf"
  [tset_reader]="tests/fixtures/tset" [stl_reader]="tests/fixtures/stl" [gxml_reader]="tests/fixtures/gammes"
  [dxf_reader]="tests/fixtures/dxf" [geo_reader]="tests/fixtures/geo" [svg_reader]="tests/fixtures/svg"
  [gdml_reader]="tests/fixtures/gdml" [ncjob_reader]="tests/fixtures/ncjob"
  [wkz_reader]="tests/fixtures/wkz/root/M1/STEEL/ROUGH"
  [iso13399_reader]="tests/fixtures/iso13399"
  [ply_reader]="tests/fixtures/ply"
  [ctx_reader]="tests/fixtures/ctx tests/fixtures/worknc_write" [hld_reader]="tests/fixtures/hld" [hlx_reader]="tests/fixtures/hlx"
  [material_ini_reader]="tests/fixtures/material_ini"
  [vericut_reader]="tests/fixtures/vericut"
  [csv_reader]="tests/fixtures/csv"
  [toolassemblies_reader]="tests/fixtures/toolassemblies" [din4000_reader]="tests/fixtures/din4000"
  [ncsimul_lib_reader]="tests/fixtures/ncsimul" [ncp_reader]="tests/fixtures/ncsimul"
  [ftt_reader]="tests/fixtures/ftt" [nxf_reader]="tests/fixtures/ncsimul/nxf"
  [vericut_tls_reader]="tests/fixtures/vericut_tls"
  [pmlth_reader]="tests/fixtures/pmlth"
  [siemens_reader]="tests/fixtures/siemens"
  [toolt_reader]="tests/fixtures/toolt"
  [omtdx_reader]="tests/fixtures/omtdx"
  [catia_reader]="tests/fixtures/catia"
  [hsm_reader]="tests/fixtures/hsm"
  [formcurve]="tests/fixtures/formcurve"
  [pokolm_reader]="tests/fixtures/pokolm"
  [nx_reader]="tests/fixtures/nx"
  [missler_reader]="tests/fixtures/missler"
  [mastercam_reader]="tests/fixtures/mastercam"
  [featurecam_reader]="tests/fixtures/featurecam"
  [bdci_row]="tests/fixtures/bdci"
  [solidcam_reader]="tests/fixtures/solidcam" [solidcam_balises]="tests/fixtures/solidcam"
  [wintool_reader]="tests/fixtures/wintool"
  [sql_tdm_reader]="tests/fixtures/tdm"
  [fusion_reader]="tests/fixtures/fusion"
  [etl_reader]="tests/fixtures/esprit"
  [tlv_reader]="tests/fixtures/solidcam_tlv"
)
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}
# Undefined behaviour stops the run like a crash (the targets are built not to
# recover from it; this also holds for code built otherwise).
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}
# One target's run; its verdict line goes to standard output.
run_target() {
  local t=$1 r=${1#fuzz_}
  local corpus="$build/corpus/$r" findings="$build/findings/$1"
  mkdir -p "$corpus" "$findings"
  for d in ${seeds[$r]:-}; do
    [ -d "$d" ] && find "$d" -maxdepth 1 -type f -size -64k -exec cp -n {} "$corpus/" \;
  done
  local home log="$findings/run.log"
  home=$(mktemp -d)
  local code=0
  TALLEMO_HOME=$home "$build/bin/$t" -max_len=4096 -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -dict=fuzz/nombres.dict -artifact_prefix="$findings/" -print_final_stats=1 "$corpus" >"$log" 2>&1 || code=$?
  # A sanitizer report is a finding even in a run that went on after it
  # (code built without the fuzz flags): its log is kept beside the inputs.
  if [ $code -eq 0 ] && grep -q "runtime error:\|ERROR: [A-Za-z]*Sanitizer\|WARNING: [A-Za-z]*Sanitizer" "$log"; then
    cp "$log" "$findings/report-$(date +%s).log"
    code=1
  fi
  if [ $code -eq 0 ]; then
    echo "$t: ${seconds}s, $(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$') runs, no finding"
  else
    echo "$t: FINDING (log $log): $(ls "$findings" | grep -v run.log | tr '\n' ' ')"
  fi
  rm -rf "$home"
}

# TALLEMO_FUZZ_JOBS targets run side by side, one core each (default 1).
jobs=${TALLEMO_FUZZ_JOBS:-1}
results=$(mktemp)
for t in "${targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
  run_target "$t" >>"$results" &
done
wait
cat "$results"
status=0
grep -q ': FINDING' "$results" && status=1
rm -f "$results"
exit $status
