// What the program's loop keeps between keys: the seasons it can switch between, the key just
// read, the open league, the table's column shift and the first screen to come back to.
#pragma once

#include <cstdint>

#include "console/key_codes.h"
#include "console/terminal.h"
#include "season/season_discovery.h"

struct Browsing {
  SeasonChoice seasons;
  std::uint8_t LastKey = 0;
  std::uint8_t ArrowIndicator = kArrowNone;  // the last Up or Down, kept until a season switch
  std::uint8_t OpenLeague = 0;
  std::uint8_t ColumnShift = 0;
  ScreenSnapshot FirstScreen{};
};
