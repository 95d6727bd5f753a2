// How teams are named in a written season: the user's renames (`--names`, lines
// "source name=entry"), a readable short form for names longer than 15 characters
// ("Man City;Manchester City FC", at most 28 in all), and the warning about two spellings
// that look like one club.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

inline constexpr std::size_t kShortNameLength = 15;
inline constexpr std::size_t kEntryLength = 28;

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

// The entry of every name (code page 437) of one league: names of up to 15 characters as
// they are, longer ones as "short;full" with a short form no other team of the league shares
// and the full part cut so the entry keeps to 28 characters. Names already holding ";" are
// entries chosen by the user and stay as they are.
std::vector<std::string> TeamEntries(const std::vector<std::string>& names);

// The club behind a name, for spotting two spellings of one club: case, accents,
// punctuation, numbers and club affixes ("FC", "AFC", "SV", ...) dropped.
std::string ClubKey(std::string_view cp437);
