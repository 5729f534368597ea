// Starting Tile World on Windows and under Wine, where a Unix program is
// started like any other but is given the Unix paths that Wine's kernel32
// finds for Windows ones.
#include "playtest/tworld_platform.h"

#include <windows.h>

#include <cstring>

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

// Wine's name for the host's code page, in which Unix paths are written.
constexpr UINT kWineUnixCodePage = 65010;

std::wstring Widened(UINT codePage, const std::string& bytes) {
  const int length = MultiByteToWideChar(codePage, 0, bytes.c_str(), -1, nullptr, 0);
  if (length <= 0) return L"";
  std::wstring wide(length, L'\0');
  MultiByteToWideChar(codePage, 0, bytes.c_str(), -1, &wide[0], length);
  wide.pop_back();
  return wide;
}

std::string Narrowed(UINT codePage, const std::wstring& wide) {
  const int length = WideCharToMultiByte(codePage, 0, wide.c_str(), -1, nullptr, 0, nullptr, nullptr);
  if (length <= 0) return "";
  std::string bytes(length, '\0');
  WideCharToMultiByte(codePage, 0, wide.c_str(), -1, &bytes[0], length, nullptr, nullptr);
  bytes.pop_back();
  return bytes;
}

// Wine reads an ANSI command line in the ANSI code page and hands a Unix
// program its words in the host's: the Unix path's bytes go the other way, so
// that the program is told them as they were. False when a letter has no
// ANSI form and the way back would not give the same bytes.
bool InCommandLineCodePage(const std::string& hostBytes, std::string* ansi) {
  *ansi = Narrowed(CP_ACP, Widened(kWineUnixCodePage, hostBytes));
  return !hostBytes.empty() && Narrowed(kWineUnixCodePage, Widened(CP_ACP, *ansi)) == hostBytes;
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
  const bool carried = InCommandLineCodePage(converted, unixPath);
  HeapFree(GetProcessHeap(), 0, converted);
  return carried;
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

std::string ErrorText(unsigned long error, const char* program) {
  char text[512] = "";
  if (!FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0,
                      text, sizeof text, nullptr))
    return "the system gives no reason";
  std::string words = text;
  while (!words.empty() && (words.back() == '\n' || words.back() == '\r' || words.back() == ' '))
    words.pop_back();
  // The system's words may name the file as their first insert.
  for (size_t at = words.find("%1"); at != std::string::npos; at = words.find("%1", at + strlen(program)))
    words.replace(at, 2, program);
  return words;
}
