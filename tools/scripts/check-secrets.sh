#!/usr/bin/env bash
# After a test run: the gateway keys and the EPLAN tokens the tests hand to the program must not
# show up anywhere in what the run printed (ctest keeps every test's output in LastTest.log).
# The secrets are the distinctive ones the tests define ("Kx…" keys, "pat-…" tokens).
#
#   check-secrets.sh BUILD_DIR
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build}
log=$build/Testing/Temporary/LastTest.log
if [ ! -f "$log" ]; then
  echo "check-secrets: no test log at $log" >&2
  exit 1
fi
mapfile -t secrets < <(grep -rhoE 'kKey = QStringLiteral\("Kx[^"]+"\)|"pat-[0-9]+' "$root/tests" |
  sed -E -e 's/.*\("//' -e 's/"\)$//' -e 's/^"//' | sort -u)
if [ "${#secrets[@]}" -eq 0 ]; then
  echo "check-secrets: the tests define no secrets to look for" >&2
  exit 1
fi
found=0
for secret in "${secrets[@]}"; do
  if grep -qF -- "$secret" "$log"; then
    echo "check-secrets: \"$secret\" appears in the test output:" >&2
    grep -nF -- "$secret" "$log" | head -5 >&2
    found=1
  fi
done
if [ "$found" -eq 0 ]; then
  echo "check-secrets: none of ${#secrets[@]} secrets in the output of the test run"
fi
exit "$found"
