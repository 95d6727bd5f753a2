// Decades of one league written as season files, with every counted match kept on the side,
// for the commands that read many seasons. 18 clubs a season out of a pool of 22, letters
// shuffled each season, a double round with separators, regulation draws settled by an
// upper-case letter, and a season now and then whose end marker leaves rounds uncounted. The
// pool holds what naming must survive: a renamed club (new full name, same short name), a
// club whose short name changes (same full name), clubs sharing words, an accented name.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "support/temp_dir.h"

struct DecadesMatch {
  int year = 0;
  std::string home, away;              // name entries (the full name of "short;full")
  int home_goals = 0, away_goals = 0;  // the extra goal included
  bool extra = false;
};

struct LeagueDecades {
  std::vector<int> years;
  std::vector<DecadesMatch> matches;  // every counted match, oldest first, in file order
  std::size_t result_chars = 0;       // of the biggest season, for a glance at the limits
};

namespace decades {

// Club k as the season file of `year` names it.
inline std::string StoredName(int k, int year) {
  static const char* const kPool[] = {"Slovan;Slovan Bratislava",
                                      "",
                                      "",
                                      "Slovan Nitra",
                                      "Spartak Trnava",
                                      "Dukla Banska Bystrica",
                                      "Tatran Presov",
                                      "Lokomotiva Kosice",
                                      "Ban\xA1k Ostrava",
                                      "Sparta Praha",
                                      "Slavia Praha",
                                      "Dukla Praha",
                                      "Bohemians Praha",
                                      "Zbrojovka Brno",
                                      "Sigma Olomouc",
                                      "Vitkovice",
                                      "Jablonec",
                                      "Teplice",
                                      "Hradec Kralove",
                                      "Liberec",
                                      "Ceske Budejovice",
                                      "Drnovice"};
  if (k == 1) return year < 1990 ? "Inter;Inter Bratislava" : "FK Inter;Inter Bratislava";
  if (k == 2) return year < 1993 ? "Kosice;VSS Kosice" : "Kosice;1.FC Kosice";
  return kPool[k];
}

inline std::string Entry(const std::string& stored) {
  const std::size_t semicolon = stored.find(';');
  return semicolon == std::string::npos ? stored : stored.substr(semicolon + 1);
}

// A fixed sequence (the minimal standard generator), the same on every platform.
struct Sequence {
  std::uint32_t state;
  int Next(int n) {
    state = static_cast<std::uint32_t>(std::uint64_t{state} * 48271 % 2147483647);
    return static_cast<int>(state % static_cast<std::uint32_t>(n));
  }
};

}  // namespace decades

// Writes Year<first_year>.txt ... for `count` seasons into dir.
inline LeagueDecades WriteLeagueDecades(const TempDir& dir, int first_year, int count) {
  constexpr int kPool = 22, kTeams = 18;
  LeagueDecades made;
  decades::Sequence random{static_cast<std::uint32_t>(first_year) * 7919u + 17u};
  for (int year = first_year; year < first_year + count; ++year) {
    made.years.push_back(year);
    // Clubs 0..2 every season; of the others four sit out, a different four each year.
    std::vector<int> clubs = {0, 1, 2};
    for (int k = 3; k < kPool; ++k) {
      if ((k + year) % (kPool - 3) >= 4) clubs.push_back(k);
    }
    for (std::size_t i = clubs.size() - 1; i > 0; --i) {
      std::swap(clubs[i], clubs[static_cast<std::size_t>(random.Next(static_cast<int>(i) + 1))]);
    }
    std::string text = "L CS 1.Liga\r\n";
    for (int t = 0; t < kTeams; ++t) {
      text += static_cast<char>('a' + t);
      text += ' ' + decades::StoredName(clubs[static_cast<std::size_t>(t)], year) + "\r\n";
    }
    // Circle method: team 0 stays, the others turn; the second half swaps home and away.
    const int rounds = 2 * (kTeams - 1);
    const bool cut = year % 5 == 0;  // the end marker after round 30
    bool counting = true;
    std::size_t chars = 0;
    for (int r = 0; r < rounds; ++r) {
      std::string line = (r + 1 < 10 ? "0" : "") + std::to_string(r + 1);
      for (int i = 0; i < kTeams / 2; ++i) {
        auto seat = [&](int s) { return s == 0 ? 0 : 1 + (s - 1 + r) % (kTeams - 1); };
        int home = seat(i), away = seat(kTeams - 1 - i);
        if ((r >= kTeams - 1) != (i % 2 == 1)) std::swap(home, away);
        int hs = random.Next(5), as = random.Next(4);
        if (random.Next(40) == 0) hs = 10;  // the score character "A"
        char h = static_cast<char>('a' + home), a = static_cast<char>('a' + away);
        bool extra = false;
        if (hs == as && random.Next(3) == 0) {
          // Settled after regulation: the winner's letter in upper case, one goal more.
          (random.Next(2) == 0 ? h : a) -= 32;
          extra = true;
        } else if (random.Next(60) == 0) {
          h -= 32;  // both letters marked: no extra goal
          a -= 32;
        }
        const char score[] = {h, a, "0123456789A"[hs], "0123456789A"[as]};
        line.append(score, 4);
        if (counting) {
          const std::string home_name =
              decades::Entry(decades::StoredName(clubs[static_cast<std::size_t>(home)], year));
          const std::string away_name =
              decades::Entry(decades::StoredName(clubs[static_cast<std::size_t>(away)], year));
          const bool home_extra = extra && h >= 'A' && h <= 'Z';
          const bool away_extra = extra && a >= 'A' && a <= 'Z';
          made.matches.push_back(
              {year, home_name, away_name, hs + home_extra, as + away_extra, extra});
        }
      }
      if (cut && r + 1 == 30) {
        line += '.';
        counting = false;
      }
      chars += line.size() - 2;
      text += line + "\r\n";
      if (r + 1 < rounds) {
        text += "\xC4\xC4\xC4\xC4\r\n";
        chars += 4;
      }
    }
    made.result_chars = std::max(made.result_chars, chars);
    dir.Write("Year" + std::to_string(year) + ".txt", text);
  }
  return made;
}
