// The one reader of a league's match groups: four result characters from a position of the
// loaded league (home letter, away letter, home score, away score), read within the league's
// counted characters. Callers keep their own rule for letters (exact or case-folded) and for
// score values; the walks themselves are the ranges below.
#pragma once

#include <array>
#include <cstdint>

#include "console/glyphs.h"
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
// The home side's outcome from the two score values, compared as unsigned numbers.
constexpr Outcome HomeOutcome(std::uint8_t home, std::uint8_t away) {
  return home > away ? Outcome::kWin : home == away ? Outcome::kDraw : Outcome::kLoss;
}

struct MatchGroup {
  int position = 0;  // of the home letter in ResultBuffer
  // The raw characters; 0 for a position past the league's count.
  std::uint8_t home = 0, away = 0, home_score = 0, away_score = 0;
  bool separator() const { return home == static_cast<std::uint8_t>(kRuleGlyph); }
  bool end_marker() const { return home == '.'; }
};

// Groups at positions first, first + step, ... (step 4 or -4) while they lie in [1, last].
class GroupRange {
 public:
  class Iterator {
   public:
    Iterator(const SeasonStore* store, int league, int position, int step)
        : store_(store), league_(league), position_(position), step_(step) {}
    MatchGroup operator*() const;
    Iterator& operator++() {
      position_ += step_;
      return *this;
    }
    int position() const { return position_; }
    bool operator!=(const Iterator& end) const {
      return step_ > 0 ? position_ <= end.position_ : position_ >= end.position_;
    }

   private:
    const SeasonStore* store_;
    int league_, position_, step_;
  };

  GroupRange(const SeasonStore& store, int league, int first, int last, int step)
      : store_(&store), league_(league), first_(first), last_(last), step_(step) {}
  Iterator begin() const { return {store_, league_, first_, step_}; }
  Iterator end() const { return {store_, league_, step_ > 0 ? last_ : 1, step_}; }

 private:
  const SeasonStore* store_;
  int league_, first_, last_, step_;
};

// A view over league `league` as it stands in ResultBuffer (load it first).
class LeagueGroups {
 public:
  LeagueGroups(const SeasonStore& store, int league) : store_(store), league_(league) {}
  int count() const { return store_.ResultCount[static_cast<std::size_t>(league_)]; }
  MatchGroup At(int position) const;
  // From `first` up by 4 while the position is at most `last`.
  GroupRange Forward(int first, int last) const { return {store_, league_, first, last, 4}; }
  // From `from` down by 4 while the position is at least 1.
  GroupRange Backward(int from) const { return {store_, league_, from, from, -4}; }

 private:
  const SeasonStore& store_;
  int league_;
};

// Team numbers by character, 0 for no team: the first team whose letter is the character
// itself (kExact), or the character with bit 0x20 set (kFolded).
enum class LetterRule { kExact, kFolded };
using TeamLookup = std::array<std::uint8_t, 256>;
TeamLookup MakeTeamLookup(const SeasonStore& store, int league, LetterRule rule);
