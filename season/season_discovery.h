// Which seasons the current directory holds, and moving between them; loading is the
// loader's.
#pragma once

#include <string>
#include <vector>

#include "season/season.h"
#include "season/short_text.h"
#include "season/year.h"

// The seasons a directory holds and the one chosen.
struct SeasonChoice {
  ShortText<kMaxSeasons> list;  // year - 1900 of each, ascending
  ShortText<4> year;
};

// Names of the regular files of the directory matching "Year*.txt", in byte order.
std::vector<std::string> ListSeasonFiles(const std::string& directory = ".");

// Regular files named exactly Year<yyyy>.txt, yyyy from 1900 to 2155, of these names (in byte
// order): the list keeps the 20 latest years, the year chosen is the latest ("1900" if none).
SeasonChoice FindSeasons(const std::vector<std::string>& names);
// The same for the files of `directory`.
SeasonChoice FindSeasons(const std::string& directory = ".");
// The same with `year` (four digits) chosen: the list keeps the 20 years nearest to it, the
// earlier one where two are as near, so Up and Down go on from there.
SeasonChoice FindSeasons(const std::vector<std::string>& names, std::string_view year);
SeasonChoice FindSeasons(const std::string& directory, std::string_view year);

enum class SeasonStep { kEarlier, kLater };
// kEarlier to the season before, from the earliest to the latest; kLater the other way.
void SwitchSeason(SeasonChoice& choice, SeasonStep step);
