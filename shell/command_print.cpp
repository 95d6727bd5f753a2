/*
 * Runs the interactive program on an off-screen terminal with a prepared list of keys, then writes
 * the screen it leaves to standard output. The key text is parsed twice: as the option's check,
 * which refuses a bad text with its reason, and again in the run to get the codes. The keys must
 * be pushed before the program starts, and the screen is read once it has returned or thrown
 * ProgramExit.
 */
#include "shell/command_print.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <utility>

#include "console/off_screen_terminal.h"
#include "console/program_exit.h"
#include "console/screen_text.h"
#include "console/text_console.h"
#include "shell/league_stats.h"
#include "shell/option_table.h"

namespace {

struct PrintOptions {
  std::string year, keys, format = "text";
};

int RunPrint(const PrintOptions& options) {
  std::string error;
  // An empty key text is valid and gives an empty list, so the null test tells a refused text from
  // one without keys.
  const std::optional<std::vector<int>> keys = ParseKeys(options.keys, error);
  if (!keys) return 2;  // already refused by the option's check
  SeasonChoice seasons;
  const std::optional<std::string> year = FindSeason(options.year, &seasons, "leaguestats print");
  if (!year) return 1;
  OffScreenTerminal terminal;
  for (int key : *keys) terminal.PushKey(key);
  TextConsole console(terminal);
  SeasonLoader loader;
  Browsing browsing;  // its seasons' year is the season shown last
  try {
    RunLeagueStats(loader, browsing, console, ".", {*year, CycleReport::kSkip, {}, seasons});
  } catch (const ProgramExit& exit) {
    // Running out of keys is the expected end of a script, so the screen is still written then. An
    // exit with keys not run out is reported as a refused season, and no screen goes out.
    if (!terminal.Counted().ran_out) {
      ReportRefusedSeason(browsing.seasons.year.view(), exit, "leaguestats print");
      return 1;
    }
  }
  // The title takes the year from `browsing`, not from the option, since the keys may have moved
  // to another season.
  const std::string out = ScreenAs(options.format, console.Cells(),
                                   "leaguestats " + std::string(browsing.seasons.year.view()));
  return WriteStandardOutput("leaguestats print", out) ? 0 : 1;
}

}  // namespace

std::optional<std::vector<int>> ParseKeys(std::string_view text, std::string& error) {
  // Names stay in lower case here: the comparison lowers just the typed side, so a capital in this
  // table would not match.
  static constexpr std::pair<std::string_view, int> kNamed[] = {
      {"<esc>", 27}, {"<up>", kExtendedKey + 72}, {"<down>", kExtendedKey + 80}, {"<enter>", 13}};
  std::vector<int> keys;
  // Takes one key off the front in each pass: "a<Up>1" gives 97, kExtendedKey + 72 and 49.
  while (!text.empty()) {
    // A '<' has to begin a known name, so it cannot be sent as a key by itself, while '>' passes
    // as a plain character.
    if (text[0] == '<') {
      bool known = false;
      for (const auto& [name, key] : kNamed) {
        // Any case, as users type key names in other programs.
        if (text.size() >= name.size() &&
            std::equal(name.begin(), name.end(), text.begin(), [](char a, char b) {
              return a == std::tolower(static_cast<unsigned char>(b));
            })) {
          keys.push_back(key);
          text.remove_prefix(name.size());
          known = true;
          break;
        }
      }
      if (!known) {
        error = "unknown key name at '" + Printable(text.substr(0, 10)) +
                "' (use <esc>, <up>, <down> or <enter>)";
        return std::nullopt;
      }
      continue;
    }
    const unsigned char ch = static_cast<unsigned char>(text[0]);
    if (ch < 0x20 || ch > 0x7E) {
      error = "keys are printable characters and <esc>, <up>, <down>, <enter>";
      return std::nullopt;
    }
    keys.push_back(ch);
    text.remove_prefix(1);
  }
  return keys;
}

void AddPrintCommand(CLI::App& app, CommandRunner& run) {
  // Shared with the callback, which runs after this function has returned.
  auto options = std::make_shared<PrintOptions>();
  CLI::App* print = AddCommand(app, run, "print", [options] { return RunPrint(*options); });
  BindOption(*print, "--year", options->year);
  BindOption(*print, "--keys", options->keys)
      ->check(
          [](const std::string& text) {
            std::string error;
            // An empty string is how a CLI11 check says the value is good; other text is the error
            // shown.
            return ParseKeys(text, error) ? std::string() : error;
          },
          "KEYS");
  BindOption(*print, "--format", options->format);
}
