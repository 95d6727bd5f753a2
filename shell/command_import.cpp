#include "shell/command_import.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "import/league_names.h"
#include "import/read_source.h"
#include "import/season_writer.h"
#include "import/team_names.h"
#include "import/text_encoding.h"
#include "screens/info_report.h"
#include "season/season_file.h"
#include "shell/club_files.h"
#include "shell/command_line.h"
#include "shell/season_command.h"

namespace {

struct ImportOptions {
  std::string output = ".";
  std::string year;  // empty: the year of each season's last match
  std::string season;
  std::string names_file;
  std::string clubs_file;
  bool force = false;
  std::vector<std::string> files;
};

// Every message goes through here, so no byte of a source reaches the terminal raw.
void Say(const std::string& message) {
  std::fprintf(stderr, "%s\n", Printable(message).c_str());
}

struct UsageError {
  std::string message;
};

std::string ReadInput(const std::string& file) {
  struct stat st {};
  if (::stat(file.c_str(), &st) != 0) {
    throw ImportError(file, 0, std::string("cannot be read (") + std::strerror(errno) + ")");
  }
  if (!S_ISREG(st.st_mode)) throw ImportError(file, 0, "is not a regular file");
  std::string bytes;
  bool too_large = false;
  if (!ReadWholeFile(file, bytes, &too_large)) {
    throw ImportError(file, 0, too_large ? "is larger than 64 MB" : "cannot be read");
  }
  return bytes;
}

// "FILE=NAME": the name is what follows the first "=", unless the whole argument is a file.
std::pair<std::string, std::optional<std::string>> SplitArgument(const std::string& argument) {
  struct stat st {};
  const std::size_t eq = argument.find('=');
  if (eq == std::string::npos || ::stat(argument.c_str(), &st) == 0) return {argument, {}};
  std::string name = argument.substr(eq + 1);
  if (name.empty()) throw UsageError{"'" + argument + "': the league name after '=' is empty"};
  return {argument.substr(0, eq), name};
}

std::string LeagueName(const SourceLeague& league, const std::optional<std::string>& given) {
  if (given) return *given;
  if (std::string known = BuiltInLeagueName(league.code); !known.empty()) return known;
  if (!league.data_name.empty() && !NameToCp437(league.data_name).empty()) {
    return league.data_name;
  }
  return FileStem(league.file);
}

std::string OutputPath(const std::string& directory, const std::string& name) {
  return directory == "." ? name : directory + "/" + name;
}

int RunImport(const ImportOptions& options) {
  try {
    struct stat st {};
    if (::stat(options.output.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
      throw ImportError(options.output, 0, "is not a directory");
    }
    ClubRegister clubs;
    if (!LoadClubs("import", options.clubs_file, clubs)) return 1;
    std::unique_ptr<NameMap> names;
    if (!options.names_file.empty()) {
      names =
          std::make_unique<NameMap>(ReadNameMap(options.names_file, ReadInput(options.names_file)));
    }

    // Every league of every file, in the order given.
    std::vector<SourceLeague> sources;
    std::vector<std::string> league_names;
    std::vector<std::size_t> argument_of;
    for (std::size_t a = 0; a < options.files.size(); ++a) {
      const auto [file, name] = SplitArgument(options.files[a]);
      std::vector<SourceLeague> read = ReadSource(file, ReadInput(file));
      if (read.empty()) throw ImportError(file, 0, "no played league match");
      if (!options.season.empty() && !read[0].season.empty()) {
        std::string seasons;
        std::vector<SourceLeague> picked;
        for (SourceLeague& league : read) {
          seasons += (seasons.empty() ? "" : ", ") + league.season;
          if (league.season == options.season) picked.push_back(std::move(league));
        }
        if (picked.empty()) {
          throw ImportError(file, 0, "no season " + options.season + " (it holds " + seasons + ")");
        }
        read = std::move(picked);
      }
      for (SourceLeague& league : read) {
        if (league.matches.empty()) {
          throw ImportError(SourceLabel(league), 0, "no played league match");
        }
        league_names.push_back(LeagueName(league, name));
        argument_of.push_back(a);
        sources.push_back(std::move(league));
      }
    }

    // Seasons by the year of their last match (or the one year asked for).
    const int asked_year = options.year.empty() ? 0 : std::stoi(options.year);
    std::map<int, std::vector<LeagueToWrite>> seasons;
    std::map<std::pair<std::size_t, int>, std::string> season_of_argument;
    for (std::size_t k = 0; k < sources.size(); ++k) {
      const LeagueToWrite league{&sources[k], league_names[k]};
      const int year = asked_year != 0 ? asked_year : LastMatchYear({league});
      const auto [it, fresh] =
          season_of_argument.emplace(std::pair{argument_of[k], year}, sources[k].season);
      if (!fresh) {
        if (asked_year != 0) {
          throw UsageError{"'" + sources[k].file +
                           "' holds several seasons; pick one with --season to use --year"};
        }
        throw ImportError(sources[k].file, 0,
                          "seasons " + it->second + " and " + sources[k].season + " both end in " +
                              std::to_string(year) + "; pick one with --season");
      }
      seasons[year].push_back(league);
    }

    std::vector<BuiltSeason> built;
    for (const auto& [year, leagues] : seasons) {
      built.push_back(BuildSeason(leagues, year, names.get(), clubs));
    }

    for (const SourceLeague& league : sources) {
      for (const std::string& note : league.left_out) {
        Say(SourceLabel(league) + ": left out " + note);
      }
    }
    for (const BuiltSeason& season : built) {
      for (const std::string& warning : season.warnings) Say(warning);
    }
    if (names) {
      for (const auto& [source, entry] : names->by_source) {
        if (!entry.used) {
          Say(names->file + ":" + std::to_string(entry.line) + ": warning: no team is called \"" +
              source + "\"");
        }
      }
    }

    // Nothing is replaced unless asked, and nothing is written unless every file can be.
    for (const BuiltSeason& season : built) {
      const std::string path = OutputPath(options.output, season.file_name);
      struct stat st {};
      if (!options.force && ::lstat(path.c_str(), &st) == 0) {
        throw ImportError(path, 0, "exists; give --force to replace it");
      }
    }
    for (const BuiltSeason& season : built) {
      const std::string path = OutputPath(options.output, season.file_name);
      const FileWriteResult written = ReplaceFile(options.output, season.file_name, season.bytes);
      if (written.status == FileWrite::kFailed) {
        throw ImportError(path, 0,
                          std::string("cannot be written (") +
                              (written.error != 0 ? std::strerror(written.error) : "failed") + ")");
      }
      Say(path + ": " + std::to_string(season.leagues) +
          (season.leagues == 1 ? " league, " : " leagues, ") + std::to_string(season.teams) +
          " teams, " + std::to_string(season.matches) + " matches");
    }
    return 0;
  } catch (const ImportError& error) {
    // "file:line: reason" from the start of the line, as editors and scripts read it.
    Say(error.what());
    return 1;
  } catch (const UsageError& error) {
    Say("leaguestats import: " + error.message);
    return 2;
  }
}

}  // namespace

void AddImportCommand(CLI::App& app, CommandRunner& run) {
  auto options = std::make_shared<ImportOptions>();
  CLI::App* command =
      app.add_subcommand("import", "Write season files from downloaded results files");
  command->footer(
      "Reads football-data.co.uk CSV, openfootball JSON and hockey-reference schedules.\n"
      "Each FILE is one league (NAME: its name line); the leagues of one call go into\n"
      "one season file, Year<yyyy>.txt after the year of its last match.");
  command->add_option("-o,--output", options->output, "Write the season files into DIR")
      ->option_text("DIR");
  AddYearOption(*command, options->year);
  command->get_option("--year")->description("The season file's year (default: its last match's)");
  command->add_option("--season", options->season, "One season of a file that holds several")
      ->option_text("S");
  command->add_option("--names", options->names_file, "Rename teams: lines \"source name=entry\"")
      ->option_text("FILE");
  AddClubsOption(*command, options->clubs_file);
  command->add_flag("--force", options->force, "Replace existing season files");
  command->add_option("files", options->files, "Result files, each optionally =NAME")
      ->option_text("FILE[=NAME]...")
      ->required();
  command->callback([options, &run] { run = [options] { return RunImport(*options); }; });
}
