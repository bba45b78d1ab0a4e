#!/usr/bin/env bash
# The two figures that decide whether a form of the engine earns its place,
# for each Release build given (each holds pcmac and bench_gen):
#   - the instructions of Excel_Class::WriteTable at 10,000 links (callgrind,
#     counting only inside WriteTable) in `pcmac convert`;
#   - the peak resident set of `pcmac convert` at 100,000 links (/usr/bin/time -v).
# Each build's figures are printed beside the first build's, as a ratio: give
# a build of the clever form first and one of the plain form after it.
# It measures; it judges nothing.
#
#   bench/engine_forms.sh BUILD [BUILD ...]
#   FORMS_DATA=DIR    generated data to reuse (made there when missing)
#   FORMS_RUNS=3      runs at 100,000 links per build; the smallest peak counts
set -euo pipefail

[ $# -ge 1 ] || { echo "usage: $0 BUILD [BUILD ...]" >&2; exit 2; }
if [ -n "${FORMS_DATA:-}" ]; then
  data=$FORMS_DATA
else
  data=$(mktemp -d "${TMPDIR:-/tmp}/pcmac-forms.XXXXXX")
  trap 'rm -rf "$data"' EXIT
fi
runs=${FORMS_RUNS:-3}

for n in 10000 100000; do
  [ -f "$data/$n/printout.txt" ] || "$1/bench_gen" "$n" "$data/$n" >/dev/null
done

# writetable_ir BUILD: instructions counted inside WriteTable at 10,000 links.
writetable_ir() {
  valgrind --tool=callgrind --collect-atstart=no --toggle-collect='Excel_Class::WriteTable*' \
    --callgrind-out-file="$data/cg.out" "$1/pcmac" convert "$data/10000/printout.txt" \
    "$data/10000/journal.xlsx" "$data/cg.xlsx" --report "$data/cg.AAG" >/dev/null 2>"$data/cg.err"
  sed -n 's/.*Collected : \([0-9]*\).*/\1/p' "$data/cg.err"
}

# peak_kb BUILD: the smallest of the runs' peak resident sets at 100,000 links, in kB.
peak_kb() {
  local best="" i kb
  for ((i = 0; i < runs; i++)); do
    /usr/bin/time -v "$1/pcmac" convert "$data/100000/printout.txt" "$data/100000/journal.xlsx" \
      "$data/peak.xlsx" --report "$data/peak.AAG" >/dev/null 2>"$data/time.txt"
    kb=$(sed -n 's/.*Maximum resident set size (kbytes): \([0-9]*\).*/\1/p' "$data/time.txt")
    if [ -z "$best" ] || [ "$kb" -lt "$best" ]; then best=$kb; fi
  done
  echo "$best"
}

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", a / b }'; }

printf '%-40s %16s %8s %12s %8s\n' build "WriteTable Ir" ratio "peak MB" ratio
first_ir="" first_kb=""
for build in "$@"; do
  ir=$(writetable_ir "$build")
  kb=$(peak_kb "$build")
  first_ir=${first_ir:-$ir}
  first_kb=${first_kb:-$kb}
  printf '%-40s %16s %8s %12s %8s\n' "$build" "$ir" "$(ratio "$ir" "$first_ir")" \
    "$(awk -v k="$kb" 'BEGIN { printf "%.1f", k / 1024 }')" "$(ratio "$kb" "$first_kb")"
done
