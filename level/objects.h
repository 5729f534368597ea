// The monster list and the trap and clone link tables of a level: lookup by
// position, append, and removal of every entry that names a position.
#pragma once
#include "level/level_map.h"

constexpr int OBJ_NOT_FOUND = -1;

// Index of the first entry whose named position is (x, y), or OBJ_NOT_FOUND.
int FindMonster(const LevelMap& map, int x, int y);
int FindTrapButton(const LevelMap& map, int x, int y);
int FindTrap(const LevelMap& map, int x, int y);
int FindCloneButton(const LevelMap& map, int x, int y);
int FindCloneMachine(const LevelMap& map, int x, int y);

// Appends an entry. Returns false, table unchanged, when it is full, and
// AddMonster also when (x, y) is already listed.
bool AddMonster(LevelMap* map, int x, int y);
bool AddTrap(LevelMap* map, int buttonX, int buttonY, int trapX, int trapY);
bool AddClone(LevelMap* map, int buttonX, int buttonY, int machineX, int machineY);

// Removes every entry naming (x, y), keeping the order of the rest. Returns
// the number removed, 0 when none matched.
int RemoveMonster(LevelMap* map, int x, int y);
int RemoveTrapButton(LevelMap* map, int x, int y);
int RemoveTrap(LevelMap* map, int x, int y);
int RemoveCloneButton(LevelMap* map, int x, int y);
int RemoveCloneMachine(LevelMap* map, int x, int y);

// Deletes element entry of an array of numEntries elements of size bytes by
// moving the later ones down; the caller lowers its count. Returns false,
// changing nothing, unless array exists, size > 0 and 0 <= entry < numEntries.
bool DeleteArrayEntry(void* array, int entry, int size, int numEntries);
