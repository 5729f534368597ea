// Starting Tile World: the copy's name, the command line, and the start with
// Unix paths for a Unix program.
#include "playtest/tworld.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "playtest/tworld_system.h"

namespace {

const char kUnixSignature[4] = {0x7F, 'E', 'L', 'F'};
const char kWindowsSignature[2] = {'M', 'Z'};
const char kScriptSignature[2] = {'#', '!'};  // a Unix script, which Wine starts too

// Whether the file at path starts with the size bytes of signature.
bool StartsWith(const char* path, const char* signature, size_t size) {
  FILE* file = fopen(path, "rb");
  if (!file) return false;
  char head[sizeof kUnixSignature];
  const bool starts = fread(head, 1, size, file) == size && memcmp(head, signature, size) == 0;
  fclose(file);
  return starts;
}

// Fills failure with the help topic and the formatted message; returns false.
bool FailTworld(TworldFailure* failure, int topic, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
bool FailTworld(TworldFailure* failure, int topic, const char* format, ...) {
  va_list args, measure;
  va_start(args, format);
  va_copy(measure, args);
  const int length = vsnprintf(nullptr, 0, format, measure);
  va_end(measure);
  std::vector<char> text(length > 0 ? length + 1 : 1, '\0');
  vsnprintf(text.data(), text.size(), format, args);
  va_end(args);
  failure->topic = topic;
  failure->text = text.data();
  return false;
}

// One word of a command line: as it stands when nothing in it needs quoting,
// else in quotes, with the backslashes before a quote (or before the closing
// quote) doubled and each quote escaped.
std::string Quoted(const std::string& word) {
  if (!word.empty() && word.find_first_of(" \t\"") == std::string::npos) return word;
  std::string quoted = "\"";
  size_t backslashes = 0;
  for (char c : word) {
    if (c == '\\') {
      ++backslashes;
      continue;
    }
    quoted.append(c == '"' ? backslashes * 2 + 1 : backslashes, '\\');
    quoted += c;
    backslashes = 0;
  }
  quoted.append(backslashes * 2, '\\');
  return quoted + "\"";
}

}  // namespace

std::string TworldCopyName(const char* setPath, TworldRules rules) {
  const char* name = setPath;
  for (const char* c = setPath; *c; ++c)
    if (*c == '\\' || *c == '/' || *c == ':') name = c + 1;
  std::string base(name);
  const size_t dot = base.rfind('.');
  if (dot != std::string::npos) base.erase(dot);
  if (base.empty()) base = "untitled";
  return base + (rules == TWORLD_LYNX ? "-lynx.dat" : "-ms.dat");
}

std::vector<std::string> TworldWords(const std::string& program, const std::string& saveDir,
                                     const std::string& copy, unsigned level) {
  return {program, "-p", "-S", saveDir, copy, std::to_string(level)};
}

std::string CommandLineOf(const std::vector<std::string>& words) {
  std::string line;
  for (const std::string& word : words) line += (line.empty() ? "" : " ") + Quoted(word);
  return line;
}

bool IsUnixProgram(const char* path) { return StartsWith(path, kUnixSignature, sizeof kUnixSignature); }

bool LaunchTworld(const TworldPlay& play, unsigned count, LevelEntry* entries, bool* waited,
                  TworldFailure* failure) {
  const TworldSystem& system = gTworldSystem;
  const char* program = play.program.c_str();
  *waited = false;
  if (!system.canRead(program)) return FailTworld(failure, 331, "Can't find '%s'", program);
  if (!system.isFile(program))
    return FailTworld(failure, 338,
                      "'%s' is a folder, not Tile World's program.\nTWORLD_FILE in KERBMAZE.INI names "
                      "the program file itself.",
                      program);
  // What the program itself is to be told: Unix paths for a Unix program.
  std::string programWord = play.program, saveWord = play.saveDir, copyWord = play.copy;
  const bool unix = IsUnixProgram(program);
  bool available = true;
  if (unix && !system.unixPath(program, &programWord, &available))
    return available ? FailTworld(failure, 337, "Can't find the Unix path of '%s'", program)
                     : FailTworld(failure, 335, "'%s' is a Unix program, which only Wine can start", program);

  const char* copy = play.copy.c_str();
  const uint32_t signature = play.rules == TWORLD_LYNX ? LYNX_SIGNATURE : MS_SIGNATURE;
  if (!system.writeSet(copy, signature, count, entries)) {
    system.removeFile(copy);
    return FailTworld(failure, 332, "Can't create the Tile World copy '%s'", copy);
  }
  // From here on, a failure takes the copy away again.
  const char* saveDir = play.saveDir.c_str();
  if (!system.makeFolder(saveDir)) {
    system.removeFile(copy);
    return FailTworld(failure, 334, "Can't create the folder '%s' for Tile World's solutions", saveDir);
  }
  for (const auto& word : {std::make_pair(saveDir, &saveWord), std::make_pair(copy, &copyWord)}) {
    if (unix && !system.unixPath(word.first, word.second, &available)) {
      system.removeFile(copy);
      return FailTworld(failure, 337, "Can't find the Unix path of '%s'", word.first);
    }
  }
  unsigned long error = 0;
  if (!system.startProgram(program, TworldWords(programWord, saveWord, copyWord, play.level),
                           play.wait, waited, &error)) {
    system.removeFile(copy);
    // A file that is neither kind of program is named as such; a program
    // that did not start gets the system's reason.
    if (!unix && !StartsWith(program, kWindowsSignature, sizeof kWindowsSignature) &&
        !StartsWith(program, kScriptSignature, sizeof kScriptSignature))
      return FailTworld(failure, 339,
                        "'%s' is not a program.\nTWORLD_FILE in KERBMAZE.INI names Tile World's "
                        "program: tworld.exe, or under Wine also its Unix program.",
                        program);
    return FailTworld(failure, 333, "Error starting Tile World '%s':\n%s (error %lu)", program,
                      system.errorText(error, program).c_str(), error);
  }
  return true;
}
