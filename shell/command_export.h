// `leaguestats export`: every league and team record of one season, as the program counts
// them, to standard output as JSON or CSV, for scripts and spreadsheets.
#pragma once

#include <optional>
#include <string>

#include "season/season.h"
#include "shell/command_line.h"
#include "shell/season_command.h"
#include "stats/club_register.h"
#include "stats/points_rule.h"

void AddExportCommand(CLI::App& app, CommandRunner& run);

// The season in `store` (loaded and counted) as one JSON document or CSV with a header row;
// `name` is a team's full name, `club` its club in `clubs` (null or none: JSON null, empty).
// Points and positions follow `rule` when one is given, else the program's own.
std::string ExportJson(const Season& store, const ClubRegister* clubs = nullptr,
                       const std::optional<PointsRule>& rule = std::nullopt);
std::string ExportCsv(const Season& store, const ClubRegister* clubs = nullptr,
                      const std::optional<PointsRule>& rule = std::nullopt);
