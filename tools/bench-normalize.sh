#!/usr/bin/env bash
# Times `kerbmaze-tool normalize` of the worst-case set (256 levels of the
# longest records) against a plain copy of the same file with cp, and against
# a copy flushed to the disk as normalize flushes its file (dd conv=fsync),
# alternating, in DIRECTORY (default: the system's temporary directory), and
# prints the medians, the ratios and bench-level's cost of each step. Needs a build made
# with -DKERBMAZE_SANITIZE=OFF -DCMAKE_BUILD_TYPE=Release in BUILD (default
# build/release). Not a test.
#   tools/bench-normalize.sh [DIRECTORY] [ROUNDS]
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD:-$root/build/release}
rounds=${2:-40}
for program in kerbmaze-tool make-demo bench-level; do
  [ -x "$build/$program" ] || { echo "bench-normalize: build $program in $build first" >&2; exit 1; }
done
work=$(mktemp -d "${1:-${TMPDIR:-/tmp}}/kerbmaze-normalize-XXXXXX") || exit 1
trap 'rm -rf "$work"' EXIT
"$build/make-demo" --worst-case "$work/set.dat" || exit 1

# Microseconds taken by the command given.
elapsed() {
  local start=$EPOCHREALTIME
  "$@" || exit 1
  local end=$EPOCHREALTIME
  echo $(( (${end/./} - ${start/./}) ))
}
for _ in $(seq "$rounds"); do
  echo "normalize $(elapsed "$build/kerbmaze-tool" normalize "$work/set.dat" "$work/normalized.dat")"
  echo "copy $(elapsed cp "$work/set.dat" "$work/copy.dat")"
  echo "flushed $(elapsed dd if="$work/set.dat" of="$work/flushed.dat" bs=1M conv=fsync status=none)"
done >"$work/times.txt"
cmp -s "$work/set.dat" "$work/normalized.dat" || echo "bench-normalize: the normalized set differs" >&2

median() { awk -v what="$1" '$1 == what { print $2 }' "$work/times.txt" | sort -n | awk '
  { t[NR] = $1 } END { print t[int((NR + 1) / 2)] }'; }
normalize=$(median normalize)
copy=$(median copy)
flushed=$(median flushed)
echo "worst-case set, $(stat -c %s "$work/set.dat") bytes, in $(df --output=fstype "$work" | tail -1) $(dirname "$work"), $rounds rounds each, alternating:"
awk -v n="$normalize" -v c="$copy" -v f="$flushed" 'BEGIN {
  printf "kerbmaze-tool normalize:  median %7.2f ms\n", n / 1000
  printf "cp:                       median %7.2f ms   normalize / cp: %.2f x\n", c / 1000, n / c
  printf "dd conv=fsync (flushed):  median %7.2f ms   normalize / dd: %.2f x\n", f / 1000, n / f }'
echo "in-process steps (bench-level):"
"$build/bench-level" "$work"
