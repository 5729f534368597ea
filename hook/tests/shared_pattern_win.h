// A recognisable set of values for Larknest's nine shared variables, written
// by one process and looked for by another.
#pragma once
#include <windows.h>

#include "hook/larknest.h"

// Gives each variable its own value made from seed.
inline void WriteSharedPattern(DWORD seed) {
  const DWORD base = seed << 8;
  bVidlarkRunning = base + 1;
  hhkLarknest = reinterpret_cast<HHOOK>(static_cast<UINT_PTR>(base + 2));
  hwndHook = reinterpret_cast<HWND>(static_cast<UINT_PTR>(base + 3));
  uHookMsg = base + 4;
  b5fps = base + 5;
  bEvenFrame = base + 6;
  hCursor = reinterpret_cast<HCURSOR>(static_cast<UINT_PTR>(base + 7));
  ptCursor.x = base + 8;
  ptCursor.y = base + 9;
  bClick = base + 10;
}

// The number of variables (a point counting twice) that differ from the pattern of seed.
inline int SharedPatternMisses(DWORD seed) {
  const DWORD base = seed << 8;
  const UINT_PTR seen[] = {
      static_cast<UINT_PTR>(bVidlarkRunning), reinterpret_cast<UINT_PTR>(hhkLarknest),
      reinterpret_cast<UINT_PTR>(hwndHook),   uHookMsg,
      static_cast<UINT_PTR>(b5fps),           static_cast<UINT_PTR>(bEvenFrame),
      reinterpret_cast<UINT_PTR>(hCursor),    static_cast<UINT_PTR>(ptCursor.x),
      static_cast<UINT_PTR>(ptCursor.y),      static_cast<UINT_PTR>(bClick)};
  int misses = 0;
  for (DWORD i = 0; i < sizeof seen / sizeof seen[0]; ++i)
    if (seen[i] != base + i + 1) ++misses;
  return misses;
}
