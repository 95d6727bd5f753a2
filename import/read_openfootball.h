// openfootball JSON: {"name", "matches": [{"round", "date", "time"?, "team1", "team2",
// "score": {"ft": [h, a]}, "stage"?, "status"?}]}. Only league matches are kept: those of a
// "Matchday N" round, in any stage; play-offs without a round, finals and matches without a
// full-time score are left out and counted.
#pragma once

#include <string>
#include <string_view>

#include "import/source_match.h"

// `code` is the league code the file is known by (its stem, "en.1"), for the name table.
SourceLeague ReadOpenfootballJson(const std::string& file, std::string_view bytes,
                                  const std::string& code);
