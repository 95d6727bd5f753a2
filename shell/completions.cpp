/*
 * Turns a program's entries in the option table into the text of a completion script for one
 * shell. CompletionScript collects the entries into a ProgramOptions, then hands them to Bash, Zsh
 * or Fish, which build the script by joining strings. All three ask OfferedOptions which options
 * belong to a place on the command line and PositionalOf which argument can be completed; the
 * differences in how a shell asks for files, directories or words sit mostly in ShellForms. The
 * collected pointers refer to the table's own entries, so the table must outlive the building of
 * the script.
 */
#include "shell/completions.h"

#include <vector>

#include "shell/option_table.h"

namespace {

// The options every command has besides the table's: the parser's own help flag, and the
// program's version flag.
const OptionDecl kHelp{"-h,--help", "", "Show this help and exit"};
const OptionDecl kVersion{"--version", "", "Display program version information and exit"};

// The table keeps options and plain arguments in one list; only the leading dash tells them apart.
bool Positional(const OptionDecl& option) {
  return !option.name.starts_with('-');
}

// Arguments are left out even when they declare a value, so that their names do not become
// patterns or value rules in the scripts.
bool TakesValue(const OptionDecl& option) {
  return !Positional(option) && !option.value.empty();
}

// "-o,--output" as its names with their dashes.
std::vector<std::string> NamesOf(const OptionDecl& option) {
  std::vector<std::string> names;
  std::string_view rest = option.name;
  while (!rest.empty()) {
    const std::size_t comma = rest.find(',');
    names.emplace_back(rest.substr(0, comma));
    // For the last name find gives npos: substr(0, npos) above has taken the whole rest, and the
    // empty view set here ends the loop. "-o,--output" yields "-o", then "--output".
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
      // A run of line breaks becomes one blank and a leading one vanishes: "\na\n\nb" gives "a b".
      // A break after a blank adds nothing.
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
struct ProgramOptions {
  // Stays null when the table has no nameless entry for the program. CompletionScript checks this
  // before the builders, which dereference it unchecked.
  const CommandOptions* root = nullptr;
  std::vector<const CommandOptions*> commands;
};

ProgramOptions ProgramOptionsOf(std::string_view program) {
  ProgramOptions declared;
  for (const CommandOptions& command : OptionTable()) {
    if (command.program != program) continue;
    // The entry with an empty name carries the program's own options; the named ones are its
    // commands, kept in table order.
    if (command.name.empty()) {
      declared.root = &command;
    } else {
      declared.commands.push_back(&command);
    }
  }
  return declared;
}

std::vector<std::string> CommandNames(const ProgramOptions& declared) {
  std::vector<std::string> names;
  for (const CommandOptions* command : declared.commands) names.push_back(command->name);
  return names;
}

// Options of a command as a shell offers them: its own, then the program's -C and the help.
std::vector<OptionDecl> OfferedOptions(const ProgramOptions& declared,
                                       const CommandOptions* command) {
  std::vector<OptionDecl> options;
  // A null command stands for the place before any command's name: the program's own options and
  // --version are offered there.
  if (command == nullptr) {
    options = declared.root->options;
    options.push_back(kVersion);
  } else {
    for (const OptionDecl& option : command->options) {
      // Arguments are dropped here because callers would offer their names as words to type;
      // PositionalOf serves them instead.
      if (!Positional(option)) options.push_back(option);
    }
    for (const OptionDecl& option : declared.root->options) {
      // Of the program's own options only -C is carried over to a command. The whole declared name
      // is compared, so giving -C a second, long name would stop the match here and in
      // ZshArguments.
      if (option.name == "-C") options.push_back(option);
    }
  }
  options.push_back(kHelp);
  return options;
}

// Gives the first argument that has something to offer; those marked kNothing are passed over, so
// callers can rely on ValueAction having a real action for the result. Null means nothing to
// complete, also for a null command.
const OptionDecl* PositionalOf(const CommandOptions* command) {
  if (command == nullptr) return nullptr;
  for (const OptionDecl& option : command->options) {
    if (Positional(option) && option.complete != Complete::kNothing) return &option;
  }
  return nullptr;
}

// How a shell says what to offer for a value: files, directories, one of some words, nothing.
struct ShellForms {
  std::string files, directories, words_before, words_after, nothing;
};

std::string ValueAction(const OptionDecl& option, const ProgramOptions& declared,
                        const ShellForms& forms) {
  switch (option.complete) {
    case Complete::kFile:
      return forms.files;
    case Complete::kDirectory:
      return forms.directories;
    case Complete::kChoice:
      // Choices go between the shell's own quotes or brackets as they are, parted by blanks, so a
      // choice must hold neither a blank nor a quote. For bash, text and csv give: compgen -W
      // 'text csv' -- "$cur".
      return forms.words_before + Join(option.choices) + forms.words_after;
    case Complete::kCommand:
      return forms.words_before + Join(CommandNames(declared)) + forms.words_after;
    case Complete::kNothing:
      break;
  }
  return forms.nothing;
}

// The empty last form matters: Bash tests for it and then writes an empty COMPREPLY instead of a
// command substitution.
const ShellForms kBashForms{"compgen -f -- \"$cur\"", "compgen -d -- \"$cur\"", "compgen -W '",
                            "' -- \"$cur\"", ""};
// The last form is a single blank, which _arguments reads as a value that is required but has no
// matches to list.
const ShellForms kZshForms{"_files", "_files -/", "(", ")", " "};
// Fish's script starts by turning file completion off with -f, so -F has to bring it back for a
// file. -r demands a value, and -x demands one and keeps files out.
const ShellForms kFishOptionForms{" -r -F", " -x -a '(__fish_complete_directories)'", " -x -a '",
                                  "'", " -x"};
const ShellForms kFishArgumentForms{" -F", " -a '(__fish_complete_directories)'", " -a '", "'", ""};

std::string BashValues(const OptionDecl& option, const ProgramOptions& declared) {
  return ValueAction(option, declared, kBashForms);
}

// The generated function first walks the words before the cursor to find the command, then picks
// that command's case. There the previous word decides whether a value is due; otherwise options
// or plain words are offered.
std::string Bash(std::string_view program, const ProgramOptions& declared) {
  const std::string function = "_" + std::string(program);
  std::string script = "# bash completion for " + std::string(program) +
                       ", made from its option table\n" + function + "() {\n" +
                       "  local cur=\"${COMP_WORDS[COMP_CWORD]}\" "
                       "prev=\"${COMP_WORDS[COMP_CWORD-1]}\" command=\"\" i\n"
                       "  for ((i = 1; i < COMP_CWORD; i++)); do\n"
                       "    case \"${COMP_WORDS[i]}\" in\n";
  std::vector<std::string> valued;
  for (const OptionDecl& option : declared.root->options) {
    if (TakesValue(option)) {
      for (const std::string& name : NamesOf(option)) valued.push_back(name);
    }
  }
  // The value of an option must be stepped over, or it would pass for the command: in "-C dir
  // table" the extra i++ skips dir and the walk stops at table. This pattern must precede the
  // general -* one, since the first match wins. With no names the line is left out, because a case
  // pattern may not be empty.
  if (!valued.empty()) script += "      " + Join(valued, "|") + ") ((i++)) ;;\n";
  script +=
      "      -*) ;;\n"
      "      *) command=\"${COMP_WORDS[i]}\"; break ;;\n"
      "    esac\n"
      "  done\n"
      "  case \"$command\" in\n";
  // The null entry becomes the case for an empty command, that is, while no command has been
  // typed.
  std::vector<const CommandOptions*> entries = {nullptr};
  entries.insert(entries.end(), declared.commands.begin(), declared.commands.end());
  for (const CommandOptions* command : entries) {
    const std::vector<OptionDecl> options = OfferedOptions(declared, command);
    script += "    " + (command == nullptr ? std::string("\"\"") : command->name) + ")\n";
    script += "      case \"$prev\" in\n";
    for (const OptionDecl& option : options) {
      if (!TakesValue(option)) continue;
      const std::string values = BashValues(option, declared);
      // The return keeps a due value from being mixed with the options and words offered further
      // down.
      script += "        " + Join(NamesOf(option), "|") + ") COMPREPLY=(" +
                (values.empty() ? "" : "$(" + values + ")") + "); return ;;\n";
    }
    script += "      esac\n";
    std::vector<std::string> names;
    for (const OptionDecl& option : options) {
      for (const std::string& name : NamesOf(option)) names.push_back(name);
    }
    script += "      if [[ $cur == -* ]]; then\n";
    script += "        COMPREPLY=($(compgen -W '" + Join(names) + "' -- \"$cur\"))\n";
    if (command == nullptr && !declared.commands.empty()) {
      script += "      else\n        COMPREPLY=($(compgen -W '" + Join(CommandNames(declared)) +
                "' -- \"$cur\"))\n";
    } else if (const OptionDecl* positional = PositionalOf(command)) {
      // PositionalOf passes over kNothing, so BashValues is not empty here and the substitution
      // has a command to run.
      script += "      else\n        COMPREPLY=($(" + BashValues(*positional, declared) + "))\n";
    }
    script += "      fi ;;\n";
  }
  script += "  esac\n}\ncomplete -F " + function + " " + std::string(program) + "\n";
  return script;
}

// Text inside a zsh argument's single quotes: brackets quoted, and colons where they would end
// the field (a value's message, a command's name).
std::string ZshText(std::string_view text, bool colons = true) {
  std::string out;
  for (char ch : OneLine(text)) {
    if (ch == '\'') {
      // A single quote cannot be escaped inside single quotes, so the string is closed, a quoted
      // quote added and the string opened again: it's becomes it'\''s.
      out += "'\\''";
    } else {
      if (ch == '[' || ch == ']' || ch == '\\' || (colons && ch == ':')) out += '\\';
      out += ch;
    }
  }
  return out;
}

// Each line ends in a blank, a backslash and a newline, the three characters callers cut from the
// last one. OfferedOptions puts in the help flag at least, so there is a line to cut.
std::string ZshArguments(const std::vector<OptionDecl>& options, const ProgramOptions& declared,
                         std::string_view indent) {
  std::string arguments;
  for (const OptionDecl& option : options) {
    const std::vector<std::string> names = NamesOf(option);
    const std::string help = "[" + ZshText(option.help, false) + "]";
    const std::string value = TakesValue(option) ? ":" + ZshText(option.value) + ":" +
                                                       ValueAction(option, declared, kZshForms)
                                                 : "";
    // -C may be given again; the others once.
    const std::string repeat = option.name == "-C" ? "*" : "";
    if (names.size() == 1) {
      arguments += std::string(indent) + "'" + repeat + names[0] + help + value + "' \\\n";
    } else {
      // The braces make one specification per name, and the list in round brackets stops the names
      // from being offered together. "-h,--help" gives '(-h --help)'{-h,--help}'[Show this help
      // and exit]'.
      arguments += std::string(indent) + "'(" + Join(names) + ")'{" + Join(names, ",") + "}'" +
                   help + value + "' \\\n";
    }
  }
  return arguments;
}

std::string Zsh(std::string_view program, const ProgramOptions& declared) {
  const std::string function = "_" + std::string(program);
  // The #compdef tag has to be the first line for zsh to register the file. The call at the
  // script's end makes the first completion work too, as loading alone would only define the
  // function.
  std::string script = "#compdef " + std::string(program) + "\n# zsh completion for " +
                       std::string(program) + ", made from its option table\n" + function +
                       "() {\n";
  if (declared.commands.empty()) {
    std::string arguments = ZshArguments(OfferedOptions(declared, nullptr), declared, "    ");
    arguments.erase(arguments.size() - 3);  // the last argument's continuation
    script += "  _arguments \\\n" + arguments + "\n}\n" + function + " \"$@\"\n";
    return script;
  }
  script += "  local -a commands\n  commands=(\n";
  for (const CommandOptions* command : declared.commands) {
    script += "    '" + ZshText(command->name) + ":" + ZshText(command->summary, false) + "'\n";
  }
  // The first plain word leads to the state command. The form with two colons narrows words to
  // what follows the options, so $words[1] in the args state is the command's name.
  script += "  )\n  local curcontext=\"$curcontext\" state line\n  _arguments -C \\\n" +
            ZshArguments(OfferedOptions(declared, nullptr), declared, "    ") +
            "    '1: :->command' \\\n    '*:: :->args' && return\n"
            "  case $state in\n"
            "    command) _describe command commands ;;\n"
            "    args)\n"
            "      case $words[1] in\n";
  for (const CommandOptions* command : declared.commands) {
    script += "        " + command->name + ")\n          _arguments \\\n" +
              ZshArguments(OfferedOptions(declared, command), declared, "            ");
    if (const OptionDecl* positional = PositionalOf(command)) {
      // The leading star accepts any number of arguments. This must be added before the cut below,
      // which removes the continuation of whichever line is last.
      script += "            '*:" + ZshText(positional->name) + ":" +
                ValueAction(*positional, declared, kZshForms) + "' \\\n";
    }
    script.erase(script.size() - 3);  // the last argument's continuation
    script += "\n          ;;\n";
  }
  script += "      esac ;;\n  esac\n}\n" + function + " \"$@\"\n";
  return script;
}

// Text inside fish's single quotes.
std::string FishText(std::string_view text) {
  std::string out;
  for (char ch : OneLine(text)) {
    // Inside single quotes fish knows just these two escapes, so nothing else needs a backslash.
    if (ch == '\'' || ch == '\\') out += '\\';
    out += ch;
  }
  return out;
}

std::string FishOption(std::string_view program, std::string_view condition,
                       const OptionDecl& option, const ProgramOptions& declared) {
  std::string line = "complete -c " + std::string(program);
  if (!condition.empty()) line += " -n '" + std::string(condition) + "'";
  for (const std::string& name : NamesOf(option)) {
    // Fish wants names without dashes: "-h,--help" gives -s h -l help. A name with one dash must
    // be a single letter, as -s takes no more.
    line += name.starts_with("--") ? " -l " + name.substr(2) : " -s " + name.substr(1);
  }
  if (TakesValue(option)) line += ValueAction(option, declared, kFishOptionForms);
  return line + " -d '" + FishText(option.help) + "'\n";
}

std::string Fish(std::string_view program, const ProgramOptions& declared) {
  std::string script = "# fish completion for " + std::string(program) +
                       ", made from its option table\ncomplete -c " + std::string(program) +
                       " -f\n";
  // With commands, the program's own options are offered only until one is typed. Without commands
  // the condition is empty and FishOption leaves out -n, so they are offered throughout.
  const std::string first = declared.commands.empty() ? "" : "__fish_use_subcommand";
  for (const OptionDecl& option : OfferedOptions(declared, nullptr)) {
    script += FishOption(program, first, option, declared);
  }
  for (const CommandOptions* command : declared.commands) {
    script += "complete -c " + std::string(program) + " -n __fish_use_subcommand -a " +
              command->name + " -d '" + FishText(command->summary) + "'\n";
    const std::string seen = "__fish_seen_subcommand_from " + command->name;
    for (const OptionDecl& option : OfferedOptions(declared, command)) {
      script += FishOption(program, seen, option, declared);
    }
    if (const OptionDecl* positional = PositionalOf(command)) {
      script +=
          "complete -c " + std::string(program) + " -n '" + seen + "'" +
          (positional->complete == Complete::kCommand ? " -a '" + Join(CommandNames(declared)) + "'"
           : positional->complete == Complete::kDirectory ? " -a '(__fish_complete_directories)'"
                                                          : " -F") +
          "\n";
    }
  }
  return script;
}

}  // namespace

std::string CompletionScript(std::string_view shell, std::string_view program) {
  const ProgramOptions declared = ProgramOptionsOf(program);
  // A program absent from the table gives an empty script, as an unknown shell does.
  if (declared.root == nullptr) return {};
  if (shell == "bash") return Bash(program, declared);
  if (shell == "zsh") return Zsh(program, declared);
  if (shell == "fish") return Fish(program, declared);
  return {};
}
