#!/usr/bin/env bash
# Runs bench-capture under Wine on a private display and, in the same run and
# over the same screen area, ffmpeg recording it with x11grab and its qtrle
# encoder at 10 frames per second; prints both figures. Needs the cross build
# that tools/test.sh makes. Not a test.
#   tools/bench-capture/run.sh [FRAMES]
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
frames=${1:-100}
bench="$root/build/cross/bench-capture.exe"
[ -f "$bench" ] || { echo "run.sh: build the cross build first ($bench)" >&2; exit 1; }

export WINEPREFIX="$root/build/wineprefix" WINEARCH=win32 WINEDEBUG=-all
. "$root/tools/xvfb.sh"
start_xvfb 1024x768x24 || exit 1
work=$(mktemp -d)
cleanup() { wineserver -k 2>/dev/null; kill "$xvfb_pid" 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT
wineserver -p
wine wineboot >/dev/null 2>&1 </dev/null

cd "$work" || exit 1
wine "$bench" "$frames" >bench.txt 2>&1 &
recorder=$!
# The recording has begun once its file exists; the window is at (0, 0).
for _ in $(seq 200); do [ -s capture.avi ] && break; sleep 0.05; done
/usr/bin/time -f '%U %S' -o ffmpeg-time.txt \
  ffmpeg -v error -y -f x11grab -framerate 10 -video_size 640x480 -i "$DISPLAY+0,0" \
    -frames:v "$frames" -c:v qtrle ffmpeg.mov
wait "$recorder"
cat bench.txt
read -r user system <ffmpeg-time.txt
recorded=$(ffprobe -v error -count_frames -select_streams v:0 -show_entries stream=nb_read_frames \
  -of default=nw=1:nk=1 ffmpeg.mov)
awk -v u="$user" -v s="$system" -v n="$recorded" -v b="$(stat -c %s ffmpeg.mov)" 'BEGIN {
  printf "ffmpeg x11grab + qtrle, same area: %d frames, %.2f ms CPU per frame (user %.2f s, system %.2f s); %d bytes, %.0f bytes per frame\n",
         n, (u + s) * 1000 / n, u, s, b, b / n }'
