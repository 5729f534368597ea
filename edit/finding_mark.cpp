// The mark on the cell a finding of Check Level Set points at.
#include "edit/finding_mark.h"

#include "edit/tile_placement.h"
#include "level/level_map.h"
#include "ui/ui.h"

int FindingMark = NO_CELL;

namespace {

void RepaintMark() {
  if (FindingMark != NO_CELL)
    UiInvalidateMapRect(CellRect(CellX(FindingMark), CellY(FindingMark)), false);
}

}  // namespace

void SetFindingMark(int cell) {
  RepaintMark();
  FindingMark = cell >= 0 && cell < LAYER_CELLS ? cell : NO_CELL;
  RepaintMark();
}

void ClearFindingMark() { SetFindingMark(NO_CELL); }
