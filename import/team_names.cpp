#include "import/team_names.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "import/source_match.h"
#include "import/text_encoding.h"

namespace {

// Club-type words that come and go between spellings of one club.
constexpr std::array<std::string_view, 33> kAffixes = {
    "FC",  "AFC", "CF",  "SC", "AC",   "AS",    "SS",  "SSC", "US", "SK",  "SV",
    "TSV", "VfL", "VfB", "FK", "NK",   "CD",    "UD",  "SD",  "RC", "RCD", "CA",
    "OGC", "ACF", "BK",  "IF", "Club", "SpVgg", "FSV", "TSG", "KV", "SL",  "RSC"};

// Words a short form can do without.
constexpr std::array<std::string_view, 12> kParticles = {"de", "da",  "do", "del", "la", "le",
                                                         "of", "the", "&",  "and", "y",  "e"};

constexpr std::array<std::pair<std::string_view, std::string_view>, 7> kAbbreviations = {{
    {"Manchester", "Man"},
    {"United", "Utd"},
    {"Sheffield", "Sheff"},
    {"Wednesday", "Wed"},
    {"Athletic", "Ath."},
    {"Wanderers", "Wand."},
    {"Borussia", "Bor."},
}};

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

bool IsAffixInAnyCase(std::string_view word) {
  for (std::string_view affix : kAffixes) {
    if (affix.size() == word.size() &&
        std::equal(affix.begin(), affix.end(), word.begin(), [](char a, char b) {
          return std::tolower(static_cast<unsigned char>(a)) ==
                 std::tolower(static_cast<unsigned char>(b));
        })) {
      return true;
    }
  }
  return false;
}

// "1.", "04", "1903": numbers in a club's name that a short form drops.
bool IsNumber(std::string_view word) {
  return !word.empty() && word.find_first_not_of("0123456789.") == std::string_view::npos;
}

std::string Trimmed(std::string text) {
  while (!text.empty() && (text.back() == ' ' || text.back() == '-' || text.back() == ',')) {
    text.pop_back();
  }
  return text;
}

struct ShortForms {
  std::vector<std::string> leading;  // the most readable first
  std::string last_word;             // only to tell clubs of one name apart ("Dortmund")
  std::string core;                  // the name without club affixes and numbers
};

// Short forms of a long name.
ShortForms ShortCandidates(const std::string& name) {
  std::vector<std::string> core;
  for (const std::string& word : Words(name)) {
    if (!IsIn(word, kAffixes) && !IsNumber(word)) core.push_back(word);
  }
  if (core.empty()) core = Words(name);
  std::vector<std::string> plain;
  for (const std::string& word : core) {
    if (!IsIn(word, kParticles)) plain.push_back(word);
  }
  if (plain.empty()) plain = core;
  std::vector<std::string> abbreviated = plain;
  for (std::string& word : abbreviated) {
    for (const auto& [full, shorter] : kAbbreviations) {
      if (word == full) word = shorter;
    }
  }
  std::vector<std::string> candidates = {Join(core), Join(plain), Join(abbreviated)};
  // Runs of leading words, the longest first.
  for (std::size_t n = plain.size(); n >= 1; --n) {
    candidates.push_back(Join(std::vector<std::string>(plain.begin(), plain.begin() + n)));
  }
  ShortForms forms;
  forms.core = Join(core);
  for (const std::string& candidate : candidates) {
    if (!candidate.empty() && candidate.size() <= kShortNameLength &&
        std::find(forms.leading.begin(), forms.leading.end(), candidate) == forms.leading.end()) {
      forms.leading.push_back(candidate);
    }
  }
  if (plain.size() > 1 && plain.back().size() <= kShortNameLength &&
      std::find(forms.leading.begin(), forms.leading.end(), plain.back()) == forms.leading.end()) {
    forms.last_word = plain.back();
  }
  return forms;
}

std::string Trim(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(" \t");
  return std::string(text.substr(first, last - first + 1));
}

}  // namespace

NameMap ReadNameMap(const std::string& file, std::string_view bytes) {
  NameMap map;
  map.file = file;
  const std::string text = SourceTextToUtf8(bytes);
  std::size_t start = 0;
  int line = 0;
  while (start < text.size()) {
    ++line;
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string_view row(text.data() + start, end - start);
    start = end + 1;
    if (!row.empty() && row.back() == '\r') row.remove_suffix(1);
    const std::string trimmed = Trim(row);
    if (trimmed.empty() || trimmed[0] == '#') continue;
    const std::size_t eq = trimmed.find('=');
    const std::string source = eq == std::string::npos ? "" : Trim(trimmed.substr(0, eq));
    const std::string entry = eq == std::string::npos ? "" : Trim(trimmed.substr(eq + 1));
    if (source.empty() || entry.empty()) {
      throw ImportError(file, line, "expected \"source name=entry\"");
    }
    const std::string written = NameToCp437(entry);
    if (written.empty()) throw ImportError(file, line, "the entry has no character to write");
    if (written.size() > kEntryLength) {
      throw ImportError(file, line,
                        std::to_string(written.size()) + " characters; an entry holds at most " +
                            std::to_string(kEntryLength));
    }
    if (written[0] == ';') throw ImportError(file, line, "the entry's short name is empty");
    if (!map.by_source.emplace(source, NameMap::Entry{entry, line, false}).second) {
      throw ImportError(file, line, "\"" + source + "\" is renamed twice");
    }
  }
  return map;
}

std::vector<std::string> TeamEntries(const std::vector<std::string>& names) {
  // A short form is only taken when no other team of the league could be meant by it.
  std::vector<ShortForms> forms(names.size());
  std::map<std::string, int> claims;
  for (std::size_t i = 0; i < names.size(); ++i) {
    const std::string& name = names[i];
    if (name.find(';') != std::string::npos) {
      ++claims[name.substr(0, name.find(';'))];
    } else if (name.size() <= kShortNameLength) {
      ++claims[name];
    } else {
      forms[i] = ShortCandidates(name);
      for (const std::string& candidate : forms[i].leading) ++claims[candidate];
      if (!forms[i].last_word.empty()) ++claims[forms[i].last_word];
    }
  }
  std::vector<std::string> entries;
  for (std::size_t i = 0; i < names.size(); ++i) {
    const std::string& name = names[i];
    if (name.find(';') != std::string::npos || name.size() <= kShortNameLength) {
      entries.push_back(name);
      continue;
    }
    std::vector<std::string> leading, last;
    for (const std::string& candidate : forms[i].leading) {
      if (claims[candidate] == 1) leading.push_back(candidate);
    }
    if (!forms[i].last_word.empty() && claims[forms[i].last_word] == 1) {
      last.push_back(forms[i].last_word);
    }
    // The most readable short form that leaves room for the whole name, else for the name
    // without its club affixes; else the most readable one with the name cut to fit. A
    // single short word ("Real") says too little to be chosen for the room it leaves.
    const auto fits = [](const std::string& s, const std::string& full) {
      return s.size() + 1 + full.size() <= kEntryLength;
    };
    const auto telling = [](const std::string& s) {
      return s.find(' ') != std::string::npos || s.size() >= 6;
    };
    std::string entry;
    const std::array<const std::string*, 2> fulls = {&name, &forms[i].core};
    for (const std::string* full : fulls) {
      for (const std::string& candidate : leading) {
        if (entry.empty() && telling(candidate) && candidate != *full && fits(candidate, *full)) {
          entry = candidate + ";" + *full;
        }
      }
    }
    if (entry.empty()) {
      const std::string chosen = !leading.empty() ? leading[0]
                                 : !last.empty()  ? last[0]
                                                  : Trimmed(name.substr(0, kShortNameLength));
      entry = chosen + ";" + Trimmed(name.substr(0, kEntryLength - chosen.size() - 1));
    }
    entries.push_back(entry);
  }
  return entries;
}

std::string ClubKey(std::string_view cp437) {
  std::string folded;
  for (const std::string& word : Words(cp437)) {
    if (IsAffixInAnyCase(word) || IsNumber(word)) continue;
    if (!folded.empty()) folded += ' ';
    folded += word;
  }
  std::string key;
  for (char c : SortKey(folded.empty() ? std::string(cp437) : folded)) {
    if (std::isalnum(static_cast<unsigned char>(c))) key += c;
  }
  return key;
}
