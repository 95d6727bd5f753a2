// The one reader of a league's match groups: four result characters from a position of the
// league (home letter, away letter, home score, away score), read within the league's counted
// characters. Callers keep their own rule for letters (team_letter.h) and for score values;
// the walks themselves are the ranges below.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <type_traits>
#include <utility>

#include "season/score.h"
#include "season/season.h"
#include "season/season_format.h"
#include "season/team_letter.h"

// A match's outcome for one side.
enum class Outcome : std::uint8_t { kLoss = 0, kDraw = 1, kWin = 2 };

constexpr Outcome Reversed(Outcome outcome) {
  return static_cast<Outcome>(2 - static_cast<int>(outcome));
}
// "0", "1" or "2", as form series and the report write it.
constexpr char OutcomeDigit(Outcome outcome) {
  return static_cast<char>('0' + static_cast<int>(outcome));
}
// The home side's outcome from the two score values, compared as unsigned numbers. Summed
// rather than chosen: scores come in no order a branch could predict.
constexpr Outcome HomeOutcome(std::uint8_t home, std::uint8_t away) {
  return static_cast<Outcome>(static_cast<int>(home > away) + static_cast<int>(home >= away));
}

struct MatchGroup {
  int position = 0;  // of the home letter, from 1
  // The raw characters; 0 for a position past the league's count.
  std::uint8_t home = 0, away = 0, home_score = 0, away_score = 0;
  bool separator() const { return home == static_cast<std::uint8_t>(kSeparatorChar); }
  bool end_marker() const { return home == '.'; }
};

// The counted characters of one league: position p (1-based) reads 0 past the count, so a
// group that straddles the count reads "no character".
class CountedChars {
 public:
  CountedChars(const Season& store, int league)
      : data_(league >= 1 && league <= kMaxLeagues
                  ? store.Results[static_cast<std::size_t>(league)].data()
                  : nullptr),
        count_(league >= 1 && league <= kMaxLeagues
                   ? std::min<int>(
                         {store.ResultCount[static_cast<std::size_t>(league)],
                          static_cast<int>(store.Results[static_cast<std::size_t>(league)].size()),
                          kMaxResultChars})
                   : 0) {}
  // Characters kept apart from their season (`count` of them at `data`).
  CountedChars(const char* data, int count) : data_(data), count_(data != nullptr ? count : 0) {}
  int count() const { return count_; }
  std::uint8_t operator[](int p) const {
    return p >= 1 && p <= count_ ? static_cast<std::uint8_t>(data_[p - 1]) : 0;
  }
  MatchGroup GroupAt(int p) const {
    if (p >= 1 && p + 3 <= count_) {  // the common case: the whole group is counted
      const auto* d = reinterpret_cast<const std::uint8_t*>(data_ + p - 1);
      return {p, d[0], d[1], d[2], d[3]};
    }
    return {p, (*this)[p], (*this)[p + 1], (*this)[p + 2], (*this)[p + 3]};
  }

 private:
  const char* data_;
  int count_;
};

// Groups at positions first, first + step, ... (step 4 or -4) while they lie in [1, last].
class GroupRange {
 public:
  class Iterator {
   public:
    Iterator(const CountedChars& chars, int position, int step)
        : chars_(chars), position_(position), step_(step) {}
    MatchGroup operator*() const { return chars_.GroupAt(position_); }
    Iterator& operator++() {
      position_ += step_;
      return *this;
    }
    bool operator!=(const Iterator& end) const {
      return step_ > 0 ? position_ <= end.position_ : position_ >= end.position_;
    }

   private:
    CountedChars chars_;
    int position_, step_;
  };

  GroupRange(const CountedChars& chars, int first, int last, int step)
      : chars_(chars), first_(first), last_(last), step_(step) {}
  Iterator begin() const { return {chars_, first_, step_}; }
  Iterator end() const { return {chars_, step_ > 0 ? last_ : 1, step_}; }

 private:
  CountedChars chars_;
  int first_, last_, step_;
};

// A view over league `league`'s groups. The count is taken when the view is made.
class LeagueGroups {
 public:
  LeagueGroups(const Season& store, int league) : chars_(store, league) {}
  int count() const { return chars_.count(); }
  MatchGroup At(int position) const { return chars_.GroupAt(position); }
  // From `first` up by 4 while the position is at most `last`.
  GroupRange Forward(int first, int last) const { return {chars_, first, last, 4}; }
  // From `from` down by 4 while the position is at least 1.
  GroupRange Backward(int from) const { return {chars_, from, from, -4}; }

 private:
  CountedChars chars_;
};

// The lookup of league `league`'s letters by `rule` (none for a league out of range).
TeamLookup MakeTeamLookup(const Season& store, int league, LetterRule rule);

// The one walk over the groups that count: every match group of the league that the records
// count (and validation checks), in file order, to visit(const MatchGroup&): a separator right
// after a match is passed over, any other group read as a match (a separator's characters name
// no team), nothing from the end marker on. A visit that returns false ends the walk. Returns
// the end marker's position, 0 without one (or when a visit ended it).
template <typename Visit>
int ForEachCountedGroup(const CountedChars& chars, Visit&& visit) {
  // A plain loop over positions rather than a range: this walk is the records' whole cost,
  // and the range's iterator kept the position in memory.
  const int count = chars.count();
  bool after_match = false;
  for (int p = 1; p <= count; p += 4) {
    const MatchGroup g = chars.GroupAt(p);
    if (g.end_marker()) return g.position;
    if (g.position >= count) break;
    if (after_match && g.separator()) {
      after_match = false;
      continue;
    }
    after_match = true;
    if constexpr (std::is_same_v<decltype(visit(g)), bool>) {
      if (!visit(g)) return 0;
    } else {
      visit(g);
    }
  }
  return 0;
}
template <typename Visit>
int ForEachCountedGroup(const Season& store, int league, Visit&& visit) {
  return ForEachCountedGroup(CountedChars(store, league), std::forward<Visit>(visit));
}

// A match group as the records count it.
struct CountedMatch {
  int position = 0;                              // of its home letter
  std::uint8_t home = 0, away = 0;               // team numbers, 0 for a letter of no team
  std::uint32_t home_goals = 0, away_goals = 0;  // the extra goal included
  bool extra = false;                            // one letter alone in upper case
  Outcome home_outcome = Outcome::kDraw;         // by the score characters alone
};

// The groups of ForEachCountedGroup as the records read them, to visit(const CountedMatch&).
template <typename Visit>
int ForEachCountedMatch(const CountedChars& chars, const TeamLookup& team_of, Visit&& visit) {
  return ForEachCountedGroup(chars, [&](const MatchGroup& g) {
    const std::uint8_t home_score = kScoreValues[g.home_score];
    const std::uint8_t away_score = kScoreValues[g.away_score];
    // An upper-case letter alone marks a goal more for its side.
    const bool home_marked = g.home >= 'A' && g.home <= 'Z';
    const bool away_marked = g.away >= 'A' && g.away <= 'Z';
    visit(CountedMatch{g.position, team_of[g.home], team_of[g.away],
                       static_cast<std::uint32_t>(home_score + (home_marked && !away_marked)),
                       static_cast<std::uint32_t>(away_score + (away_marked && !home_marked)),
                       home_marked != away_marked, HomeOutcome(home_score, away_score)});
  });
}
template <typename Visit>
int ForEachCountedMatch(const Season& store, int league, const TeamLookup& team_of, Visit&& visit) {
  return ForEachCountedMatch(CountedChars(store, league), team_of, std::forward<Visit>(visit));
}
