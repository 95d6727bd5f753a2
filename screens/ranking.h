// The overall ranking of the teams of all leagues beside the overview, and its report file
// "Info<year>.txt" with every ranked team's records and form series.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "console/text_console.h"
#include "season/season_store.h"

// Rounded points percentage, Played, goal difference + 128 (held to 0..255), GoalsFor, league,
// team: compared as unsigned bytes from the first, so std::array's ordering is the ranking's.
using RankingKey = std::array<std::uint8_t, 6>;

// Every team of a season fits; slot 0 is unused so that 16-bit indexes never go below 0.
inline constexpr int kMaxRankedTeams = kMaxLeagues * kMaxTeams;
using RankingKeyTable = std::array<RankingKey, kMaxRankedTeams + 1>;

// A team with both home and away matches gets a key; others are not ranked.
bool IsRankedTeam(const TeamStats& stats);
RankingKey MakeRankingKey(const GroupStats& total, int league, int team);

// Sorts keys[first..last] ascending in place (quicksort, the first key of a range as pivot).
void SortRankingKeys(std::span<RankingKey> keys, std::uint16_t first, std::uint16_t last);

// 100 x Points / (2 x Played) with three decimals, rounded half up ("12.500").
std::string FormatPointsPercentage(std::uint8_t points, std::uint8_t played);

// Replaces directory/name with exactly `bytes`, or leaves everything as it was: written into a
// new temporary file beside it, then renamed over the name (a symbolic link there is replaced,
// not followed). False when anything failed.
bool ReplaceFileSafely(const std::string& directory, const std::string& name,
                       std::string_view bytes);

// `directory` is where the report is written (the current directory in the program).
void DrawRanking(SeasonStore& store, TextConsole& console, const std::string& directory = ".",
                 bool write_report = true);
