// The tile picker's rules: the names its list shows, the tile a chosen name
// gives, and what choosing a tile does.
#pragma once
#include <cstddef>

#include "level/tiles.h"
#include "ui/ui.h"

// The list's text for a tile code: its name in upper case, so "<combination>"
// reads "<COMBINATION>". Writes at most size - 1 characters and a zero; an
// unknown code gives "UNKNOWN".
void TilePickerName(unsigned code, char* text, size_t size);

// The tile a list entry names: the first code whose name equals text without
// regard to case, so a name two codes share gives the lower code. FLOOR when
// no name matches.
TileCode TileFromPickerName(const char* text);

// The picker's OK on the entry text: the tile becomes current, the former one
// previous. Returns false, nothing changed, after "Tile '%s' cannot be placed
// on the map" in a box owned by picker for an internal tile while CHECK is on.
bool ChoosePickerTile(UiWindow picker, const char* text);
