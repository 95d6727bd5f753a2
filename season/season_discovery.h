// Which seasons the current directory holds, and moving between them with Up and Down.
// Only SeasonList, CurrentYear and ArrowIndicator change; loading is the loader's.
#pragma once

#include <string>
#include <vector>

#include "season/season_store.h"

// Names of the regular files of the directory matching "Year*.txt", in byte order.
std::vector<std::string> ListSeasonFiles(const std::string& directory = ".");

// Regular files named exactly Year<yyyy>.txt, yyyy from 1900 to 2155, in byte order of names;
// SeasonList keeps the 20 latest years, CurrentYear is the latest ("1900" if none).
void FindSeasons(SeasonStore& store, const std::string& directory = ".");

// ArrowIndicator kArrowUp to the earlier season, from the earliest to the latest; kArrowDown
// the other way. Leaves kArrowNone.
void SwitchSeason(SeasonStore& store);

// "Year" + year + ".txt"
std::string SeasonFileName(std::string_view year);
