// The undo history on its own: steps kept up to the limit, oldest dropped
// first, undo and redo exchanging places with the level, and no step kept
// that is not in use.
#include "edit/undo_history.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A level told apart by its title alone.
LevelMap Named(const char* title) {
  LevelMap level = {};
  snprintf(level.title, sizeof level.title, "%s", title);
  return level;
}

// Undoes until the history has nothing left to undo; the titles met, in order.
std::string UndoAll(UndoHistory* history, LevelMap* level, int limit) {
  std::string titles;
  bool modified = true;
  while (history->Undo(level, &modified, limit)) titles += level->title;
  return titles;
}

TEST(UndoHistory, KeepsTheNewestStepsUpToTheLimit) {
  static const struct {
    int limit, taken;
    const char* undone;  // the levels Undo brings back, newest first
  } kCases[] = {
      {1, 1, "a"},     {1, 4, "d"},     {3, 2, "ba"},  {3, 3, "cba"},
      {3, 5, "edc"},   {100, 5, "edcba"}, {0, 2, "b"},  // a limit below 1 keeps one
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(::testing::Message() << "limit " << c.limit << ", " << c.taken << " taken");
    UndoHistory history;
    for (int i = 0; i < c.taken; ++i) history.Take(Named(std::string(1, 'a' + i).c_str()), false, c.limit);
    EXPECT_EQ(strlen(c.undone), history.Size()) << "a step is kept only when it is in use";
    EXPECT_FALSE(history.CanRedo());
    LevelMap level = Named("now");
    EXPECT_EQ(c.undone, UndoAll(&history, &level, c.limit));
    EXPECT_FALSE(history.CanUndo());
  }
}

TEST(UndoHistory, UndoAndRedoExchangeTheLevelAndItsMark) {
  UndoHistory history;
  history.Take(Named("a"), false, 3);
  history.Take(Named("b"), true, 3);
  LevelMap level = Named("c");
  bool modified = true;
  ASSERT_TRUE(history.Undo(&level, &modified, 3));
  EXPECT_STREQ("b", level.title);
  EXPECT_TRUE(modified);
  ASSERT_TRUE(history.Undo(&level, &modified, 3));
  EXPECT_STREQ("a", level.title);
  EXPECT_FALSE(modified) << "the mark kept with the step";
  EXPECT_FALSE(history.Undo(&level, &modified, 3));
  EXPECT_STREQ("a", level.title) << "nothing left to undo changes nothing";
  ASSERT_TRUE(history.CanRedo());
  ASSERT_TRUE(history.Redo(&level, &modified));
  EXPECT_STREQ("b", level.title);
  EXPECT_TRUE(modified);
  ASSERT_TRUE(history.Redo(&level, &modified));
  EXPECT_STREQ("c", level.title);
  EXPECT_TRUE(modified) << "the level stepped back from, with its mark";
  EXPECT_FALSE(history.Redo(&level, &modified));
  EXPECT_EQ(2u, history.Size()) << "undo and redo steps together stay within the limit";
  // A step taken after an Undo drops what could be redone.
  ASSERT_TRUE(history.Undo(&level, &modified, 3));
  history.Take(level, modified, 3);
  EXPECT_FALSE(history.CanRedo());
  EXPECT_EQ(2u, history.Size());
}

TEST(UndoHistory, ALimitOfOneKeepsNothingForRedo) {
  UndoHistory history;
  history.Take(Named("a"), false, 1);
  LevelMap level = Named("b");
  bool modified = true;
  ASSERT_TRUE(history.Undo(&level, &modified, 1));
  EXPECT_STREQ("a", level.title);
  EXPECT_FALSE(history.CanUndo());
  EXPECT_FALSE(history.CanRedo());
  EXPECT_EQ(0u, history.Size());
}

TEST(UndoHistory, LimitKeepsTheNewestUndoStepsThenTheNearestRedoSteps) {
  // Four steps a to d are taken and some undone, from the level e; then the
  // limit shrinks.
  static const struct {
    int undos, limit;
    const char* undone;  // what Undo then brings back, newest first
    const char* redone;  // what Redo brings back after that, in order
  } kCases[] = {
      {0, 2, "dc", "de"},   // the oldest undo steps go
      {2, 3, "ba", "bcd"},  // the farthest redo step goes before any undo step
      {3, 2, "a", "bc"},
      {4, 3, "", "bcd"},
      {2, 1, "b", ""},      // with one step kept, nothing stays for redo
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(::testing::Message() << c.undos << " undone, new limit " << c.limit);
    UndoHistory history;
    for (const char* title : {"a", "b", "c", "d"}) history.Take(Named(title), false, 5);
    LevelMap level = Named("e");
    bool modified = false;
    for (int i = 0; i < c.undos; ++i) ASSERT_TRUE(history.Undo(&level, &modified, 5));
    history.Limit(c.limit);
    EXPECT_GE(static_cast<size_t>(c.limit), history.Size());
    EXPECT_EQ(c.undone, UndoAll(&history, &level, c.limit));
    std::string redone;
    while (history.Redo(&level, &modified)) redone += level.title;
    EXPECT_EQ(c.redone, redone);
  }
}

TEST(UndoHistory, MarkAllModifiedAndClear) {
  UndoHistory history;
  history.Take(Named("a"), false, 3);
  history.Take(Named("b"), false, 3);
  LevelMap level = Named("c");
  bool modified = false;
  ASSERT_TRUE(history.Undo(&level, &modified, 3));
  history.MarkAllModified();
  ASSERT_TRUE(history.Undo(&level, &modified, 3));
  EXPECT_TRUE(modified);
  ASSERT_TRUE(history.Redo(&level, &modified));
  ASSERT_TRUE(history.Redo(&level, &modified));
  EXPECT_STREQ("c", level.title);
  EXPECT_TRUE(modified) << "the redo step is marked too";
  history.Clear();
  EXPECT_EQ(0u, history.Size());
  EXPECT_FALSE(history.CanUndo());
  EXPECT_FALSE(history.CanRedo());
  EXPECT_EQ(nullptr, history.NextUndo());
}

}  // namespace
