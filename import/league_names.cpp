#include "import/league_names.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "import/text_encoding.h"
#include "stats/name_fold.h"
#include "text/cp437.h"

namespace {

using Entry = std::pair<std::string_view, std::string_view>;

constexpr std::array kCodes = {
    // football-data.co.uk Div codes
    Entry{"E0", "ENG Premier"},
    Entry{"E1", "ENG Champ."},
    Entry{"E2", "ENG League 1"},
    Entry{"E3", "ENG League 2"},
    Entry{"EC", "ENG National"},
    Entry{"SC0", "SCO Premier"},
    Entry{"SC1", "SCO Champ."},
    Entry{"SC2", "SCO League 1"},
    Entry{"SC3", "SCO League 2"},
    Entry{"D1", "GER 1.Liga"},
    Entry{"D2", "GER 2.Liga"},
    Entry{"I1", "ITA Serie A"},
    Entry{"I2", "ITA Serie B"},
    Entry{"SP1", "ESP La Liga"},
    Entry{"SP2", "ESP Segunda"},
    Entry{"F1", "FRA Ligue 1"},
    Entry{"F2", "FRA Ligue 2"},
    Entry{"N1", "NED Erediv."},
    Entry{"B1", "BEL Pro Lg"},
    Entry{"P1", "POR Primeira"},
    Entry{"T1", "TUR Super Lg"},
    Entry{"G1", "GRE Super Lg"},
    // openfootball file codes
    Entry{"en.1", "ENG Premier"},
    Entry{"en.2", "ENG Champ."},
    Entry{"en.3", "ENG League 1"},
    Entry{"en.4", "ENG League 2"},
    Entry{"sco.1", "SCO Premier"},
    Entry{"de.1", "GER 1.Liga"},
    Entry{"de.2", "GER 2.Liga"},
    Entry{"de.3", "GER 3.Liga"},
    Entry{"es.1", "ESP La Liga"},
    Entry{"es.2", "ESP Segunda"},
    Entry{"it.1", "ITA Serie A"},
    Entry{"it.2", "ITA Serie B"},
    Entry{"fr.1", "FRA Ligue 1"},
    Entry{"fr.2", "FRA Ligue 2"},
    Entry{"nl.1", "NED Erediv."},
    Entry{"pt.1", "POR Primeira"},
    Entry{"at.1", "AUT 1.Liga"},
    Entry{"at.2", "AUT 2.Liga"},
    Entry{"be.1", "BEL Pro Lg"},
    Entry{"ch.1", "SUI Super Lg"},
    Entry{"tr.1", "TUR Super Lg"},
    Entry{"gr.1", "GRE Super Lg"},
};

// The "new leagues" files hold one league per country.
constexpr std::array kCountries = {
    Entry{"Argentina", "ARG Primera"},    Entry{"Austria", "AUT 1.Liga"},
    Entry{"Brazil", "BRA Serie A"},       Entry{"China", "CHN Super Lg"},
    Entry{"Denmark", "DEN Superlig"},     Entry{"Finland", "FIN Veikkaus"},
    Entry{"Ireland", "IRL Premier"},      Entry{"Japan", "JPN J1 Lg"},
    Entry{"Mexico", "MEX Liga MX"},       Entry{"Norway", "NOR Elitesr."},
    Entry{"Poland", "POL Ekstr."},        Entry{"Romania", "ROU Liga 1"},
    Entry{"Russia", "RUS Premier"},       Entry{"Sweden", "SWE Allsv."},
    Entry{"Switzerland", "SUI Super Lg"}, Entry{"USA", "USA MLS"},
};

// What the sources call the common leagues, folded as Fold does.
constexpr std::array kDataNames = {
    Entry{"english premier league", "ENG Premier"},
    Entry{"premier league", "ENG Premier"},
    Entry{"england premier league", "ENG Premier"},
    Entry{"english championship", "ENG Champ."},
    Entry{"england championship", "ENG Champ."},
    Entry{"scottish premiership", "SCO Premier"},
    Entry{"scotland premiership", "SCO Premier"},
    Entry{"deutsche bundesliga", "GER 1.Liga"},
    Entry{"germany bundesliga", "GER 1.Liga"},
    Entry{"german bundesliga", "GER 1.Liga"},
    Entry{"1. bundesliga", "GER 1.Liga"},
    Entry{"deutsche 2. bundesliga", "GER 2.Liga"},
    Entry{"germany 2. bundesliga", "GER 2.Liga"},
    Entry{"2. bundesliga", "GER 2.Liga"},
    Entry{"primera division de espana", "ESP La Liga"},
    Entry{"spain la liga", "ESP La Liga"},
    Entry{"spain primera division", "ESP La Liga"},
    Entry{"la liga", "ESP La Liga"},
    Entry{"italian serie a", "ITA Serie A"},
    Entry{"italy serie a", "ITA Serie A"},
    Entry{"french ligue 1", "FRA Ligue 1"},
    Entry{"france ligue 1", "FRA Ligue 1"},
    Entry{"netherlands eredivisie", "NED Erediv."},
    Entry{"dutch eredivisie", "NED Erediv."},
    Entry{"portuguese primeira liga", "POR Primeira"},
    Entry{"portugal primeira liga", "POR Primeira"},
    Entry{"osterr. bundesliga", "AUT 1.Liga"},
    Entry{"austria bundesliga", "AUT 1.Liga"},
    Entry{"austrian bundesliga", "AUT 1.Liga"},
    Entry{"national hockey league", "NHL"},
    Entry{"nhl", "NHL"},
};

constexpr bool AllFitTheOverview(const auto& table) {
  for (const auto& entry : table) {
    if (entry.second.size() > kLeagueNameLength) return false;
  }
  return true;
}
static_assert(AllFitTheOverview(kCodes) && AllFitTheOverview(kCountries) &&
              AllFitTheOverview(kDataNames));

// A season or year as a word of a name: "2023/24", "1516", "2015-16".
bool IsSeasonWord(std::string_view word) {
  return word.size() >= 2 && word.find_first_not_of("0123456789/-") == std::string_view::npos &&
         word.find_first_of("0123456789") != std::string_view::npos &&
         (word.size() >= 4 || word.find_first_of("/-") != std::string_view::npos);
}

std::vector<std::string> Words(std::string_view text) {
  std::vector<std::string> words;
  std::string word;
  for (const char c : text) {
    if (c == ' ' || c == '_') {
      if (!word.empty()) words.push_back(std::move(word));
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
  for (const auto& [key, name] : kCodes) {
    if (key == code) return std::string(name);
  }
  if (const std::size_t slash = code.find('/'); slash != std::string_view::npos) {
    for (const auto& [country, name] : kCountries) {
      if (country == code.substr(0, slash)) return std::string(name);
    }
  }
  return {};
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
  static constexpr std::array<Entry, 16> kNewLeagues = {{
      {"Argentina", "ar"},
      {"Austria", "at"},
      {"Brazil", "br"},
      {"China", "cn"},
      {"Denmark", "dk"},
      {"Finland", "fi"},
      {"Ireland", "ie"},
      {"Japan", "jp"},
      {"Mexico", "mx"},
      {"Norway", "no"},
      {"Poland", "pl"},
      {"Romania", "ro"},
      {"Russia", "ru"},
      {"Sweden", "se"},
      {"Switzerland", "ch"},
      {"USA", "us"},
  }};
  if (const std::size_t slash = code.find('/'); slash != std::string_view::npos) {
    for (const auto& [country, register_code] : kNewLeagues) {
      if (country == code.substr(0, slash)) return std::string(register_code);
    }
    return {};
  }
  if (const std::size_t dot = code.find('.'); dot != std::string_view::npos) {
    const std::string_view country = code.substr(0, dot);  // openfootball: "en.1", "de.2"
    return country == "en" ? "eng" : std::string(country);
  }
  const std::size_t digits = code.find_first_of("0123456789");
  const std::string_view letters = code.substr(0, digits);
  if (digits == std::string_view::npos && letters != "EC") return {};
  for (const auto& [prefix, register_code] : kDivisions) {
    if (prefix == letters) return std::string(register_code);
  }
  return {};
}

std::string LeagueNameOfDataName(std::string_view utf8) {
  std::string folded = SortKey(NameToCp437(utf8));
  for (const auto& [key, name] : kDataNames) {
    if (key == folded) return std::string(name);
  }
  return {};
}

std::string ShortLeagueName(std::string_view utf8) {
  std::vector<std::string> words = Words(NameToCp437(utf8));
  std::vector<std::string> kept;
  for (const std::string& word : words) {
    if (!IsSeasonWord(word)) kept.push_back(word);
  }
  if (!kept.empty()) words = std::move(kept);
  while (Joined(words).size() > kLeagueNameLength) {
    std::string* longest = nullptr;
    for (std::string& word : words) {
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
  std::string upper(code);
  for (char& c : upper) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
  return upper;
}

}  // namespace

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
      count +=
          id >= 0 && std::find(league.clubs.begin(), league.clubs.end(), id) != league.clubs.end();
    }
    if (count > best_count) {
      best = &league;
      best_count = count;
    }
  }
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
  return !says_something();
}

namespace {

// Letters and digits only, in lower case: "Premier-League" and "premier_league" alike.
std::string Alnum(std::string_view text) {
  std::string out;
  for (const char c : text) {
    if (c >= 'A' && c <= 'Z') out += static_cast<char>(c - 'A' + 'a');
    if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) out += c;
  }
  return out;
}

struct FolderName {
  std::string_view folded, country, name;
};

// What collections call their leagues' folders, with the country each is of.
constexpr std::array<FolderName, 24> kFolderNames = {{
    {"premierleague", "eng", "ENG Premier"},  {"englishpremierleague", "eng", "ENG Premier"},
    {"championship", "eng", "ENG Champ."},    {"leagueone", "eng", "ENG League 1"},
    {"leaguetwo", "eng", "ENG League 2"},     {"laliga", "es", "ESP La Liga"},
    {"primeradivision", "es", "ESP La Liga"}, {"segundadivision", "es", "ESP Segunda"},
    {"laliga2", "es", "ESP Segunda"},         {"bundesliga", "de", "GER 1.Liga"},
    {"1bundesliga", "de", "GER 1.Liga"},      {"bundesliga", "at", "AUT 1.Liga"},
    {"2bundesliga", "de", "GER 2.Liga"},      {"bundesliga2", "de", "GER 2.Liga"},
    {"seriea", "it", "ITA Serie A"},          {"serieb", "it", "ITA Serie B"},
    {"ligue1", "fr", "FRA Ligue 1"},          {"ligue2", "fr", "FRA Ligue 2"},
    {"eredivisie", "nl", "NED Erediv."},      {"primeiraliga", "pt", "POR Primeira"},
    {"superlig", "tr", "TUR Super Lg"},       {"scottishpremiership", "sco", "SCO Premier"},
    {"premiership", "sco", "SCO Premier"},    {"nhl", "nhl", "NHL"},
}};

}  // namespace

std::string LeagueNameOfFolder(std::string_view utf8, std::string_view country) {
  const std::string folded = Alnum(utf8);
  std::string any;
  for (const FolderName& entry : kFolderNames) {
    if (entry.folded != folded) continue;
    if (entry.country == country) return std::string(entry.name);
    if (any.empty()) any = entry.name;
  }
  // Clubs of another country than the name's: the name does not say this league.
  return country.empty() ? any : std::string();
}

std::string CountryOfTeams(const std::vector<std::string>& teams, const ClubRegister& clubs) {
  std::vector<int> ids;
  for (const std::string& team : teams) {
    ids.push_back(team.size() <= 100 ? clubs.Find(team).club : -1);
  }
  return CountryOfMost(clubs, ids);
}
