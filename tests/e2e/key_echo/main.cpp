// key_echo: the console's key codes as a program receives them through the real terminal,
// one per line into the file named by its argument; "ready" first, and it ends on "q".
// With a second argument "interrupt" the interrupt key is left to end the program.
#include <cstdio>
#include <string_view>

#include "console/curses_terminal.h"
#include "console/program_exit.h"
#include "console/text_console.h"

int main(int argc, char** argv) {
  if (argc != 2 && argc != 3) return 2;
  const bool interrupt_ends = argc == 3 && std::string_view(argv[2]) == "interrupt";
  std::FILE* out = std::fopen(argv[1], "w");
  if (out == nullptr) return 2;
  try {
    CursesTerminal terminal;
    TextConsole console(terminal);
    if (!interrupt_ends) console.IgnoreInterruptKey();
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
