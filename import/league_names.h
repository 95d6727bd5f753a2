// Short names for the well-known league codes (football-data.co.uk Div codes, openfootball
// file codes, countries of the "new leagues" files), all of at most 12 characters so the
// overview shows them whole.
#pragma once

#include <string>
#include <string_view>

// "" when the code is not known. A "new leagues" code is "Country/League".
std::string BuiltInLeagueName(std::string_view code);

// The club register's code for the country of a league code ("D1", "de.1", "Austria/...":
// "de", "de", "at"); empty when the code tells none.
std::string RegisterCountry(std::string_view code);
