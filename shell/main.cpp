// leaguestats: browse the seasons of the current directory.
#include <cstdio>
#include <memory>

#include "console/curses_terminal.h"
#include "console/program_exit.h"
#include "console/text_console.h"
#include "season/season_store.h"
#include "shell/league_stats.h"

int main() {
  auto store = std::make_unique<SeasonStore>();
  ProgramExit result;
  try {
    CursesTerminal terminal;  // restores the terminal when it goes out of scope
    TextConsole console(terminal);
    RunLeagueStats(*store, console);
  } catch (const ProgramExit& exit) {
    result = exit;
  }
  if (!result.message.empty()) std::fprintf(stderr, "leaguestats: %s\n", result.message.c_str());
  return result.status;
}
