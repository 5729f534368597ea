// The editor's icon, Vidlark's four tray icons and its click-mark cursor, drawn in code.
#pragma once
#include "tools/tilegen/canvas.h"

// Vidlark's icons by resource id: 100 idle, 102 and 103 the two recording
// frames, 107 a failed frame write.
enum VidlarkIcon : unsigned {
  VIDLARK_IDLE = 100,
  VIDLARK_RECORDING_ALERT = 102,
  VIDLARK_RECORDING = 103,
  VIDLARK_WRITE_FAILED = 107,
};

// Each picture is `size` pixels square (16 or 32), CLEAR where transparent.
Canvas DrawEditorIcon(int size);
Canvas DrawVidlarkIcon(VidlarkIcon icon, int size);

// The 32 x 32 click mark, centred on its hot spot.
constexpr int CLICK_HOT_SPOT = 15;
Canvas DrawClickCursor();
