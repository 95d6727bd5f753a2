// The CSV layouts: football-data.co.uk season files (Div, Date, Time?, HomeTeam, AwayTeam,
// FTHG/HG, FTAG/AG, FTR/Res), its "new leagues" files (Country, League, Season, Date, Time,
// Home, Away, HG, AG, Res: every season of a league in one file, one SourceLeague per season)
// and hockey-reference schedules (Date, Visitor, G, Home, G, an unnamed OT/SO column, ...).
// Columns are found by their header names; the text must already be UTF-8.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "import/csv_rows.h"
#include "import/source_match.h"

enum class CsvLayout { kNone, kFootballData, kNewLeagues, kHockeySchedule };

// The layout a header row names, kNone when it is none of them.
CsvLayout DetectCsvLayout(const CsvRow& header);

// rows[0] is the header; rows of commas only are skipped, fields past the header ignored.
std::vector<SourceLeague> ReadCsvResults(const std::string& file, const std::vector<CsvRow>& rows,
                                         CsvLayout layout);
