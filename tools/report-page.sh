#!/usr/bin/env bash
# Retakes docs/report-page.png after a build: the web page that kerbmaze-tool
# report writes of the demo set, as headless Chromium shows it. The browser is
# the one CHROMIUM names, else chromium on the PATH.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
native=$root/build/native
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$native/make-demo" "$work/demo.dat"
"$native/kerbmaze-tool" report "$work/demo.dat" "$work/web"
browser=${CHROMIUM:-$(command -v chromium)}
# No background traffic, and a profile of its own; as root Chromium starts only without its sandbox.
flags=(--headless --disable-gpu --no-first-run --disable-background-networking --disable-component-update
       --disable-sync --user-data-dir="$work/profile" --hide-scrollbars --window-size=1280,900)
[ "$(id -u)" -ne 0 ] || flags+=(--no-sandbox)
"$browser" "${flags[@]}" --screenshot="$root/docs/report-page.png" "file://$work/web/index.html" 2>/dev/null
echo "report-page: wrote $root/docs/report-page.png"
