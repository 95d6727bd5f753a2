// leaguestats: browse the seasons of the current directory; subcommands around it.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "console/curses_terminal.h"
#include "console/program_exit.h"
#include "console/text_console.h"
#include "season/season_store.h"
#include "shell/command_check.h"
#include "shell/command_import.h"
#include "shell/command_line.h"
#include "shell/league_stats.h"

namespace {

int RunInteractive() {
  auto store = std::make_unique<SeasonStore>();
  ProgramExit result;
  try {
    CursesTerminal terminal;  // restores the terminal when it goes out of scope
    TextConsole console(terminal);
    RunLeagueStats(*store, console);
  } catch (const ProgramExit& exit) {
    result = exit;
  }
  const std::string& said = result.detail.empty() ? result.message : result.detail;
  if (!said.empty()) std::fprintf(stderr, "leaguestats: %s\n", said.c_str());
  return result.status;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Browse the sports seasons (Year<yyyy>.txt) of the current directory.",
               "leaguestats"};
  app.set_version_flag("--version", "leaguestats " LS_VERSION);
  std::string directory;
  app.add_option("-C", directory, "Run as if started in DIR")->option_text("DIR");
  CommandRunner run;
  // Subcommands: each unit's Add...Command(app, run).
  AddCheckCommand(app, run);
  AddImportCommand(app, run);

  const int parsed = ParseCommandLine(app, argc, argv);
  if (parsed >= 0) return parsed;
  if (!directory.empty() && ::chdir(directory.c_str()) != 0) {
    std::fprintf(stderr, "leaguestats: cannot change to directory '%s': %s\n", directory.c_str(),
                 std::strerror(errno));
    return 2;
  }
  return run ? run() : RunInteractive();
}
