// Starting Tile World on Windows and under Wine, where a Unix program is
// started like any other but is given the Unix paths that Wine's kernel32
// finds for Windows ones.
#include "playtest/tworld_platform.h"

#include <windows.h>

#include "playtest/tworld.h"

namespace {

// Wine's own export; Windows has none, so it is looked up at run time. It
// returns a block of the process heap, or nullptr when the path has no Unix
// counterpart.
using WineUnixFileName = char*(CDECL*)(const WCHAR* dosPath);

WineUnixFileName FindWineUnixFileName() {
  HMODULE kernel = GetModuleHandleA("kernel32.dll");
  return kernel ? reinterpret_cast<WineUnixFileName>(
                      reinterpret_cast<void*>(GetProcAddress(kernel, "wine_get_unix_file_name")))
                : nullptr;
}

}  // namespace

bool UnixPathOf(const char* path, std::string* unixPath, bool* available) {
  const WineUnixFileName convert = FindWineUnixFileName();
  *available = convert != nullptr;
  if (!convert) return false;
  WCHAR wide[MAX_PATH];
  if (!MultiByteToWideChar(CP_ACP, 0, path, -1, wide, MAX_PATH)) return false;
  char* converted = convert(wide);
  if (!converted) return false;
  *unixPath = converted;
  HeapFree(GetProcessHeap(), 0, converted);
  return true;
}

bool StartProgram(const char* program, const std::vector<std::string>& words, bool wait,
                  bool* waited, unsigned long* error) {
  std::string commandLine = CommandLineOf(words);
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process = {};
  *waited = false;
  if (!CreateProcessA(program, &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &process)) {
    *error = GetLastError();
    return false;
  }
  // Wine hands a Unix program over to the host without handles, and leaves
  // in the two fields what its own stack held there, often live handles of
  // this process: they are neither waited for nor closed.
  if (IsUnixProgram(program)) return true;
  if (wait && process.hProcess) *waited = WaitForSingleObject(process.hProcess, INFINITE) == WAIT_OBJECT_0;
  if (process.hThread) CloseHandle(process.hThread);
  if (process.hProcess) CloseHandle(process.hProcess);
  return true;
}
