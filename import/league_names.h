// Short names for the well-known league codes (football-data.co.uk Div codes, openfootball
// file codes, countries of the "new leagues" files), all of at most 12 characters so the
// overview shows them whole.
#pragma once

#include <string>
#include <string_view>

// "" when the code is not known. A "new leagues" code is "Country/League".
std::string BuiltInLeagueName(std::string_view code);
