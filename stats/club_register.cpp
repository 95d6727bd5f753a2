/*
 * Turns club lists and rename histories into clubs with numeric ids, and finds a club from a
 * differently written name. Ids below compiled_count_ belong to the read-only tables and later
 * ones to clubs_; a compiled club that has to change is copied into changed_, and the accessors
 * look there before the tables. AddForm enters a name under two keys, fully folded and loose, and
 * the lookups join the compiled index with the one added on top before Choose narrows the ids.
 * Load order matters: histories attach old names to clubs already present, and a user's file
 * merges with clubs already registered, so it comes last.
 */
#include "stats/club_register.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <unordered_set>

#include "season/season_file.h"
#include "season/season_validation.h"
#include "stats/name_fold.h"
#include "stats/text_conversion.h"
#include "text/utf8.h"

namespace {

// Folded club-type words and affixes that come and go between spellings of one club.
constexpr std::array<std::string_view, 41> kAffixes = {
    "fc",  "afc", "cf",  "sc", "ac",   "as",   "ss",    "ssc", "us",  "sk",  "sv",
    "tsv", "vfl", "vfb", "fk", "nk",   "cd",   "ud",    "sd",  "rc",  "rcd", "ca",
    "ogc", "acf", "bk",  "if", "club", "spvg", "spvgg", "fsv", "tsg", "kv",  "sl",
    "rsc", "bv",  "sg",  "vv", "ksv",  "ssv",  "sf",    "cp"};

// Words that name a kind of club, shared by many: never a short name alone.
constexpr std::array<std::string_view, 26> kClubTypeWords = {
    "borussia", "eintracht",    "real",      "sporting",  "racing",  "sport",   "atletico",
    "athletic", "dynamo",       "dinamo",    "olympique", "olympic", "union",   "united",
    "city",     "inter",        "deportivo", "fortuna",   "wacker",  "austria", "rapid",
    "kickers",  "sportfreunde", "alemannia", "rotweiss",  "stade"};

// The words as the folding rule writes them ("olympique" loses an "e" like "koeln").
// Looked up for every word of every name folded loosely: hashed, not compared down a tree.
const std::unordered_set<std::string_view>& Folded(auto const& words) {
  // The statics exist once per argument type, and the type of a std::array includes its length.
  // The two word lists get separate sets because they hold 41 and 26 words; two lists of equal
  // length would share the set built from whichever was asked for first.
  static const std::vector<std::string> kept = [&] {
    std::vector<std::string> folded;
    for (std::string_view word : words) folded.push_back(FoldName(word));
    return folded;
  }();
  // The set holds views into the strings of `kept`, so `kept` has to be built first and stay
  // unchanged afterwards.
  static const std::unordered_set<std::string_view> folded(kept.begin(), kept.end());
  return folded;
}

bool IsAffix(std::string_view folded) {
  return Folded(kAffixes).contains(folded);
}

// Empty text is no number, so a field that folds to nothing is not taken for a founding year.
bool IsNumber(std::string_view folded) {
  return !folded.empty() && folded.find_first_not_of("0123456789") == std::string_view::npos;
}

// Strips spaces and tabs alone; text made of nothing else comes back empty. Once a first character
// is found the search for the last one must succeed, so the length cannot underflow.
std::string_view Trim(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// "Blau-Weiß 90 Berlin (-1992)" -> "Blau-Weiß 90 Berlin": the years a club existed.
std::string_view WithoutParenthesis(std::string_view text) {
  // Cuts at the first "(" and drops the rest, including words after the closing bracket. A text
  // that starts with "(" becomes empty, which callers have to check.
  const std::size_t open = text.find('(');
  return open == std::string_view::npos ? text : Trim(text.substr(0, open));
}

// "Bayern Munich [en]" -> "Bayern Munich", marked as a translation.
ClubSpelling SpellingOf(std::string_view text, bool old) {
  ClubSpelling spelling;
  spelling.old = old;
  // Whatever stands between the brackets is dropped, so the language itself is not kept. A bare
  // "[en]" leaves an empty text, which AddClubs skips.
  const std::size_t open = text.find('[');
  if (open != std::string_view::npos) {
    spelling.foreign = true;
    text = Trim(text.substr(0, open));
  }
  spelling.text = std::string(text);
  return spelling;
}

// Accepts one to four of the small letters i, v and x before the first ")". "ii) Name" gives
// length 3 and "viii) Name" gives 5, while "xviii)" is refused because its bracket stands at
// position 5. `length` is written only on success.
bool StartsWithRomanSide(std::string_view line, std::size_t& length) {
  const std::size_t close = line.find(')');
  if (close == std::string_view::npos || close == 0 || close > 4) return false;
  for (std::size_t i = 0; i < close; ++i) {
    if (line[i] != 'i' && line[i] != 'v' && line[i] != 'x') return false;
  }
  length = close + 1;
  return true;
}

bool ReadWholeText(const std::string& path, std::string& text, std::string& error) {
  // Read as season files are: a FIFO or a device is refused, not waited on.
  if (ReadWholeFile(path, text)) return true;
  error = path + ": cannot be read: " + ReadFailureReason(path);
  return false;
}

// The register file's code: "de" of "de.clubs.txt".
std::string CountryOfFile(const std::string& path) {
  // The directory is removed first, so a dot in a folder name cannot end the code early. A history
  // file such as "de.clubs.history.txt" yields "de" as well.
  const std::string name = std::filesystem::path(path).filename().string();
  return name.substr(0, name.find('.'));
}

std::string_view TextAt(const ClubTables& tables, const std::uint32_t* fields) {
  return tables.pool.substr(fields[0], fields[1]);
}

std::span<const std::uint32_t> KeyTable(const ClubTables& tables, bool loose) {
  return loose ? tables.by_loose : tables.by_name;
}

std::size_t KeyCount(std::span<const std::uint32_t> keys) {
  return keys.size() / ClubTables::kKeyFields;
}

std::string_view KeyAt(const ClubTables& tables, std::span<const std::uint32_t> keys,
                       std::size_t i) {
  return TextAt(tables, &keys[i * ClubTables::kKeyFields]);
}

// The first key not before `key`.
std::size_t LowerKey(const ClubTables& tables, std::span<const std::uint32_t> keys,
                     std::string_view key) {
  // Binary search over [low, high): keys before `low` sort before `key`, those from `high` on do
  // not. It relies on the plain byte order in which Tables writes the keys, and returns KeyCount
  // when all sort before `key`, so callers check the bound before reading.
  std::size_t low = 0, high = KeyCount(keys);
  while (low < high) {
    const std::size_t middle = low + (high - low) / 2;
    if (KeyAt(tables, keys, middle) < key) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  return low;
}

std::span<const std::uint32_t> IdsAt(const ClubTables& tables, std::span<const std::uint32_t> keys,
                                     std::size_t i) {
  const std::uint32_t* fields = &keys[i * ClubTables::kKeyFields];
  return tables.ids.subspan(fields[2], fields[3]);
}

// Unpacks one row of eight numbers: name at 0 and 1, city at 2 and 3, country at 4 and 5, first
// spelling at 6, their count at 7. In the flags, 1 gives foreign and 2 gives old. `users` stays
// false, as the tables have no field for it.
Club CompiledClub(const ClubTables& tables, std::size_t id) {
  const std::uint32_t* fields = &tables.clubs[id * ClubTables::kClubFields];
  Club club;
  club.name = std::string(TextAt(tables, fields));
  club.city = std::string(TextAt(tables, fields + 2));
  club.country = std::string(TextAt(tables, fields + 4));
  for (std::uint32_t s = fields[6]; s < fields[6] + fields[7]; ++s) {
    const std::uint32_t* spelling = &tables.spellings[s * ClubTables::kSpellingFields];
    club.spellings.push_back(ClubSpelling{std::string(TextAt(tables, spelling)),
                                          (spelling[2] & 1) != 0, (spelling[2] & 2) != 0});
  }
  return club;
}

}  // namespace

// Copies the views and not the data behind them. Ids of clubs added later start at
// compiled_count_, so it must stay fixed once ids are handed out.
ClubRegister::ClubRegister(const ClubTables& compiled)
    : compiled_(compiled), compiled_count_(compiled.clubs.size() / ClubTables::kClubFields) {}

// Ids are not checked: -1 turns into a huge index past the end of clubs_, so a caller has to test
// ClubMatch::found first. The result is a full copy with its spellings; name and country avoid
// that cost.
Club ClubRegister::club(int id) const {
  const auto at = static_cast<std::size_t>(id);
  if (at >= compiled_count_) return clubs_[at - compiled_count_];
  if (const auto changed = changed_.find(id); changed != changed_.end()) return changed->second;
  return CompiledClub(compiled_, at);
}

// The view points into the club's own string or into the pool. Adding clubs can move clubs_, and a
// user's file can replace a name, so copy the text before changing the register.
std::string_view ClubRegister::name(int id) const {
  const auto at = static_cast<std::size_t>(id);
  if (at >= compiled_count_) return clubs_[at - compiled_count_].name;
  if (const auto changed = changed_.find(id); changed != changed_.end()) {
    return changed->second.name;
  }
  return TextAt(compiled_, &compiled_.clubs[at * ClubTables::kClubFields]);
}

std::string_view ClubRegister::country(int id) const {
  const auto at = static_cast<std::size_t>(id);
  if (at >= compiled_count_) return clubs_[at - compiled_count_].country;
  if (const auto changed = changed_.find(id); changed != changed_.end()) {
    return changed->second.country;
  }
  return TextAt(compiled_, &compiled_.clubs[at * ClubTables::kClubFields + 4]);
}

// A compiled club belongs to the user only through its copy in changed_; one without a copy is a
// bundled club.
bool ClubRegister::UsersOf(int id) const {
  const auto at = static_cast<std::size_t>(id);
  if (at >= compiled_count_) return clubs_[at - compiled_count_].users;
  const auto changed = changed_.find(id);
  return changed != changed_.end() && changed->second.users;
}

Club& ClubRegister::Mutable(int id) {
  const auto at = static_cast<std::size_t>(id);
  if (at >= compiled_count_) return clubs_[at - compiled_count_];
  // The first change copies the whole compiled club, and later calls return that same copy with
  // earlier changes kept. References into changed_ survive further insertions, but one into clubs_
  // lasts only until the next club is pushed.
  auto [changed, fresh] = changed_.try_emplace(id);
  if (fresh) changed->second = CompiledClub(compiled_, at);
  return changed->second;
}

// An id appears once per key because AddForm refuses an id already listed in either index. Choose
// depends on this: it counts ids, so a repeated one would look like two clubs and make the name
// ambiguous.
std::vector<int> ClubRegister::Ids(bool loose, std::string_view key) const {
  std::vector<int> ids;
  const std::span<const std::uint32_t> keys = KeyTable(compiled_, loose);
  if (const std::size_t i = LowerKey(compiled_, keys, key);
      i < KeyCount(keys) && KeyAt(compiled_, keys, i) == key) {
    for (const std::uint32_t id : IdsAt(compiled_, keys, i)) ids.push_back(static_cast<int>(id));
  }
  const Index& added = loose ? by_loose_ : by_name_;
  if (const auto it = added.find(key); it != added.end()) {
    ids.insert(ids.end(), it->second.begin(), it->second.end());
  }
  return ids;
}

// The remaining words are joined without a space. "1. FC Köln" loses "1" and "fc" and keeps just
// the folded city, whereas a name made only of affixes and numbers gives an empty key and can be
// found by its full folding alone.
std::string LooseClubKey(std::string_view utf8) {
  std::string key;
  ForEachFoldedWord(utf8, [&](std::string_view word) {
    if (!IsAffix(word) && !IsNumber(word)) key += word;
  });
  return key;
}

bool IsClubAffix(std::string_view folded) {
  return IsAffix(folded);
}

bool IsClubTypeWord(std::string_view utf8) {
  const std::string folded = FoldName(utf8);
  return IsAffix(folded) || Folded(kClubTypeWords).contains(folded);
}

void ClubRegister::AddForm(int club, std::string_view form) {
  for (const bool loose : {false, true}) {
    const std::string key = loose ? LooseClubKey(form) : FoldName(form);
    if (key.empty()) continue;
    if (compiled_count_ > 0) {
      // A form the compiled index already lists for this club is not added on top, otherwise Ids
      // would return the club twice. Without compiled clubs the search in the added index below is
      // enough, which saves building this list.
      const std::vector<int> known = Ids(loose, key);
      if (std::find(known.begin(), known.end(), club) != known.end()) continue;
    }
    std::vector<int>& ids = (loose ? by_loose_ : by_name_)[key];
    if (std::find(ids.begin(), ids.end(), club) == ids.end()) ids.push_back(club);
  }
}

// Clubs are added line by line, so those before a failing line stay in the register when this
// returns false. `current` is the club that the spelling lines below it belong to.
bool ClubRegister::AddClubs(std::string_view file, std::string_view country, std::string_view text,
                            bool users, std::string& error) {
  DropByteOrderMark(text);
  // The whole text is checked once; single lines are checked again only if that fails, to give the
  // error its line number.
  const bool utf8 = IsValidUtf8(text);
  int current = -1;
  std::size_t next_spelling = 0;  // where a user's spelling goes: before the register's
  int line_number = 0;
  std::size_t start = 0;
  while (start < text.size()) {
    ++line_number;
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const auto fail = [&](const std::string& reason) {
      error = std::string(file) + ":" + std::to_string(line_number) + ": " + reason;
      return false;
    };
    if (!utf8 && !IsValidUtf8(line)) return fail("not UTF-8 text");
    const std::size_t hash = line.find('#');
    // The mark stands in the line's comment and so applies to all spellings on that line. It has
    // to be read before the comment is cut off.
    const bool old = hash != std::string_view::npos &&
                     line.substr(hash).find("old name") != std::string_view::npos;
    const std::string_view body = line.substr(0, hash);
    const std::string_view trimmed = Trim(body);
    if (trimmed.empty() || trimmed[0] == '=') continue;
    // Tested before the indentation check further down, which would otherwise skip indented
    // spelling lines as notes.
    if (trimmed[0] == '|') {
      if (current < 0) return fail("a spelling (\"|\") before any club");
      std::size_t from = 0;
      // "| A | B" gives an empty part before the first bar, then "A", then "B". The last part ends
      // at size 7 and sets `from` to 8, which ends the loop.
      while (from <= trimmed.size()) {
        std::size_t bar = trimmed.find('|', from);
        if (bar == std::string_view::npos) bar = trimmed.size();
        const std::string_view part = Trim(trimmed.substr(from, bar - from));
        from = bar + 1;
        if (part.empty()) continue;
        ClubSpelling spelling = SpellingOf(part, old);
        if (spelling.text.empty()) continue;
        AddForm(current, spelling.text);
        std::vector<ClubSpelling>& spellings = Mutable(current).spellings;
        if (users) {
          // Inserting at a rising position keeps the user's spellings in file order and ahead of
          // the older ones: "p | q" on a club holding x and y gives p, q, x, y.
          spellings.insert(spellings.begin() + static_cast<std::ptrdiff_t>(next_spelling++),
                           std::move(spelling));
        } else {
          spellings.push_back(std::move(spelling));
        }
      }
      continue;
    }
    if (body[0] == ' ' || body[0] == '\t') continue;  // an address or a note under a club
    std::string_view head = trimmed;
    // The side number goes before the line is split, so "ii) Name" is registered and indexed as
    // "Name".
    if (std::size_t side = 0; StartsWithRomanSide(head, side)) head = Trim(head.substr(side));
    Club club;
    club.country = std::string(country);
    club.users = users;
    std::size_t from = 0;
    // The first part is the name; the city is the first later part that is not empty, a number or
    // a stadium. In "Name, 1948, @ Ground, City, Region" the year and the ground are passed over,
    // "City" is taken, and "Region" is ignored because the city is set.
    for (int part = 0; from <= head.size(); ++part) {
      std::size_t comma = head.find(',', from);
      if (comma == std::string_view::npos) comma = head.size();
      const std::string_view field = Trim(head.substr(from, comma - from));
      from = comma + 1;
      if (part == 0) {
        club.name = std::string(WithoutParenthesis(field));
      } else if (club.city.empty() && !field.empty() && field[0] != '@' &&
                 !IsNumber(FoldName(field))) {
        // "Birmingham › Warwickshire": the city, then its region.
        const std::size_t region = field.find("\xE2\x80\xBA");
        club.city = std::string(WithoutParenthesis(Trim(field.substr(0, region))));
      }
    }
    if (club.name.empty()) return fail("a club line without a name");
    current = -1;
    next_spelling = 0;
    if (users) {
      // The user's club is a register club when its name already is one of that club's.
      const std::vector<int> named = Ids(false, FoldName(club.name));
      // Merges only when the full folding names exactly one club that is not yet the user's. A
      // name shared by two register clubs becomes a club of its own, which Choose then prefers to
      // both.
      if (named.size() == 1 && !UsersOf(named[0])) {
        current = named[0];
        Club& known = Mutable(current);
        // The register's name is saved as a spelling before it is overwritten. A user's line "x"
        // for club A with spellings x and y gives the name x and the spellings A, x, y; the user's
        // own spellings then go in front, since next_spelling is 0 again. A known country is kept.
        known.spellings.insert(known.spellings.begin(), ClubSpelling{known.name, false, false});
        known.name = club.name;
        known.users = true;
        if (!club.city.empty()) known.city = club.city;
        if (known.country.empty()) known.country = club.country;
      }
    }
    if (current < 0) {
      // Taken before the push, when size() equals the id the new club is about to get.
      current = static_cast<int>(size());
      clubs_.push_back(std::move(club));
    }
    // Indexes the name in both cases, since a merged club may be spelled differently than before
    // even where the folding agrees.
    AddForm(current, std::string(name(current)));
  }
  return true;
}

// A keyword in column 1 holds for the indented lines below it until another line starts in column
// 1, so a list of renames needs it once. An unknown word there also replaces it, and the lines
// beneath are passed over.
void ClubRegister::AddHistory(std::string_view country, std::string_view text) {
  std::string keyword;
  std::istringstream lines{std::string(text)};
  std::string raw;
  while (std::getline(lines, raw)) {
    std::string_view line = raw;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    line = line.substr(0, line.find('#'));
    if (Trim(line).empty() || Trim(line)[0] == '=') continue;
    if (line[0] != ' ' && line[0] != '\t') {
      const std::size_t space = line.find_first_of(" \t");
      keyword = std::string(line.substr(0, space));
      line = space == std::string_view::npos ? std::string_view() : line.substr(space);
    }
    if (keyword != "RENAME" && keyword != "REFORM" && keyword != "MOVE") continue;
    std::size_t arrow = line.find("\xE2\x87\x92");  // ⇒
    // The double arrow takes three bytes in UTF-8 and "=>" takes two; the length decides where the
    // new name starts.
    std::size_t arrow_length = 3;
    if (arrow == std::string_view::npos) {
      arrow = line.find("=>");
      arrow_length = 2;
    }
    if (arrow == std::string_view::npos) continue;
    const std::string_view before = Trim(line.substr(0, arrow));
    const std::string_view after = Trim(line.substr(arrow + arrow_length));
    const std::string_view old_name = WithoutParenthesis(Trim(before.substr(0, before.find(','))));
    const std::string_view new_name = WithoutParenthesis(Trim(after.substr(0, after.find(','))));
    if (old_name.empty() || new_name.empty()) continue;
    const ClubMatch renamed = Find(new_name, country);
    // The new name must lead to exactly one club, and an old name that already finds a club is
    // left with it. Lines build on earlier ones: with C registered, "B => C" has to come before "A
    // => B" for A to reach C as well.
    if (!renamed.found() || Find(old_name, country).found()) continue;
    AddForm(renamed.club, old_name);
    Mutable(renamed.club).spellings.push_back(ClubSpelling{std::string(old_name), false, true});
  }
}

// The user's clubs are picked out before the country is looked at, so they win even from another
// country. The country then narrows only if a club there remains; otherwise all stay. With ids 3,
// 7 and 9, of which 7 and 9 are "de", asking for "de" leaves two candidates and club at -1.
ClubMatch ClubRegister::Choose(std::vector<int> ids, std::string_view country) const {
  ClubMatch match;
  const auto users = [&](int id) { return UsersOf(id); };
  if (std::any_of(ids.begin(), ids.end(), users)) {
    std::erase_if(ids, [&](int id) { return !users(id); });
  }
  if (ids.size() > 1 && !country.empty()) {
    std::vector<int> local;
    for (const int id : ids) {
      if (this->country(id) == country) local.push_back(id);
    }
    if (!local.empty()) ids = std::move(local);
  }
  if (ids.size() == 1) match.club = ids[0];
  match.candidates = std::move(ids);
  return match;
}

ClubMatch ClubRegister::Find(std::string_view name, std::string_view country) const {
  return FindKeys(FoldName(name), name, nullptr, country);
}

ClubMatch ClubRegister::FindFolded(std::string_view folded, std::string_view loose,
                                   std::string_view country) const {
  const std::string loose_key(loose);
  return FindKeys(folded, {}, &loose_key, country);
}

// A hit on the full folding ends the search even when it is ambiguous; loose keys would add more
// clubs, not settle it. `name` is read only when `loose` is null, and its loose key is made only
// after the first lookup fails.
ClubMatch ClubRegister::FindKeys(std::string_view folded, std::string_view name,
                                 const std::string* loose, std::string_view country) const {
  if (folded.empty()) return {};
  if (std::vector<int> ids = Ids(false, folded); !ids.empty()) {
    return Choose(std::move(ids), country);
  }
  // The loose key only when the folded name finds nothing.
  const std::string key = loose != nullptr ? *loose : LooseClubKey(name);
  if (key.empty()) return {};
  if (std::vector<int> ids = Ids(true, key); !ids.empty()) return Choose(std::move(ids), country);
  return {};
}

ClubMatch ClubRegister::FindByStart(std::string_view folded, std::string_view country) const {
  std::vector<int> ids;
  const auto add = [&ids](int id) {
    if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
  };
  const std::span<const std::uint32_t> keys = compiled_.by_name;
  // A prefix sorts before or level with the keys that begin with it, and these lie side by side,
  // so the walk starts at the lower bound and stops at the first key without it. Empty text would
  // match all keys.
  for (std::size_t i = LowerKey(compiled_, keys, folded);
       i < KeyCount(keys) && KeyAt(compiled_, keys, i).starts_with(folded); ++i) {
    for (const std::uint32_t id : IdsAt(compiled_, keys, i)) add(static_cast<int>(id));
  }
  for (auto it = by_name_.lower_bound(folded);
       it != by_name_.end() && it->first.compare(0, folded.size(), folded) == 0; ++it) {
    for (const int id : it->second) add(id);
  }
  if (ids.empty()) return {};
  // Ids arrive in key order from two indexes; sorting gives candidates in register order.
  std::sort(ids.begin(), ids.end());
  return Choose(std::move(ids), country);
}

std::vector<std::string> ClubRegister::FoldedForms(int id) const {
  const Club c = club(id);
  std::vector<std::string> forms = {FoldName(c.name)};
  for (const ClubSpelling& spelling : c.spellings) forms.push_back(FoldName(spelling.text));
  // Duplicates have to be neighbours for unique to remove them, so the sort comes first; callers
  // get the forms in byte order. Names that fold to nothing are removed, as AddForm gives them no
  // key either.
  std::sort(forms.begin(), forms.end());
  forms.erase(std::unique(forms.begin(), forms.end()), forms.end());
  std::erase(forms, std::string());
  return forms;
}

// Reads clubs_ and the added indexes and leaves out compiled clubs and changed_. The ids in those
// indexes match the row numbers written here only while compiled_count_ is 0.
ClubTableData ClubRegister::Tables() const {
  ClubTableData data;
  std::map<std::string, std::uint32_t, std::less<>> pooled;
  // Equal texts share one place in the pool: a club named like its city stores the word once, and
  // both fields get the same offset and length.
  const auto text = [&](std::vector<std::uint32_t>& fields, std::string_view value) {
    auto [at, fresh] = pooled.try_emplace(std::string(value), 0);
    if (fresh) {
      at->second = static_cast<std::uint32_t>(data.pool.size());
      data.pool += value;
    }
    fields.push_back(at->second);
    fields.push_back(static_cast<std::uint32_t>(value.size()));
  };
  for (const Club& c : clubs_) {
    text(data.clubs, c.name);
    text(data.clubs, c.city);
    text(data.clubs, c.country);
    // The start is taken before this club's spellings are appended, so it points at the first of
    // them. Since `spellings` is a flat list, its size is divided by the three numbers per row.
    data.clubs.push_back(
        static_cast<std::uint32_t>(data.spellings.size() / ClubTables::kSpellingFields));
    data.clubs.push_back(static_cast<std::uint32_t>(c.spellings.size()));
    for (const ClubSpelling& spelling : c.spellings) {
      text(data.spellings, spelling.text);
      data.spellings.push_back((spelling.foreign ? 1u : 0u) | (spelling.old ? 2u : 0u));
    }
  }
  for (const bool loose : {false, true}) {
    std::vector<std::uint32_t>& keys = loose ? data.by_loose : data.by_name;
    // The maps run in ascending byte order, which gives LowerKey the sorted keys its search needs.
    for (const auto& [key, ids] : loose ? by_loose_ : by_name_) {
      text(keys, key);
      keys.push_back(static_cast<std::uint32_t>(data.ids.size()));
      keys.push_back(static_cast<std::uint32_t>(ids.size()));
      for (const int id : ids) data.ids.push_back(static_cast<std::uint32_t>(id));
    }
  }
  return data;
}

// Negative ids are left out, and with nothing to count the result is empty. On a tie the code that
// sorts first stays, since a later one must have strictly more: two "de" and two "eng" give "de".
std::string CountryOfMost(const ClubRegister& clubs, const std::vector<int>& ids) {
  std::map<std::string, int> per_country;
  for (const int id : ids) {
    if (id >= 0) ++per_country[std::string(clubs.country(id))];
  }
  std::string country;
  int most = 0;
  for (const auto& [code, count] : per_country) {
    if (count > most) {
      country = code;
      most = count;
    }
  }
  return country;
}

bool LoadClubDirectory(const std::string& directory, ClubRegister& clubs, std::string& error) {
  std::vector<std::string> club_files, history_files;
  std::error_code code;
  for (std::filesystem::recursive_directory_iterator it(directory, code), end; !code && it != end;
       it.increment(code)) {
    const std::string path = it->path().string();
    if (!it->is_regular_file(code)) continue;
    if (path.ends_with(".clubs.txt")) club_files.push_back(path);
    if (path.ends_with(".clubs.history.txt")) history_files.push_back(path);
  }
  if (code) {
    error = directory + ": " + code.message();
    return false;
  }
  // Directory order is not specified, and ids follow the order of reading, so sorting gives the
  // same ids for the same files.
  std::sort(club_files.begin(), club_files.end());
  std::sort(history_files.begin(), history_files.end());
  std::string text;
  for (const std::string& path : club_files) {
    if (!ReadWholeText(path, text, error) ||
        !clubs.AddClubs(path, CountryOfFile(path), text, false, error)) {
      return false;
    }
  }
  // Histories wait until all club files are in, because AddHistory drops a rename whose new name
  // it cannot find.
  for (const std::string& path : history_files) {
    if (!ReadWholeText(path, text, error)) return false;
    clubs.AddHistory(CountryOfFile(path), text);
  }
  return true;
}

// Call it after LoadClubDirectory: AddClubs merges a user's club only with clubs already present,
// and bundled clubs read later would get separate ids. The empty country leaves a merged club's
// own code in place. A failed read stops before parsing and keeps its reason in `error`.
bool LoadUserClubs(const std::string& path, ClubRegister& clubs, std::string& error) {
  std::string text;
  return ReadWholeText(path, text, error) && clubs.AddClubs(path, "", text, true, error);
}
