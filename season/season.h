// The one in-memory model of a season: its year, leagues, letters, names, counts, line index,
// team records and every league's result characters, as the load leaves them and every
// screen reads them. Plain data with fixed capacities; tables are indexed from 1 as
// leagues, teams and positions are counted, so slot 0 of a per-league table is unused.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "season/season_file.h"
#include "season/short_text.h"

inline constexpr int kMaxSeasons = 20;
inline constexpr int kMaxLeagues = 24;
inline constexpr int kMaxTeams = 24;
inline constexpr int kNameLength = 28;
inline constexpr int kMaxResultChars = 2630;
inline constexpr int kMaxLines = 15000;

// Seven 8-bit counters; every addition wraps modulo 256 on purpose.
struct GroupStats {
  std::uint8_t Won = 0, Drawn = 0, Lost = 0, GoalsFor = 0, GoalsAgainst = 0, Played = 0, Points = 0;
};

struct TeamStats {
  GroupStats Total, Home, Away;
};

using Name = ShortText<kNameLength>;

struct Season {
  ShortText<4> CurrentYear;  // the file loaded is Year<CurrentYear>.txt
  char Sport = 'F';
  ::SeasonFile SeasonFile;

  // Season content; index 0 unused except Names[l][0], the league's name.
  std::uint8_t LeagueCount = 0;
  std::array<std::uint8_t, kMaxLeagues + 1> TeamCount{};
  std::array<std::uint16_t, kMaxLeagues + 1> ResultCount{};
  std::array<ShortText<kMaxTeams>, kMaxLeagues + 1> TeamLetters{};
  std::array<std::array<Name, kMaxTeams + 1>, kMaxLeagues + 1> Names{};
  std::array<std::uint16_t, kMaxLeagues + 1> FirstResultLine{};
  // Each league's result characters as the lines give them (a separator line a whole group),
  // cut at 2630; filled by the load, read by every walk over the league's groups.
  std::array<std::string, kMaxLeagues + 1> Results{};
  std::array<std::array<TeamStats, kMaxTeams + 1>, kMaxLeagues + 1> Stats{};
};

// Team index of a character in league l: position of its first occurrence in TeamLetters[l]
// (1-based), 0 when absent (LetterRule::kExact).
int TeamIndex(const Season& store, int league, char ch);
