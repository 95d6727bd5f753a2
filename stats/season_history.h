// Across seasons: every season file of a directory loaded in turn, oldest first, kept as the
// few facts the cross-season questions need: per league its teams' records and table places,
// and its counted matches. A team's history and two teams' meetings are read from that.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "season/match_groups.h"
#include "season/season_store.h"

// How a team is known across seasons: its name entry is the full name of "short;full", else
// the whole name; two seasons' teams are the same team when their entries are equal. Bytes
// as in the season file (code page 437), blanks around each part dropped.
struct ClubName {
  std::string entry;
  std::string short_name;  // the part before ";", empty without one
};
ClubName ClubNameOf(std::string_view stored_name);

struct SeasonTeam {
  ClubName name;
  int position = 0;  // in the league table's order, from 1
  GroupStats total;  // as the program counts it: 8-bit counters
};

// A counted match group whose two letters name teams of the league.
struct SeasonMatch {
  int home = 0, away = 0;              // team numbers, from 1
  int home_goals = 0, away_goals = 0;  // the extra goal included
  bool extra = false;                  // exactly one letter in upper case: decided after regulation
  Outcome home_outcome = Outcome::kDraw;  // by the score characters alone
};

struct SeasonLeague {
  std::string name;
  std::vector<SeasonTeam> teams;  // team t at index t - 1
  std::vector<SeasonMatch> matches;
};

struct ArchivedSeason {
  int year = 0;
  std::vector<SeasonLeague> leagues;
};

// A season file left out, and why: "file[:line[:column]]: reason".
struct SeasonFault {
  std::string file;
  std::string message;
};

struct SeasonArchive {
  std::vector<ArchivedSeason> seasons;  // oldest first
  std::vector<SeasonFault> faults;      // in the order of the files
};

// Every Year<yyyy>.txt of the directory, loaded as the program loads a season; a file that
// cannot be read or does not validate goes into `faults` and is left out.
SeasonArchive LoadSeasonArchive(const std::string& directory);
// One season from its bytes; false, and the refusal as a fault's message, when they do not
// validate.
bool ArchiveSeason(SeasonStore& store, int year, std::string bytes, ArchivedSeason& season,
                   std::string& refusal);

// The team a name on the command line means: the entries whose entry or short name equals it
// (ASCII letters compared without case, names read as UTF-8), else those that hold it as a
// part. Exactly one is a choice; several are listed, sorted.
struct TeamChoice {
  std::vector<std::string> entries;  // one when found
  bool found() const { return entries.size() == 1; }
};
TeamChoice ChooseTeam(const SeasonArchive& archive, std::string_view query);

// Sums over seasons, wide enough for any number of them.
struct RecordSum {
  long played = 0, won = 0, drawn = 0, lost = 0, goals_for = 0, goals_against = 0, points = 0;
  void Add(const GroupStats& g);
};

struct HistoryRow {
  int year = 0;
  std::string league;
  int position = 0, teams = 0;
  GroupStats total;
};
struct TeamHistory {
  std::vector<HistoryRow> rows;  // oldest first, leagues in file order
  RecordSum total;
};
TeamHistory HistoryOf(const SeasonArchive& archive, std::string_view entry);

struct Meeting {
  int year = 0;
  std::string league;
  bool first_at_home = true;  // the first team of the pair was the home side
  int home_goals = 0, away_goals = 0;
  bool extra = false;
  Outcome home_outcome = Outcome::kDraw;
};
// Index 0 the first team of the pair, 1 the second.
struct MeetingSum {
  int matches = 0, drawn = 0;
  int won[2] = {0, 0};
  long goals[2] = {0, 0};
};
struct HeadToHead {
  std::vector<Meeting> matches;  // oldest first, in file order
  MeetingSum all;
  MeetingSum home, away;  // at the first team's home, at the second's
};
HeadToHead MeetingsOf(const SeasonArchive& archive, std::string_view first,
                      std::string_view second);
