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
. "$root/tools/xvfb.sh"
start_xvfb 1280x1024x24
cleanup() { kill "$xvfb_pid" 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT
cd "$build/cross"
KERBMAZE_PRINTED_PAGE="$work/page.ps" timeout 120 wine reports_wintests.exe \
  --gtest_filter=PrintTest.EveryCellOfADemoLevelIsPrintedAsTheMapViewDrawsIt
gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=png16m -r100 -sOutputFile="$root/docs/print-page.png" \
  "$work/page.ps"
echo "printed page: $root/docs/print-page.png"
