#!/usr/bin/env bash
# Renders docs/print-page.png: level 2 of the demo set as KERBMAZE's Print
# sends it to a colour PostScript printer (the reports tests' own printer in
# the project's Wine prefix), drawn by ghostscript at 100 dpi. Run
# tools/test.sh once first so that the cross build exists.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build"
work=$(mktemp -d)
export WINEPREFIX="$build/wineprefix" WINEARCH=win32 WINEDEBUG=-all
number=$((90 + RANDOM % 100))
while [ -e "/tmp/.X$number-lock" ]; do number=$((number + 1)); done
Xvfb ":$number" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
cleanup() { kill "$xvfb" 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT
for _ in $(seq 50); do [ -e "/tmp/.X$number-lock" ] && break; sleep 0.1; done
export DISPLAY=:$number
cd "$build/cross"
KERBMAZE_PRINTED_PAGE="$work/page.ps" timeout 120 wine reports_wintests.exe \
  --gtest_filter=PrintTest.EveryCellOfADemoLevelIsPrintedAsTheMapViewDrawsIt
gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=png16m -r100 -sOutputFile="$root/docs/print-page.png" \
  "$work/page.ps"
echo "printed page: $root/docs/print-page.png"
