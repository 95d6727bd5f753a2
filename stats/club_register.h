// The club register: every club's name, city and the other spellings and short forms it goes
// by, read from files of one plain form (the bundled data/clubs, a user's own file). Across
// seasons and sources a team is its club here, never one season's spelling of it.
#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct ClubSpelling {
  std::string text;      // UTF-8, without its language mark
  bool foreign = false;  // marked with a language ("[en]"): a translation, not the usual form
  bool old = false;      // a name the club went by before a rename
};

struct Club {
  std::string name;  // UTF-8, as the register writes it
  std::string city;
  std::string country;  // the code of the register file: "de", "eng", "nhl"; "" when unknown
  std::vector<ClubSpelling> spellings;  // in the register's order
  bool users = false;                   // from the user's own file, which wins over the bundled
};

// A name's club, or why there is none.
struct ClubMatch {
  int club = -1;                // the club's id in the register (ClubRegister::club)
  std::vector<int> candidates;  // every club the name could mean (several: ambiguous)
  bool found() const { return club >= 0; }
};

// The register as flat tables over one pool of text: what the build compiles into the program
// (the bundled register, read from its text once), so a process finds its clubs without
// reading or indexing a file. Every text is an offset and a length into `pool`.
struct ClubTables {
  // A club: name, city, country (offset and length each), its first spelling and their count.
  static constexpr std::size_t kClubFields = 8;
  // A spelling: its text, then flags (1 a translation, 2 an old name).
  static constexpr std::size_t kSpellingFields = 3;
  // An index key: the folded form, then where its clubs start in `ids` and how many.
  static constexpr std::size_t kKeyFields = 4;
  std::string_view pool;
  std::span<const std::uint32_t> clubs, spellings;
  std::span<const std::uint32_t> by_name, by_loose;  // sorted by their folded forms
  std::span<const std::uint32_t> ids;                // the clubs of each key, in the index's order
};

// The tables' storage, for the build step that writes them out and for tests.
struct ClubTableData {
  std::string pool;
  std::vector<std::uint32_t> clubs, spellings, by_name, by_loose, ids;
  ClubTables View() const { return {pool, clubs, spellings, by_name, by_loose, ids}; }
};

class ClubRegister {
 public:
  ClubRegister() = default;
  // The clubs of the tables (which must outlive the register), with room for more on top.
  explicit ClubRegister(const ClubTables& compiled);

  // One file of clubs (UTF-8). A line from column 1 names a club ("Name, founded, @ stadium,
  // city"), indented lines starting with "|" give its spellings, "ii)" a reserve side, "#" a
  // comment, "=" a heading; other indented lines (addresses) are skipped. A user's club whose
  // name is already a club's name or spelling adds to that club, and its name wins. Returns
  // false with "file:line: reason" in `error` when the text cannot be read as clubs.
  bool AddClubs(std::string_view file, std::string_view country, std::string_view text, bool users,
                std::string& error);
  // A history file ("RENAME old, city => new"): a renamed, reformed or moved club answers to
  // its old names too. Lines it does not know are skipped.
  void AddHistory(std::string_view country, std::string_view text);

  std::size_t size() const { return compiled_count_ + clubs_.size(); }
  bool empty() const { return size() == 0; }
  // Club `id` (0 <= id < size()), and two of its fields without copying the rest.
  Club club(int id) const;
  std::string_view name(int id) const;
  std::string_view country(int id) const;

  // The club a name (UTF-8) means: the clubs one of whose names folds to the same text, else
  // those that do once club-type words and numbers are dropped ("FC Koln" = "1. FC Köln");
  // several are narrowed to `country` when it is given. The user's clubs hide the bundled.
  ClubMatch Find(std::string_view name, std::string_view country = {}) const;
  // The same for a name already folded both ways (FoldName, LooseClubKey), for a caller that
  // looks one name up more than once.
  ClubMatch FindFolded(std::string_view folded, std::string_view loose,
                       std::string_view country = {}) const;
  // Clubs one of whose names starts with the folded text: a name cut to fit a season file.
  ClubMatch FindByStart(std::string_view folded, std::string_view country = {}) const;
  // The folded forms a club answers to: its name and every spelling.
  std::vector<std::string> FoldedForms(int club) const;

  // The register as tables; only for one read from text alone (no compiled clubs).
  ClubTableData Tables() const;

 private:
  using Index = std::map<std::string, std::vector<int>, std::less<>>;
  void AddForm(int club, std::string_view form);
  ClubMatch Choose(std::vector<int> ids, std::string_view country) const;
  // Find's lookups; the loose key is made from `name` when `loose` is null.
  ClubMatch FindKeys(std::string_view folded, std::string_view name, const std::string* loose,
                     std::string_view country) const;
  // The clubs of a folded form: the compiled ones, then those added on top.
  std::vector<int> Ids(bool loose, std::string_view key) const;
  bool UsersOf(int id) const;
  // A club to change: a compiled one is copied out first.
  Club& Mutable(int id);

  ClubTables compiled_;
  std::size_t compiled_count_ = 0;
  std::vector<Club> clubs_;      // clubs after the compiled ones
  std::map<int, Club> changed_;  // compiled clubs that a user's file or a history changed
  Index by_name_;                // folded form -> clubs (added on top of the compiled index)
  Index by_loose_;               // without club-type words
};

// The country most of these clubs (-1 for none, left out) come from; empty when none has one.
// It tells a league's clubs of one name apart.
std::string CountryOfMost(const ClubRegister& clubs, const std::vector<int>& ids);

// The folded name without club-type words ("FC", "SV", "1.") and numbers; empty when nothing
// else is left.
std::string LooseClubKey(std::string_view utf8);
// A club-type affix ("fc", "sv", "tsv"), given folded.
bool IsClubAffix(std::string_view folded);
// A club-type word that says nothing alone: "Borussia", "Real", "Sporting", "FC", ...
bool IsClubTypeWord(std::string_view utf8);

// Every *.clubs.txt and *.clubs.history.txt below `directory` (the bundled register), in path
// order; false with the reason when one cannot be read.
bool LoadClubDirectory(const std::string& directory, ClubRegister& clubs, std::string& error);
// A user's file of clubs, which wins over the bundled register.
bool LoadUserClubs(const std::string& path, ClubRegister& clubs, std::string& error);
