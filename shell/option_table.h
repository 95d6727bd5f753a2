// Every option of both programs and of each command, declared once with its help text: the
// parser takes them from here (BindOption), and the shell completions and the man pages'
// option lists are made from this table or checked against it. Options several commands
// share (--year, -C, --format, --points, --clubs, --bom) are written once, below.
#pragma once

#include <CLI/CLI.hpp>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

// What a shell offers for an option's value.
enum class Complete { kNothing, kFile, kDirectory, kChoice, kCommand };

struct OptionDecl {
  OptionDecl(std::string name, std::string value, std::string help,
             Complete complete = Complete::kNothing, std::vector<std::string> choices = {})
      : name(std::move(name)),
        value(std::move(value)),
        help(std::move(help)),
        complete(complete),
        choices(std::move(choices)) {}

  std::string name;   // as the parser takes it: "--year", "-o,--output"; a positional: "TEAM"
  std::string value;  // the value's placeholder in help ("YYYY"); empty: a flag
  std::string help;
  Complete complete = Complete::kNothing;
  std::vector<std::string> choices;  // kChoice: the values, the default first
};

struct CommandOptions {
  std::string program;  // "leaguestats" or "drawchart"
  std::string name;     // empty: the program itself
  std::string summary;  // the command's line in the program's help
  std::vector<OptionDecl> options;
};

// The programs, then each program's commands, in the order their help lists them.
const std::vector<CommandOptions>& OptionTable();

// The table's entry for `command` (a program's app or one of its commands); null if none.
const CommandOptions* TableCommand(const CLI::App& command);
// The table's option `name` of `command`; a missing one is a fault of the program's own.
const OptionDecl& TableOption(const CLI::App& command, std::string_view name);

// A command of the table under `app`, with its summary.
CLI::App* BindCommand(CLI::App& app, std::string_view name);

// The table's option `name` added to `command`, bound to `value` (a flag when it is a bool),
// with its help, its placeholder and its check: a year, one of the choices.
CLI::Option* DecorateOption(CLI::Option* option, const OptionDecl& declared);
// The same, with `read` taking the text as it is given (for values a command parses itself).
inline CLI::Option* BindOption(CLI::App& command, std::string_view name,
                               std::function<void(const std::string&)> read) {
  const OptionDecl& declared = TableOption(command, name);
  return DecorateOption(
      command.add_option_function<std::string>(declared.name, std::move(read), declared.help),
      declared);
}
template <typename T>
CLI::Option* BindOption(CLI::App& command, std::string_view name, T& value) {
  const OptionDecl& declared = TableOption(command, name);
  if constexpr (std::is_same_v<T, bool>) {
    return command.add_flag(declared.name, value, declared.help);
  } else {
    return DecorateOption(command.add_option(declared.name, value, declared.help), declared);
  }
}
