// The playtest's calls that differ between platforms.
#pragma once

// Makes path the current directory. False when it cannot.
bool ChangeDirectory(const char* path);

// Whether the file at path can be opened for reading.
bool CanReadFile(const char* path);

// Whether a file, not a directory, stands at path.
bool IsFile(const char* path);

// Starts the game program with directory as its current directory (the
// caller's current directory already) and waits as os says:
//   0: runs program with no arguments and waits for it to end; its exit
//      status, or -1 when it could not be started;
//   1: hands program, a command line, to the command interpreter and waits
//      for the interpreter; its exit status;
//   2: asks the shell to open program with directory as working directory,
//      without waiting; the shell's value (above 32 on success).
// *lastError receives the runtime library's last error number afterwards.
long StartGame(int os, const char* program, const char* directory, int* lastError);

// Gives the keyboard focus to window (a UiWindow); nothing for nullptr.
void FocusWindow(void* window);
