// Short names for the well-known league codes (football-data.co.uk Div codes, openfootball
// file codes, countries of the "new leagues" files), all of at most 12 characters so the
// overview shows them whole.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "stats/club_register.h"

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

// A league the bundled seasons hold: its name and the register clubs that play in it.
struct KnownLeague {
  std::string name;
  std::vector<int> clubs;
};

// The name of a league whose source names none, from its teams (UTF-8): the bundled league
// at least half of them play in, else "<country> League" after the country most of them
// come from in the register ("NHL" for the NHL's). `why` says which; both "" when the
// register knows none of the teams.
struct LeagueOfClubs {
  std::string name, why;
};
LeagueOfClubs LeagueNameOfClubs(const std::vector<std::string>& teams, const ClubRegister& clubs,
                                const std::vector<KnownLeague>& known);

// The league a folder's name says ("premier-league", "bundesliga", "serie_a"), for files
// whose own names are only seasons; "" when it names none. A bare name that several countries
// use ("bundesliga") is told apart by the country of the clubs (`country`, may be empty).
std::string LeagueNameOfFolder(std::string_view utf8, std::string_view country);
// The country (the register's code) most of these teams come from; "" when it knows none.
std::string CountryOfTeams(const std::vector<std::string>& teams, const ClubRegister& clubs);

// A file name that says nothing but a season or a year ("season-9394", "2023-24",
// "results_2019"): never a league's name.
bool IsOnlySeasonName(std::string_view utf8);

// The overview shows 12 characters of a league's name.
inline constexpr std::size_t kLeagueNameLength = 12;

// The club register's code for the country of a league code ("D1", "de.1", "Austria/...":
// "de", "de", "at"); empty when the code tells none.
std::string RegisterCountry(std::string_view code);
