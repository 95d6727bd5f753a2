// Short names for the well-known league codes (football-data.co.uk Div codes, openfootball
// file codes, countries of the "new leagues" files), all of at most 12 characters so the
// overview shows them whole.
#pragma once

#include <string>
#include <string_view>

// "" when the code is not known. A "new leagues" code is "Country/League".
std::string BuiltInLeagueName(std::string_view code);

// "" when the name a source gives its league ("English Premier League", "Germany Bundesliga",
// any case and accents) is not one of the common leagues.
std::string LeagueNameOfDataName(std::string_view utf8);

// The league's name line in at most 12 characters by a fixed rule: "_" as a space, season
// and year numbers dropped ("NHL_East_1516" -> "NHL East"), then the longest word cut to its
// first three letters and a dot until the name fits, then the last words to their initial
// ("Hockey_Eastern_Conference" -> "Hoc. Eas. C."), then the rest cut. UTF-8 in and out.
std::string ShortLeagueName(std::string_view utf8);

// The overview shows 12 characters of a league's name.
inline constexpr std::size_t kLeagueNameLength = 12;

// The club register's code for the country of a league code ("D1", "de.1", "Austria/...":
// "de", "de", "at"); empty when the code tells none.
std::string RegisterCountry(std::string_view code);
