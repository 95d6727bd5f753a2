// How teams are named in a written season: the user's renames (`--names`, lines
// "source name=entry"), else the club's name and short form from the club register, else a
// short and a full part by a fixed rule from the name itself; and the warning about two
// spellings that look like one club.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "stats/club_register.h"

// A short name of 14 or 15 characters runs into the league table's next column.
inline constexpr std::size_t kShortNameLength = 13;
inline constexpr std::size_t kEntryLength = 28;
// The team detail's name window is 26 wide when the table shifts for goal counts of 110 on.
inline constexpr std::size_t kShiftedEntryLength = 26;
inline constexpr int kShiftingGoals = 110;
// Bytes of UTF-8 in a source name: no club's name comes near, and it keeps naming cheap.
inline constexpr std::size_t kSourceNameLength = 100;

struct NameMap {
  struct Entry {
    std::string entry;  // UTF-8 as written in the names file
    int line = 0;
    bool used = false;
  };
  std::string file;
  std::map<std::string, Entry> by_source;  // source name (UTF-8) -> its entry
};

// Blank lines and lines starting with "#" are skipped; anything else must be "name=entry".
NameMap ReadNameMap(const std::string& file, std::string_view bytes);

// One team of a league to name: the user's entry, else its register club, else its name.
struct TeamToName {
  std::string source;      // UTF-8, as the source spells it
  int club = -1;           // in the register, -1 when it knows none
  std::string user_entry;  // code page 437, from --names; empty when none
};

struct NamedTeams {
  std::vector<std::string> entries;  // code page 437, one per team in the order given
  std::vector<std::string> notes;    // UTF-8: short names lengthened
  // UTF-8: each name that lost more than club-type words to fit, and its entry.
  std::vector<std::pair<std::string, std::string>> shortened;
  // Register names written without some of their characters, with those characters.
  std::map<std::string, std::set<char32_t>> dropped;
};

// What naming learnt of one register, kept between leagues and seasons of one import: a team
// is worked out once a name, a league once a set of teams. Use it with one register only.
class NamingCache {
 public:
  NamingCache();
  ~NamingCache();  // where Memo is complete; its unique_ptr leaves the cache uncopyable
  struct Memo;
  Memo& memo() { return *memo_; }

 private:
  std::unique_ptr<Memo> memo_;
};

// The entries of one league's teams, each at most `entry_length` characters. A club gets its
// register name and the first of its spellings that fans use as a short name (at most 13
// characters, never a club-type word alone); another name its own words by a fixed rule. Two
// teams that would share a short name both get longer ones. A full part that must be cut
// keeps its distinctive last word. The user's entries stay as they are.
NamedTeams NameTeams(const std::vector<TeamToName>& teams, const ClubRegister& clubs,
                     std::size_t entry_length, NamingCache* cache = nullptr);

// The club behind a name, for spotting two spellings of one club: case, accents,
// punctuation, numbers and club affixes ("FC", "AFC", "SV", ...) dropped.
std::string ClubKey(std::string_view cp437);
