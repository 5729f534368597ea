// The tile picker's names, the name-to-code rule and the CHECK refusal.
#include "dialogs/tile_picker.h"

#include <cctype>

#include "edit/editor_state.h"
#include "settings/settings.h"
#include "ui/messages.h"

namespace {

// A list entry carries only its text, so a choice is mapped back to a tile by name, tested against
// CHECK, and then written to the shared current and previous tiles.
constexpr int kRefusalTopic = 304;

bool SameWithoutCase(const char* a, const char* b) {
  for (; *a && *b; ++a, ++b)
    if (toupper(static_cast<unsigned char>(*a)) != toupper(static_cast<unsigned char>(*b)))
      return false;
  // The loop ends when either text does, so they match only if both ended: FORCE against FORCE -
  // RANDOM compares a zero with a space.
  return *a == *b;
}

}  // namespace

void TilePickerName(unsigned code, char* text, size_t size) {
  if (size == 0) return;
  const char* name = TileName(code);
  size_t i = 0;
  // One place is held back for the closing zero.
  for (; name[i] != '\0' && i + 1 < size; ++i)
    text[i] = static_cast<char>(toupper(static_cast<unsigned char>(name[i])));
  text[i] = '\0';
}

TileCode TileFromPickerName(const char* text) {
  for (unsigned code = 0; code < TILE_COUNT; ++code)
    if (SameWithoutCase(text, TileName(code))) return static_cast<TileCode>(code);
  return FLOOR;
}

bool ChoosePickerTile(UiWindow picker, const char* text) {
  const TileCode tile = TileFromPickerName(text);
  if (gSettings.CHECK == 1 && (TileAttributes(tile) & TILE_INTERNAL)) {
    ReportMessageTo(picker, kRefusalTopic, "Tile '%s' cannot be placed on the map", TileName(tile));
    return false;
  }
  // The old tile must be saved before the next line overwrites it.
  PreviousTile = CurrentTile;
  CurrentTile = tile;
  UiInvalidatePane(UI_PANE_INFO, true);
  return true;
}
