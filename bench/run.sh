#!/usr/bin/env bash
# Builds Release, generates printouts and journals of 1,000, 10,000 and
# 100,000 links, and times the engine, `pcmac commands`, `pcmac convert` and
# `pcmac compare` of two printouts against `convert` of the newer one,
# `pcmac trend` over 30 printouts of 10,000 links against 30 runs of
# `pcmac missing` on the same files, sets
# each conversion against its floor (libxlsxwriter alone writing the same
# cells) and its limit (the same sheets' XML deflated straight into a zip on
# one core, bench_limit), then shows how a conversion's time splits over its steps, and counts
# the instructions of the input steps at 10,000 links (callgrind).
# Prints a table of wall time and peak memory against the targets. It measures;
# it does not fail on a missed target.
#
#   bench/run.sh                 everything
#   BENCH_BUILD=DIR              build folder (default build/bench)
#   BENCH_SIZES="1000 10000"     link counts to generate and convert
#   BENCH_REPEAT=3               runs of the engine and of each case below 100,000
#                                links; the fastest counts
#   BENCH_JOBS=2                 parallel build jobs
#   BENCH_KEEP=1                 keep the generated data (its folder is printed)
#   BENCH_CALLGRIND=0            skip the instruction counts (callgrind) of section (g)
#   BENCH_CALLGRIND_100K=1       count them at 100,000 links too (takes long)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${BENCH_BUILD:-$root/build/bench}
sizes=${BENCH_SIZES:-1000 10000 100000}
repeat=${BENCH_REPEAT:-3}
jobs=${BENCH_JOBS:-2}

"$root/scripts/setup"
if [ ! -x /usr/bin/time ]; then
  sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq time
fi

echo "== build (Release) in $build"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DPCMAC_TESTS=OFF >/dev/null
cmake --build "$build" -j"$jobs" --target pcmac bench_engine bench_gen bench_phases bench_cells bench_floor bench_limit \
  bench_desktop bench_window bench_wait bench_sort bench_input bench_lock >/dev/null
pcmac=$build/pcmac

data=$(mktemp -d "${TMPDIR:-/tmp}/pcmac-bench.XXXXXX")
if [ "${BENCH_KEEP:-0}" = 1 ]; then
  echo "== data kept in $data"
else
  trap 'rm -rf "$data"' EXIT
fi

# Wall times mean little when other work holds the cores; say how busy they were.
echo "== load before: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"

echo "== generate"
for n in $sizes; do
  # At 10,000 links also the series of printouts that the trend reads.
  series=()
  [ "$n" -ne 10000 ] || series=(--series 30)
  "$build/bench_gen" "$n" "$data/$n" "${series[@]}"
done

rows=()  # "case|N|seconds|cpu|peakMB|target|ratio|verdict"

# Runs a command `times` times under /usr/bin/time; sets secs (fastest wall
# time), cpu (least user + system time) and peak (largest peak, MB). Output of
# the last run goes to $data/last.out.
measure() {
  local times=$1; shift
  secs=""; cpu=""; peak=0
  local i s m u y c
  for ((i = 0; i < times; i++)); do
    if ! /usr/bin/time -f '%e %M %U %S' -o "$data/time.txt" "$@" >"$data/last.out" 2>&1; then
      echo "   FAILED: $*" >&2
      sed 's/^/   | /' "$data/last.out" >&2
      secs=failed; cpu=failed; peak=0
      return 0
    fi
    read -r s m u y <"$data/time.txt"
    c=$(awk -v u="$u" -v y="$y" 'BEGIN { printf "%.2f", u + y }')
    if [ -z "$secs" ] || awk -v a="$s" -v b="$secs" 'BEGIN { exit !(a < b) }'; then secs=$s; fi
    if [ -z "$cpu" ] || awk -v a="$c" -v b="$cpu" 'BEGIN { exit !(a < b) }'; then cpu=$c; fi
    m=$(awk -v k="$m" 'BEGIN { printf "%.1f", k / 1024 }')
    if awk -v a="$m" -v b="$peak" 'BEGIN { exit !(a > b) }'; then peak=$m; fi
  done
}

runs_for() { if [ "$1" -ge 100000 ]; then echo 1; else echo "$repeat"; fi; }

# verdict VALUE LIMIT -> "met" or "MISSED"
verdict() { awk -v a="$1" -v b="$2" 'BEGIN { print (a <= b) ? "met" : "MISSED" }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "-" }'; }

# against_10k SECS SECS_AT_10K: sets target, r and v for a size above 10,000,
# whose limit is 12 times the 10,000 time; leaves them when either run failed.
against_10k() {
  [ -n "$2" ] && [ "$2" != failed ] && [ "$1" != failed ] || return 0
  limit=$(awk -v t="$2" 'BEGIN { printf "%.2f", 12 * t }')
  target="<= 12 x 10k = $limit s"; r="$(ratio "$1" "$2") x 10k"; v=$(verdict "$1" "$limit")
}

echo "== (a) engine: 450,000 cells through the call forms, then SaveAs (fastest of $repeat)"
best=""
for ((i = 0; i < repeat; i++)); do
  "$build/bench/bench_engine" >"$data/engine.out" || { echo "   FAILED: bench_engine" >&2; continue; }
  line=$(grep '^RESULT' "$data/engine.out")
  t=$(sed 's/.* total=\([0-9.]*\).*/\1/' <<<"$line")
  if [ -z "$best" ] || awk -v a="$t" -v b="$(sed 's/.* total=\([0-9.]*\).*/\1/' <<<"$best")" 'BEGIN { exit !(a < b) }'; then
    best=$line
    cp "$data/engine.out" "$data/engine.best"
  fi
done
if [ -n "$best" ]; then
  grep -v '^RESULT' "$data/engine.best"
  et=$(sed 's/.* total=\([0-9.]*\).*/\1/' <<<"$best")
  ep=$(sed 's/.* peak_mb=\([0-9.]*\).*/\1/' <<<"$best")
  ec=$(sed 's/.* cpu=\([0-9.]*\).*/\1/' <<<"$best")
  rows+=("engine writes+save|450000 cells|$et|$ec|$ep|<= 1.0 s|$(ratio "$et" 1.0)|$(verdict "$et" 1.0)")
  rows+=("engine peak|450000 cells|-|-|$ep|<= 200 MB|$(ratio "$ep" 200)|$(verdict "$ep" 200)")
fi

echo "== (b) pcmac commands JOURNAL OUT"
declare -A cmd_secs conv_secs conv_cpu conv_peak
for n in $sizes; do
  [ "$n" -ge 10000 ] || continue
  # Under a second even at 100,000 rows: always the fastest of several runs.
  measure "$repeat" "$pcmac" commands "$data/$n/journal.xlsx" "$data/$n/commands.txt"
  cmd_secs[$n]=$secs
  lines=$( [ -f "$data/$n/commands.txt" ] && wc -l <"$data/$n/commands.txt" || echo 0)
  echo "   N=$n: ${secs} s (cpu ${cpu} s), ${peak} MB, $lines lines written"
  target=""; r="-"; v="-"
  if [ "$n" -eq 10000 ]; then
    target="<= 0.5 s"; r=$(ratio "$secs" 0.5); v=$(verdict "$secs" 0.5)
  else
    against_10k "$secs" "${cmd_secs[10000]:-}"
  fi
  rows+=("commands|$n|$secs|$cpu|$peak|$target|$r|$v")
done

echo "== (c) pcmac convert PRINTOUT JOURNAL OUT.xlsx --report R (all columns)"
for n in $sizes; do
  measure "$(runs_for "$n")" "$pcmac" convert "$data/$n/printout.txt" "$data/$n/journal.xlsx" \
    "$data/$n/table.xlsx" --report "$data/$n/report.AAG"
  conv_secs[$n]=$secs; conv_cpu[$n]=$cpu; conv_peak[$n]=$peak
  echo "   N=$n: ${secs} s (cpu ${cpu} s), ${peak} MB; $(head -c 200 "$data/last.out" | tr -d '\r' | head -1)"
  target=""; r="-"; v="-"
  if [ "$n" -eq 10000 ]; then
    target="<= 2.0 s, <= 300 MB"; r="$(ratio "$secs" 2.0) / $(ratio "$peak" 300)"
    v=$( [ "$(verdict "$secs" 2.0)" = met ] && [ "$(verdict "$peak" 300)" = met ] && echo met || echo MISSED)
  elif [ "$n" -gt 10000 ]; then
    against_10k "$secs" "${conv_secs[10000]:-}"
  fi
  rows+=("convert|$n|$secs|$cpu|$peak|$target|$r|$v")
  if [ "$n" -ge 100000 ] && [ "$secs" != failed ]; then
    rows+=("convert peak|$n|-|-|$peak|<= 150 MB|$(ratio "$peak" 150)|$(verdict "$peak" 150)")
  fi
done

echo "== (c2) the floor: libxlsxwriter alone writes the cells of the same result (bench_cells"
echo "   dumps them, bench_floor writes them as SaveAs did before the streamed save), against"
echo "   pcmac convert; beside it the limit: the same sheets' XML through the fast deflater (bench_limit)"
for n in $sizes; do
  [ "$n" -ge 10000 ] || continue
  [ "${conv_secs[$n]:-failed}" != failed ] || continue
  "$build/bench/bench_cells" "$data/$n/printout.txt" "$data/$n/journal.xlsx" "$data/$n/cells.txt" ||
    { echo "   FAILED: bench_cells N=$n" >&2; continue; }
  measure "$(runs_for "$n")" "$build/bench/bench_floor" "$data/$n/cells.txt" "$data/$n/floor.xlsx"
  [ "$secs" != failed ] || continue
  r=$(ratio "${conv_secs[$n]}" "$secs"); rc=$(ratio "${conv_cpu[$n]}" "$cpu")
  floor_secs=$secs; floor_cpu=$cpu
  echo "   N=$n: floor ${secs} s (cpu ${cpu} s), ${peak} MB, $(stat -c %s "$data/$n/floor.xlsx") bytes;" \
    "convert / floor: ${r} wall, ${rc} cpu; convert's file $(stat -c %s "$data/$n/table.xlsx") bytes"
  rows+=("floor|$n|$secs|$cpu|$peak|-|-|-")
  rows+=("convert / floor|$n|-|-|-|<= 0.7 x floor|$r (cpu $rc)|$(verdict "$r" 0.7)")
  measure "$(runs_for "$n")" "$build/bench/bench_limit" "$data/$n/cells.txt" "$data/$n/limit.zip"
  if [ "$secs" != failed ]; then
    echo "   N=$n: limit ${secs} s (cpu ${cpu} s), ${peak} MB, $(stat -c %s "$data/$n/limit.zip") bytes;" \
      "limit / floor: $(ratio "$secs" "$floor_secs") wall, $(ratio "$cpu" "$floor_cpu") cpu;" \
      "convert / limit: $(ratio "${conv_secs[$n]}" "$secs") wall, $(ratio "${conv_cpu[$n]}" "$cpu") cpu"
    rows+=("limit|$n|$secs|$cpu|$peak|-|$(ratio "$cpu" "$floor_cpu") x floor cpu|-")
  fi
  rm -f "$data/$n/cells.txt"
done

echo "== (c3) pcmac compare OLD NEW JOURNAL OUT.xlsx against convert NEW JOURNAL OUT.xlsx (all columns)"
# least NAME VALUE: NAME becomes VALUE when it is empty or VALUE is smaller.
least() { if [ -z "${!1}" ] || awk -v a="$2" -v b="${!1}" 'BEGIN { exit !(a < b) }'; then printf -v "$1" '%s' "$2"; fi; }
# In turn, one run of each at a time, so that a change in the machine's load
# falls on both; the fastest of each counts.
for n in $sizes; do
  [ "$n" -ge 10000 ] || continue
  best_convert=""; best_ccpu=""; best_compare=""; best_cpu=""; compare_peak=0
  for ((i = 0; i < $(runs_for "$n"); i++)); do
    measure 1 "$pcmac" convert "$data/$n/printout-later.txt" "$data/$n/journal.xlsx" \
      "$data/$n/later.xlsx" --report "$data/$n/report.AAG"
    [ "$secs" != failed ] || { best_convert=failed; break; }
    least best_convert "$secs"; least best_ccpu "$cpu"
    measure 1 "$pcmac" compare "$data/$n/printout.txt" "$data/$n/printout-later.txt" \
      "$data/$n/journal.xlsx" "$data/$n/changes.xlsx"
    [ "$secs" != failed ] || { best_compare=failed; break; }
    least best_compare "$secs"; least best_cpu "$cpu"; compare_peak=$peak
  done
  echo "   N=$n: compare ${best_compare} s (cpu ${best_cpu} s), ${compare_peak} MB; convert of the newer one" \
    "${best_convert} s (cpu ${best_ccpu} s); $(head -1 "$data/last.out")"
  target=""; r="-"; v="-"
  if [ "$best_compare" != failed ] && [ "$best_convert" != failed ]; then
    r="$(ratio "$best_compare" "$best_convert") x convert (cpu $(ratio "$best_cpu" "$best_ccpu") x)"
    if [ "$n" -eq 10000 ]; then
      limit=$(awk -v t="$best_convert" 'BEGIN { printf "%.2f", 1.2 * t }')
      target="<= 1.2 x convert = $limit s"; v=$(verdict "$best_compare" "$limit")
    fi
  fi
  rows+=("compare|$n|$best_compare|$best_cpu|$compare_peak|$target|$r|$v")
done

echo "== (c4) pcmac trend JOURNAL OUT.xlsx over 30 printouts of 10,000 links against the sum of"
echo "   30 runs of pcmac missing (which read and match the same files)"
for n in $sizes; do
  [ "$n" -eq 10000 ] || continue
  printouts=("$data/$n"/series-*.txt)
  best_trend=""; best_tcpu=""; trend_peak=0; best_missing=""; best_mcpu=""
  for ((i = 0; i < $(runs_for "$n"); i++)); do
    measure 1 "$pcmac" trend "$data/$n/journal.xlsx" "$data/$n/trend.xlsx" "${printouts[@]}"
    [ "$secs" != failed ] || { best_trend=failed; break; }
    least best_trend "$secs"; least best_tcpu "$cpu"
    if awk -v a="$peak" -v b="$trend_peak" 'BEGIN { exit !(a > b) }'; then trend_peak=$peak; fi
    summary=$(head -1 "$data/last.out")
    total=0; total_cpu=0
    for printout in "${printouts[@]}"; do
      measure 1 "$pcmac" missing "$printout" "$data/$n/journal.xlsx"
      [ "$secs" != failed ] || { total=failed; break; }
      total=$(awk -v a="$total" -v b="$secs" 'BEGIN { printf "%.2f", a + b }')
      total_cpu=$(awk -v a="$total_cpu" -v b="$cpu" 'BEGIN { printf "%.2f", a + b }')
    done
    [ "$total" != failed ] || { best_missing=failed; break; }
    least best_missing "$total"; least best_mcpu "$total_cpu"
  done
  echo "   N=$n x ${#printouts[@]}: trend ${best_trend} s (cpu ${best_tcpu} s), ${trend_peak} MB; ${summary:-}"
  echo "   ${#printouts[@]} x missing: ${best_missing} s (cpu ${best_mcpu} s)"
  target=""; r="-"; v="-"
  if [ "$best_trend" != failed ] && [ "$best_missing" != failed ]; then
    limit=$(awk -v t="$best_missing" 'BEGIN { printf "%.2f", 1.3 * t }')
    target="<= 1.3 x missing = $limit s"
    r="$(ratio "$best_trend" "$best_missing") x missing (cpu $(ratio "$best_tcpu" "$best_mcpu") x)"
    v=$(verdict "$best_trend" "$limit")
  fi
  rows+=("30 x missing|$n x 30|$best_missing|$best_mcpu|-|-|-|-")
  rows+=("trend|$n x 30|$best_trend|$best_tcpu|$trend_peak|$target|$r|$v")
  rows+=("trend peak|$n x 30|-|-|$trend_peak|<= 200 MB|$(ratio "$trend_peak" 200)|$(verdict "$trend_peak" 200)")
done

echo "== (d) where the time of a conversion goes (bench_phases, all columns)"
for n in $sizes; do
  [ "$n" -ge 10000 ] || continue
  if "$build/bench/bench_phases" "$data/$n/printout.txt" "$data/$n/journal.xlsx" "$data/$n/phases.xlsx" \
    >"$data/phases.out"; then
    cat "$data/phases.out"
    if [ "$n" -eq 10000 ]; then
      read -r _ t _ _ c _ < <(grep '^  WriteTable ' "$data/phases.out")
      rows+=("WriteTable|$n|$t|$c|-|<= 0.15 s|$(ratio "$t" 0.15)|$(verdict "$t" 0.15)")
    fi
  else
    echo "   FAILED: bench_phases N=$n" >&2
  fi
done

echo "== (e) the desktop program (offscreen, scripted prompts): its worker against the same"
echo "   steps headless, then the workbook window over the result, and sorting it by a title"
for n in $sizes; do
  [ "$n" -eq 10000 ] || continue
  for program in bench_desktop bench_window bench_wait bench_sort; do
    "$build/bench/$program" "$data/$n/printout.txt" "$data/$n/journal.xlsx" ||
      echo "   FAILED: $program N=$n" >&2
  done
done

echo "== (f) instructions of the input steps at 10,000 links (callgrind, one step counted at a time):"
echo "   the printout's parse and the journal's opening, together at most 0.2 G"
for n in $sizes; do
  [ "$n" -eq 10000 ] || continue
  command -v valgrind >/dev/null || { echo "   valgrind is not installed"; break; }
  sum=0
  for step in ParsePrintout OpenWorkbook; do
    valgrind --tool=callgrind --collect-atstart=no --toggle-collect="Excel_Class::$step*" \
      --callgrind-out-file="$data/input.cg" "$build/bench/bench_input" "$data/$n/printout.txt" \
      "$data/$n/journal.xlsx" >/dev/null 2>"$data/input.err" || { echo "   FAILED: bench_input $step" >&2; continue; }
    count=$(sed -n 's/.*Collected : \([0-9]*\).*/\1/p' "$data/input.err")
    sum=$((sum + count))
    echo "   $step: $(awk -v c="$count" 'BEGIN { printf "%.3f G", c / 1e9 }')"
  done
  g=$(awk -v c="$sum" 'BEGIN { printf "%.3f", c / 1e9 }')
  echo "   together: $g G instructions"
  rows+=("input instructions|$n|-|-|-|<= 0.2 G|$(ratio "$g" 0.2)|$(verdict "$g" 0.2)")
done

echo "== (g) the server lock, plain against our own, and the lookup of a member by name (bench_lock)"
"$build/bench/bench_lock" || echo "   FAILED: bench_lock" >&2

# Instruction counts: callgrind's totals, and the inclusive count of one
# function of a run (the first line that names it). awk reads to the end:
# leaving early would end callgrind_annotate on a broken pipe, and the script with it.
ir_total() { callgrind_annotate "$1" 2>/dev/null | awk '/PROGRAM TOTALS/ && !n++ { gsub(",", "", $1); print $1 }'; }
ir_of() {
  callgrind_annotate --inclusive=yes --threshold=100 "$1" 2>/dev/null |
    awk -v f="$2" '!found && index($0, f) { gsub(",", "", $1); print $1; found = 1 } END { if (!found) print 0 }'
}
giga() { awk -v a="$1" 'BEGIN { printf "%.3f G", a / 1e9 }'; }
callgrind() { valgrind --tool=callgrind --callgrind-out-file="$1" "${@:2}" >"$data/last.out" 2>&1; }

if [ "${BENCH_CALLGRIND:-1}" = 1 ] && command -v valgrind >/dev/null; then
  echo "== (h) instructions (callgrind): convert against the floor, and the steps of a conversion"
  for n in $sizes; do
    [ "$n" -ge 10000 ] || continue
    [ "$n" -lt 100000 ] || [ "${BENCH_CALLGRIND_100K:-0}" = 1 ] || continue
    cg=$data/cg-$n
    "$build/bench/bench_cells" "$data/$n/printout.txt" "$data/$n/journal.xlsx" "$data/$n/cells.txt" &&
      callgrind "$cg.floor" "$build/bench/bench_floor" "$data/$n/cells.txt" "$data/$n/floor.xlsx" &&
      callgrind "$cg.limit" "$build/bench/bench_limit" "$data/$n/cells.txt" "$data/$n/limit.zip" &&
      callgrind "$cg.convert" "$pcmac" convert "$data/$n/printout.txt" "$data/$n/journal.xlsx" \
        "$data/$n/table.xlsx" --report "$data/$n/report.AAG" &&
      callgrind "$cg.phases" "$build/bench/bench_phases" "$data/$n/printout.txt" "$data/$n/journal.xlsx" \
        "$data/$n/phases.xlsx" || { echo "   FAILED: callgrind N=$n" >&2; continue; }
    rm -f "$data/$n/cells.txt"
    floor=$(ir_total "$cg.floor"); convert=$(ir_total "$cg.convert"); limit=$(ir_total "$cg.limit")
    write=$(ir_of "$cg.phases" "Excel_Class::WriteTable()")
    parse=$(ir_of "$cg.phases" "Excel_Class::ParsePrintout(")
    journal=$(ir_of "$cg.phases" "Excel_Class::MatchJournal(")
    save=$(ir_of "$cg.phases" "WorkbookObject::DispatchUnlocked(")
    # The floor's own writing, without its reading of the dumped cells.
    floor_write=0
    for f in workbook_close worksheet_write_string worksheet_write_number worksheet_write_blank \
      worksheet_write_boolean; do
      floor_write=$((floor_write + $(ir_of "$cg.floor" "$f")))
    done
    echo "   N=$n: convert $(giga "$convert"), floor $(giga "$floor"), limit $(giga "$limit")" \
      "($(ratio "$limit" "$floor") x floor); WriteTable $(giga "$write");" \
      "ParsePrintout $(giga "$parse") + MatchJournal $(giga "$journal"); SaveAs $(giga "$save")" \
      "against the floor's writing $(giga "$floor_write")"
    rows+=("convert / floor Ir|$n|-|-|-|<= 0.7 x floor|$(ratio "$convert" "$floor")|$(verdict "$(ratio "$convert" "$floor")" 0.7)")
    rows+=("limit / floor Ir|$n|-|-|-|-|$(ratio "$limit" "$floor")|-")
    if [ "$n" -eq 10000 ]; then
      rows+=("WriteTable Ir|$n|-|-|-|<= 0.2 G|$(giga "$write")|$(verdict "$write" 200000000)")
      rows+=("SaveAs / floor Ir|$n|-|-|-|<= 1.03 x floor|$(ratio "$save" "$floor_write")|$(verdict "$(ratio "$save" "$floor_write")" 1.03)")
    fi
  done
fi

echo
echo "== load after: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"
echo "== results (seconds: wall time, fastest of the runs; cpu: user + system, least of the runs;"
echo "   peak: largest resident set). Targets are wall time; on a busy machine compare cpu too."
{
  echo "case|N|seconds|cpu s|peak MB|target|ratio|verdict"
  printf '%s\n' "${rows[@]}"
} | awk -F'|' '{ printf "%-20s %-13s %-8s %-6s %-8s %-24s %-12s %s\n", $1, $2, $3, $4, $5, $6, $7, $8 }'
