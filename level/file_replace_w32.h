// Replacing a file on Windows: one MoveFileEx where the system has it, two
// plain moves on Windows 95, whose MoveFileEx does not replace anything.
#pragma once
#include <windows.h>

typedef BOOL(WINAPI* MoveFileExFunction)(LPCSTR from, LPCSTR to, DWORD flags);
typedef BOOL(WINAPI* MoveFileFunction)(LPCSTR from, LPCSTR to);

// MoveFileOver through the given system calls. moveEx is nullptr where
// KERNEL32 does not export MoveFileExA; when it fails with
// ERROR_CALL_NOT_IMPLEMENTED, or is missing, an existing target is first moved
// by move to a second temporary name beside it, then from takes its name and
// the old file is deleted; when that second move fails the old file is moved
// back. Returns false, both files as they were, on failure; GetLastError then
// tells the failure of the move that did not happen.
bool ReplaceFileThrough(MoveFileExFunction moveEx, MoveFileFunction move, const char* from,
                        const char* target);
