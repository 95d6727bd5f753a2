// The option table is the one list of options: each program's --help, its man page's option
// lists and its shell completions must say the same.
#include "shell/option_table.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "shell/completions.h"
#include "stats/market_odds.h"
#include "support/temp_dir.h"

namespace {

// Hands the command to the shell through popen and collects its standard output in blocks of up to
// 4096 bytes until fread returns 0. Standard error is included only where the command itself says
// 2>&1. The exit status is dropped and a failed popen gives an empty string, so callers notice a
// failure only by the text they then miss.
std::string RunShell(const std::string& command) {
  std::string out;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
      out.append(buffer, n);
    ::pclose(pipe);
  }
  return out;
}

// Splits the declared name at its commas, so "-x,--long" gives "-x" and "--long". Callers take
// back() as the spelling to look for, so the order within the name matters: the long one belongs
// last.
std::vector<std::string> NamesOf(const OptionDecl& option) {
  std::vector<std::string> names;
  std::stringstream parts(option.name);
  for (std::string name; std::getline(parts, name, ',');) names.push_back(name);
  return names;
}

// An empty name counts as positional too, so code that checks this first can call
// NamesOf(option).back() without meeting an empty list.
bool Positional(const OptionDecl& option) {
  return !option.name.starts_with('-');
}

// Label for failure messages: the program alone for its own options, otherwise the program and the
// command with a blank between.
std::string Shown(const CommandOptions& command) {
  return command.program + (command.name.empty() ? "" : " " + command.name);
}

// --help of each program and command: every option of the table with its placeholder and the
// first line of its help, and no option the table does not list.
TEST(OptionTable, HelpListsTheTablesOptions) {
  for (const CommandOptions& command : OptionTable()) {
    const std::string help = RunShell(std::string(LS_BINARY_DIR) + "/" + command.program + " " +
                                      command.name + " --help 2>&1");
    std::set<std::string> listed;
    std::istringstream lines(help);
    for (std::string line; std::getline(lines, line);) {
      // Exactly two blanks and a dash mark an option line; help text indented further is passed
      // over even when it starts with a dash.
      if (!line.starts_with("  -")) continue;
      std::istringstream words(line);
      // Reading stops at the first word without a dash: "  -x, --long DIR" gives -x and --long and
      // ends at DIR.
      for (std::string word; words >> word && word.starts_with('-');) {
        if (word.ends_with(',')) word.pop_back();
        listed.insert(word);
      }
    }
    // These are expected in every help text besides the command's own table entries, and --version
    // only where the command name is empty, for the program itself.
    std::set<std::string> table = {"-h", "--help"};
    if (command.name.empty()) table.insert("--version");
    for (const OptionDecl& option : command.options) {
      const std::string first_line = option.help.substr(0, option.help.find('\n'));
      if (Positional(option)) {
        EXPECT_NE(help.find("  " + option.name), std::string::npos) << Shown(command);
      } else {
        for (const std::string& name : NamesOf(option)) table.insert(name);
        // The placeholder is looked for only after the last spelling, as in "--long DIR"; the
        // other spellings are covered by the comparison of the sets.
        const std::string shown = option.value.empty() ? "" : " " + option.value;
        EXPECT_NE(help.find(NamesOf(option).back() + shown), std::string::npos)
            << Shown(command) << " " << option.name;
      }
      EXPECT_NE(help.find(first_line), std::string::npos) << Shown(command) << " " << option.name;
    }
    // Equality works both ways: an option missing from the help fails, and so does one the help
    // has beyond the table.
    EXPECT_EQ(listed, table) << Shown(command);
  }
}

// The options a man page's section lists as items (.TP or .TQ, then a line naming them).
std::map<std::string, std::set<std::string>> ManOptions(const std::string& page) {
  // A page that cannot be opened gives an empty map, which the caller sees as sections without
  // options.
  std::ifstream in(std::string(LS_MAN_DIR) + "/" + page);
  std::map<std::string, std::set<std::string>> sections;
  std::string section, line;
  bool item = false;
  while (std::getline(in, line)) {
    // The order of these three checks matters: any .SH first clears the section, then .SH OPTIONS
    // names it again. Items under other headings land under the empty key, which the test never
    // looks up.
    if (line.starts_with(".SH ")) section = "";
    if (line.starts_with(".SH OPTIONS")) section = "(program)";
    if (line.starts_with(".SS ")) section = line.substr(4);
    if (item && (line.starts_with(".B") || line.starts_with(".BI") || line.starts_with(".BR"))) {
      std::string text;
      for (std::size_t i = 0; i < line.size(); ++i) {
        // Turns roff's escaped dash into a plain one and drops quotes, so .BR \-x ", " \-\-long is
        // read as the words -x , --long after the macro name. The lone comma becomes empty and is
        // not kept.
        if (line.compare(i, 2, "\\-") == 0) {
          text += '-';
          ++i;
        } else if (line[i] != '"') {
          text += line[i];
        }
      }
      std::istringstream words(text.substr(text.find(' ') + 1));
      for (std::string word; words >> word;) {
        if (word.ends_with(',')) word.pop_back();
        if (word.starts_with('-') && word.size() > 1) sections[section].insert(word);
      }
    }
    // Set after the line has been handled, so that only the line directly below .TP or .TQ counts
    // as an item.
    item = line == ".TP" || line == ".TQ";
  }
  return sections;
}

// Each command's section of the man page lists the table's options of that command; -C and
// --clubs are told once for all (OPTIONS, "Naming a team").
TEST(OptionTable, ManPagesListTheTablesOptions) {
  for (const char* program : {"leaguestats", "drawchart"}) {
    const auto sections = ManOptions(std::string(program) + ".1");
    for (const CommandOptions& command : OptionTable()) {
      if (command.program != program || command.name == "help") continue;
      const std::string section = command.name.empty() ? "(program)" : command.name;
      std::set<std::string> table;
      if (command.name.empty()) table = {"-h", "--help", "--version"};
      for (const OptionDecl& option : command.options) {
        if (Positional(option) || option.name == "--clubs") continue;
        for (const std::string& name : NamesOf(option)) table.insert(name);
      }
      const auto found = sections.find(section);
      std::set<std::string> listed;
      if (found != sections.end()) listed = found->second;
      // Taken out here as it is skipped in the table above, so a section may mention --clubs or
      // not.
      listed.erase("--clubs");
      EXPECT_EQ(listed, table) << program << "(1), " << section;
    }
  }
}

// Bash offers every option of a command after its name, and the choices of --format.
TEST(OptionTable, BashCompletesEveryOptionAndChoice) {
  TempDir dir;
  for (const char* program : {"leaguestats", "drawchart"}) {
    dir.Write(program, CompletionScript("bash", program));
    for (const CommandOptions& command : OptionTable()) {
      if (command.program != program) continue;
      // Plays bash's part in a completion: sources the script, fills COMP_WORDS, points COMP_CWORD
      // at the last word, calls the program's function and prints COMPREPLY one entry a line.
      // "leaguestats odds -" makes three words and index 2. The single quotes keep the outer shell
      // from expanding the variables, so words must not contain one.
      const auto complete = [&](const std::string& words) {
        return RunShell("bash -c 'source " + dir.str() + "/" + program + " && COMP_WORDS=(" +
                        words + ") && COMP_CWORD=$((${#COMP_WORDS[@]} - 1)) && _" + program +
                        " && printf \"%s\\n\" \"${COMPREPLY[@]}\"' 2>&1");
      };
      // The leading line break lets the first entry be found like the others, as a whole line, so
      // a longer option with the same beginning does not count.
      const std::string offered = "\n" + complete(program + (" " + command.name) + " -");
      for (const OptionDecl& option : command.options) {
        if (Positional(option)) continue;
        for (const std::string& name : NamesOf(option)) {
          EXPECT_NE(offered.find("\n" + name + "\n"), std::string::npos)
              << Shown(command) << " " << name << ":" << offered;
        }
        if (option.complete != Complete::kChoice) continue;
        // The empty last word asks for the value after the option rather than for the option
        // itself.
        const std::string values = "\n" + complete(program + (" " + command.name) + " " +
                                                   NamesOf(option).back() + " \"\"");
        for (const std::string& choice : option.choices) {
          EXPECT_NE(values.find("\n" + choice + "\n"), std::string::npos) << Shown(command);
        }
      }
    }
  }
}

TEST(OptionTable, ZshAndFishScriptsNameEveryOption) {
  for (const CommandOptions& command : OptionTable()) {
    const std::string zsh = CompletionScript("zsh", command.program);
    const std::string fish = CompletionScript("fish", command.program);
    ASSERT_TRUE(zsh.starts_with("#compdef " + command.program + "\n"));
    // The text a fish line must hold to belong to this command. The closing quote keeps a command
    // from matching a longer one that begins alike; the empty string for drawchart is found in
    // every line.
    const std::string condition =
        command.name.empty() ? (command.program == "drawchart" ? "" : "__fish_use_subcommand")
                             : "__fish_seen_subcommand_from " + command.name + "'";
    for (const OptionDecl& option : command.options) {
      if (Positional(option)) continue;
      const std::string name = NamesOf(option).back();
      EXPECT_TRUE(zsh.find(name + "[") != std::string::npos ||
                  zsh.find(name + "}'[") != std::string::npos)
          << Shown(command) << " " << name;
      // Fish takes a long name without its dashes after -l; a name without two dashes is looked
      // for as -s C. The blank added to both sides below finds a name at the line's end but not
      // one that merely begins the same.
      const std::string fish_name = name.starts_with("--") ? " -l " + name.substr(2) : " -s C";
      bool found = false;
      std::istringstream lines(fish);
      for (std::string line; std::getline(lines, line);) {
        found = found || (line.find(condition) != std::string::npos &&
                          (line + " ").find(fish_name + " ") != std::string::npos);
      }
      EXPECT_TRUE(found) << Shown(command) << " " << name;
    }
  }
}

}  // namespace

// The option table lists --margin's choices for help and completions; the odds command reads
// them by the margin methods' own names, which must be the same.
TEST(OptionTable, MarginChoicesAreTheMarginMethods) {
  // Compared as a vector, so the table must list the choices in this order too. Each name must
  // also parse back to the method it came from.
  std::vector<std::string> names;
  for (const MarginMethod m :
       {MarginMethod::kProportional, MarginMethod::kShin, MarginMethod::kPower}) {
    names.push_back(MarginMethodName(m));
    EXPECT_EQ(ParseMarginMethod(names.back()), m);
  }
  for (const CommandOptions& command : OptionTable()) {
    for (const OptionDecl& option : command.options) {
      if (option.name == "--margin") {
        EXPECT_EQ(option.choices, names) << Shown(command);
      }
    }
  }
}
