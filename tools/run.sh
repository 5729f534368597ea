#!/usr/bin/env bash
# Builds everything and starts the editor on the demo level set, under Wine.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/setup.sh"
build="$root/build"
cmake -S "$root" -B "$build/native" -G Ninja >/dev/null
cmake --build "$build/native" -j "$(nproc)" --target kerbmaze-tool make-demo
"$build/native/make-demo" "$build/demo.dat"
"$build/native/kerbmaze-tool" info "$build/demo.dat"
