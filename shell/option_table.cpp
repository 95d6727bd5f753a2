/*
 * Holds the command line of both programs as data and lets the parser be built from it. The table
 * is built on first use from shared option constants and per-command literals, and then stays in
 * place for the rest of the run. Set-up goes from a program's app to its commands: BindCommand
 * creates a command under its table name, and that name, with the root app's, is the key by which
 * TableOption later finds the command's options. DecorateOption then adds the placeholder and
 * checks to the parser's option. A name that is asked for but not declared aborts the program.
 */
#include "shell/option_table.h"

#include <cstdio>
#include <cstdlib>

#include "season/year.h"

namespace {

// The options several commands share, written once.
OptionDecl YearOption(std::string help) {
  // The placeholder YYYY does more than show in help: DecorateOption attaches the year check to
  // options whose value is exactly this text.
  return {"--year", "YYYY", std::move(help)};
}
const OptionDecl kSeasonYear = YearOption("The season of this year (default: latest)");
// Declared only in the two entries with an empty command name, so it belongs to the programs
// themselves; asking TableOption for it on a command aborts.
const OptionDecl kDirectory{"-C", "DIR", "Run as if started in DIR (again: from there)",
                            Complete::kDirectory};
const OptionDecl kClubs{"--clubs", "FILE", "More clubs and spellings (see leaguestats(1))",
                        Complete::kFile};
// The bar in this placeholder is only help text. Without Complete::kChoice no membership check is
// attached, so a text such as 3-1-0 gets through to the code that reads it.
const OptionDecl kPoints{"--points", "W-D-L|era", "Points a win, a draw, a loss; or era"};
// For commands that filter by league. import and odds declare a --league of their own, because
// there it names the league of the files or depends on --round.
const OptionDecl kLeague{"--league", "L", "Only the league of this key letter or name"};
// DATE gets no check from DecorateOption, unlike YYYY. The --from of odds takes a year and is
// therefore declared separately in its entry.
const OptionDecl kFromDate{"--from", "DATE", "Only matches played on this day or later"};
const OptionDecl kToDate{"--to", "DATE", "Only matches played on this day or earlier"};
const OptionDecl kBom{"--bom", "", "Start CSV with a UTF-8 byte order mark"};

// Needs at least one choice, since the first is read as the default. The same list gives the
// placeholder, the default named in the help and the accepted values, so they cannot drift apart.
OptionDecl FormatOption(std::vector<std::string> choices) {
  std::string value;
  // An empty value marks the first round, so no bar leads: text, csv, json becomes text|csv|json.
  for (const std::string& choice : choices) value += (value.empty() ? "" : "|") + choice;
  // Must be read before the return statement moves the choices away.
  std::string help = "Output format (default: " + choices.front() + ")";
  return {"--format", value, std::move(help), Complete::kChoice, std::move(choices)};
}

// Copies the shared constants above into the entries, so it must not run before they are
// initialised: a first call to OptionTable from another file's static initialiser could come too
// early.
std::vector<CommandOptions> MakeTable() {
  return {
      {"leaguestats",
       "",
       "",
       {kDirectory, YearOption("Open the season of this year (default: the latest)")}},
      {"drawchart",
       "",
       "",
       {kDirectory, YearOption("Chart this year's season (default: the first file)")}},
      {"leaguestats",
       "print",
       "Print the program's screen after KEYS, no terminal",
       {kSeasonYear,
        {"--keys", "KEYS", "Letters, <esc>, <up>, <down>, <enter>"},
        FormatOption({"text", "ansi", "html"})}},
      {"leaguestats",
       "export",
       "Write all records of a season as JSON or CSV",
       {kSeasonYear, FormatOption({"json", "csv"}), kClubs, kPoints, kBom}},
      {"leaguestats", "report", "Write the report Info<yyyy>.txt without a screen", {kSeasonYear}},
      {"leaguestats",
       "check",
       "List the problems of season files, line and column",
       {{"FILE", "", "Season files (default: every Year<yyyy>.txt here)", Complete::kFile},
        {"--fix", "", "Mend what needs no guess; keep FILE~"},
        {"--force", "", "--fix other names and links out of the folder"}}},
      {"leaguestats",
       "import",
       "Write season files from downloaded results files",
       {{"-o,--output", "DIR", "Write the season files into DIR", Complete::kDirectory},
        YearOption("The season file's year (default: its end)"),
        {"--league", "NAME", "The league name of every FILE (FILE=NAME wins)"},
        {"--season", "S", "One season of a file that holds several"},
        {"--columns", "LIST",
         "Any results CSV: date=C,home=C,away=C,\n"
         "home_goals=C,away_goals=C[,extra=C][,ot=C]\n"
         "[,so=C][,time=C] (C: a header name or a\n"
         "column number from 1)"},
        {"--where", "COL=VALUE",
         "Only the CSV rows whose column COL holds\nVALUE (COL: a name or a number)"},
        {"--names", "FILE", "Rename teams: lines \"source name=entry\"", Complete::kFile},
        kClubs,
        {"--verbose", "", "List every name shortened to fit"},
        {"--force", "", "Replace a season file that differs (never\nanother season's)"},
        {"files", "FILE[=NAME]...", "Result files, each optionally =NAME", Complete::kFile}}},
      {"leaguestats",
       "history",
       "A team's record in every season, with totals",
       {{"TEAM", "", "Full or short name of the team, or a unique part"},
        FormatOption({"text", "csv", "json"}),
        kClubs,
        kPoints,
        kBom,
        {"--totals", "", "CSV: the totals as a block after the seasons"},
        {"--chart", "", "Places and points as bars, in place of the table"},
        {"--from", "DATE", "Only the matches of this day and later"},
        {"--to", "DATE", "Only the matches of this day and earlier"}}},
      {"leaguestats",
       "h2h",
       "Every match of two teams, with a summary",
       {{"TEAM1", "", "The first team (named as for history)"},
        {"TEAM2", "", "The second team"},
        FormatOption({"text", "csv", "json"}),
        kClubs,
        kPoints,
        kBom,
        {"--summary", "", "CSV: the summary as a block after the matches"},
        kFromDate,
        kToDate}},
      {"leaguestats",
       "matches",
       "One row per counted match, as CSV or JSON",
       {kSeasonYear,
        {"--all", "", "Every season file, oldest first"},
        kLeague,
        {"--team", "TEAM", "Only the matches of this team"},
        FormatOption({"csv", "json"}),
        kPoints,
        kBom,
        kClubs,
        kFromDate,
        kToDate,
        {"--chart", "", "Draws per match of each round as bars"}}},
      {"leaguestats",
       "examples",
       "Copy the sample seasons to a directory of yours",
       {{"DIR", "", "A new or empty directory", Complete::kDirectory}}},
      {"leaguestats",
       "help",
       "Show this help, or a command's",
       {{"COMMAND", "COMMAND", "The command whose help to show", Complete::kCommand}}},
      {"leaguestats",
       "table",
       "League tables with headers, by a points rule",
       {kSeasonYear,
        kLeague,
        {"--home", "", "Home matches only"},
        {"--away", "", "Away matches only"},
        {"--round", "N", "Only the league's first N rounds"},
        {"--date", "DATE", "Only the matches played by this day"},
        kPoints,
        FormatOption({"text", "csv", "json"}),
        kBom,
        kClubs}},
      {"leaguestats",
       "site",
       "Write the seasons as a static site of pages",
       {{"OUT", "", "The folder of the site", Complete::kDirectory},
        YearOption("Only the season of this year (again: more)"),
        kClubs,
        kPoints}},
      {"leaguestats",
       "odds",
       "Home, draw and away chances, or their backtest",
       {{"HOME", "", "The home team (named as for history)"},
        {"AWAY", "", "The away team"},
        YearOption("The season (default: the latest with both)"),
        {"--backtest", "", "Forecast and score every round"},
        {"--from", "YYYY", "With --backtest: score the seasons from YYYY on"},
        {"--tune", "", "With --backtest: tune on the seasons before each"},
        {"--half-life", "DAYS", "Days in which a match's weight halves (400)"},
        {"--fixtures", "FILE", "Forecast every fixture of a results-style CSV", Complete::kFile},
        {"--round", "", "Forecast each league's next unplayed round"},
        {"--league", "L", "With --round: only this league (letter or name)"},
        FormatOption({"text", "csv", "json"}),
        {"--margin",
         "proportional|shin|power",
         "Market odds' margin taken out by this method",
         Complete::kChoice,
         {"proportional", "shin", "power"}},
        {"--edge", "X", "Value test: bet from this expected return (0.05)"},
        {"--kelly", "F", "Value test: this fraction of Kelly stakes"},
        kClubs}},
  };
}

// Climbs the parents to the root app, whose name tells the two programs apart; for a program's own
// app the loop does not run.
std::string ProgramOf(const CLI::App& command) {
  const CLI::App* at = &command;
  while (at->get_parent() != nullptr) at = at->get_parent();
  return at->get_name();
}

}  // namespace

const std::vector<CommandOptions>& OptionTable() {
  // Built once and never changed, which keeps the pointers and references handed out by
  // TableCommand and TableOption valid until the program exits.
  static const std::vector<CommandOptions> table = MakeTable();
  return table;
}

const CommandOptions* TableCommand(const CLI::App& command) {
  const std::string program = ProgramOf(command);
  // The root app carries the program's name, but the table files its options under an empty one.
  // Thus leaguestats itself looks up ("leaguestats", "") and its export command ("leaguestats",
  // "export").
  const std::string name = command.get_parent() == nullptr ? "" : command.get_name();
  for (const CommandOptions& declared : OptionTable()) {
    // Both parts are needed, as each program has an entry with an empty name.
    if (declared.program == program && declared.name == name) return &declared;
  }
  return nullptr;
}

// The search stays within one command, so --from can mean a year in odds and a day in matches.
const OptionDecl& TableOption(const CLI::App& command, std::string_view name) {
  if (const CommandOptions* declared = TableCommand(command)) {
    for (const OptionDecl& option : declared->options) {
      // The whole declared text must match: "-o,--output" is found, "--output" alone is not.
      if (option.name == name) return option;
    }
  }
  // A string_view need not end in a null byte, so its length is passed along with the pointer.
  std::fprintf(stderr, "%s: option %.*s of '%s' is not in the option table\n",
               ProgramOf(command).c_str(), static_cast<int>(name.size()), name.data(),
               command.get_name().c_str());
  // There is no option to return a reference to, and the mismatch lies between code and table, not
  // in the user's input.
  std::abort();
}

// Compares the app's own name without climbing, so app must be the root. The new command belongs
// to app and takes the declared name, which TableCommand relies on when options are bound to it
// afterwards.
CLI::App* BindCommand(CLI::App& app, std::string_view name) {
  for (const CommandOptions& declared : OptionTable()) {
    if (declared.program == app.get_name() && declared.name == name) {
      return app.add_subcommand(declared.name, declared.summary);
    }
  }
  std::fprintf(stderr, "%s: command %.*s is not in the option table\n", app.get_name().c_str(),
               static_cast<int>(name.size()), name.data());
  std::abort();
}

// Returns the same option, so callers can chain further settings. Bool flags bound through
// BindOption do not pass through here.
CLI::Option* DecorateOption(CLI::Option* option, const OptionDecl& declared) {
  // A positional such as TEAM declares no value and keeps the parser's own text.
  if (!declared.value.empty()) option->option_text(declared.value);
  if (declared.value == "YYYY") {
    // The parser takes an empty string as success and any other as the error message to show.
    option->check(
        [](const std::string& text) -> std::string {
          return Year::Parse(text) ? std::string() : kYearExpected;
        },
        "YYYY");
  }
  // The match is exact and case-sensitive: with text, csv and json declared, JSON is refused. An
  // entry marked kChoice with an empty list would refuse every value.
  if (declared.complete == Complete::kChoice) option->check(CLI::IsMember(declared.choices));
  return option;
}
