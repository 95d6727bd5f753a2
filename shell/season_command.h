// What the commands that read one season (print, export, report) share: the --year option,
// finding that season's file, and telling why a season was refused.
#pragma once

#include <CLI/CLI.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/program_exit.h"
#include "season/season.h"
#include "season/season_discovery.h"
#include "season/season_validation.h"
#include "stats/season_load.h"

// The seasons of the current directory with `year` selected (empty: the latest, as the
// program starts; else the list is the 20 seasons nearest to it): that season's year, as a
// load takes it, and the seasons into `seasons` when given. Nothing, with the reason on standard
// error, when that season has no file.
// `command` ("leaguestats export") begins the message.
std::optional<std::string> FindSeason(const std::string& year, SeasonChoice* seasons = nullptr,
                                      std::string_view command = "leaguestats");

// What a directory without season files is told, and what to do about it.
std::string NoSeasonHere();
// The same where seasons were read: with `refused` some were there but none loads.
std::string NoSeasonToRead(bool refused);
// What a folder of these season file names holds: "its seasons: 2022-2024 (3 seasons)", else
// that it holds none and what to do.
std::string SeasonsHere(const std::vector<std::string>& names);

// Why the program stopped on this season, on standard error: where in the file and why when
// the refusal says so, else the error box's text.
// `year` is the year of the season shown last.
void ReportRefusedSeason(std::string_view year, const ProgramExit& exit,
                         std::string_view command = "leaguestats");
// Why the load refused the season, on standard error: file:line:column: reason.
void ReportRefusedSeason(const SeasonProblem& problem, std::string_view command = "leaguestats");

// The season `year` chooses (as FindSeason does), loaded by `loader` and its until that
// loader's next load; null, with the reason on standard error, when it has no file or is
// refused. `command` ("leaguestats export") begins the message.
Season* LoadChosenSeason(SeasonLoader& loader, const std::string& year, std::string_view command);
