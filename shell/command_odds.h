// `leaguestats odds HOME AWAY` and `leaguestats odds --backtest`: the home, draw and away
// probabilities of a match from the goal model fitted to the seasons of the directory, and
// the walk forward over every season that shows how good such probabilities have been.
#pragma once

#include <ostream>
#include <string>
#include <string_view>

#include "shell/command_line.h"
#include "shell/odds_market.h"
#include "stats/club_register.h"
#include "stats/odds_backtest.h"

void AddOddsCommand(CLI::App& app, CommandRunner& run);

// The commands' work on a directory; `year` 0 for the latest season in which both teams play
// in one league; format "text" or "json". Returns the status.
int RunOdds(const std::string& directory, std::string_view home, std::string_view away, int year,
            std::string_view format, std::ostream& out, std::ostream& err,
            const ClubRegister* clubs = nullptr, const OddsOptions& options = {},
            const MarketOptions& market = {});
// Every fixture of a results-style CSV `file`, each in the latest season in which both teams
// play in one league; format "text", "csv" or "json". A fixture whose teams are not found is
// named on `err` with its line, and the status is then 1.
int RunOddsFixtures(const std::string& directory, const std::string& file, std::string_view format,
                    std::ostream& out, std::ostream& err, const ClubRegister* clubs = nullptr,
                    const OddsOptions& options = {});
// The next unplayed round of each league of the season of `year` (0: the latest), from the
// fixtures its match archive keeps; `league` (may be empty) keeps the league of that key
// letter or name. A league without fixtures is said on `err`; the status is 1 when no league
// has any (or a season file has faults).
int RunOddsRound(const std::string& directory, int year, const std::string& league,
                 std::string_view format, std::ostream& out, std::ostream& err,
                 const ClubRegister* clubs = nullptr, const OddsOptions& options = {});
// With `tune`, every scored season's parameters are chosen on the seasons before it. Where
// seasons have match archives with odds, the backtest adds the market beside the model and
// the value test, as `market` says.
int RunOddsBacktestCommand(const std::string& directory, int from_year, std::string_view format,
                           std::ostream& out, std::ostream& err,
                           const ClubRegister* clubs = nullptr, bool tune = false,
                           const OddsOptions& options = {}, const MarketOptions& market = {});
