// A season at every limit of the store, generated: 24 leagues of 24 teams, 2630 result
// characters per league (rounds of 12 matches, a separator after each, an end marker at the
// end), names of 28 characters, within 15000 lines. Written into a temporary directory so a
// benchmark can run the program's routines on it as on a real file.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "console/off_screen_terminal.h"
#include "console/text_console.h"
#include "season/season.h"
#include "stats/season_load.h"
#include "tests/support/temp_dir.h"

struct LimitSeasonShape {
  int leagues = kMaxLeagues;
  int teams = kMaxTeams;  // even: every team plays once a round
  int result_chars = kMaxResultChars;
  // Groups per result line: 12 puts a round on one line (about 3100 lines in all), 2 splits
  // it into six (about 9000 lines), for the cost of many short lines.
  int groups_per_line = 12;
};

inline std::string LimitSeasonText(const LimitSeasonShape& shape = {}) {
  std::uint32_t seed = 12345;
  auto score = [&seed] {
    seed = seed * 1103515245u + 12345u;
    const std::uint32_t r = (seed >> 16) % 16;
    return static_cast<char>('0' + (r < 6 ? 0 : r < 11 ? 1 : r < 14 ? 2 : r < 15 ? 3 : 5));
  };
  auto letter = [](int team) { return static_cast<char>('a' + team); };
  const std::string separator = "\xC4\xC4\xC4\xC4";

  std::string text;
  for (int l = 1; l <= shape.leagues; ++l) {
    if (l > 1) text += "\r\n";
    text += "L Liga " + std::to_string(l) + "\r\n";
    for (int t = 0; t < shape.teams; ++t) {
      std::string name = "Klub" + std::to_string(t + 1) + ";Futbalovy klub cislo " +
                         std::to_string(t + 1) + " mesta";
      name.resize(kNameLength, '.');
      text += std::string(1, letter(t)) + " " + name + "\r\n";
    }
    // Circle method: team 0 stays, the others turn one place a round.
    int left = shape.result_chars;
    const int round_chars = shape.teams / 2 * 4 + 4;
    for (int round = 0; left > 0; ++round) {
      const bool whole = left >= round_chars;
      const int groups = whole ? shape.teams / 2 : (left - 2) / 4;
      const std::string prefix = round == 0 ? "01" : std::to_string(round % 9 + 1) + "r";
      std::string line = prefix;
      int on_line = 0;
      for (int m = 0; m < groups; ++m) {
        const int n = shape.teams - 1;
        const int home = m == 0 ? 0 : (round + m) % n + 1;
        const int away = (round + n - m) % n + 1;
        // The fixed team changes sides every round, so every team has home and away matches.
        const bool swapped = m == 0 ? round % 2 == 1 : m % 2 == 1;
        line += {letter(swapped ? away : home), letter(swapped ? home : away), score(), score()};
        if (++on_line == shape.groups_per_line && m + 1 < groups) {
          text += line + "\r\n";
          line = prefix;
          on_line = 0;
        }
      }
      if (whole) {
        text += line + "\r\n" + separator + "\r\n";
        left -= round_chars;
      } else {
        // The rest: the end marker, and one more character to reach the count.
        line += std::string(static_cast<std::size_t>(left - groups * 4), '.');
        text += line + "\r\n";
        left = 0;
      }
    }
  }
  return text;
}

// The generated season as Year<year>.txt in a fresh directory, removed afterwards.
struct LimitSeasonDir {
  explicit LimitSeasonDir(const LimitSeasonShape& shape = {}, std::string year_text = "2005")
      : year(std::move(year_text)), text(LimitSeasonText(shape)) {
    dir.Write("Year" + year + ".txt", text);
  }
  std::string path() const { return dir.str() + "/Year" + year + ".txt"; }

  TempDir dir;
  std::string year;
  std::string text;
};

// A loader and a console on a scripted terminal, as every benchmark needs them.
struct BenchStore {
  explicit BenchStore(const LimitSeasonDir& season) : year(season.year), console(terminal) {}
  SeasonLoader loader;
  std::string year;
  OffScreenTerminal terminal;
  TextConsole console;
};
