// Copy, cut and paste of levels and map sections through the clipboard.
#include "clip/clipboard_transfer.h"

#include <algorithm>
#include <functional>
#include <new>

#include "clip/clip_blocks.h"
#include "edit/editor_state.h"
#include "edit/region.h"
#include "edit/tile_placement.h"
#include "edit/working_level.h"
#include "level/level_codec.h"
#include "level/level_list.h"
#include "level/objects.h"
#include "settings/level_options.h"
#include "settings/settings.h"
#include "ui/messages.h"
#include "ui/ui.h"

namespace {

// A set may hold no more than this many levels after a paste.
constexpr unsigned kPasteLimit = 255;

bool DistinctAndInSet(const std::vector<unsigned>& descending) {
  if (descending.empty() || descending.front() >= gLevelSet.count) return false;
  return std::adjacent_find(descending.begin(), descending.end()) == descending.end();
}

// Removes the levels inserted at the current index so far, leaving the set as
// it was before the paste.
void UndoInsertions(unsigned inserted) {
  for (unsigned i = 0; i < inserted; ++i) DeleteLevel(gLevelSet.entries, &gLevelSet.count, gCurrentLevel);
}

// Inserts copies of records at the current index, the last first, so that they
// end up in their order from there on. Returns false, the set left unchanged,
// when memory runs out.
bool InsertRecords(const std::vector<LevelEntry>& records) {
  const bool newPassword = gSettings.CB_NEWPASS != 0;
  for (unsigned i = 0; i < records.size(); ++i) {
    if (!InsertLevel(gLevelSet.entries, &gLevelSet.count, gCurrentLevel, LevelListSettings())) {
      UndoInsertions(i);
      return false;
    }
    LevelEntry* slot = &gLevelSet.entries[gCurrentLevel];
    ReleaseEntry(slot);
    if (!CopyEntry(slot, records[i], gCurrentLevel, newPassword, LevelListSettings())) {
      UndoInsertions(i + 1);
      return false;
    }
  }
  return true;
}

// Whether the clipboard call was done; a clipboard that another program kept
// open is told to the user, with what did not happen ("copied", "pasted").
bool ClipboardDone(UiClipResult result, const char* undone) {
  if (result == UI_CLIPBOARD_HELD)
    ReportMessage(351, "Another program is using the clipboard, so nothing was %s.\nTry again in a moment.",
                  undone);
  return result == UI_CLIPBOARD_DONE;
}

// Places a map section block with its top-left cell at (column, row); false,
// changing nothing, when the block is malformed.
bool PlaceSection(const std::vector<uint8_t>& block, int column, int row) {
  ClipSection section;
  if (!ParseSectionBlock(block.data(), block.size(), &section)) return false;
  const LevelMap& from = section.map;
  // The section brings its own links: a pasted button must not also be tied
  // to whatever trap or clone machine the palette's last choice remembers.
  const TileCode previousTile = PreviousTile;
  PreviousTile = FLOOR;
  for (int r = 0; r < section.height; ++r) {
    for (int c = 0; c < section.width; ++c) {
      const int cell = MapCell(column + c, row + r);
      if (cell == NO_CELL) continue;
      const int source = r * MAP_SIZE + c;
      PlaceTile(cell, FLOOR, LAYER_TOP, false);
      PlaceTile(cell, FLOOR, LAYER_BOTTOM, false);
      PlaceTile(cell, from.top[source], LAYER_TOP, false);
      PlaceTile(cell, from.bottom[source], LAYER_BOTTOM, false);
    }
  }
  PreviousTile = previousTile;
  const auto onMap = [&](int x, int y) { return MapCell(column + x, row + y) != NO_CELL; };
  for (int i = 0; i < from.trapCount; ++i) {
    const TrapLink& t = from.traps[i];
    if (onMap(t.buttonX, t.buttonY) && onMap(t.trapX, t.trapY))
      AddTrap(&gWorkingLevel, column + t.buttonX, row + t.buttonY, column + t.trapX, row + t.trapY);
  }
  for (int i = 0; i < from.cloneCount; ++i) {
    const CloneLink& k = from.clones[i];
    if (onMap(k.buttonX, k.buttonY) && onMap(k.machineX, k.machineY))
      AddClone(&gWorkingLevel, column + k.buttonX, row + k.buttonY, column + k.machineX, row + k.machineY);
  }
  for (int i = 0; i < from.monsterCount; ++i) {
    const MonsterEntry& m = from.monsters[i];
    if (onMap(m.x, m.y)) AddMonster(&gWorkingLevel, column + m.x, row + m.y);
  }
  return true;
}

}  // namespace

bool CopyLevelsToClipboard(std::vector<unsigned> indices, bool cut, bool picture) {
  std::sort(indices.begin(), indices.end(), std::greater<unsigned>());
  if (!DistinctAndInSet(indices)) return false;
  // The current level travels as the working level stands; the set keeps its record.
  LevelEntry current = {0, nullptr};
  std::vector<LevelEntry> records;
  for (unsigned index : indices) {
    if (index == gCurrentLevel) {
      if (!EncodeLevel(&current, gWorkingLevel)) return false;
      records.push_back(current);
    } else {
      records.push_back(gLevelSet.entries[index]);
    }
  }
  const std::vector<uint8_t> block = BuildLevelsBlock(records.data(), static_cast<unsigned>(records.size()));
  ReleaseEntry(&current);
  std::vector<uint8_t> dib;
  const bool drawn = picture && UiDrawMapPicture({0, 0, MAP_SIZE - 1, MAP_SIZE - 1}, &dib);
  const UiClipResult put = UiPutClipboard(UI_CLIP_LEVELS, block.data(), block.size(), drawn ? &dib : nullptr);
  if (!ClipboardDone(put, "copied")) return false;
  if (!cut) return true;
  // From the highest index down, so that the indices still to go stay valid.
  bool currentRemoved = false;
  for (unsigned index : indices) {
    currentRemoved |= index == gCurrentLevel;
    DeleteLevel(gLevelSet.entries, &gLevelSet.count, index, &gCurrentLevel);
  }
  // A level that stays current is not reloaded, so its unsaved edits stay;
  // only its number changes.
  if (currentRemoved)
    ShowLevel(gCurrentLevel);
  else
    ShowLevelPosition();
  gSetModified = true;
  UiLevelsChanged();
  return true;
}

char** ClipboardLevelNames() {
  // A copy of the entries, not of their records: only the current one is replaced.
  LevelEntry* entries = new (std::nothrow) LevelEntry[MAX_LEVELS];
  if (!entries) return nullptr;
  std::copy(gLevelSet.entries, gLevelSet.entries + gLevelSet.count, entries);
  LevelEntry current = {0, nullptr};
  char** names = nullptr;
  const bool hasCurrent = gCurrentLevel < gLevelSet.count;
  if (!hasCurrent || EncodeLevel(&current, gWorkingLevel)) {
    if (hasCurrent) entries[gCurrentLevel] = current;
    names = BuildLevelNames(entries, "%d: %s", gLevelSet.count, false, LevelListSettings());
  }
  ReleaseEntry(&current);
  delete[] entries;
  return names;
}

void PasteLevels() {
  std::vector<uint8_t> block;
  std::vector<LevelEntry> records;
  if (!ClipboardDone(UiGetClipboard(UI_CLIP_LEVELS, &block), "pasted") ||
      !ParseLevelsBlock(block.data(), block.size(), &records))
    return;
  if (records.size() + gLevelSet.count > kPasteLimit) {
    ReleaseLevels(records.data(), static_cast<unsigned>(records.size()));
    ShowMainMessage("Can't paste: too many levels", 0, 0);
    return;
  }
  CommitLevel();
  if (InsertRecords(records)) {
    ShowLevel(gCurrentLevel);
    gSetModified = true;
    UiLevelsChanged();
  }
  ReleaseLevels(records.data(), static_cast<unsigned>(records.size()));
}

bool CopySectionToClipboard(bool cut) {
  if (!Region.active) return false;
  LevelEntry record = {0, nullptr};
  if (!SectionToRecord(&record, gWorkingLevel, Region.x1, Region.y1, Region.x2, Region.y2))
    return false;
  const std::vector<uint8_t> block =
      BuildSectionBlock(Region.x2 - Region.x1 + 1, Region.y2 - Region.y1 + 1, record);
  ReleaseEntry(&record);
  // The picture shows the cells as they stand, before a cut erases them.
  std::vector<uint8_t> dib;
  const bool drawn = UiDrawMapPicture({Region.x1, Region.y1, Region.x2, Region.y2}, &dib);
  const UiClipResult put = UiPutClipboard(UI_CLIP_SECTION, block.data(), block.size(), drawn ? &dib : nullptr);
  if (!ClipboardDone(put, "copied")) return false;
  if (cut) FillRegion(FLOOR);
  return true;
}

bool PasteSection(int column, int row) {
  std::vector<uint8_t> block;
  return ClipboardDone(UiGetClipboard(UI_CLIP_SECTION, &block), "pasted") && PlaceSection(block, column, row);
}

void PasteAtCell(int cell) {
  const int m = gSettings.BITMAP_MULTIPLIER;
  const int column = cell == NO_CELL ? ScrollX / m : CellX(cell);
  const int row = cell == NO_CELL ? ScrollY / m : CellY(cell);
  TakeUndoSnapshot(true);
  // One look at the clipboard tells a held one, so that it is waited for and told once.
  std::vector<uint8_t> block;
  const UiClipResult section = UiGetClipboard(UI_CLIP_SECTION, &block);
  if (section == UI_CLIPBOARD_HELD)
    ClipboardDone(section, "pasted");
  else if (section != UI_CLIPBOARD_DONE || !PlaceSection(block, column, row))
    PasteLevels();
}
