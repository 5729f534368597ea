#!/usr/bin/env bash
# Builds the native, fuzz and cross builds and runs every test: native tests
# under AddressSanitizer and UBSan, fuzz smoke runs, and the Windows programs
# and their tests under Wine in a headless X display. Exits non-zero on any failure.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/setup.sh" || exit 1
jobs=$(nproc)
build="$root/build"
status=0

configure_and_build() {  # name, extra cmake arguments...
  local name=$1; shift
  cmake -S "$root" -B "$build/$name" -G Ninja "$@" >/dev/null || return 1
  cmake --build "$build/$name" -j "$jobs" || return 1
}

configure_and_build native || exit 1
configure_and_build fuzz -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DKERBMAZE_FUZZ=ON || exit 1
configure_and_build cross -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw32.cmake" || exit 1
# The release zip, kerbmaze-VERSION-win32.zip in build/cross, which its tests read.
cmake --build "$build/cross" --target package >/dev/null || exit 1

# One headless display and one persistent wineserver for the whole run.
export WINEPREFIX="$build/wineprefix" WINEARCH=win32 WINEDEBUG=-all
. "$root/tools/xvfb.sh"
start_xvfb 1280x1024x24 || exit 1
wineserver -p
cleanup() { wineserver -k 2>/dev/null; kill "$xvfb_pid" 2>/dev/null; }
trap cleanup EXIT
# Start Wine's own background processes now, away from CTest's output pipes:
# started by a test, they would inherit its pipes and CTest would wait for them.
wine wineboot >/dev/null 2>&1 </dev/null
# The desktop, whose process also shows the notification area, is held open
# for the whole run: otherwise it closes whenever no Wine program runs, and the
# next test to show a window starts it again with that test's output pipes.
wine "$build/cross/desktop-keeper.exe" >/dev/null 2>&1 </dev/null &
for _ in $(seq 100); do
  for pid in $(pgrep -f 'explorer.exe /desktop'); do
    grep -qz "^WINEPREFIX=$WINEPREFIX\$" "/proc/$pid/environ" 2>/dev/null && break 2
  done
  sleep 0.1
done

for name in native fuzz cross; do
  echo "== $name tests"
  ctest --test-dir "$build/$name" -j "$jobs" --output-on-failure || status=1
done
exit $status
