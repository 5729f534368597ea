// System functions that only a few commands need, looked up when first called
// instead of imported: every imported library is loaded at each start of the
// program, and the dialog and shell libraries cost Wine about 40 ms of it.
#pragma once
#include <windows.h>

// The function name of the system library, which is loaded on the first call
// and stays loaded. Returns nullptr when the library or the function is missing.
template <typename Function>
Function LibraryFunction(const char* library, const char* name) {
  HMODULE module = GetModuleHandleA(library);
  if (!module) module = LoadLibraryA(library);
  if (!module) return nullptr;
  return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}
