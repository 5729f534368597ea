// kerbmaze-tool: the command-line companion of the editor for scripted level packs.
#include <cstdio>
#include <string>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

#include "level/safe_file.h"
#include "tools/kerbmaze-tool/tool_commands.h"

int main(int argc, char** argv) {
#ifdef _WIN32
  // Lines end in a line feed alone on every platform, so scripts see the same bytes.
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
#endif
  std::string out, err;
  const int status = RunTool(argc, argv, &out, &err);
  // Output cut short, as by a full disk under a redirection, fails the command.
  const bool written =
      fwrite(out.data(), 1, out.size(), stdout) == out.size() && CloseWrittenFile(stdout);
  if (!written) err += "kerbmaze-tool: the output could not be written whole\n";
  fwrite(err.data(), 1, err.size(), stderr);
  return written ? status : 1;
}
