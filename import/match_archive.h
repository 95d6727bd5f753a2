// The match archive: what a season file cannot hold about its matches (date, kick-off,
// matchday, half-time score, the bookmakers' odds) in a companion CSV beside it,
// Year<yyyy>.matches.csv. Each row is keyed as `matches` keys its rows (league, order, the two
// teams and the goals), so a season edited by hand since is noticed row by row on read, and
// the rows that no longer fit are left out, never trusted. The season file stays the truth.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Version 1 holds played matches only; version 2 adds the fixtures of a season in progress.
// An archive without fixtures is written as version 1, so older readers still read it.
inline constexpr int kArchiveVersion = 1;
inline constexpr int kArchiveFixturesVersion = 2;

// "Year2024.matches.csv" for "Year2024.txt"'s year.
std::string ArchiveFileName(int year);

struct ArchiveRow {
  int league = 0;                      // from 1, in the season file's order
  int order = 0;                       // from 1 among the league's match rows, in file order
  int home = 0, away = 0;              // team numbers from 1 (letters a, b, ...)
  int home_goals = 0, away_goals = 0;  // as counted: an extra-time winner's goal included
  int day = -1;                        // days since 1970-01-01; -1 when not known
  int minute = -1;                     // kick-off in minutes of the day; -1 when not known
  int matchday = 0;                    // 0 when not known
  int ht_home = -1, ht_away = -1;      // half-time score; -1 when not known
  int line = 0;                        // where it was read, for messages
};

struct MatchArchive {
  // The source's own codes of its odds columns (B365H, PSCH, BbAv>2.5, BbAHh, ...): the
  // bookmaker, the outcome and, with a "C", the closing price. leaguestats-season(5) lists them.
  std::vector<std::string> odds_columns;
  std::vector<ArchiveRow> rows;  // by league, then order
  std::vector<double> odds;      // rows x odds_columns, row by row; NaN where the source had none
  // Matches not played yet, as the download knew them: order 0, goals -1, teams of the league.
  std::vector<ArchiveRow> fixtures;
  std::vector<double> fixture_odds;  // fixtures x odds_columns

  const double* OddsOf(std::size_t row) const { return odds.data() + row * odds_columns.size(); }
  const double* FixtureOddsOf(std::size_t fixture) const {
    return fixture_odds.data() + fixture * odds_columns.size();
  }
  // The row of a match, null when the archive has none that fits.
  const ArchiveRow* Find(int league, int order) const;
  std::optional<std::size_t> Column(std::string_view code) const;
};

// The companion's bytes: a header, then one row per match (RFC 4180, CR LF, UTF-8 digits only).
std::string WriteMatchArchive(const MatchArchive& archive);

// Reads a companion. A file it cannot use at all (no header of this format, another version)
// gives nothing and a note; a row it cannot read is left out and counted in one note. The
// notes name `file` and are for stderr.
// `only` (sorted, may be null): the (league, order) of the rows wanted; the others are left
// out unread, as far as their first fields tell.
MatchArchive ReadMatchArchive(const std::string& file, std::string_view bytes,
                              std::vector<std::string>& notes,
                              const std::vector<std::pair<int, int>>* only = nullptr);

// A match as the season counts it, for the row-by-row check.
struct CountedKey {
  int league = 0, order = 0, home = 0, away = 0, home_goals = 0, away_goals = 0;
};
// Leaves out every row that does not match the season's match of its league and order (the
// teams and goals), and rows the season has no match for; one note names them. A fixture is
// kept when its league has matches and its two teams play in them. With `only_listed`,
// `season` lists only the matches asked about, and other rows (and fixtures) go unsaid.
void FitArchiveToSeason(const std::string& file, MatchArchive& archive,
                        const std::vector<CountedKey>& season, std::vector<std::string>& notes,
                        bool only_listed = false);

// The next round of a league among the archive's fixtures (their indices, by date and
// kick-off): the lowest matchday that has fixtures when every fixture of the league has one;
// otherwise the earliest fixtures by date, each team at most once, up to the first fixture
// of a team already in; a fixture of no day, or dated before the league's last result (put
// off), after the others. Empty when the league has none.
std::vector<std::size_t> NextRound(const MatchArchive& archive, int league);

// A date as the archive writes it, "2024-05-19", and read back.
std::string IsoDateText(int day);
// "15:00".
std::string TimeText(int minute);

// The odds codes a results CSV may hold: an outcome (H, D, A, >2.5, <2.5, AHH, AHA, BTTSY and
// BTTSN for both teams to score or not) or a
// handicap line (AH, AHh) after a bookmaker's code, with a "C" before the outcome for a
// closing price. Statistics columns (HS, HST, HY, ...) are not odds.
bool IsOddsColumn(std::string_view header);
// A price or a line as the source writes it ("2.1", "-0.25"); nothing for "", "NA" or junk.
std::optional<double> OddsValue(std::string_view text);
