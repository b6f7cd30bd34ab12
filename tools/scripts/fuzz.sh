#!/usr/bin/env bash
# Builds the fuzz targets (clang, AddressSanitizer, UndefinedBehaviorSanitizer, libFuzzer) in
# their own build folder and runs each for FUZZ_SECONDS, then prints per target: executions,
# executions per second, coverage and crashes.
#
#   FUZZ_SECONDS  seconds per target (default 60)
#   FUZZ_TARGETS  the targets to run, separated by blanks (default: all of tests/fuzz/targets.cmake)
#   FUZZ_BUILD    the build folder (default build-fuzz)
#
# The seeds of tests/fuzz/data/corpus are copied into a working corpus in the build folder, which
# grows from run to run; inputs that fail land in FUZZ_BUILD/findings/<target>/. Such an input
# is fixed at its cause and then copied to tests/fuzz/data/regressions/<target>/.
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
seconds=${FUZZ_SECONDS:-60}
build=${FUZZ_BUILD:-$root/build-fuzz}
jobs=${JOBS:-$(nproc)}

bash "$root/tools/scripts/install-deps.sh" --fuzz
if [ ! -f "$build/CMakeCache.txt" ]; then
  CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DKESTRIX_FUZZ=ON \
    -DKESTRIX_BUILD_BENCH=OFF > /dev/null
fi
cmake --build "$build" -j "$jobs" --target kestrix_fuzz

all_targets=$(sed -n '/set(KESTRIX_FUZZ_TARGETS/,/)/p' "$root/tests/fuzz/targets.cmake" |
  sed -e 's/set(KESTRIX_FUZZ_TARGETS//' -e 's/)//' | tr -s ' \n' ' ')
targets=${FUZZ_TARGETS:-$all_targets}

dictionary_of() {
  case "$1" in
    partslist) echo partslist ;;
    inifile | datafolder | additionalsettings | resources | indexlist | startenv) echo ini ;;
    orderid | materialinfo | spareparts) echo xml ;;
    json | pricing | deliverydate | configcheck | pdhdatasheet | pdhmedia) echo json ;;
    query) echo query ;;
    *) echo "" ;;
  esac
}

data=$root/tests/fuzz/data
# The harnesses that read files write them into a scratch folder for every input; in memory the
# archive and data-folder targets run a fifth faster and do not wear the disk with synced copies.
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then
  export TMPDIR=/dev/shm
fi
summary=()
total_crashes=0
for target in $targets; do
  exe=$build/bin/fuzz_$target
  corpus=$build/corpus/$target
  findings=$build/findings/$target
  mkdir -p "$corpus" "$findings"
  cp -n "$data/corpus/$target/"* "$corpus/" 2> /dev/null || true
  # Inputs that failed once are part of every run's start, so a fix is checked again.
  cp -n "$data/regressions/$target/"* "$corpus/" 2> /dev/null || true
  options=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=16384
           -print_final_stats=1 -artifact_prefix="$findings/")
  dict=$(dictionary_of "$target")
  if [ -n "$dict" ]; then
    options+=(-dict="$data/dict/$dict.dict")
  fi
  log=$build/findings/$target.log
  echo "== $target ($seconds s)"
  before=$(find "$findings" -maxdepth 1 -type f | wc -l)
  set +e
  QT_QPA_PLATFORM=offscreen UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
    LSAN_OPTIONS=suppressions=$root/tests/lsan.supp:print_suppressions=0 \
    "$exe" "${options[@]}" "$corpus" > "$log" 2>&1
  status=$?
  set -e
  after=$(find "$findings" -maxdepth 1 -type f | wc -l)
  crashes=$((after - before))
  total_crashes=$((total_crashes + crashes))
  # A target that fails on its first input prints no coverage: the figures stay "?" and the
  # run goes on with the next target.
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1 || true)
  speed=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1 || true)
  cov=$( (grep -o 'cov: [0-9]*' "$log" || true) | tail -1 | cut -d' ' -f2)
  ft=$( (grep -o 'ft: [0-9]*' "$log" || true) | tail -1 | cut -d' ' -f2)
  line=$(printf '%-20s %12s execs %8s exec/s  cov %6s  ft %6s  crashes %s' "$target" "${runs:-?}" \
    "${speed:-?}" "${cov:-?}" "${ft:-?}" "$crashes")
  if [ "$status" -ne 0 ]; then
    line="$line  (exit $status, see $log)"
  fi
  echo "$line"
  summary+=("$line")
done

echo
echo "== fuzz summary ($seconds s per target)"
printf '%s\n' "${summary[@]}"
echo "crashes: $total_crashes"
[ "$total_crashes" -eq 0 ]
