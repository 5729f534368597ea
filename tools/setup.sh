#!/usr/bin/env bash
# Installs what the builds and tests need (as root, idempotent) and creates the
# project's own 32-bit Wine prefix inside the build tree. Quick when all is present.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

packages=(cmake ninja-build g++ clang libclang-rt-14-dev googletest mingw-w64 wine wine64 wine32:i386
          xvfb xauth x11-utils xdotool libx11-dev imagemagick ffmpeg ghostscript halibut tworld libstb-dev
          python3 chromium)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  if ! dpkg --print-foreign-architectures | grep -qx i386; then
    dpkg --add-architecture i386
  fi
  apt-get -o DPkg::Lock::Timeout=600 update -qq
  DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install -y -qq "${missing[@]}" >/dev/null
fi

# The Wine prefix lives in the build tree and never touches ~/.wine.
export WINEPREFIX="$root/build/wineprefix" WINEARCH=win32 WINEDEBUG=-all
if [ ! -f "$WINEPREFIX/.kerbmaze-ready" ]; then
  echo "setup: creating Wine prefix $WINEPREFIX"
  rm -rf "$WINEPREFIX"
  mkdir -p "$WINEPREFIX"
  env -u DISPLAY wineboot -i >/dev/null 2>&1 || true
  # Without a window manager, X11 windows that Wine manages wait 2 s on destroy.
  env -u DISPLAY wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null 2>&1
  wineserver -w
  touch "$WINEPREFIX/.kerbmaze-ready"
fi
# A program that crashes ends at once with winedbg's backtrace on its error
# output, instead of waiting for someone to close Wine's crash dialog; also
# for a prefix made before this setting.
if ! grep -q '^"ShowCrashDialog"=dword:00000000' "$WINEPREFIX/user.reg"; then
  env -u DISPLAY wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f \
    >/dev/null 2>&1
  wineserver -w
fi
