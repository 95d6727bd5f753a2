// Across seasons: every season file of a directory loaded in turn, oldest first, kept as the
// few facts the cross-season questions need: per league its teams' records and table places,
// and its counted matches. A team's history and two teams' meetings are read from that.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "season/match_groups.h"
#include "season/season.h"
#include "season/team_letter.h"
#include "stats/club_register.h"
#include "stats/match_rows.h"
#include "stats/points_rule.h"
#include "stats/season_load.h"

// How a team is known across seasons: its name entry is the full name of "short;full", else
// the whole name; two seasons' teams are the same team when their entries are equal. Bytes
// as in the season file (code page 437), blanks around each part dropped.
struct ClubName {
  std::string entry;
  std::string short_name;  // the part before ";", empty without one
};
ClubName ClubNameOf(std::string_view stored_name);
// The short name the screens show: the part before ";", else the first 15 characters.
std::string ShownShortName(const ClubName& name);

struct SeasonTeam {
  ClubName name;
  int club = -1;           // in the archive's register, -1 when it claims none
  std::string key;         // the team across seasons: its club, else its entry
  int position = 0;        // in the league table's order, from 1
  GroupStats total;        // as the program counts it: 8-bit counters
  OvertimeTally overtime;  // its games settled after regulation, which `total` counts as draws
};

// A counted match group whose two letters name teams of the league.
struct SeasonMatch {
  int home = 0, away = 0;              // team numbers, from 1
  int home_goals = 0, away_goals = 0;  // the extra goal included
  bool extra = false;                  // exactly one letter in upper case: decided after regulation
  Outcome home_outcome = Outcome::kDraw;  // by the score characters alone
  std::string round;                      // its result line's prefix
};

// A league's counted result characters as the records read them, kept so that the matches of
// a few teams can be read later without building every match of the league.
struct LeagueResults {
  std::string chars;     // the counted characters
  TeamLookup team_of{};  // team numbers by letter, by the records' rule
  // Where each result line's characters start, and its prefix (the round), packed: line i's
  // is round_prefixes[3i + 1 ...] of length round_prefixes[3i] (at most 2).
  std::vector<int> round_positions;
  std::string round_prefixes;
  std::string RoundAt(int position) const;
};

struct SeasonLeague {
  std::string name;
  std::vector<SeasonTeam> teams;  // team t at index t - 1
  std::vector<SeasonMatch> matches;
  LeagueResults results;  // with ArchiveMatches::kResults, in place of `matches`
};

struct ArchivedSeason {
  int year = 0;
  char sport = 'F';  // as the season decides it: 'F' football, 'H' hockey
  std::vector<SeasonLeague> leagues;
};

// A season file left out, and why: "file[:line[:column]]: reason".
struct SeasonFault {
  std::string file;
  std::string message;
};

// One team across the seasons of an archive, with every form a name on the command line may
// take for it, folded.
struct ArchiveTeam {
  std::string key;
  int club = -1;
  std::string name;                     // UTF-8: the club's name, else the team's full name
  std::string short_name;               // UTF-8, of its latest season
  std::vector<std::string> forms;       // its names, spellings and short names
  std::vector<std::string> city_forms;  // its club's city
  // Of the register clubs an abbreviated name that no club claims stands for: looked up only
  // for a part of a name.
  std::vector<std::string> register_forms;
  std::vector<int> years;  // the seasons it plays in, oldest first
};

struct SeasonArchive {
  std::vector<ArchivedSeason> seasons;  // oldest first
  std::vector<SeasonFault> faults;      // in the order of the files
  const ClubRegister* clubs = nullptr;  // the register its teams were matched against
  std::vector<ArchiveTeam> teams;       // sorted by key
};

// Whether each league keeps its list of matches (most of an archive's memory), nothing of
// them, or its result characters, from which MeetingsOf reads only the two teams' matches.
enum class ArchiveMatches { kKeep, kLeaveOut, kResults };

// The Year<yyyy>.txt files of `directory`, oldest first, that `wanted` picks (null: every one),
// each read whole and handed to `take` with its year, which returns false (and says why in
// its third argument) to refuse it; a file that cannot be read or is refused is a fault.
void ReadSeasonFiles(const std::string& directory, std::vector<SeasonFault>& faults,
                     const std::function<bool(int year)>& wanted,
                     const std::function<bool(int year, std::string bytes, std::string&)>& take);

// Every Year<yyyy>.txt of the directory, loaded as the program loads a season; a file that
// cannot be read or does not validate goes into `faults` and is left out. Teams are matched
// against `clubs` (may be null: every team is its entry).
SeasonArchive LoadSeasonArchive(const std::string& directory, const ClubRegister* clubs = nullptr,
                                ArchiveMatches matches = ArchiveMatches::kKeep);
// Season files read newest first, only as far back as a command asks, for the commands that
// look at the latest seasons alone: what is not read costs nothing and is not reported.
// `archive()` holds the seasons read so far, oldest first, with their faults in the files'
// order, its teams indexed as LoadSeasonArchive indexes them.
class RecentSeasons {
 public:
  RecentSeasons(std::string directory, const ClubRegister* clubs,
                ArchiveMatches matches = ArchiveMatches::kKeep);
  RecentSeasons(RecentSeasons&&) = default;
  ~RecentSeasons();
  // The newest season that validates, reading down from the newest file; 0 when none does
  // (every file has then been read).
  int ReadNewest();
  // Every listed file of the years `from` to `to` not read yet, newest first.
  void ReadBetween(int from, int to);
  void ReadFrom(int year) { ReadBetween(year, std::numeric_limits<int>::max()); }
  const SeasonArchive& archive();

 private:
  void Read(std::size_t file);
  std::string directory_;
  const ClubRegister* clubs_;
  ArchiveMatches matches_;
  struct File {
    int year;
    std::string name;
    bool read;
  };
  std::vector<File> files_;  // oldest first
  SeasonLoader loader_;
  SeasonArchive archive_;
  bool indexed_ = false;
};

// Every team's club and key, then the index of teams. All entries that a register club claims
// (by full name, short and full name together, short name, or a cut name that starts one of
// its names; clubs of one name told apart by the country most of the league's clubs are from)
// are one team; the other entries are teams by their exact entry.
void IndexArchiveTeams(SeasonArchive& archive, const ClubRegister* clubs);
// The register club of each team of one league (-1 for none), by the rule above.
std::vector<int> ClubsOfLeague(const ClubRegister& clubs, const std::vector<ClubName>& names);
// The archive team of a key, null when none.
const ArchiveTeam* TeamOfKey(const SeasonArchive& archive, std::string_view key);
// Unclaimed teams that look like `key`'s club: the same name up to a cut, or a club affix.
std::vector<std::string> LookAlikes(const SeasonArchive& archive, std::string_view key);
// One season from its bytes, loaded by `loader`: the season loaded (the loader's until its next
// load); null, and the refusal as a fault's message, when they do not validate.
Season* ArchiveSeason(SeasonLoader& loader, int year, std::string bytes, ArchivedSeason& season,
                      std::string& refusal, ArchiveMatches matches = ArchiveMatches::kKeep);

// The team a name on the command line means, all names folded: the teams one of whose names,
// spellings or short names equals it, else whose club's city does, else those one of whose
// names (or of the register's names an abbreviated name stands for) holds it as a part. Exactly one
// is a choice; several are listed, sorted by name. The archive's teams must be indexed
// (LoadSeasonArchive does it).
struct TeamChoice {
  std::vector<std::string> entries;  // keys; one when found
  bool found() const { return entries.size() == 1; }
};
TeamChoice ChooseTeam(const SeasonArchive& archive, std::string_view query);
// For a name that chose no team: the keys of at most three teams one of whose names is within
// two slips of it (folded, edit distance, fewer than half its letters), the nearest only.
std::vector<std::string> NearTeams(const SeasonArchive& archive, std::string_view query);

// Sums over seasons, wide enough for any number of them.
struct RecordSum {
  long played = 0, won = 0, drawn = 0, lost = 0, goals_for = 0, goals_against = 0, points = 0;
  void Add(const GroupStats& g);
};

struct HistoryRow {
  int year = 0;
  std::string league;
  ClubName name;  // as that season writes it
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
  ClubName names[2];          // of the first and the second team, as that season writes them
  bool first_at_home = true;  // the first team of the pair was the home side
  int home_goals = 0, away_goals = 0;
  bool extra = false;
  Outcome home_outcome = Outcome::kDraw;
  std::string round;  // its result line's prefix
  // Where it stands in its season, as `matches` numbers it, and its teams' numbers there: for
  // the season's match archive.
  int league_number = 0, order = 0, home_number = 0, away_number = 0;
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
// Counts one more meeting into the sums (a list cut to some days is summed again so).
void AddToSums(HeadToHead& h2h, const Meeting& meeting);
