// key_echo: the console's key codes as a program receives them through the real terminal,
// one per line into the file named by its argument; "ready" first, and it ends on "q".
#include <cstdio>

#include "console/curses_terminal.h"
#include "console/program_exit.h"
#include "console/text_console.h"

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  std::FILE* out = std::fopen(argv[1], "w");
  if (out == nullptr) return 2;
  try {
    CursesTerminal terminal;
    TextConsole console(terminal);
    console.IgnoreInterruptKey();
    console.Present();
    std::fputs("ready\n", out);
    std::fflush(out);
    for (;;) {
      const int code = console.TakeKey();
      std::fprintf(out, "%d\n", code);
      std::fflush(out);
      if (code == 'q') break;
    }
  } catch (const ProgramExit& exit) {
    std::fclose(out);
    return exit.status;
  }
  std::fclose(out);
  return 0;
}
