#!/bin/sh
# Whole-process comparison: kestrix-cli lookup against the plain C program on the same mixed
# queries (type-code prefixes, whole type codes, part numbers, part-number prefixes, misses).
# usage: run_lookup_bench.sh BUILD_DIR [COUNT]
set -e
bin="$1/bin"
count="${2:-5000}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for r in PARTNO_ TYPE_ SORTTYPE_; do "$bin/kestrix-cli" resource "$r" > "$work/$r.txt"; done
tr -d '\r' < "$work/PARTNO_.txt" | tail -n +2 > "$work/p"
tr -d '\r' < "$work/TYPE_.txt" | sed '1s/^\xEF\xBB\xBF//' | tail -n +2 > "$work/t"
paste "$work/p" "$work/t" | awk -F '\t' -v n="$count" 'BEGIN { srand(7) }
  { p[NR] = $1; t[NR] = $2 }
  END { for (i = 0; i < n; i++) { r = 1 + int(rand() * NR); k = i % 5;
          if (k == 0) print substr(t[r], 1, 3 + int(rand() * 4));
          else if (k == 1) print t[r];
          else if (k == 2) print p[r];
          else if (k == 3) print substr(p[r], 1, 3);
          else print "NOPE-" i } }' > "$work/queries"
time_of() { start=$(date +%s.%N); "$@" < "$work/queries" > "$work/out"; end=$(date +%s.%N); echo "$end - $start" | bc; }
cli=$(time_of "$bin/kestrix-cli" lookup)
plain=$(time_of "$bin/lookup_plain" "$work/PARTNO_.txt" "$work/TYPE_.txt" "$work/SORTTYPE_.txt")
echo "queries: $count  kestrix-cli lookup: ${cli}s  plain C: ${plain}s"
