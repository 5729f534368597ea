// Changing one cell of the working level: burial rules, links, automatic
// connections, the modified mark and repainting.
#include "edit/tile_placement.h"

#include "edit/report_error.h"
#include "edit/working_level.h"
#include "level/objects.h"
#include "settings/settings.h"
#include "ui/messages.h"

namespace {

bool Has(TileCode tile, uint32_t flag) { return (TileAttributes(tile) & flag) != 0; }

// The refusal of the burial rules for tile going onto layer over or under the
// cell's other tile, reported; false when the placement may go ahead.
bool RefusedByRules(TileCode tile, MapLayer layer, TileCode topTile) {
  if (layer == LAYER_TOP) {
    if (Has(tile, TILE_MUST_BURY)) {
      ReportError(300, "Tile '%s' must be buried", TileName(tile));
      return true;
    }
    return false;
  }
  if (tile == FLOOR) return false;
  if (!Has(tile, TILE_BURIABLE)) {
    ReportError(301, "Tile '%s' can't be buried", TileName(tile));
    return true;
  }
  if (tile == CLONE_MCHN) {
    if (!Has(topTile, TILE_CLONABLE)) {
      ReportError(302, "Tile '%s' can't be cloned", TileName(topTile));
      return true;
    }
    return false;
  }
  if (!Has(topTile, TILE_CLONABLE) && !Has(topTile, TILE_SLIDE)) {
    ReportError(303, "Cannot place objects under '%s'", TileName(topTile));
    return true;
  }
  return false;
}

}  // namespace

void PlaceTile(int cell, TileCode tile, MapLayer layer, bool addMonster) {
  if (gSettings.READONLY != 0 || cell < 0 || cell >= LAYER_CELLS) return;
  LevelMap& map = gWorkingLevel;
  const int x = CellX(cell), y = CellY(cell);
  if (gSettings.CHECK != 0 && RefusedByRules(tile, layer, map.top[cell])) return;
  TileCode* slot = layer == LAYER_TOP ? &map.top[cell] : &map.bottom[cell];
  if (*slot == tile) return;
  ClearCellLinks(&map, *slot, x, y);
  *slot = tile;
  // A full table adds nothing; the tile stays placed all the same.
  if (addMonster) AddMonster(&map, x, y);
  switch (tile) {
    case CLONE_BUTTON:
      if (PreviousTile == CLONE_MCHN &&
          map.bottom[MapCell(gRememberedMachine.x, gRememberedMachine.y)] == CLONE_MCHN)
        AddClone(&map, x, y, gRememberedMachine.x, gRememberedMachine.y);
      break;
    case TRAP_BUTTON:
      // The remembered trap may have been overwritten since; the link is made anyway.
      if (PreviousTile == TRAP) AddTrap(&map, x, y, gRememberedMachine.x, gRememberedMachine.y);
      break;
    case CLONE_MCHN:
      // A monster standing on a clone machine is a template, not a moving monster.
      if (layer == LAYER_BOTTOM && Has(map.top[cell], TILE_MONSTER)) RemoveMonster(&map, x, y);
      gRememberedMachine = {x, y};
      break;
    case TRAP:
      gRememberedMachine = {x, y};
      break;
  }
  MarkLevelModified(true);
  UiInvalidateMapRect(CellRect(x, y), false);
  UiInvalidatePane(UI_PANE_INFO, true);
}

void PlaceCurrentTile(int cell, bool rightButton) {
  const TileCode tile = CurrentTile;
  const bool monster = Has(tile, TILE_MONSTER);
  if (!rightButton) {
    PlaceTile(cell, tile, LAYER_TOP, monster);
    PlaceTile(cell, FLOOR, LAYER_BOTTOM, false);
  } else if (monster) {
    PlaceTile(cell, tile, LAYER_TOP, false);
  } else {
    PlaceTile(cell, tile, LAYER_BOTTOM, false);
  }
}

void EraseCell(int cell) {
  if (gSettings.READONLY != 0 || cell == NO_CELL || EditMode != MODE_PLACE) return;
  if (gLevelSet.count == 0) return;
  if (gWorkingLevel.top[cell] == FLOOR && gWorkingLevel.bottom[cell] == FLOOR) return;
  if (TakeUndoSnapshot(false) != gBackspaceSnapshot) gBackspaceSnapshot = TakeUndoSnapshot(true);
  PlaceTile(cell, FLOOR, LAYER_TOP, false);
  PlaceTile(cell, FLOOR, LAYER_BOTTOM, false);
}

void ClearCellLinks(LevelMap* map, TileCode oldTile, int x, int y) {
  if (Has(oldTile, TILE_MONSTER)) {
    RemoveMonster(map, x, y);
    return;
  }
  switch (oldTile) {
    case CLONE_BUTTON: RemoveCloneButton(map, x, y); break;
    case TRAP_BUTTON: RemoveTrapButton(map, x, y); break;
    case TRAP: RemoveTrap(map, x, y); break;
    case CLONE_MCHN: RemoveCloneMachine(map, x, y); break;
  }
}

UiRect CellRect(int x, int y) {
  const int m = gSettings.BITMAP_MULTIPLIER;
  return {x * m - ScrollX, y * m - ScrollY, (x + 1) * m - ScrollX - 1, (y + 1) * m - ScrollY - 1};
}

int CellAtPoint(int px, int py) {
  const int m = gSettings.BITMAP_MULTIPLIER;
  return MapCell((px + ScrollX) / m, (py + ScrollY) / m);
}
