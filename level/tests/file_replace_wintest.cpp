// Replacing a file on Windows through the two moves Windows 95 needs, forced
// by handing in a MoveFileEx that is missing or not implemented, with a move
// that notes what the directory holds before each step and can be made to fail.
#include "level/file_replace_w32.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

std::string gDirectory;         // the test's own directory, with a trailing backslash
std::string gTarget;            // the file being replaced
int gMoves = 0;                 // moves made so far
int gFailingMove = 0;           // the move (from 1) that fails, 0 for none
std::vector<std::string> gSeen;  // the directory before each move

std::string Contents(const std::string& path) {
  std::string text;
  if (FILE* file = fopen(path.c_str(), "rb")) {
    char buffer[64];
    size_t got;
    while ((got = fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, got);
    fclose(file);
  }
  return text;
}

void Write(const std::string& path, const char* text) {
  FILE* file = fopen(path.c_str(), "wb");
  ASSERT_NE(nullptr, file);
  fputs(text, file);
  fclose(file);
}

// The directory's files as "TARGET=contents" for the target and
// "other=contents" for any other name, sorted: the temporary names are unique
// and unknown, what they hold is not.
std::string Listing() {
  std::vector<std::string> files;
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA((gDirectory + "*").c_str(), &found);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
      const std::string path = gDirectory + found.cFileName;
      files.push_back((lstrcmpiA(path.c_str(), gTarget.c_str()) == 0 ? "TARGET=" : "other=") +
                      Contents(path));
    } while (FindNextFileA(search, &found));
    FindClose(search);
  }
  std::sort(files.begin(), files.end());
  std::string listing;
  for (const std::string& file : files) listing += (listing.empty() ? "" : " ") + file;
  return listing;
}

BOOL WINAPI RecordingMove(LPCSTR from, LPCSTR to) {
  gSeen.push_back(Listing());
  if (++gMoves == gFailingMove) {
    SetLastError(ERROR_WRITE_FAULT);
    return FALSE;
  }
  return MoveFileA(from, to);
}

BOOL WINAPI NotImplemented(LPCSTR, LPCSTR, DWORD) {
  SetLastError(ERROR_CALL_NOT_IMPLEMENTED);
  return FALSE;
}

BOOL WINAPI SystemMoveEx(LPCSTR from, LPCSTR to, DWORD flags) { return MoveFileExA(from, to, flags); }

class FileReplace : public ::testing::Test {
 protected:
  void SetUp() override {
    char temp[MAX_PATH];
    GetTempPathA(sizeof temp, temp);
    gDirectory = std::string(temp) + "kerbreplace-" + std::to_string(GetCurrentProcessId()) + "\\";
    CreateDirectoryA(gDirectory.c_str(), nullptr);
    gTarget = gDirectory + "CHIPS.DAT";
  }
  void TearDown() override {
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((gDirectory + "*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
      do DeleteFileA((gDirectory + found.cFileName).c_str());
      while (FindNextFileA(search, &found));
      FindClose(search);
    }
    RemoveDirectoryA(gDirectory.c_str());
  }
};

TEST_F(FileReplace, WithoutMoveFileExTheOldFileWaitsBesideItsNameUntilTheNewOneIsIn) {
  static const struct {
    const char* name;
    MoveFileExFunction moveEx;
    bool targetExists;
    int failingMove;
    bool ok;
    std::vector<std::string> seen;  // the directory before each plain move
    const char* after;
  } kCases[] = {
      {"no MoveFileExA export", nullptr, true, 0, true,
       {"TARGET=old other=new", "other=new other=old"}, "TARGET=new"},
      {"MoveFileExA not implemented", NotImplemented, true, 0, true,
       {"TARGET=old other=new", "other=new other=old"}, "TARGET=new"},
      // The new file cannot take the name: the old one is put back.
      {"second move fails", nullptr, true, 2, false,
       {"TARGET=old other=new", "other=new other=old", "other=new other=old"},
       "TARGET=old other=new"},
      {"first move fails", NotImplemented, true, 1, false, {"TARGET=old other=new"},
       "TARGET=old other=new"},
      {"no old file: one move", nullptr, false, 0, true, {"other=new"}, "TARGET=new"},
      {"MoveFileExA present: no plain move", SystemMoveEx, true, 0, true, {}, "TARGET=new"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    if (c.targetExists) Write(gTarget, "old");
    const std::string from = gDirectory + "kmz1.tmp";
    Write(from, "new");
    gMoves = 0;
    gFailingMove = c.failingMove;
    gSeen.clear();
    EXPECT_EQ(c.ok, ReplaceFileThrough(c.moveEx, RecordingMove, from.c_str(), gTarget.c_str()));
    if (!c.ok) {
      EXPECT_EQ(static_cast<DWORD>(ERROR_WRITE_FAULT), GetLastError());
    }
    EXPECT_EQ(c.seen, gSeen);
    EXPECT_EQ(c.after, Listing());
  }
}

}  // namespace
