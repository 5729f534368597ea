// The summary of a level set: one block of text per level (number, title,
// password, hint, time limit, chips required), shared by the editor's Summary
// command and kerbmaze-tool, so that the two always write the same text.
#pragma once
#include <string>

#include "level/level_map.h"
#include "level/level_set.h"

// The block of the level at 1-based position: the number line, the hint line
// only when there is a hint, the time and chips lines and a blank line, each
// ending in "\n". Never fails.
std::string SummaryBlock(unsigned position, const LevelMap& map);

// The blocks of every level of set, in order; empty for an empty set. A
// malformed record gives the block of what could be decoded of it.
std::string SummaryText(const LevelSet& set);

enum SummaryResult {
  SUMMARY_WRITTEN,
  SUMMARY_NOT_CREATED,   // the file could not be created; nothing was written
  SUMMARY_WRITE_FAILED,  // a write, the close or the replacement failed
};

// Writes the summary of set to the file at path in text mode (each "\n" a
// line end of the platform), one block per level, through a temporary file
// that takes path's place only once all of it is written: a failure leaves an
// earlier file at path as it was. The first failure ends the writing.
SummaryResult WriteSummaryFile(const char* path, const LevelSet& set);
