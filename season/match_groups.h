// The one reader of a league's match groups: four result characters from a position of the
// league (home letter, away letter, home score, away score), read within the league's counted
// characters. Callers keep their own rule for letters (exact or case-folded) and for
// score values; the walks themselves are the ranges below.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>

#include "season/season_format.h"
#include "season/season_store.h"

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
  CountedChars(const SeasonStore& store, int league)
      : data_(league >= 1 && league <= kMaxLeagues
                  ? store.Results[static_cast<std::size_t>(league)].data()
                  : nullptr),
        count_(league >= 1 && league <= kMaxLeagues
                   ? std::min<int>(
                         {store.ResultCount[static_cast<std::size_t>(league)],
                          static_cast<int>(store.Results[static_cast<std::size_t>(league)].size()),
                          kMaxResultChars})
                   : 0) {}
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
  LeagueGroups(const SeasonStore& store, int league) : chars_(store, league) {}
  int count() const { return chars_.count(); }
  MatchGroup At(int position) const { return chars_.GroupAt(position); }
  // From `first` up by 4 while the position is at most `last`.
  GroupRange Forward(int first, int last) const { return {chars_, first, last, 4}; }
  // From `from` down by 4 while the position is at least 1.
  GroupRange Backward(int from) const { return {chars_, from, from, -4}; }

 private:
  CountedChars chars_;
};

// Team numbers by character, 0 for no team: the first team whose letter is the character
// itself (kExact), or the character with bit 0x20 set (kFolded).
enum class LetterRule { kExact, kFolded };
using TeamLookup = std::array<std::uint8_t, 256>;
TeamLookup MakeTeamLookup(const SeasonStore& store, int league, LetterRule rule);
