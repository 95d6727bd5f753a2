// The season writer: leagues of source matches -> the bytes of one season file (code page
// 437, CR LF, teams lettered in alphabetical order, rounds split by separator lines), checked
// before anything is written: the limits of the format, then the bytes rebuilt through the
// program's own validation and records and compared team by team with the source matches.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "import/source_match.h"
#include "import/team_names.h"

struct LeagueToWrite {
  const SourceLeague* source = nullptr;
  std::string name;  // the league's name line (UTF-8)
};

struct BuiltSeason {
  std::string file_name;  // "Year2024.txt"
  std::string bytes;
  // The match archive written beside it in the same batch (Year<yyyy>.matches.csv).
  std::string archive_name, archive_bytes;
  int leagues = 0, teams = 0, matches = 0;
  int fixtures = 0;                   // matches not played yet, in the archive
  std::vector<std::string> warnings;  // UTF-8, one message each
  // Every name (UTF-8) that lost characters on its way into code page 437, with those
  // characters: ones with no form there, and controls (for DroppedNote).
  std::map<std::string, std::set<char32_t>> dropped;
  // Names cut to fit an entry: the full name and its entry (UTF-8), each once.
  std::map<std::string, std::string> shortened;
};

// Throws ImportError naming the file, the limit and the figure when the season would pass a
// limit, when a name cannot be written, or when the rebuilt records differ from the source.
// `names` (may be null) renames teams; the entries it used are marked. Other teams are named
// by their club in `clubs`, or by their own name when it knows none.
// `cache` (may be null) carries the naming from one season of an import to the next.
BuiltSeason BuildSeason(const std::vector<LeagueToWrite>& leagues, int year, NameMap* names,
                        const ClubRegister& clubs, NamingCache* cache = nullptr);

// The warning for a name written without some of its characters: said once a name, each
// character named ("Ж" (U+0416), a control as U+001B).
std::string DroppedNote(const std::string& name, const std::set<char32_t>& left_out);

// The year of the season's last match.
int LastMatchYear(const std::vector<LeagueToWrite>& leagues);
