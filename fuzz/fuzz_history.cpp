// Arbitrary bytes as one season of the cross-season commands: the load (a refusal is a normal
// end), every team's place and record, the counted matches, naming a team by its own name and
// by a part of it, a history and a head-to-head, and every name as UTF-8 in a JSON document.
// Aborts when places are not 1..n, a match names no team of its league, or the parts of a
// head-to-head do not add up.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "bundled_clubs.h"
#include "console/screen_text.h"
#include "stats/name_fold.h"
#include "stats/season_history.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static SeasonLoader loader;  // as the archive reuses one
  SeasonArchive archive;
  ArchivedSeason season;
  std::string reason;
  if (!ArchiveSeason(loader, 2005, std::string(reinterpret_cast<const char*>(data), size), season,
                     reason)) {
    Check(!reason.empty());
    return 0;
  }
  nlohmann::json names = nlohmann::json::array();
  for (const SeasonLeague& league : season.leagues) {
    const int n = static_cast<int>(league.teams.size());
    std::vector<bool> placed(static_cast<std::size_t>(n) + 1, false);
    for (const SeasonTeam& team : league.teams) {
      Check(team.position >= 1 && team.position <= n && !placed[team.position]);
      placed[team.position] = true;
      names.push_back(GlyphsAsUtf8(team.name.entry));
      names.push_back(GlyphsAsUtf8(team.name.short_name));
    }
    for (const SeasonMatch& match : league.matches) {
      Check(match.home >= 1 && match.home <= n && match.away >= 1 && match.away <= n);
    }
    names.push_back(GlyphsAsUtf8(league.name));
  }
  names.dump();  // throws on text that is not UTF-8
  archive.seasons.push_back(std::move(season));
  IndexArchiveTeams(archive, &BundledClubs());

  std::vector<std::string> chosen;
  for (const SeasonLeague& league : archive.seasons[0].leagues) {
    for (const SeasonTeam& team : league.teams) {
      const std::string utf8 = GlyphsAsUtf8(team.name.entry);
      for (const std::string& query : {utf8, utf8.substr(0, utf8.size() / 2)}) {
        const TeamChoice choice = ChooseTeam(archive, query);
        // A name of punctuation alone, or half a character, names nothing.
        Check(!choice.entries.empty() || FoldName(query).empty());
        if (choice.found()) chosen.push_back(choice.entries[0]);
      }
    }
  }
  for (const std::string& entry : chosen) Check(!HistoryOf(archive, entry).rows.empty());
  if (chosen.size() >= 2) {
    const HeadToHead h2h = MeetingsOf(archive, chosen.front(), chosen.back());
    Check(h2h.home.matches + h2h.away.matches == h2h.all.matches);
    Check(h2h.all.won[0] + h2h.all.won[1] + h2h.all.drawn == h2h.all.matches);
    Check(static_cast<std::size_t>(h2h.all.matches) == h2h.matches.size());
  }
  return 0;
}
