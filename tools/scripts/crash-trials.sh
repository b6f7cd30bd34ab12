#!/usr/bin/env bash
# Crash trials: kills the program with SIGKILL at random moments while it edits and saves parts
# lists, then checks after every kill that every list still opens and that no entry is lost that
# was saved before the kill. Every other trial is one of
#   - the command line: kestrix-cli partslist add, partslist import-tarvel or quickadd (in turn) on
#     a ".KX+" file, each adding one entry; saved = the command finished;
#   - the window: the main window (offscreen, driven by kestrix-crash-driver) adding articles to
#     parts list 1; saved = the autosave that the driver saw on disk before the kill. However
#     slow the machine, each window trial first waits until the driver has seen an autosave of
#     its own run on disk, then kills at a random moment of the next add-and-autosave round.
#
#   CRASH_TRIALS  number of trials (default 100)
#   BUILD_DIR     the build folder with bin/kestrix-cli (default build)
#   WINDOW_WAIT   seconds a window trial waits at most for its first autosave (default 180)
#
# Prints "N trials, N intact, N entries lost" and fails unless every trial is intact, nothing
# was lost and every window trial had an autosave of its own before the kill.
set -uo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
trials=${CRASH_TRIALS:-100}
build=${BUILD_DIR:-build}
case "$build" in /*) ;; *) build=$root/$build ;; esac
cli=$build/bin/kestrix-cli
driver=$build/bin/kestrix-crash-driver
for program in "$cli" "$driver"; do
  if [ ! -x "$program" ]; then
    echo "no $program: build first (make build)" >&2
    exit 2
  fi
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
list=$work/trial.KX+
# No settings, no data folder: the command reads nothing of the person running the trials.
export HOME=$work QT_QPA_PLATFORM=offscreen

entries_in() {
  "$cli" partslist read "$list" 2> "$work/read.err" | wc -l
}

# The command-line trials in turn; each adds exactly one entry to the list. Called in a subshell
# (or in the background), which exec replaces, so that the kill reaches the program itself.
printf 'header\r\n543210\t2\t\t\r\n' > "$work/table.txt"
printf '543210\n' > "$work/block.txt"
run_command() {
  case "$1" in
    0) exec "$cli" partslist add "$list" 543210 ;;
    1) exec "$cli" partslist import-tarvel "$list" < "$work/table.txt" ;;
    2) exec "$cli" quickadd "$list" < "$work/block.txt" ;;
  esac
}

# How long one command takes when nobody kills it (the longest of three): the kills fall between
# half and one and a half times that, where the command reads, adds and saves.
span_ms=0
for kind in 0 1 2; do
  start=$(date +%s%N)
  (run_command "$kind") > /dev/null 2>&1
  took=$(( ($(date +%s%N) - start) / 1000000 ))
  if [ "$took" -gt "$span_ms" ]; then
    span_ms=$took
  fi
done
rm -f "$list"

saved=0
killed=0
intact=0
lost=0

# The window's lists live in the settings store of its own folder.
window_folder=$work/window
mkdir -p "$window_folder"
window_saved=0
window_trials=0
window_proved=0
window_wait=${WINDOW_WAIT:-180}
window_trial() {
  local i=$1
  window_trials=$((window_trials + 1))
  : > "$work/driver.out"
  "$driver" edit "$window_folder" > "$work/driver.out" 2> /dev/null &
  local pid=$!
  # Until the driver reports an autosave of this run ("saved N after M ms" with more entries than
  # the list held before), or the wait is over, or the driver has ended.
  local line="" n round_ms=0 deadline=$((SECONDS + window_wait))
  while ((SECONDS < deadline)) && kill -0 "$pid" 2> /dev/null; do
    line=$(sed -n 's/^saved \([0-9]*\) after \([0-9]*\) ms$/\1 \2/p' "$work/driver.out" | tail -1)
    if [ -n "$line" ]; then
      read -r n round_ms <<< "$line"
      if [ "$n" -gt "$window_saved" ]; then
        break
      fi
    fi
    line=""
    sleep 0.05
  done
  if [ -n "$line" ]; then
    window_proved=$((window_proved + 1))
    # The driver has added the next article; the kill falls before, during or after the autosave
    # of it, within one and a half of the round just measured.
    local delay_ms=$((RANDOM * 32768 + RANDOM))
    delay_ms=$((delay_ms % (round_ms * 3 / 2 + 1)))
    sleep "$(printf '%d.%03d' $((delay_ms / 1000)) $((delay_ms % 1000)))"
  else
    echo "trial $i (window): no autosave of its own (the driver ended, or ${window_wait} s passed)" >&2
  fi
  kill -KILL "$pid" 2> /dev/null
  wait "$pid" 2> /dev/null
  killed=$((killed + 1))
  local seen
  seen=$(sed -n 's/^saved \([0-9]*\).*/\1/p' "$work/driver.out" | tail -1)
  local expected=$window_saved
  if [ -n "$seen" ] && [ "$seen" -gt "$expected" ]; then
    expected=$seen
  fi
  local count
  if ! count=$("$driver" check "$window_folder" 2> "$work/check.err"); then
    echo "trial $i (window): the lists do not open: $(cat "$work/check.err")" >&2
    return
  fi
  intact=$((intact + 1))
  if [ "$count" -lt "$expected" ]; then
    lost=$((lost + expected - count))
    echo "trial $i (window): $((expected - count)) entries lost" >&2
  fi
  window_saved=$count
}

for ((i = 1; i <= trials; i++)); do
  if ((i % 2 == 0)); then
    window_trial "$i"
    continue
  fi
  run_command $(((i / 2) % 3)) > /dev/null 2>&1 &
  pid=$!
  delay_ms=$((span_ms / 2 + RANDOM % (span_ms + 1)))
  sleep "$(printf '%d.%03d' $((delay_ms / 1000)) $((delay_ms % 1000)))"
  kill -KILL "$pid" 2> /dev/null
  wait "$pid" 2> /dev/null
  status=$?
  # A finished command has saved its entry; a killed one may or may not have.
  expected=$saved
  if [ "$status" -eq 0 ]; then
    expected=$((saved + 1))
  else
    killed=$((killed + 1))
  fi
  if [ ! -e "$list" ] && [ "$expected" -eq 0 ]; then
    intact=$((intact + 1))
    continue
  fi
  count=$(entries_in)
  if [ -s "$work/read.err" ]; then
    echo "trial $i: the list does not open: $(cat "$work/read.err")" >&2
    continue
  fi
  intact=$((intact + 1))
  if [ "$count" -lt "$expected" ]; then
    lost=$((lost + expected - count))
    echo "trial $i: $((expected - count)) entries lost" >&2
  fi
  saved=$count
  # Temporary files of killed writes must not pile up beside the list.
  leftovers=$(find "$work" -maxdepth 1 -name 'trial.KX+*' ! -name 'trial.KX+' | wc -l)
  if [ "$leftovers" -gt 0 ]; then
    rm -f "$work"/trial.KX+?*
  fi
done

echo "($killed of the $trials runs were killed before they finished; command-line kills after $((span_ms / 2)) to $((span_ms * 3 / 2)) ms,"
echo " window kills within one and a half add-and-autosave rounds after an autosave of the run;"
echo " $window_proved of $window_trials window trials had an autosave of their own on disk before the kill;"
echo " the window's list 1 holds $window_saved entries, the file $saved)"
echo "$trials trials, $intact intact, $lost entries lost"
# A window trial killed before any autosave of its own proves nothing about the autosave.
[ "$intact" -eq "$trials" ] && [ "$lost" -eq 0 ] && [ "$window_proved" -eq "$window_trials" ]
