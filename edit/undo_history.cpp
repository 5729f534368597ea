// The undo history: one list of steps, the undo steps first and the redo
// steps after them, where stepping back or forward exchanges the working
// level with the step beside the boundary.
#include "edit/undo_history.h"

#include <utility>

void UndoHistory::Take(const LevelMap& level, bool modified, int limit) {
  steps_.erase(steps_.begin() + static_cast<std::ptrdiff_t>(undoCount_), steps_.end());
  steps_.push_back(UndoStep{level, modified});
  undoCount_ = steps_.size();
  Limit(limit);
}

bool UndoHistory::Undo(LevelMap* level, bool* modified, int limit) {
  if (undoCount_ == 0) return false;
  UndoStep& step = steps_[--undoCount_];
  std::swap(step.level, *level);
  std::swap(step.modified, *modified);
  // With one step there is no redo: the level left is not kept.
  if (limit <= 1) Limit(limit);
  return true;
}

bool UndoHistory::Redo(LevelMap* level, bool* modified) {
  if (!CanRedo()) return false;
  UndoStep& step = steps_[undoCount_++];
  std::swap(step.level, *level);
  std::swap(step.modified, *modified);
  return true;
}

void UndoHistory::Limit(int limit) {
  // Undo comes first: the newest undo steps stay, then as many of the nearest
  // redo steps as there is room for.
  const size_t kept = limit < 1 ? 1 : static_cast<size_t>(limit);
  for (; undoCount_ > kept; --undoCount_) steps_.pop_front();
  const size_t redoRoom = kept == 1 ? 0 : kept - undoCount_;
  while (steps_.size() - undoCount_ > redoRoom) steps_.pop_back();
}

void UndoHistory::Clear() {
  // A fresh list, so that the blocks of the old one are given back too.
  std::deque<UndoStep>().swap(steps_);
  undoCount_ = 0;
}

void UndoHistory::MarkAllModified() {
  for (UndoStep& step : steps_) step.modified = true;
}

const UndoStep* UndoHistory::NextUndo() const {
  return undoCount_ > 0 ? &steps_[undoCount_ - 1] : nullptr;
}
