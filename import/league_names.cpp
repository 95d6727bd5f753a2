/*
 * Finds or makes short league names from what a source offers: a code, a data name, a folder name
 * or just the teams. The well-known leagues come from a table built at compile time, and the
 * lookups by code, data name and folder search its rows. When a source gives only teams, the club
 * register turns them into club ids, the ids into a country, and these into a bundled league's
 * name or a country's. Other names are shortened by rule in CP437, where a character is one byte,
 * and returned as UTF-8. Country codes are the club register's throughout, so a country found from
 * teams can be used to pick among folder names.
 */
#include "import/league_names.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <utility>
#include <vector>

#include "import/text_encoding.h"
#include "leagues_text.h"
#include "stats/name_fold.h"
#include "text/cp437.h"
#include "text/text_table.h"

namespace {

using Entry = std::pair<std::string_view, std::string_view>;

// A league the importer names by itself: a row of data/leagues.txt.
struct League {
  // Views into the table's text, so a League owns nothing; the last three are lists searched with
  // ListHolds.
  std::string_view name, country, codes, folders, names;
};

// Runs while kLeagues is being compiled, so a throw here for a bad row stops the build instead of
// reaching a user.
template <typename Take>
constexpr void ForEachLeague(Take take) {
  text_table::ForEachRow(kLeagueTable, [&](std::string_view row) {
    const auto [name, country, codes, folders, names] = text_table::Cells<5>(row);
    const League league{name, country, codes, folders, names};
    if (league.name.empty() || league.country.empty()) {
      throw std::invalid_argument("a league's row lacks its name or country");
    }
    if (league.name.size() > kLeagueNameLength) {
      throw std::invalid_argument("a league's name is longer than the overview shows");
    }
    take(league);
  });
}

// kCount must be the number of rows ForEachLeague hands over; kLeagues gets it from LeagueCount,
// which walks the same table, so n stays within the array.
template <std::size_t kCount>
constexpr std::array<League, kCount> LeaguesOfTable() {
  std::array<League, kCount> leagues{};
  std::size_t n = 0;
  ForEachLeague([&](const League& league) { leagues[n++] = league; });
  return leagues;
}

constexpr std::size_t LeagueCount() {
  std::size_t n = 0;
  ForEachLeague([&](const League&) { ++n; });
  return n;
}

constexpr auto kLeagues = LeaguesOfTable<LeagueCount()>();

// The league whose `list` (its codes, folders or names) holds `item`; null when none does.
const League* LeagueListing(std::string_view League::*list, std::string_view item) {
  // The first row in table order wins when several list the item. The pointer is into kLeagues and
  // stays valid for the whole run.
  for (const League& league : kLeagues) {
    if (text_table::ListHolds(league.*list, item)) return &league;
  }
  return nullptr;
}

// A season or year as a word of a name: "2023/24", "1516", "2015-16".
bool IsSeasonWord(std::string_view word) {
  // A short number needs a slash or dash to count: "9/10" is a season, but a bare "16" stays, as
  // it may belong to the name. Four digits such as "1516" are enough by themselves.
  return word.size() >= 2 && word.find_first_not_of("0123456789/-") == std::string_view::npos &&
         word.find_first_of("0123456789") != std::string_view::npos &&
         (word.size() >= 4 || word.find_first_of("/-") != std::string_view::npos);
}

// Splits at spaces and underscores only, so "2023-24" stays one word for IsSeasonWord. Runs of
// separators give no empty words.
std::vector<std::string> Words(std::string_view text) {
  std::vector<std::string> words;
  std::string word;
  for (const char c : text) {
    if (c == ' ' || c == '_') {
      if (!word.empty()) words.push_back(std::move(word));
      // A moved-from string has no promised content, so it is cleared before the next word.
      word.clear();
    } else {
      word += c;
    }
  }
  if (!word.empty()) words.push_back(std::move(word));
  return words;
}

std::string Joined(const std::vector<std::string>& words) {
  std::string out;
  for (const std::string& word : words) out += (out.empty() ? "" : " ") + word;
  return out;
}

}  // namespace

std::string BuiltInLeagueName(std::string_view code) {
  const League* league = LeagueListing(&League::codes, code);
  if (const std::size_t slash = code.find('/');
      league == nullptr && slash != std::string_view::npos) {
    // No row lists the full code, so try the country alone, with its slash kept: "Austria/Cup" is
    // looked up as "Austria/".
    league = LeagueListing(&League::codes, code.substr(0, slash + 1));
  }
  return league != nullptr ? std::string(league->name) : std::string();
}

std::string RegisterCountry(std::string_view code) {
  // football-data.co.uk's Div codes are a country's letters and the division.
  static constexpr std::array<Entry, 13> kDivisions = {{
      {"E", "eng"},
      {"SC", "sco"},
      {"D", "de"},
      {"I", "it"},
      {"SP", "es"},
      {"F", "fr"},
      {"N", "nl"},
      {"B", "be"},
      {"P", "pt"},
      {"T", "tr"},
      {"G", "gr"},
      {"EC", "eng"},
      {"SWZ", "ch"},
  }};
  // The slash is tested first because the league part after it may hold dots or digits that the
  // later tests would misread.
  if (const std::size_t slash = code.find('/'); slash != std::string_view::npos) {
    const League* league = LeagueListing(&League::codes, code.substr(0, slash + 1));
    return league != nullptr ? std::string(league->country) : std::string();
  }
  if (const std::size_t dot = code.find('.'); dot != std::string_view::npos) {
    const std::string_view country = code.substr(0, dot);  // openfootball: "en.1", "de.2"
    return country == "en" ? "eng" : std::string(country);
  }
  // The letters before the first digit must equal a prefix exactly: "E0" gives "E" and so "eng",
  // while "EC" does not match "E".
  const std::size_t digits = code.find_first_of("0123456789");
  const std::string_view letters = code.substr(0, digits);
  // A code without a digit is no division code, with "EC" the one exception.
  if (digits == std::string_view::npos && letters != "EC") return {};
  for (const auto& [prefix, register_code] : kDivisions) {
    if (prefix == letters) return std::string(register_code);
  }
  return {};
}

std::string LeagueNameOfDataName(std::string_view utf8) {
  const League* league = LeagueListing(&League::names, SortKey(NameToCp437(utf8)));
  return league != nullptr ? std::string(league->name) : std::string();
}

std::string ShortLeagueName(std::string_view utf8) {
  std::vector<std::string> words = Words(NameToCp437(utf8));
  std::vector<std::string> kept;
  for (const std::string& word : words) {
    if (!IsSeasonWord(word)) kept.push_back(word);
  }
  // A name made of season words alone keeps them, since dropping them would leave nothing.
  if (!kept.empty()) words = std::move(kept);
  // Each pass makes one word shorter or leaves the loop, so it ends.
  while (Joined(words).size() > kLeagueNameLength) {
    std::string* longest = nullptr;
    for (std::string& word : words) {
      // Only words over four characters gain from becoming three letters and a dot; of equally
      // long ones the first is cut.
      if (word.size() > 4 && (longest == nullptr || word.size() > longest->size())) {
        longest = &word;
      }
    }
    if (longest != nullptr) {
      longest->resize(3);
      *longest += '.';
      continue;
    }
    // Every word is short: the last that can still lose letters keeps only its first.
    auto last = std::find_if(words.rbegin(), words.rend(),
                             [](const std::string& word) { return word.size() > 2; });
    // Nothing is left to shorten, as with "A B C D E F G" at 13 characters: the cut below takes 12
    // and the trailing space is then dropped.
    if (last == words.rend()) break;
    last->resize(1);
    *last += '.';
  }
  std::string name = Joined(words).substr(0, kLeagueNameLength);
  while (!name.empty() && name.back() == ' ') name.pop_back();
  return GlyphsAsUtf8(name);
}

namespace {

// The register's country codes as league names write them.
constexpr std::array kCountryCodes = {
    Entry{"ad", "AND"},  Entry{"ae", "UAE"},  Entry{"al", "ALB"}, Entry{"am", "ARM"},
    Entry{"ar", "ARG"},  Entry{"at", "AUT"},  Entry{"au", "AUS"}, Entry{"az", "AZE"},
    Entry{"ba", "BIH"},  Entry{"be", "BEL"},  Entry{"bg", "BUL"}, Entry{"bo", "BOL"},
    Entry{"br", "BRA"},  Entry{"by", "BLR"},  Entry{"ca", "CAN"}, Entry{"ch", "SUI"},
    Entry{"cl", "CHI"},  Entry{"cn", "CHN"},  Entry{"co", "COL"}, Entry{"cr", "CRC"},
    Entry{"cy", "CYP"},  Entry{"cz", "CZE"},  Entry{"de", "GER"}, Entry{"dk", "DEN"},
    Entry{"ec", "ECU"},  Entry{"ee", "EST"},  Entry{"eg", "EGY"}, Entry{"eng", "ENG"},
    Entry{"es", "ESP"},  Entry{"fi", "FIN"},  Entry{"fo", "FRO"}, Entry{"fr", "FRA"},
    Entry{"ge", "GEO"},  Entry{"gi", "GIB"},  Entry{"gr", "GRE"}, Entry{"hr", "CRO"},
    Entry{"hu", "HUN"},  Entry{"ie", "IRL"},  Entry{"il", "ISR"}, Entry{"in", "IND"},
    Entry{"ir", "IRN"},  Entry{"is", "ISL"},  Entry{"it", "ITA"}, Entry{"jp", "JPN"},
    Entry{"kr", "KOR"},  Entry{"kz", "KAZ"},  Entry{"li", "LIE"}, Entry{"lt", "LTU"},
    Entry{"lu", "LUX"},  Entry{"lv", "LVA"},  Entry{"ma", "MAR"}, Entry{"md", "MDA"},
    Entry{"me", "MNE"},  Entry{"mk", "MKD"},  Entry{"mt", "MLT"}, Entry{"mx", "MEX"},
    Entry{"nir", "NIR"}, Entry{"nl", "NED"},  Entry{"no", "NOR"}, Entry{"nz", "NZL"},
    Entry{"pe", "PER"},  Entry{"pl", "POL"},  Entry{"pt", "POR"}, Entry{"py", "PAR"},
    Entry{"qa", "QAT"},  Entry{"ro", "ROU"},  Entry{"rs", "SRB"}, Entry{"ru", "RUS"},
    Entry{"sa", "KSA"},  Entry{"sco", "SCO"}, Entry{"se", "SWE"}, Entry{"si", "SVN"},
    Entry{"sk", "SVK"},  Entry{"sm", "SMR"},  Entry{"th", "THA"}, Entry{"tn", "TUN"},
    Entry{"tr", "TUR"},  Entry{"ua", "UKR"},  Entry{"us", "USA"}, Entry{"uy", "URU"},
    Entry{"ve", "VEN"},  Entry{"wal", "WAL"}, Entry{"za", "RSA"},
};

std::string CountryLetters(std::string_view code) {
  for (const auto& [key, letters] : kCountryCodes) {
    if (key == code) return std::string(letters);
  }
  // A code not in the table is still usable: its own letters in capitals.
  std::string upper(code);
  for (char& c : upper) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
  return upper;
}

}  // namespace

// Looks the teams up twice: first without a country, to learn where most come from, then with that
// country for the names still unknown. An id of -1 marks a team not found, or a name over 100
// bytes, which is never looked up.
LeagueOfClubs LeagueNameOfClubs(const std::vector<std::string>& teams, const ClubRegister& clubs,
                                const std::vector<KnownLeague>& known) {
  std::vector<int> ids;
  for (const std::string& team : teams)
    ids.push_back(team.size() <= 100 ? clubs.Find(team).club : -1);
  const std::string country = CountryOfMost(clubs, ids);
  if (country.empty()) return {};
  for (std::size_t t = 0; t < teams.size(); ++t) {
    if (ids[t] < 0 && teams[t].size() <= 100) ids[t] = clubs.Find(teams[t], country).club;
  }
  if (country == "nhl") return {"NHL", "its clubs are the NHL's"};
  const KnownLeague* best = nullptr;
  std::size_t best_count = 0;
  for (const KnownLeague& league : known) {
    std::size_t count = 0;
    for (const int id : ids) {
      // Counted per team, so two spellings of one club count twice, just as they do in
      // teams.size().
      count +=
          id >= 0 && std::find(league.clubs.begin(), league.clubs.end(), id) != league.clubs.end();
    }
    // Strictly more, so the earlier league in `known` wins a tie.
    if (count > best_count) {
      best = &league;
      best_count = count;
    }
  }
  // Unknown teams count against the league: of 19 teams 10 must play in it, since 9 * 2 = 18 falls
  // short.
  if (best != nullptr && best_count * 2 >= teams.size()) {
    return {best->name, std::to_string(best_count) + " of its " + std::to_string(teams.size()) +
                            " teams play in " + best->name + " in the bundled seasons"};
  }
  const std::string name = CountryLetters(country) + " League";
  return {name, "its clubs are from " + CountryLetters(country) + " in the register"};
}

bool IsOnlySeasonName(std::string_view utf8) {
  static constexpr std::array<std::string_view, 10> kSaysNothing = {
      "season",  "seasons", "saison",   "year",     "results",
      "matches", "games",   "schedule", "fixtures", "data"};
  std::string word;
  const auto says_something = [&] {
    // "season9394" is a season too.
    const std::string letters = word.substr(0, word.find_last_not_of("0123456789") + 1);
    // For a word of digits alone nothing is found, and npos + 1 wraps to 0: `letters` is empty and
    // the word says nothing.
    return !letters.empty() &&
           std::find(kSaysNothing.begin(), kSaysNothing.end(), letters) == kSaysNothing.end();
  };
  for (const char c : utf8) {
    if (c == ' ' || c == '_' || c == '-' || c == '/' || c == '.') {
      if (says_something()) return false;
      word.clear();
    } else {
      word += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    }
  }
  // The last word has no separator after it, so it is tested here. An empty name counts as saying
  // nothing.
  return !says_something();
}

namespace {

// Letters and digits only, in lower case: "Premier-League" and "premier_league" alike.
std::string Alnum(std::string_view text) {
  std::string out;
  for (const char c : text) {
    if (c >= 'A' && c <= 'Z') out += static_cast<char>(c - 'A' + 'a');
    // Bytes outside ASCII are dropped, so an accented letter vanishes rather than becoming its
    // plain form.
    if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) out += c;
  }
  return out;
}

}  // namespace

std::string LeagueNameOfFolder(std::string_view utf8, std::string_view country) {
  const std::string folded = Alnum(utf8);
  std::string any;
  for (const League& league : kLeagues) {
    if (!text_table::ListHolds(league.folders, folded)) continue;
    // A row of the clubs' own country wins wherever it stands in the table; `any` keeps the first
    // match for when no country is given.
    if (league.country == country) return std::string(league.name);
    if (any.empty()) any = league.name;
  }
  // Clubs of another country than the name's: the name does not say this league.
  return country.empty() ? any : std::string();
}

// The same first lookup as in LeagueNameOfClubs, without the second try by country.
std::string CountryOfTeams(const std::vector<std::string>& teams, const ClubRegister& clubs) {
  std::vector<int> ids;
  for (const std::string& team : teams) {
    ids.push_back(team.size() <= 100 ? clubs.Find(team).club : -1);
  }
  return CountryOfMost(clubs, ids);
}
