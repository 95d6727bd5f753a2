// drawchart: bar charts of matches and draws per result line of the first season file.
#include <cstdio>
#include <string>
#include <vector>

#include "console/curses_terminal.h"
#include "console/program_exit.h"
#include "console/text_console.h"
#include "drawchart/draw_chart.h"
#include "shell/command_line.h"
#include "shell/option_table.h"

namespace {

constexpr const char* kKeys = R"(
drawchart shows, league by league, one bar per result line of the first
Year*.txt file of the directory, or of Year<yyyy>.txt with --year (80x25):
the bar's height is the line's matches, its green part the draws.
  Enter     the next league's chart; after the last one, end the program
  Esc       end the program
  Ctrl+L    redraw the terminal
  Ctrl+Z    suspend; fg brings the screen back

See drawchart(1).)";

int RunInteractive(const std::string& year) {
  // Asked before the terminal is created, so that the message goes to the ordinary screen.
  if (!ChartYearFound(year)) return 1;
  // Declared outside the try block because it must outlive the terminal: the status is reported
  // only after the screen has been restored.
  ProgramExit result;
  try {
    CursesTerminal terminal;  // restores the terminal when it goes out of scope
    TextConsole console(terminal);
    result.status = RunDrawChart(console, ".", year);
  } catch (const ProgramExit& exit) {
    // Unwinding has already destroyed the console and the terminal here, so what is printed below
    // is not lost with the chart screen.
    result = exit;
  }
  if (!result.message.empty()) {
    // A message carried by the exit takes precedence. The hint below is for a failure in a
    // directory with no season file; a file that exists but could not be read gets none.
    std::fprintf(stderr, "drawchart: %s\n", Printable(result.message).c_str());
  } else if (result.status != 0 && FindChartFile(".").empty()) {
    // The screen's message stays the program's; what to do comes after it.
    std::fprintf(stderr,
                 "drawchart: no season file here; try 'leaguestats examples ~/seasons' or "
                 "'leaguestats import'\n");
  }
  return result.status;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Bar charts of the matches and draws of a season, league by league.", "drawchart"};
  ConfigureParser(app);
  app.set_version_flag("--version", "drawchart " LS_VERSION);
  app.footer(kKeys);
  std::vector<std::string> directories;
  AddDirectoryOption(app, directories);
  std::string year;
  BindOption(app, "--year", year);
  const int parsed = ParseCommandLine(app, argc, argv);
  // A result of 0 or more is a finished run's exit status; a negative one means go on.
  if (parsed >= 0) return FinishStandardOutput("drawchart", parsed);
  // Must come before the chart starts, which looks for its files in the current directory.
  if (!EnterDirectory("drawchart", directories)) return 2;
  return RunInteractive(year);
}
