// The File menu's list of the level sets opened or saved last, most recent
// first, kept in RECENT_FILE1 to RECENT_FILE4, and the labels it shows them by.
#pragma once
#include <cstddef>
#include <string>

constexpr int RECENT_FILE_COUNT = 4;

// The longest path a label shows whole; a longer one is shortened in the middle.
constexpr size_t RECENT_LABEL_PATH = 40;

// The paths on the list, most recent first; an empty key holds no place.
int RecentFileCount();

// The path at position index (0 the most recent); nullptr past the end.
const char* RecentFile(int index);

// Puts path first, taking it from where it stood before (compared without
// regard to case); on a full list the last one goes. An empty path changes
// nothing.
void AddRecentFile(const char* path);

// Takes the path at position index off the list; nothing past the end.
void RemoveRecentFile(int index);

// The menu label of position index: "&1 " to "&4 " and the path shortened
// to RECENT_LABEL_PATH characters, with every "&" doubled so that it shows.
std::string RecentFileLabel(int index);

// path when it has at most longest characters; else the root ("C:\" or
// "\\server\share\") and "...\" stand for the folders nearest the root, as
// many as must go, and the file's name always stays.
std::string ShortenPath(const std::string& path, size_t longest);
