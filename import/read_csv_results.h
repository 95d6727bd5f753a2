// The CSV layouts: football-data.co.uk season files (Div, Date, Time?, HomeTeam, AwayTeam,
// FTHG/HG, FTAG/AG, FTR/Res), its "new leagues" files (Country, League, Season, Date, Time,
// Home, Away, HG, AG, Res: every season of a league in one file, one SourceLeague per season),
// hockey-reference schedules (Date, Visitor, G, Home, G, an unnamed OT/SO column, ...), and any
// other results table whose headers say what they hold (Home/HomeTeam/home_team,
// GF/HG/FTHG/home_goals/home_score, OT and SO as flags or one column, a playoff or stage
// column) or whose columns the user names. Columns are found by their header names.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "import/source_match.h"
#include "import/text_encoding.h"

// The columns of a results table the user names (`--columns date=Date,home=Home,...`): each
// role by its header name or its 1-based number.
struct GivenColumns {
  struct Column {
    std::string name;                  // the header's name, "" when given by number
    std::optional<std::size_t> index;  // 0-based, when given by number
  };
  std::optional<Column> date, time, home, away, home_goals, away_goals, extra, ot, so;
  // `--where COL=VALUE`: only the rows whose column holds the value are read (any layout).
  std::vector<std::pair<Column, std::string>> where;
  bool roles() const { return date.has_value(); }
};

// Reads "date=Date,home=Home,away=Away,home_goals=GF,away_goals=GA[,extra=OT][,ot=C][,so=C]
// [,time=Time]"; a bad one gives the reason as a std::invalid_argument.
GivenColumns ParseGivenColumns(std::string_view text);
// Adds one "COL=VALUE" of --where; a bad one gives the reason as a std::invalid_argument.
void AddWhere(GivenColumns& given, std::string_view text);

// Every league of the CSV text, one per season label; rows of separators only are skipped,
// fields past the header ignored. `given` (may be null) names the columns of any layout.
std::vector<SourceLeague> ReadCsvResults(const std::string& file, const SourceText& text,
                                         const GivenColumns* given);
