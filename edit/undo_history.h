// The undo history of the working level: the level as it was before each of
// the latest editing gestures, and the levels that Undo stepped back from, so
// that Redo can step forward again.
#pragma once
#include <cstddef>
#include <deque>

#include "level/level_map.h"

// One state of the working level, with its level-modified mark.
struct UndoStep {
  LevelMap level;
  bool modified;
};

// Undo and redo steps together never number more than the limit, and a step
// takes its memory only when it is kept: a history of 100 steps that holds two
// holds two levels. With a limit of 1 nothing is kept for redo.
class UndoHistory {
 public:
  // Keeps level and its mark as the newest undo step and drops every redo
  // step; when that leaves more than limit steps, the oldest go.
  void Take(const LevelMap& level, bool modified, int limit);

  // Steps back: the newest undo step and *level (with *modified) change
  // places, so that the level left becomes the first redo step (dropped when
  // limit is 1). False, with nothing changed, when there is no undo step.
  bool Undo(LevelMap* level, bool* modified, int limit);

  // Steps forward: the first redo step and *level change places, so that the
  // level left is the newest undo step again. False, with nothing changed,
  // when there is no redo step.
  bool Redo(LevelMap* level, bool* modified);

  // Keeps at most limit steps: the newest undo steps, then the nearest redo
  // steps in the room left; with a limit of 1 no redo step stays.
  void Limit(int limit);

  // Drops every step and gives their memory back.
  void Clear();

  // Sets the mark of every step: after the working level is stored in the
  // set, none of them is the level as stored.
  void MarkAllModified();

  bool CanUndo() const { return undoCount_ > 0; }
  bool CanRedo() const { return undoCount_ < steps_.size(); }

  // The steps kept, undo and redo together.
  size_t Size() const { return steps_.size(); }

  // The step Undo would bring back; nullptr when there is none.
  const UndoStep* NextUndo() const;

 private:
  // Oldest undo step first; the undo steps are the first undoCount_, and the
  // redo steps follow them, the next one to redo first.
  std::deque<UndoStep> steps_;
  size_t undoCount_ = 0;
};
