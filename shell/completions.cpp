#include "shell/completions.h"

#include <vector>

#include "shell/option_table.h"

namespace {

// The options every command has besides the table's: the parser's own help flag, and the
// program's version flag.
const OptionSpec kHelp{"-h,--help", "", "Show this help and exit"};
const OptionSpec kVersion{"--version", "", "Display program version information and exit"};

bool Positional(const OptionSpec& option) {
  return !option.name.starts_with('-');
}

bool TakesValue(const OptionSpec& option) {
  return !Positional(option) && !option.value.empty();
}

// "-o,--output" as its names with their dashes.
std::vector<std::string> NamesOf(const OptionSpec& option) {
  std::vector<std::string> names;
  std::string_view rest = option.name;
  while (!rest.empty()) {
    const std::size_t comma = rest.find(',');
    names.emplace_back(rest.substr(0, comma));
    rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
  }
  return names;
}

// Help on one line: completion menus show one.
std::string OneLine(std::string_view text) {
  std::string line;
  for (char ch : text) {
    if (ch != '\n') {
      line += ch;
    } else if (!line.empty() && line.back() != ' ') {
      line += ' ';
    }
  }
  return line;
}

std::string Join(const std::vector<std::string>& words, std::string_view between = " ") {
  std::string joined;
  for (const std::string& word : words) {
    if (!joined.empty()) joined += between;
    joined += word;
  }
  return joined;
}

// The program's own entry (its options) and its commands, from the table.
struct ProgramSpec {
  const CommandSpec* root = nullptr;
  std::vector<const CommandSpec*> commands;
};

ProgramSpec SpecOf(std::string_view program) {
  ProgramSpec spec;
  for (const CommandSpec& command : OptionTable()) {
    if (command.program != program) continue;
    if (command.name.empty()) {
      spec.root = &command;
    } else {
      spec.commands.push_back(&command);
    }
  }
  return spec;
}

std::vector<std::string> CommandNames(const ProgramSpec& spec) {
  std::vector<std::string> names;
  for (const CommandSpec* command : spec.commands) names.push_back(command->name);
  return names;
}

// Options of a command as a shell offers them: its own, then the program's -C and the help.
std::vector<OptionSpec> OfferedOptions(const ProgramSpec& spec, const CommandSpec* command) {
  std::vector<OptionSpec> options;
  if (command == nullptr) {
    options = spec.root->options;
    options.push_back(kVersion);
  } else {
    for (const OptionSpec& option : command->options) {
      if (!Positional(option)) options.push_back(option);
    }
    for (const OptionSpec& option : spec.root->options) {
      if (option.name == "-C") options.push_back(option);
    }
  }
  options.push_back(kHelp);
  return options;
}

const OptionSpec* PositionalOf(const CommandSpec* command) {
  if (command == nullptr) return nullptr;
  for (const OptionSpec& option : command->options) {
    if (Positional(option) && option.complete != Complete::kNothing) return &option;
  }
  return nullptr;
}

// How a shell says what to offer for a value: files, directories, one of some words, nothing.
struct ShellForms {
  std::string files, directories, words_before, words_after, nothing;
};

std::string ValueAction(const OptionSpec& option, const ProgramSpec& spec,
                        const ShellForms& forms) {
  switch (option.complete) {
    case Complete::kFile:
      return forms.files;
    case Complete::kDirectory:
      return forms.directories;
    case Complete::kChoice:
      return forms.words_before + Join(option.choices) + forms.words_after;
    case Complete::kCommand:
      return forms.words_before + Join(CommandNames(spec)) + forms.words_after;
    case Complete::kNothing:
      break;
  }
  return forms.nothing;
}

const ShellForms kBashForms{"compgen -f -- \"$cur\"", "compgen -d -- \"$cur\"", "compgen -W '",
                            "' -- \"$cur\"", ""};
const ShellForms kZshForms{"_files", "_files -/", "(", ")", " "};
const ShellForms kFishOptionForms{" -r -F", " -x -a '(__fish_complete_directories)'", " -x -a '",
                                  "'", " -x"};
const ShellForms kFishArgumentForms{" -F", " -a '(__fish_complete_directories)'", " -a '", "'", ""};

std::string BashValues(const OptionSpec& option, const ProgramSpec& spec) {
  return ValueAction(option, spec, kBashForms);
}

std::string Bash(std::string_view program, const ProgramSpec& spec) {
  const std::string function = "_" + std::string(program);
  std::string script = "# bash completion for " + std::string(program) +
                       ", made from its option table\n" + function + "() {\n" +
                       "  local cur=\"${COMP_WORDS[COMP_CWORD]}\" "
                       "prev=\"${COMP_WORDS[COMP_CWORD-1]}\" command=\"\" i\n"
                       "  for ((i = 1; i < COMP_CWORD; i++)); do\n"
                       "    case \"${COMP_WORDS[i]}\" in\n";
  std::vector<std::string> valued;
  for (const OptionSpec& option : spec.root->options) {
    if (TakesValue(option)) {
      for (const std::string& name : NamesOf(option)) valued.push_back(name);
    }
  }
  if (!valued.empty()) script += "      " + Join(valued, "|") + ") ((i++)) ;;\n";
  script +=
      "      -*) ;;\n"
      "      *) command=\"${COMP_WORDS[i]}\"; break ;;\n"
      "    esac\n"
      "  done\n"
      "  case \"$command\" in\n";
  std::vector<const CommandSpec*> entries = {nullptr};
  entries.insert(entries.end(), spec.commands.begin(), spec.commands.end());
  for (const CommandSpec* command : entries) {
    const std::vector<OptionSpec> options = OfferedOptions(spec, command);
    script += "    " + (command == nullptr ? std::string("\"\"") : command->name) + ")\n";
    script += "      case \"$prev\" in\n";
    for (const OptionSpec& option : options) {
      if (!TakesValue(option)) continue;
      const std::string values = BashValues(option, spec);
      script += "        " + Join(NamesOf(option), "|") + ") COMPREPLY=(" +
                (values.empty() ? "" : "$(" + values + ")") + "); return ;;\n";
    }
    script += "      esac\n";
    std::vector<std::string> names;
    for (const OptionSpec& option : options) {
      for (const std::string& name : NamesOf(option)) names.push_back(name);
    }
    script += "      if [[ $cur == -* ]]; then\n";
    script += "        COMPREPLY=($(compgen -W '" + Join(names) + "' -- \"$cur\"))\n";
    if (command == nullptr && !spec.commands.empty()) {
      script += "      else\n        COMPREPLY=($(compgen -W '" + Join(CommandNames(spec)) +
                "' -- \"$cur\"))\n";
    } else if (const OptionSpec* positional = PositionalOf(command)) {
      script += "      else\n        COMPREPLY=($(" + BashValues(*positional, spec) + "))\n";
    }
    script += "      fi ;;\n";
  }
  script += "  esac\n}\ncomplete -F " + function + " " + std::string(program) + "\n";
  return script;
}

// Text inside a zsh spec's single quotes: brackets quoted, and colons where they would end
// the field (a value's message, a command's name).
std::string ZshText(std::string_view text, bool colons = true) {
  std::string out;
  for (char ch : OneLine(text)) {
    if (ch == '\'') {
      out += "'\\''";
    } else {
      if (ch == '[' || ch == ']' || ch == '\\' || (colons && ch == ':')) out += '\\';
      out += ch;
    }
  }
  return out;
}

std::string ZshSpecs(const std::vector<OptionSpec>& options, const ProgramSpec& spec,
                     std::string_view indent) {
  std::string specs;
  for (const OptionSpec& option : options) {
    const std::vector<std::string> names = NamesOf(option);
    const std::string help = "[" + ZshText(option.help, false) + "]";
    const std::string value = TakesValue(option) ? ":" + ZshText(option.value) + ":" +
                                                       ValueAction(option, spec, kZshForms)
                                                 : "";
    // -C may be given again; the others once.
    const std::string repeat = option.name == "-C" ? "*" : "";
    if (names.size() == 1) {
      specs += std::string(indent) + "'" + repeat + names[0] + help + value + "' \\\n";
    } else {
      specs += std::string(indent) + "'(" + Join(names) + ")'{" + Join(names, ",") + "}'" + help +
               value + "' \\\n";
    }
  }
  return specs;
}

std::string Zsh(std::string_view program, const ProgramSpec& spec) {
  const std::string function = "_" + std::string(program);
  std::string script = "#compdef " + std::string(program) + "\n# zsh completion for " +
                       std::string(program) + ", made from its option table\n" + function +
                       "() {\n";
  if (spec.commands.empty()) {
    std::string specs = ZshSpecs(OfferedOptions(spec, nullptr), spec, "    ");
    specs.erase(specs.size() - 3);  // the last spec's continuation
    script += "  _arguments \\\n" + specs + "\n}\n" + function + " \"$@\"\n";
    return script;
  }
  script += "  local -a commands\n  commands=(\n";
  for (const CommandSpec* command : spec.commands) {
    script += "    '" + ZshText(command->name) + ":" + ZshText(command->summary, false) + "'\n";
  }
  script += "  )\n  local curcontext=\"$curcontext\" state line\n  _arguments -C \\\n" +
            ZshSpecs(OfferedOptions(spec, nullptr), spec, "    ") +
            "    '1: :->command' \\\n    '*:: :->args' && return\n"
            "  case $state in\n"
            "    command) _describe command commands ;;\n"
            "    args)\n"
            "      case $words[1] in\n";
  for (const CommandSpec* command : spec.commands) {
    script += "        " + command->name + ")\n          _arguments \\\n" +
              ZshSpecs(OfferedOptions(spec, command), spec, "            ");
    if (const OptionSpec* positional = PositionalOf(command)) {
      script += "            '*:" + ZshText(positional->name) + ":" +
                ValueAction(*positional, spec, kZshForms) + "' \\\n";
    }
    script.erase(script.size() - 3);  // the last spec's continuation
    script += "\n          ;;\n";
  }
  script += "      esac ;;\n  esac\n}\n" + function + " \"$@\"\n";
  return script;
}

// Text inside fish's single quotes.
std::string FishText(std::string_view text) {
  std::string out;
  for (char ch : OneLine(text)) {
    if (ch == '\'' || ch == '\\') out += '\\';
    out += ch;
  }
  return out;
}

std::string FishOption(std::string_view program, std::string_view condition,
                       const OptionSpec& option, const ProgramSpec& spec) {
  std::string line = "complete -c " + std::string(program);
  if (!condition.empty()) line += " -n '" + std::string(condition) + "'";
  for (const std::string& name : NamesOf(option)) {
    line += name.starts_with("--") ? " -l " + name.substr(2) : " -s " + name.substr(1);
  }
  if (TakesValue(option)) line += ValueAction(option, spec, kFishOptionForms);
  return line + " -d '" + FishText(option.help) + "'\n";
}

std::string Fish(std::string_view program, const ProgramSpec& spec) {
  std::string script = "# fish completion for " + std::string(program) +
                       ", made from its option table\ncomplete -c " + std::string(program) +
                       " -f\n";
  const std::string first = spec.commands.empty() ? "" : "__fish_use_subcommand";
  for (const OptionSpec& option : OfferedOptions(spec, nullptr)) {
    script += FishOption(program, first, option, spec);
  }
  for (const CommandSpec* command : spec.commands) {
    script += "complete -c " + std::string(program) + " -n __fish_use_subcommand -a " +
              command->name + " -d '" + FishText(command->summary) + "'\n";
    const std::string seen = "__fish_seen_subcommand_from " + command->name;
    for (const OptionSpec& option : OfferedOptions(spec, command)) {
      script += FishOption(program, seen, option, spec);
    }
    if (const OptionSpec* positional = PositionalOf(command)) {
      script +=
          "complete -c " + std::string(program) + " -n '" + seen + "'" +
          (positional->complete == Complete::kCommand     ? " -a '" + Join(CommandNames(spec)) + "'"
           : positional->complete == Complete::kDirectory ? " -a '(__fish_complete_directories)'"
                                                          : " -F") +
          "\n";
    }
  }
  return script;
}

}  // namespace

std::string CompletionScript(std::string_view shell, std::string_view program) {
  const ProgramSpec spec = SpecOf(program);
  if (spec.root == nullptr) return {};
  if (shell == "bash") return Bash(program, spec);
  if (shell == "zsh") return Zsh(program, spec);
  if (shell == "fish") return Fish(program, spec);
  return {};
}
