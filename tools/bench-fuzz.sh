#!/usr/bin/env bash
# Runs each libFuzzer target of the fuzz build on one core for SECONDS (default
# 60) from an empty corpus with a fixed seed, one after the other, and prints
# its executions per second and in total. Needs the fuzz build that
# tools/test.sh makes. Not a test.
#   tools/bench-fuzz.sh [SECONDS] [TARGET...]
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
shift $(($# > 0 ? 1 : 0))
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(clip_blocks_fuzz level_set_fuzz preview_fuzz settings_fuzz rle8_fuzz)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

printf '%-18s %12s %14s\n' target "exec/s" executions
for target in "${targets[@]}"; do
  program="$root/build/fuzz/$target"
  [ -x "$program" ] || { echo "bench-fuzz: build the fuzz build first ($program)" >&2; exit 1; }
  mkdir "$work/$target"
  # A crash ends the run early; its figures are then those up to the crash.
  "$program" -max_total_time="$seconds" -seed=1 -print_final_stats=1 \
    -artifact_prefix="$work/" "$work/$target" >"$work/$target.log" 2>&1
  status=$?
  awk -v name="$target" -v status="$status" '
    /^stat::number_of_executed_units:/ { runs = $2 }
    /^stat::average_exec_per_sec:/ { rate = $2 }
    END { printf "%-18s %12d %14d%s\n", name, rate, runs, status ? "  (stopped: status " status ")" : "" }
  ' "$work/$target.log"
done
