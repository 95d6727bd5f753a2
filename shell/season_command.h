// What the commands that read one season (print, export, report) share: the --year option,
// finding that season's file, and telling why a season was refused.
#pragma once

#include <CLI/CLI.hpp>
#include <memory>
#include <string>

#include "console/program_exit.h"
#include "season/season.h"
#include "season/season_discovery.h"
#include "season/season_validation.h"

// The seasons of the current directory with `year` selected (empty: the latest, as the
// program starts; else the list is the 20 seasons nearest to it): a store for that season, and the
// seasons into `seasons` when given. Null, with the reason on standard error, when that season has
// no file.
std::unique_ptr<Season> FindSeason(const std::string& year, SeasonChoice* seasons = nullptr);

// What a directory without season files is told, and what to do about it.
std::string NoSeasonHere();

// Why the program stopped on this season, on standard error: where in the file and why when
// the refusal says so, else the error box's text.
void ReportRefusedSeason(const Season& store, const ProgramExit& exit);
// Why the load refused the season, on standard error: file:line:column: reason.
void ReportRefusedSeason(const SeasonProblem& problem);
