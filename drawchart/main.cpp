// drawchart: bar charts of matches and draws per result line of the first season file.
#include <cstdio>

#include "console/curses_terminal.h"
#include "console/program_exit.h"
#include "console/text_console.h"
#include "drawchart/draw_chart.h"

int main() {
  ProgramExit result;
  try {
    CursesTerminal terminal;  // restores the terminal when it goes out of scope
    TextConsole console(terminal);
    result.status = RunDrawChart(console);
  } catch (const ProgramExit& exit) {
    result = exit;
  }
  if (!result.message.empty()) std::fprintf(stderr, "drawchart: %s\n", result.message.c_str());
  return result.status;
}
