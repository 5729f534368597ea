// The list of generated files: resource bitmaps, icons and cursor, and the review sheets.
#include "tools/tilegen/generated_files.h"

#include "tools/tilegen/contact_sheet.h"
#include "tools/tilegen/icon_art.h"
#include "tools/tilegen/tile_sheet.h"

// Draws the colour and mono tile bitmaps once and returns each output as a path with its encoded
// bytes, leaving the writing to the caller. The documentation sheets are made from the same two
// canvases as the bitmap resources, so a change to a tile reaches both together.
std::vector<GeneratedFile> GenerateFiles() {
  const Canvas colour = BuildColourTiles();
  const Canvas mono = BuildMonoTiles();
  // Packs one state's picture at 32 and 16 pixels into a single icon.
  auto icon = [](VidlarkIcon which) { return EncodeIcon({DrawVidlarkIcon(which, 32), DrawVidlarkIcon(which, 16)}); };
  return {
      {"shell/res/TILES.bmp", EncodeBmp(colour, 4)},
      {"shell/res/BWTILES.bmp", EncodeBmp(mono, 1)},
      {"shell/res/kerbmaze.ico", EncodeIcon({DrawEditorIcon(32), DrawEditorIcon(16)})},
      {"capture/res/vidlark.ico", icon(VIDLARK_IDLE)},
      {"capture/res/record1.ico", icon(VIDLARK_RECORDING_ALERT)},
      {"capture/res/record2.ico", icon(VIDLARK_RECORDING)},
      {"capture/res/writefail.ico", icon(VIDLARK_WRITE_FAILED)},
      {"capture/res/click.cur", EncodeCursor(DrawClickCursor(), CLICK_HOT_SPOT, CLICK_HOT_SPOT)},
      {"docs/tiles.png", EncodePng(ContactSheet(colour))},
      {"docs/tiles-bw.png", EncodePng(ContactSheet(mono))},
      {"docs/tiles-20px.png", EncodePng(PaletteSheet(colour))},
  };
}
