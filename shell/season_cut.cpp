/*
 * Cuts a season file to the matches inside a date range by copying its bytes and rewriting just
 * the leagues' result lines. Each match group is paired with its archive row by league and running
 * number. For a whole archive, each season's file is read again and cut, and the season is
 * recounted from the cut bytes when some of its matches fell out. The team index is rebuilt last,
 * over the seasons that remain.
 */
#include "shell/season_cut.h"

#include <memory>
#include <vector>

#include "season/season_file.h"
#include "season/season_format.h"
#include "season/year.h"
#include "stats/match_rows.h"
#include "stats/season_load.h"
#include "system/safe_files.h"

std::optional<SeasonCut> CutSeasonToDays(const Season& store, const MatchArchive& archive,
                                         const DateRange& range) {
  const SeasonFile& file = store.SeasonFile;
  SeasonCut cut;
  // A league skipped below leaves this alone, so its lines go out unchanged with the next copy. It
  // is meant to move forward, which needs the leagues' results in file order.
  std::size_t copied = 0;  // bytes of the file already in the cut
  for (int l = 1; l <= store.LeagueCount && l <= kMaxLeagues; ++l) {
    const std::size_t first = store.FirstResultLine[static_cast<std::size_t>(l)];
    if (first == 0 || first > file.LineCount()) continue;
    const std::size_t start = file.lines[first - 1].start;
    cut.bytes.append(file.bytes, copied, start - copied);
    std::vector<std::string> lines;
    bool separator = false, ended = false;
    int order = 0;
    std::size_t i = first;
    for (; i <= file.LineCount(); ++i) {
      const std::string_view line = file.LineText(i);
      if (line.empty()) break;  // the blank line after the league
      // Reading goes on to the blank line so that i stops there; the lines passed over are dropped
      // from the cut.
      if (ended) continue;      // after the end marker nothing counts
      if (line[0] == kSeparatorChar) {
        // Held back until another line is kept, so the cut has no separator first, last or twice
        // in a row.
        separator = !lines.empty();
        continue;
      }
      std::string kept(line.substr(0, 2));
      const std::string_view groups = line.size() > 2 ? line.substr(2) : std::string_view();
      bool any = false;
      for (std::size_t g = 0; g < groups.size(); g += 4) {
        const std::string_view group = groups.substr(g, 4);
        // The end marker (or a group cut short) ends what the records count.
        if (group.find('.') != std::string_view::npos || group.size() < 4) {
          ended = true;
          break;
        }
        // Counted before the range is tested, because archive rows are looked up by the number in
        // the full season: with groups 1 and 2 outside the range, the next is still 3.
        ++order;
        ++cut.matches;
        if (!InDateRange(archive.Find(l, order), range)) continue;
        kept += group;
        any = true;
        ++cut.kept;
      }
      if (!any) continue;
      if (separator) lines.push_back(std::string(4, static_cast<char>(kSeparatorChar)));
      separator = false;
      lines.push_back(std::move(kept));
    }
    if (lines.empty()) return std::nullopt;
    lines.front()[0] = '0';  // the loader finds a league's results by this "0"
    for (const std::string& line : lines) cut.bytes += line + "\r\n";
    // What follows the league (its blank line, the next league) is copied as it is.
    copied = i <= file.LineCount() ? file.lines[i - 1].start : file.bytes.size();
  }
  cut.bytes.append(file.bytes, copied, std::string::npos);
  return cut;
}

void CutArchiveToDays(const std::string& directory, SeasonArchive& archive,
                      const ClubRegister* clubs, const DateRange& range, int& left_out) {
  left_out = 0;
  SeasonLoader loader;
  std::vector<ArchivedSeason> kept;
  for (ArchivedSeason& season : archive.seasons) {
    const std::string name = Year::Counted(season.year).FileName();
    std::string bytes;
    if (!ReadWholeFile(directory + "/" + name, bytes)) {
      ++left_out;
      continue;
    }
    const SeasonOrProblem store = loader.LoadBytes(std::to_string(season.year), bytes);
    if (!store) {
      ++left_out;
      continue;
    }
    std::vector<std::string> notes;  // the archive's own faults are check's to say
    const MatchArchive matches =
        ArchiveBeside(directory, season.year, SeasonMatchRows(*store), notes);
    const std::optional<SeasonCut> cut = CutSeasonToDays(*store, matches, range);
    if (!cut || cut->kept == 0) {
      ++left_out;
      continue;
    }
    if (cut->kept < cut->matches) {
      ArchivedSeason counted;
      std::string refusal;
      // Takes the same loader, and store lasts only until that loader's next load, so store must
      // not be read from here on; cut owns its bytes.
      if (!ArchiveSeason(loader, season.year, cut->bytes, counted, refusal,
                         ArchiveMatches::kLeaveOut)) {
        ++left_out;
        continue;
      }
      season = std::move(counted);
    }
    kept.push_back(std::move(season));
  }
  archive.seasons = std::move(kept);
  IndexArchiveTeams(archive, clubs);
}
