// kerbmaze-tool: the command-line companion of the editor for scripted level packs.
#include <cstdio>
#include <string>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

#include "tools/kerbmaze-tool/tool_commands.h"

int main(int argc, char** argv) {
#ifdef _WIN32
  // Lines end in a line feed alone on every platform, so scripts see the same bytes.
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
#endif
  std::string out, err;
  const int status = RunTool(argc, argv, &out, &err);
  fwrite(out.data(), 1, out.size(), stdout);
  fwrite(err.data(), 1, err.size(), stderr);
  return fflush(stdout) == 0 ? status : 1;
}
