#!/usr/bin/env bash
# Takes docs/screenshot.png: KERBMAZE.EXE of the cross build on the demo set,
# at default settings (no KERBMAZE.INI), in a private Xvfb; then
# docs/standin.png: the stand-in CHIPS.EXE on the same set, its timer running. Run tools/run.sh or
# tools/test.sh once first so that both builds exist.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build"
work=$(mktemp -d)
export WINEPREFIX="$build/wineprefix" WINEARCH=win32 WINEDEBUG=-all
. "$root/tools/xvfb.sh"
start_xvfb 1280x1024x24
editor=
game=
cleanup() {
  [ -n "$editor" ] && kill "$editor" 2>/dev/null
  [ -n "$game" ] && kill "$game" 2>/dev/null
  kill "$xvfb_pid" 2>/dev/null; rm -rf "$work"
}
trap cleanup EXIT
cp "$build/cross/KERBMAZE.EXE" "$work/"
"$build/native/make-demo" "$work/demo.dat"
cd "$work"
wine "$work/KERBMAZE.EXE" "$(winepath -w "$work/demo.dat")" &
editor=$!
# The title names the first level once the set is shown; wait for it, bounded.
for _ in $(seq 100); do
  xwininfo -root -children 2>/dev/null | grep -q '"1: ' && break
  sleep 0.1
done
sleep 1
import -window root "$work/root.png"
# The screen around the window is black: trim it away.
convert "$work/root.png" -trim +repage "$root/docs/screenshot.png"
echo "screenshot: $root/docs/screenshot.png"
kill "$editor"; wait "$editor" 2>/dev/null || true; editor=

# The stand-in game on the demo set; its board's corner counts the ticks.
cp "$build/cross/CHIPS.EXE" "$work/"
cp "$work/demo.dat" "$work/CHIPS.DAT"
printf "[Chip's Challenge]\r\nCurrent Level=1\r\n" > "$work/ENTPACK.INI"
wine "$work/CHIPS.EXE" /inidir "$(winepath -w "$work")" &
game=$!
sleep 2.5
import -window root "$work/root.png"
convert "$work/root.png" -trim +repage "$root/docs/standin.png"
echo "screenshot: $root/docs/standin.png"
