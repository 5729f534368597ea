#!/usr/bin/env bash
# Builds the editor for Windows and the demo level set, then starts KERBMAZE.EXE
# under Wine on the demo set: on your display when DISPLAY is set, else in a
# private headless Xvfb. Ends when the editor is closed (or with Ctrl+C).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/setup.sh"
build="$root/build"
jobs=$(nproc)
cmake -S "$root" -B "$build/native" -G Ninja >/dev/null
cmake --build "$build/native" -j "$jobs" --target kerbmaze-tool make-demo
cmake -S "$root" -B "$build/cross" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw32.cmake" >/dev/null
cmake --build "$build/cross" -j "$jobs" --target kerbmaze
"$build/native/make-demo" "$build/demo.dat"
"$build/native/kerbmaze-tool" info "$build/demo.dat"

export WINEPREFIX="$build/wineprefix" WINEARCH=win32 WINEDEBUG=-all
# Playtest > Play in Tile World works at once with Debian's Tile World, unless
# the settings beside the editor already name a Tile World of their own.
ini="$build/cross/KERBMAZE.INI"
if ! grep -qi '^TWORLD_FILE=' "$ini" 2>/dev/null; then
  printf 'TWORLD_FILE=%s\r\n' "$(winepath -w /usr/games/tworld)" >>"$ini"
fi
pids=()
cleanup() { for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done; }
trap cleanup EXIT
if [ -n "${DISPLAY:-}" ]; then
  echo "run: starting KERBMAZE.EXE on your display $DISPLAY"
else
  . "$root/tools/xvfb.sh"
  start_xvfb 1280x1024x24
  pids+=("$xvfb_pid")
  echo "run: DISPLAY is not set, so KERBMAZE.EXE runs in a private Xvfb on $DISPLAY;"
  echo "run: look at it with: DISPLAY=$DISPLAY import -window root shot.png (Ctrl+C ends it)"
fi
# The autosave file CHIPSAVE.DAT goes to the directory the editor starts in.
cd "$build"
wine "$build/cross/KERBMAZE.EXE" "$(winepath -w "$build/demo.dat")" &
pids+=($!)
wait "${pids[-1]}"
