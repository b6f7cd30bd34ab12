#!/bin/bash
# What a clean build costs, step by step: configures a scratch build folder whose compiles and
# links run through timed-command.py (without ccache, so that every file is really compiled),
# builds everything and prints the slowest translation units, the slowest links and the totals.
#   tools/scripts/compile-times.sh [BUILD_DIR] [extra cmake arguments...]
# BUILD_DIR defaults to build-times; JOBS (default: nproc) sets the parallel jobs. The log stays
# in BUILD_DIR/compile-times.log; `timed-command.py --report LOG 20` prints more lines.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
dir=${1:-build-times}
shift || true
timer="$root/tools/scripts/timed-command.py"
rm -rf "$dir"
mkdir -p "$dir"
dir=$(cd "$dir" && pwd)
log="$dir/compile-times.log"
unset CMAKE_CXX_COMPILER_LAUNCHER CMAKE_C_COMPILER_LAUNCHER
export CCACHE_DISABLE=1
cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE=Release \
  "-DCMAKE_CXX_COMPILER_LAUNCHER=$timer;$log" "-DCMAKE_C_COMPILER_LAUNCHER=$timer;$log" \
  "-DCMAKE_CXX_LINKER_LAUNCHER=$timer;$log" "-DCMAKE_C_LINKER_LAUNCHER=$timer;$log" \
  "$@" > "$dir/configure.log"
: > "$log"
echo "load before: $(uptime)"
start=$(date +%s)
cmake --build "$dir" -j "${JOBS:-$(nproc)}" > "$dir/build.log"
echo "build wall time: $(( $(date +%s) - start )) s; load after: $(uptime)"
python3 "$timer" --report "$log" "${COUNT:-10}"
