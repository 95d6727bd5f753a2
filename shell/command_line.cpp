/*
 * Turns the arguments into one chosen command and words every parser error for the user.
 * AddCommand gives each command a callback that only stores its body in the shared runner, so
 * parsing picks the work and the caller does it afterwards. ParseCommandLine and
 * HandOptionToCommand both return -1 to go on, or else the exit status to leave with. On an error,
 * the deepest command reached supplies the name in the message and the options and commands from
 * which a near match is suggested. The functions at the end report output that could not be
 * written, so that a lost result does not end in status 0.
 */
#include "shell/command_line.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "season/year.h"
#include "shell/option_table.h"
#include "text/edit_distance.h"

namespace {

// Option names as users of other Unix programs read them: "-h, --help" and the value's
// placeholder only, never the parser's type names.
class OwnWordsFormatter : public CLI::Formatter {
 public:
  std::string make_option_name(const CLI::Option* option, bool positional) const override {
    if (positional) return option->get_name(true, false);
    std::string names;
    for (const std::string& name : option->get_snames())
      names += (names.empty() ? "-" : ", -") + name;
    for (const std::string& name : option->get_lnames()) {
      names += (names.empty() ? "--" : ", --") + name;
    }
    return names;
  }
  std::string make_option_opts(const CLI::Option* option) const override {
    // An option's own text replaces the placeholder, even for a flag. Without one, positionals and
    // flags (which take at most 0 values) show nothing, and the rest show VALUE.
    if (!option->get_option_text().empty()) return " " + option->get_option_text();
    if (option->get_positional() || option->get_expected_max() == 0) return "";
    return " VALUE";
  }
  std::string make_footer(const CLI::App* app) const override {
    std::string footer = app->get_footer();
    // With only newlines, or nothing, the search gives npos and erase clears the whole string, so
    // no stray line is printed.
    footer.erase(0, footer.find_first_not_of('\n'));  // one blank line before it, not two
    return footer.empty() ? footer : footer + "\n";
  }
};

// Follows the first parsed subcommand at each level down to the deepest one. Gives back the app
// itself when no command was recognized, which Explain relies on to tell a misplaced word from a
// bad argument.
const CLI::App* Chosen(const CLI::App& app) {
  const CLI::App* at = &app;
  for (std::vector<CLI::App*> chosen; !(chosen = at->get_subcommands()).empty();) {
    at = chosen.front();
  }
  return at;
}

// Walks from the command up to the root, putting each parent's name in front, which gives
// "leaguestats import" for import.
std::string CommandName(const CLI::App* command) {
  std::string name = command->get_name();
  for (const CLI::App* up = command->get_parent(); up != nullptr; up = up->get_parent()) {
    name = up->get_name() + " " + name;
  }
  return name;
}

// What went wrong, in the words of the command it was given to, with the nearest name when an
// option or a command looks mistyped.
std::string Explain(const CLI::App* command, const CLI::ParseError& error) {
  const CLI::App* root = command;
  while (root->get_parent() != nullptr) root = root->get_parent();
  // Asked of the root and recursively, so leftovers are found whichever level of the command line
  // they were left at.
  const std::vector<std::string> extras = root->remaining(true);
  if (dynamic_cast<const CLI::ExtrasError*>(&error) != nullptr) {
    for (const std::string& extra : extras) {
      // A lone "-" is not an option. The first leftover that looks like an option is reported
      // before any plain word, whatever their order.
      if (extra.starts_with('-') && extra.size() > 1) {
        std::vector<std::string> names;
        // Climbs to the root, so that a mistyped option of the program is also recognized after a
        // command.
        for (const CLI::App* at = command; at != nullptr; at = at->get_parent()) {
          for (const CLI::Option* option : at->get_options()) {
            for (const std::string& name : option->get_lnames()) names.push_back("--" + name);
            for (const std::string& name : option->get_snames()) names.push_back("-" + name);
          }
        }
        // Drops an attached value, so "--yaer=2020" is compared and shown as "--yaer"; without "="
        // the whole word stays.
        const std::string typed = extra.substr(0, extra.find('='));
        const std::string nearest = NearestName(typed, names);
        return "unknown option '" + Printable(typed) + "'" +
               (nearest.empty() ? "" : "; did you mean '" + nearest + "'?");
      }
    }
    // A season file or a folder where a command was looked for: what reads them is an option.
    if (!extras.empty() && command == root) {
      const std::string& word = extras.front();
      // Without a slash, npos + 1 wraps to 0 and the whole word is the file name.
      const std::string name = word.substr(word.find_last_of('/') + 1);
      // With an error code, is_directory returns false on a failed lookup instead of throwing out
      // of the error report.
      std::error_code code;
      const std::optional<Year> season_year = Year::OfFileName(name);
      const std::string program = root->get_name();
      const std::string what = command->get_subcommands({}).empty() ? "argument" : "command";
      if (season_year) {
        // The folder goes into -C: "old/FILE" gives " -C old", "/FILE" gives " -C /" because the
        // part before the slash would be empty, and a bare FILE needs no -C.
        const std::size_t slash = word.find_last_of('/');
        const std::string folder =
            slash == std::string::npos
                ? ""
                : " -C " + Printable(slash == 0 ? std::string("/") : word.substr(0, slash));
        return "unknown " + what + " '" + Printable(word) + "'; to open that season, try '" +
               program + folder + " --year " + season_year->Text() + "'";
      }
      if (std::filesystem::is_directory(word, code)) {
        return "unknown " + what + " '" + Printable(word) +
               "'; to read the seasons of that folder, try '" + program + " -C " + Printable(word) +
               "'";
      }
    }
    // An empty filter lists all subcommands defined, unlike the call without arguments in Chosen,
    // which lists those parsed.
    const std::vector<const CLI::App*> subcommands = command->get_subcommands({});
    if (subcommands.empty() && !extras.empty()) {
      return "unexpected argument '" + Printable(extras.front()) + "'; " + CommandName(command) +
             " takes only the options of its help";
    }
    if (!subcommands.empty() && !extras.empty()) {
      std::vector<std::string> names;
      for (const CLI::App* sub : subcommands) names.push_back(sub->get_name());
      const std::string nearest = NearestName(extras.front(), names);
      return "unknown command '" + Printable(extras.front()) + "'" +
             (nearest.empty() ? "; '" + CommandName(command) + " help' lists the commands"
                              : "; did you mean '" + nearest + "'?");
    }
  }
  if (dynamic_cast<const CLI::RequiredError*>(&error) != nullptr) {
    for (const CLI::Option* option : command->get_options()) {
      // Names the first required positional still without a value. If there is none, the parser's
      // own message is used at the end.
      if (option->get_positional() && option->get_required() && option->count() == 0) {
        const std::string& text = option->get_option_text();
        return "missing " + (text.empty() ? option->get_name(true, false) : text);
      }
    }
  }
  if (dynamic_cast<const CLI::ArgumentMismatch*>(&error) != nullptr) {
    // "NAME: 1 required TYPE missing": the option and what it wants, in our words.
    const std::string what = error.what();
    const std::string name = what.substr(0, what.find(':'));
    for (const CLI::App* at = command; at != nullptr; at = at->get_parent()) {
      for (const CLI::Option* option : at->get_options()) {
        // Only the "missing" form is reworded; other mismatches fall through to the parser's text.
        if (option->check_name(name) && what.ends_with(" missing")) {
          const std::string& text = option->get_option_text();
          return "option '" + name + "' needs a value" + (text.empty() ? "" : " (" + text + ")");
        }
      }
    }
  }
  // The parser's range check, in our words: "Value x not in range 1.000000 to 99.000000".
  const std::string what = error.what();
  // The offsets below are the lengths of these two phrases, 6 and 14. "--x: Value 120 not in range
  // 1.000000 to 99.000000" becomes "--x: '120' is no number from 1 to 99".
  if (const std::size_t at = what.find("Value "), in = what.find(" not in range ");
      at != std::string::npos && in != std::string::npos && in > at) {
    const auto number = [](std::string text) {
      // Zeros are cut only after a decimal point: "2.500000" becomes "2.5" and "1.000000" becomes
      // "1", but "10" must stay "10".
      if (text.find('.') != std::string::npos) {
        text.erase(text.find_last_not_of('0') + 1);
        if (text.ends_with('.')) text.pop_back();
      }
      return text;
    };
    const std::string range = what.substr(in + 14);
    const std::size_t to = range.find(" to ");
    if (to != std::string::npos) {
      return what.substr(0, at) + "'" + Printable(what.substr(at + 6, in - at - 6)) +
             "' is no number from " + number(range.substr(0, to)) + " to " +
             number(range.substr(to + 4));
    }
  }
  return Printable(what);
}

}  // namespace

// Call this before adding commands: a subcommand copies the formatter and help flag of its parent
// when it is created.
void ConfigureParser(CLI::App& app) {
  app.formatter(std::make_shared<OwnWordsFormatter>());
  app.set_help_flag("-h,--help", "Show this help and exit");
}

// Returns the closest name, or an empty string when none is close enough. On a tie the earlier
// name wins.
std::string NearestName(std::string_view typed, const std::vector<std::string>& names) {
  std::string best;
  std::size_t best_distance = 3;
  for (const std::string& name : names) {
    const std::size_t distance = EditDistance(typed, name);
    // At most 2 edits, and fewer than half the name's length: a 5-letter name allows 2, a 4-letter
    // name 1, and a 2-character name such as "-C" none, since almost anything short would match
    // it.
    if (distance < best_distance && 2 * distance < name.size()) {
      best = name;
      best_distance = distance;
    }
  }
  return best;
}

// Returns -1 when the command line is good and the program should go on, 2 after a mistake, and
// otherwise the parser's status for a help or version request.
int ParseCommandLine(CLI::App& app, int argc, const char* const* argv) {
  // --version answers alone; with anything else it would hide a mistake.
  for (int i = 1; i < argc && argc > 2; ++i) {
    if (std::string_view(argv[i]) == "--version") {
      std::fprintf(stderr,
                   "%s: --version takes no other argument\nTry '%s --help' for more "
                   "information.\n",
                   app.get_name().c_str(), app.get_name().c_str());
      return 2;
    }
  }
  // The help and version requests derive from ParseError, so their handlers must come first or
  // they would be reported as mistakes.
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return app.exit(e);
  } catch (const CLI::CallForAllHelp& e) {
    return app.exit(e);
  } catch (const CLI::CallForVersion& e) {
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    const CLI::App* command = Chosen(app);
    const std::string name = CommandName(command);
    std::fprintf(stderr, "%s: %s\nTry '%s --help' for more information.\n", name.c_str(),
                 Explain(command, e).c_str(), name.c_str());
    return 2;
  }
  return -1;
}

// Passes a value given before the command on to the command's own option of that name. Call it
// after parsing, when the chosen command is known; an empty value or no command leaves everything
// as it was.
int HandOptionToCommand(CLI::App& app, const std::string& name, const std::string& value) {
  const std::vector<CLI::App*> chosen = app.get_subcommands();
  if (value.empty() || chosen.empty()) return -1;
  CLI::App* command = chosen.front();
  const std::string said = app.get_name() + " " + command->get_name();
  CLI::Option* option = command->get_option_no_throw(name);
  if (option == nullptr) {
    std::fprintf(stderr, "%s: takes no %s; leave it out\nTry '%s --help' for more information.\n",
                 said.c_str(), name.c_str(), said.c_str());
    return 2;
  }
  if (option->count() > 0) {
    // The same text given in both places is accepted; the comparison is of strings, not of
    // converted values.
    if (option->as<std::string>() == value) return -1;
    std::fprintf(stderr,
                 "%s: %s given twice, %s before the command and %s after it; give it once\n"
                 "Try '%s --help' for more information.\n",
                 said.c_str(), name.c_str(), Printable(value).c_str(),
                 Printable(option->as<std::string>()).c_str(), said.c_str());
    return 2;
  }
  option->add_result(value);
  // Parsing is over, so the added text reaches the bound variable only if the option's conversion
  // is run here.
  option->run_callback();
  return -1;
}

// Each -C takes exactly one value and repeats are kept in order, so "-C a -C b" gives both and a
// following word is not swallowed.
void AddDirectoryOption(CLI::App& app, std::vector<std::string>& directories) {
  BindOption(app, "-C", directories)
      ->expected(1)
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
}

// Enters the folders one after another, each relative to the one before: "-C a -C b" ends in a/b.
// Empty names are skipped. On failure the changes already made stay in force.
bool EnterDirectory(const std::string& program, const std::vector<std::string>& directories) {
  for (const std::string& directory : directories) {
    if (directory.empty() || ::chdir(directory.c_str()) == 0) continue;
    // Saved at once, because the calls that build and print the message may change errno.
    const int error = errno;
    std::fprintf(stderr, "%s: cannot change to directory '%s': %s; give -C a folder that exists\n",
                 program.c_str(), Printable(directory).c_str(), std::strerror(error));
    return false;
  }
  return true;
}

CLI::App* AddCommand(CLI::App& app, CommandRunner& run, std::string_view name, CommandRunner body,
                     const char* details) {
  CLI::App* command = BindCommand(app, name);
  if (details != nullptr) command->footer(details);
  // The runner is held by reference and must outlive parsing; the body is moved into the callback
  // and copied out when the command is chosen.
  command->callback([&run, body = std::move(body)] { run = body; });
  return command;
}

void AddHelpCommand(CLI::App& app, CommandRunner& run) {
  // Shared with the command's body, which runs after this function has returned; the option below
  // writes into the same string during parsing.
  auto topic = std::make_shared<std::string>();
  CLI::App* help = AddCommand(app, run, "help", [&app, topic] {
    if (topic->empty()) {
      // The program's own page: app.help() would give the chosen command's, help's own.
      std::fputs(
          app.get_formatter()->make_help(&app, app.get_name(), CLI::AppFormatMode::Normal).c_str(),
          stdout);
      return 0;
    }
    std::vector<std::string> names;
    for (const CLI::App* command : app.get_subcommands({})) {
      if (command->get_name() == *topic) {
        std::fputs(command->help(app.get_name()).c_str(), stdout);
        return 0;
      }
      names.push_back(command->get_name());
    }
    const std::string nearest = NearestName(*topic, names);
    std::fprintf(stderr, "%s help: unknown command '%s'%s\nTry '%s help' for the commands.\n",
                 app.get_name().c_str(), Printable(*topic).c_str(),
                 nearest.empty() ? "" : ("; did you mean '" + nearest + "'?").c_str(),
                 app.get_name().c_str());
    return 2;
  });
  BindOption(*help, "COMMAND", *topic);
}

namespace {

void SayNotWritten(std::string_view who, int error) {
  std::fprintf(stderr, "%s\n", OutputNotWritten(who, error).c_str());
}

}  // namespace

// An error of 0 means that the reason is unknown, and the message then ends without one.
std::string OutputNotWritten(std::string_view who, int error) {
  std::string message = std::string(who) + ": cannot write the output";
  if (error != 0) message += std::string(": ") + std::strerror(error);
  return message;
}

bool WriteStandardOutput(std::string_view who, std::string_view bytes) {
  // Cleared so that an older, unrelated error is not given as the reason.
  errno = 0;
  // The flush is needed to notice a full disk here, since fwrite may only have filled the buffer.
  // Empty output counts as written if the stream is sound.
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size() &&
                       std::fflush(stdout) == 0 && std::ferror(stdout) == 0;
  if (!written) SayNotWritten(who, errno);
  return written;
}

// Call it last, with the command's status. Failed output turns 0 into 1, while a status that
// already tells of a failure is kept without a further message.
int FinishStandardOutput(std::string_view program, int status) {
  errno = 0;
  const bool flushed = std::fflush(stdout) == 0;
  if (flushed && std::ferror(stdout) == 0) return status;
  // If the flush succeeded, the stream's error mark comes from an earlier write whose errno is
  // gone, so no reason is given.
  if (status == 0) SayNotWritten(program, flushed ? 0 : errno);
  return status == 0 ? 1 : status;
}
