#include "import/team_names.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <set>

#include "import/source_match.h"
#include "import/text_encoding.h"
#include "stats/name_fold.h"
#include "text/cp437.h"

namespace {

// Splits at spaces only, so "St. Pauli" gives "St." and "Pauli"; runs of spaces and spaces at
// either end give no empty words.
std::vector<std::string> Words(std::string_view text) {
  std::vector<std::string> words;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && text[i] == ' ') ++i;
    const std::size_t start = i;
    while (i < text.size() && text[i] != ' ') ++i;
    if (i > start) words.emplace_back(text.substr(start, i - start));
  }
  return words;
}

std::string Join(const std::vector<std::string>& words) {
  std::string out;
  for (const std::string& word : words) {
    if (!out.empty()) out += ' ';
    out += word;
  }
  return out;
}

bool IsIn(std::string_view word, auto const& list) {
  return std::find(list.begin(), list.end(), word) != list.end();
}

// The register's list of club-type words, in any case.
bool IsAffixInAnyCase(std::string_view word) {
  std::string lower(word);
  for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return IsClubAffix(lower);
}

// "1.", "04", "1903": numbers in a club's name that a short form drops.
bool IsNumber(std::string_view word) {
  // Digits and points only, and at least one character: "1860" and "1." pass, "1860er" does not.
  return !word.empty() && word.find_first_not_of("0123456789.") == std::string_view::npos;
}

// Removes what a cut in mid-name can leave at the end, such as the hyphen of "Saint-".
std::string Trimmed(std::string text) {
  while (!text.empty() && (text.back() == ' ' || text.back() == '-' || text.back() == ',')) {
    text.pop_back();
  }
  return text;
}

// Takes off spaces and tabs alone; the caller has already removed a line's '\r'.
std::string Trim(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(" \t");
  return std::string(text.substr(first, last - first + 1));
}

}  // namespace

// Stops at the first bad line with an ImportError that gives its number, so a map that is returned
// holds checked entries only.
NameMap ReadNameMap(const std::string& file, std::string_view bytes) {
  NameMap map;
  map.file = file;
  const std::string text = SourceTextToUtf8(bytes);
  std::size_t start = 0;
  int line = 0;
  while (start < text.size()) {
    ++line;
    std::size_t end = text.find('\n', start);
    // A last line without '\n' ends at the text's end; `start` then lands one past the size, which
    // ends the loop.
    if (end == std::string::npos) end = text.size();
    std::string_view row(text.data() + start, end - start);
    start = end + 1;
    if (!row.empty() && row.back() == '\r') row.remove_suffix(1);
    const std::string trimmed = Trim(row);
    // The test runs on the trimmed row, so an indented "#" also starts a comment. Skipped rows
    // still count in `line`, which keeps the messages' numbers right.
    if (trimmed.empty() || trimmed[0] == '#') continue;
    // The first '=' divides the row: "A=B=C" renames "A" to "B=C". A source name therefore cannot
    // contain '='.
    const std::size_t eq = trimmed.find('=');
    const std::string source = eq == std::string::npos ? "" : Trim(trimmed.substr(0, eq));
    const std::string entry = eq == std::string::npos ? "" : Trim(trimmed.substr(eq + 1));
    // A row without '=' leaves both parts empty, so this one test covers a missing sign, a missing
    // name and a missing entry.
    if (source.empty() || entry.empty()) {
      throw ImportError(file, line, "expected \"source name=entry\"");
    }
    if (source.size() > kSourceNameLength) {
      throw ImportError(file, line,
                        "a source name of " + std::to_string(source.size()) +
                            " bytes; a team's name holds at most " +
                            std::to_string(kSourceNameLength));
    }
    // The limit applies to the converted form, one byte per character, because conversion can
    // change the length: œ becomes "oe". The map itself keeps the UTF-8 entry.
    const std::string written = NameToCp437(entry);
    if (written.empty()) throw ImportError(file, line, "the entry has no character to write");
    if (written.size() > kEntryLength) {
      throw ImportError(file, line,
                        std::to_string(written.size()) + " characters; an entry holds at most " +
                            std::to_string(kEntryLength));
    }
    if (written[0] == ';') throw ImportError(file, line, "the entry's short name is empty");
    // emplace leaves an existing key alone and reports false, which is how a second rename of a
    // source is noticed. Keys are compared byte for byte, so spellings that differ in case are
    // separate sources.
    if (!map.by_source.emplace(source, NameMap::Entry{entry, line, false}).second) {
      throw ImportError(file, line, "\"" + source + "\" is renamed twice");
    }
  }
  return map;
}

namespace {

// Matched against whole words with their case, so "Unitedville" or "UNITED" stays as it is.
constexpr std::array<std::pair<std::string_view, std::string_view>, 7> kAbbreviations = {{
    {"Manchester", "Man"},
    {"United", "Utd"},
    {"Sheffield", "Sheff"},
    {"Wednesday", "Wed"},
    {"Athletic", "Ath."},
    {"Wanderers", "Wand."},
    {"Borussia", "Bor."},
}};

bool IsAffixWord(std::string_view cp437) {
  return IsClubAffix(FoldCp437Name(cp437));
}

bool IsClubTypeCp437(std::string_view cp437) {
  return IsClubTypeWord(GlyphsAsUtf8(cp437));
}

// Short names a name's own words give, the most readable first: the name without club
// affixes and numbers, that with the usual abbreviations, its leading words, its last word,
// and its words but the last as initials. None is a club-type word alone.
std::vector<std::string> RuleShortNames(const std::string& full) {
  std::vector<std::string> core;
  for (const std::string& word : Words(full)) {
    if (!IsAffixWord(word) && !IsNumber(word)) core.push_back(word);
  }
  // A name made only of affixes and numbers keeps all its words, so `core` is empty only when the
  // name itself has no words.
  if (core.empty()) core = Words(full);
  std::vector<std::string> abbreviated = core;
  for (std::string& word : abbreviated) {
    for (const auto& [whole, shorter] : kAbbreviations) {
      if (word == whole) word = shorter;
    }
  }
  // For "Sheffield Wednesday", if neither word is an affix, the candidates are the 19-character
  // name, "Sheff Wed", "Sheffield", "Wednesday" and "S. Wednesday". The first exceeds 13
  // characters and drops out below, which leaves "Sheff Wed" in front.
  std::vector<std::string> candidates = {Join(core), Join(abbreviated)};
  // Several words start at one fewer than all, as the whole core is already a candidate. A single
  // word is repeated here and removed as a duplicate below. With an empty core, n starts at 0 and
  // the loop does not run.
  for (std::size_t n = core.size() - (core.size() > 1 ? 1 : 0); n >= 1; --n) {
    candidates.push_back(Join(std::vector<std::string>(core.begin(), core.begin() + n)));
  }
  if (core.size() > 1) {
    candidates.push_back(core.back());
    std::vector<std::string> initials = core;
    for (std::size_t i = 0; i + 1 < initials.size(); ++i)
      initials[i] = initials[i].substr(0, 1) + ".";
    candidates.push_back(Join(initials));
  }
  std::vector<std::string> shorts;
  for (const std::string& candidate : candidates) {
    if (candidate.empty() || candidate.size() > kShortNameLength) continue;
    // A club-type word is refused only if the core had other words to offer; a one-word name may
    // keep it.
    if (Words(candidate).size() == 1 && IsClubTypeCp437(candidate) && core.size() > 1) continue;
    if (std::find(shorts.begin(), shorts.end(), candidate) == shorts.end()) {
      shorts.push_back(candidate);
    }
  }
  // The list returned has at least one element, which lets NameTeams index it without a check.
  // That element is empty when the name is.
  if (shorts.empty()) shorts.push_back(Trimmed(Join(core).substr(0, kShortNameLength)));
  return shorts;
}

// The register's short forms of a club, as fans use them: its usual spellings in the
// register's order, then its name, then translations; old names never. A spelling that is
// a club-type word alone, or that another club of its country answers to, says too little.
std::vector<std::string> ClubShortNames(const ClubRegister& clubs, int id, std::size_t& usual) {
  const Club club = clubs.club(id);
  std::vector<std::string> texts;
  for (const ClubSpelling& spelling : club.spellings) {
    if (!spelling.foreign && !spelling.old) texts.push_back(spelling.text);
  }
  const std::size_t usual_texts = texts.size();
  texts.push_back(club.name);
  for (const ClubSpelling& spelling : club.spellings) {
    if (spelling.foreign && !spelling.old) texts.push_back(spelling.text);
  }
  std::vector<std::string> shorts;
  usual = 0;
  for (std::size_t t = 0; t < texts.size(); ++t) {
    const std::string& text = texts[t];
    if (t == usual_texts) usual = shorts.size();
    std::string written = NameToCp437(text);
    std::replace(written.begin(), written.end(), ';', ',');
    if (written.empty() || written.size() > kShortNameLength || IsClubTypeWord(text)) continue;
    if (clubs.Find(text, club.country).club != id) continue;
    if (std::find(shorts.begin(), shorts.end(), written) == shorts.end()) {
      shorts.push_back(std::move(written));
    }
  }
  if (usual_texts == texts.size()) usual = shorts.size();
  return shorts;
}

// Whether `text` starts as the name of `words` does: with its first word, that word
// shortened ("Eintr.", "S'gart": its letters in order), or the initials of its leading words
// ("NJ Devils").
bool StartsLikeName(const std::string& text, const std::vector<std::string>& words) {
  const std::vector<std::string> spelled = Words(text);
  if (spelled.empty() || words.empty()) return false;
  const std::string head = FoldCp437Name(spelled[0]), name_head = FoldCp437Name(words[0]);
  if (!head.empty() && !name_head.empty() && head[0] == name_head[0]) {
    std::size_t at = 0;
    for (const char c : head) {
      at = name_head.find(c, at);
      if (at == std::string::npos) break;
      ++at;
    }
    if (at != std::string::npos) return true;
  }
  std::string letters;
  for (const char c : spelled[0]) {
    if (c != '.') letters += c;
  }
  if (letters.size() < 2 || letters.size() >= words.size()) return false;
  for (std::size_t i = 0; i < letters.size(); ++i) {
    if (letters[i] < 'A' || letters[i] > 'Z' || words[i][0] != letters[i]) return false;
  }
  return true;
}

// How much a full part lost, from none to cut short.
enum FitQuality { kWhole = 0, kAffixesLeftOut = 1, kWordsShortened = 2, kLettersCut = 3 };

// The full part in `room` characters, always the name from its first word: club-type words
// go first (and when that leaves the short name, the entry is the short name alone), then
// numbers the short name does not show; then the first that fits of the club's own
// spellings that start and end as the name does, the usual abbreviations, leading words as
// initials (the last word, which tells the club, stays), the last word cut to three
// letters or more and a dot; only then is it cut.
// `quality` (may be null) gets how much it lost.
std::string FitFullName(const std::string& full, const std::string& short_name,
                        const std::vector<std::string>& spellings, std::size_t room,
                        int* quality = nullptr) {
  int ignored = 0;
  int& lost = quality != nullptr ? *quality : ignored;
  lost = kWhole;
  if (full.size() <= room) return full;
  lost = kAffixesLeftOut;
  const std::vector<std::string> shown = Words(short_name);
  std::vector<std::string> words, without_affixes;
  const std::vector<std::string> all_words = Words(full);
  for (std::size_t i = 0; i < all_words.size(); ++i) {
    const std::string& word = all_words[i];
    // A leading club-type abbreviation the register does not list ("SBV", "HNK") goes too.
    const bool leading_caps =
        i == 0 && all_words.size() > 1 && word.size() >= 2 && word.size() <= 4 &&
        word.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ") == std::string::npos;
    if (IsAffixWord(word) || leading_caps) continue;
    without_affixes.push_back(word);
    const bool shown_number = std::find(shown.begin(), shown.end(), word) != shown.end();
    if (!IsNumber(word) || shown_number) words.push_back(word);
  }
  if (without_affixes.empty()) {
    lost = kLettersCut;
    return Trimmed(full.substr(0, room));
  }
  // "TSV 1860 München" is "1860 München" once its affix goes: the short name says it all.
  if (Join(without_affixes) == short_name) return short_name;
  if (Join(without_affixes).size() <= room) return Join(without_affixes);
  if (words.empty()) words = without_affixes;
  if (Join(words) == short_name) return short_name;
  if (Join(words).size() <= room) return Join(words);
  lost = kWordsShortened;

  // A spelling of the club that starts as the name does (its first word, or the initials of
  // its leading words: "NJ Devils") and ends in its last word.
  const std::string last = FoldCp437Name(words.back());
  const auto leads_like_name = [&](const std::string& spelling) {
    return Words(spelling).size() >= 2 && FoldCp437Name(spelling).ends_with(last) &&
           StartsLikeName(spelling, words);
  };
  std::string best;
  for (const std::string& spelling : spellings) {
    if (spelling.size() <= room && spelling.size() > best.size() && spelling != short_name &&
        leads_like_name(spelling)) {
      best = spelling;
    }
  }
  if (!best.empty()) return best;
  std::vector<std::string> abbreviated = words;
  for (std::string& word : abbreviated) {
    for (const auto& [whole, shorter] : kAbbreviations) {
      if (word == whole) word = shorter;
    }
  }
  if (Join(abbreviated).size() <= room) return Join(abbreviated);
  std::vector<std::string> initials = words;
  for (std::size_t i = 0; i + 1 < initials.size(); ++i) {
    if (initials[i].size() > 2) initials[i] = initials[i].substr(0, 1) + ".";
    if (Join(initials).size() <= room) return Join(initials);
  }
  lost = kLettersCut;
  std::vector<std::string> cut = words;
  for (std::size_t keep = cut.back().size() - 1; keep >= 3 && keep < words.back().size(); --keep) {
    cut.back() = words.back().substr(0, keep) + ".";
    if (Join(cut).size() <= room) return Join(cut);
  }
  return Trimmed(Join(words).substr(0, room));
}

// One team's working state between the passes of NameTeams. It stays blank for a team with a user
// entry, so `shorts` may be indexed only after that case is ruled out.
struct Naming {
  std::string full;                    // code page 437
  std::vector<std::string> shorts;     // candidates, the first chosen
  std::vector<std::string> spellings;  // the club's, code page 437, for a full part cut to fit
  std::size_t chosen = 0;
  std::size_t usual = 0;  // shorts[0, usual) are the club's usual spellings
};

// A team's naming before it meets the league's other teams, and the register name's
// characters it left out.
struct TeamNaming {
  Naming naming;
  std::string name;  // the register's name (UTF-8), when it lacks characters
  std::set<char32_t> lacking;
};

TeamNaming NameTeam(const TeamToName& team, const ClubRegister& clubs) {
  TeamNaming named;
  Naming& naming = named.naming;
  if (team.club >= 0) {
    named.name = clubs.name(team.club);
    naming.full = NameToCp437(named.name, &named.lacking);
    naming.shorts = ClubShortNames(clubs, team.club, naming.usual);
    const Club club = clubs.club(team.club);
    for (const ClubSpelling& spelling : club.spellings) {
      if (!spelling.old) naming.spellings.push_back(NameToCp437(spelling.text));
    }
  } else {
    naming.full = NameToCp437(team.source);
  }
  std::replace(naming.full.begin(), naming.full.end(), ';', ',');
  for (std::string& rule : RuleShortNames(naming.full)) {
    if (std::find(naming.shorts.begin(), naming.shorts.end(), rule) == naming.shorts.end()) {
      naming.shorts.push_back(std::move(rule));
    }
  }
  return named;
}

// A team's key in the cache: its club, or its name when the register knows none.
std::string TeamMemoKey(const TeamToName& team) {
  return team.club >= 0 ? "c" + std::to_string(team.club) : "s" + team.source;
}

// A league's key: everything NameTeams reads of it.
std::string LeagueMemoKey(const std::vector<TeamToName>& teams, std::size_t entry_length) {
  std::string key = std::to_string(entry_length);
  for (const TeamToName& team : teams) {
    key += '\n';
    key += std::to_string(team.club);
    key += '\t';
    key += team.source;
    key += '\t';
    key += team.user_entry;
  }
  return key;
}

NamedTeams NameLeague(const std::vector<TeamToName>& teams, const ClubRegister& clubs,
                      std::size_t entry_length, NamingCache* cache);

}  // namespace

struct NamingCache::Memo {
  std::map<std::string, TeamNaming> teams;
  std::map<std::string, NamedTeams> leagues;
};

NamingCache::NamingCache() : memo_(std::make_unique<Memo>()) {}
NamingCache::~NamingCache() = default;

NamedTeams NameTeams(const std::vector<TeamToName>& teams, const ClubRegister& clubs,
                     std::size_t entry_length, NamingCache* cache) {
  if (cache == nullptr) return NameLeague(teams, clubs, entry_length, nullptr);
  // The seasons of a league mostly bring back the teams of the season before.
  std::map<std::string, NamedTeams>& leagues = cache->memo().leagues;
  const std::string key = LeagueMemoKey(teams, entry_length);
  if (const auto found = leagues.find(key); found != leagues.end()) return found->second;
  return leagues.emplace(key, NameLeague(teams, clubs, entry_length, cache)).first->second;
}

namespace {

NamedTeams NameLeague(const std::vector<TeamToName>& teams, const ClubRegister& clubs,
                      std::size_t entry_length, NamingCache* cache) {
  NamedTeams named;
  std::vector<Naming> namings(teams.size());
  for (std::size_t i = 0; i < teams.size(); ++i) {
    const TeamToName& team = teams[i];
    if (!team.user_entry.empty()) continue;
    const auto add = [&](const TeamNaming& one) {
      namings[i] = one.naming;
      if (!one.lacking.empty())
        named.dropped[one.name].insert(one.lacking.begin(), one.lacking.end());
    };
    if (cache == nullptr) {
      add(NameTeam(team, clubs));
      continue;
    }
    std::map<std::string, TeamNaming>& known = cache->memo().teams;
    const std::string key = TeamMemoKey(team);
    auto found = known.find(key);
    if (found == known.end()) found = known.emplace(key, NameTeam(team, clubs)).first;
    add(found->second);
  }

  // Two teams of one league with one short name: each takes its next candidate that is
  // longer and that no other team of the league answers to.
  const auto short_of = [&](std::size_t i) {
    const std::string& entry = teams[i].user_entry;
    return entry.empty() ? namings[i].shorts[namings[i].chosen] : entry.substr(0, entry.find(';'));
  };
  std::map<std::string, std::vector<std::size_t>> by_short;
  for (std::size_t i = 0; i < teams.size(); ++i) by_short[FoldCp437Name(short_of(i))].push_back(i);
  std::set<std::string> taken;
  for (const auto& [folded, sharing] : by_short) taken.insert(folded);
  for (const auto& [folded, sharing] : by_short) {
    if (sharing.size() < 2) continue;
    std::string before, after;
    for (const std::size_t i : sharing) {
      before += (before.empty() ? "\"" : " and \"") + GlyphsAsUtf8(short_of(i)) + "\"";
      Naming& naming = namings[i];
      if (!teams[i].user_entry.empty()) continue;
      const std::size_t length = naming.shorts[naming.chosen].size();
      for (const bool longer : {true, false}) {
        const std::size_t was = naming.chosen;
        for (std::size_t c = 0; c < naming.shorts.size() && naming.chosen == was; ++c) {
          const std::string key = FoldCp437Name(naming.shorts[c]);
          if ((!longer || naming.shorts[c].size() > length) && !taken.contains(key)) {
            naming.chosen = c;
            taken.insert(key);
          }
        }
        if (naming.chosen != was) break;
      }
      after += (after.empty() ? "\"" : " and \"") + GlyphsAsUtf8(short_of(i)) + "\"";
    }
    named.notes.push_back("two teams would share the short name " + before + ": written " + after);
  }

  for (std::size_t i = 0; i < teams.size(); ++i) {
    if (!teams[i].user_entry.empty()) {
      named.entries.push_back(teams[i].user_entry);
      continue;
    }
    Naming& naming = namings[i];
    // A full part that would lose letters makes way for a short name that lets it keep
    // more, when one of the club's usual spellings does, tells the club (5 characters or
    // more) and is a part of its name.
    // How much the full part loses beside a short name; a full part that says no more than
    // the short name is worst of all.
    const auto fit = [&](const std::string& candidate) {
      int quality = 0;
      if (candidate != naming.full) {
        const std::string full =
            FitFullName(naming.full, candidate, naming.spellings,
                        entry_length - std::min(entry_length - 1, candidate.size()) - 1, &quality);
        if (quality > kAffixesLeftOut && full.size() <= candidate.size()) quality = kLettersCut + 1;
      }
      return quality;
    };
    // A short name that starts as the full name does gives way only to another that does.
    const std::vector<std::string> full_words = Words(naming.full);
    const int now = fit(naming.shorts[naming.chosen]);
    if (now > kAffixesLeftOut) {
      const bool leads = StartsLikeName(naming.shorts[naming.chosen], full_words);
      int best = now;
      // The club's usual spellings that are part of its name, then the name's own short forms
      // that keep all its words ("Sheff Utd", never "New York" for the Islanders).
      std::size_t core_words = 0;
      for (const std::string& word : full_words)
        core_words += !IsAffixWord(word) && !IsNumber(word);
      for (std::size_t c = 0; c < naming.shorts.size(); ++c) {
        const std::string key = FoldCp437Name(naming.shorts[c]);
        if (naming.shorts[c].size() < 5 || taken.contains(key) ||
            (c < naming.usual && FoldCp437Name(naming.full).find(key) == std::string::npos) ||
            (c >= naming.usual && Words(naming.shorts[c]).size() != core_words) ||
            (leads && !StartsLikeName(naming.shorts[c], full_words))) {
          continue;
        }
        if (const int quality = fit(naming.shorts[c]); quality < best) {
          best = quality;
          naming.chosen = c;
        }
      }
      taken.insert(FoldCp437Name(naming.shorts[naming.chosen]));
    }
    const std::string& short_name = naming.shorts[naming.chosen];
    std::string entry;
    if (naming.full == short_name) {
      entry = short_name;
    } else {
      const std::string full = FitFullName(naming.full, short_name, naming.spellings,
                                           entry_length - short_name.size() - 1);
      entry = full == short_name ? short_name : short_name + ";" + full;
      // Club-type words and founding years that go are no loss; anything else is said.
      std::vector<std::string> no_affixes, no_numbers;
      for (const std::string& word : Words(naming.full)) {
        if (IsAffixWord(word)) continue;
        no_affixes.push_back(word);
        if (!IsNumber(word)) no_numbers.push_back(word);
      }
      if (full != naming.full && full != Join(no_affixes) && full != Join(no_numbers)) {
        named.shortened.emplace_back(GlyphsAsUtf8(naming.full), GlyphsAsUtf8(entry));
      }
    }
    named.entries.push_back(std::move(entry));
  }
  return named;
}

}  // namespace

// "FC St. Pauli 1910" loses "FC" and "1910", becomes "st. pauli" in SortKey and ends as "stpauli",
// the same key as "St Pauli".
std::string ClubKey(std::string_view cp437) {
  std::string folded;
  for (const std::string& word : Words(cp437)) {
    if (IsAffixInAnyCase(word) || IsNumber(word)) continue;
    if (!folded.empty()) folded += ' ';
    folded += word;
  }
  std::string key;
  // A name of nothing but affixes and numbers is used whole: "FC 04" gives "fc04" instead of an
  // empty key that would match others of its kind.
  for (char c : SortKey(folded.empty() ? std::string(cp437) : folded)) {
    // The cast matters because isalnum is undefined for a negative char, and SortKey can hand back
    // code page 437 bytes when its conversion fails.
    if (std::isalnum(static_cast<unsigned char>(c))) key += c;
  }
  return key;
}
