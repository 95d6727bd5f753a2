// A team's (or, for team 0, the league's) short name: the part before the first ";", or the
// first 15 characters of a name without one.
#pragma once

#include <string_view>

#include "season/season.h"

std::string_view TeamShortName(const Season& store, int league, int team);
