/*
 * Reads season files into an archive of leagues, teams and optionally matches, then answers
 * questions about teams across the seasons. ArchiveSeason condenses one loaded season;
 * RecentSeasons does this file by file on demand, LoadSeasonArchive for a whole directory with
 * several threads. IndexArchiveTeams must follow, as it gives each team the key that joins its
 * seasons and builds the sorted team list that the searches use. Histories and head-to-head
 * records then walk the seasons and compare those keys.
 */
#include "stats/season_history.h"

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <unordered_map>
#include <utility>

#include "season/league_results.h"
#include "season/season_discovery.h"
#include "season/season_validation.h"
#include "stats/league_order.h"
#include "stats/match_rows.h"
#include "stats/name_fold.h"
#include "stats/season_load.h"
#include "stats/team_stats.h"
#include "system/parallel_jobs.h"
#include "text/cp437.h"
#include "text/edit_distance.h"

namespace {

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// The groups the records count, as they read them, where both letters name teams.
std::vector<SeasonMatch> CountedMatches(const Season& store, int league) {
  std::vector<SeasonMatch> matches;
  const std::vector<RoundStart> rounds = RoundStarts(store, league);
  ForEachCountedMatch(store, league, MakeTeamLookup(store, league, LetterRule::kRecords),
                      [&](const CountedMatch& m) {
                        // A letter that names no team comes as number 0. Such a match is dropped
                        // here, so both numbers of a kept match can index the league's teams after
                        // subtracting 1.
                        if (m.home == 0 || m.away == 0) return;
                        matches.push_back({m.home, m.away, static_cast<int>(m.home_goals),
                                           static_cast<int>(m.away_goals), m.extra, m.home_outcome,
                                           RoundAt(rounds, m.position)});
                      });
  return matches;
}

// A team's key, its entry when the archive was never indexed.
const std::string& KeyOf(const SeasonTeam& team) {
  // The result refers into `team` and lives no longer than it does.
  return team.key.empty() ? team.name.entry : team.key;
}

}  // namespace

std::string LeagueResults::RoundAt(int position) const {
  // Finds the first round that starts after the position; the one before it holds the match. With
  // starts 0, 18 and 36, position 20 stops at index 2 and so belongs to round 1, counted from 0.
  const auto line = std::upper_bound(round_positions.begin(), round_positions.end(), position);
  if (line == round_positions.begin()) return {};
  const auto i = static_cast<std::size_t>(line - round_positions.begin() - 1);
  // Each round takes three bytes, its prefix length and then two for the text, so round 1 has its
  // length at byte 3 and its text from byte 4. ArchiveSeason writes this layout, and both must
  // change together.
  return round_prefixes.substr(3 * i + 1, static_cast<unsigned char>(round_prefixes[3 * i]));
}

// Splits "Short;Full" into the full name as the entry and the short name beside it. Without a
// semicolon the whole text is the entry and the short name stays empty, which ShownShortName takes
// as its sign to shorten the entry.
ClubName ClubNameOf(std::string_view stored_name) {
  const std::size_t semicolon = stored_name.find(';');
  if (semicolon == std::string_view::npos) return {std::string(Trimmed(stored_name)), {}};
  const std::string_view short_name = Trimmed(stored_name.substr(0, semicolon));
  const std::string_view full = Trimmed(stored_name.substr(semicolon + 1));
  // "Name;" has no full name: the short one is all there is.
  return {std::string(full.empty() ? short_name : full), std::string(short_name)};
}

std::string ShownShortName(const ClubName& name) {
  return name.short_name.empty() ? name.entry.substr(0, 15) : name.short_name;
}

// Condenses one file's bytes into `season`. On a refusal it returns null with the reason in
// `refusal` and has not touched `season`; otherwise it replaces the leagues that were there. Club
// numbers and keys are left to IndexArchiveTeams.
Season* ArchiveSeason(SeasonLoader& loader, int year, std::string bytes, ArchivedSeason& season,
                      std::string& refusal, ArchiveMatches matches) {
  const SeasonOrProblem loaded = loader.LoadBytes(std::to_string(year), std::move(bytes));
  if (!loaded) {
    const SeasonProblem& problem = loaded.problem();
    refusal = FormatProblem(problem.file, problem);  // "file:line:column: reason"
    return nullptr;
  }
  const Season& store = *loaded;

  season.year = year;
  season.sport = store.Sport;
  season.leagues.clear();
  for (int l = 1; l <= store.LeagueCount && l <= kMaxLeagues; ++l) {
    SeasonLeague& league = season.leagues.emplace_back();
    league.name = std::string(store.Names[l][0].view());
    const int n = std::min<int>(store.TeamCount[l], kMaxTeams);
    league.teams.resize(static_cast<std::size_t>(n));
    for (int t = 1; t <= n; ++t) {
      // The store numbers teams from 1 and the vector from 0, so team t sits at t - 1 here and
      // wherever a match's team number is looked up.
      SeasonTeam& team = league.teams[static_cast<std::size_t>(t - 1)];
      team.name = ClubNameOf(store.Names[l][t].view());
      team.total = store.Stats[l][t].Total;
    }
    const std::vector<int> order = LeagueTableOrder(store, l);
    for (std::size_t i = 0; i < order.size(); ++i) {
      // `order` lists team numbers from the top of the table down, so the place in the list is the
      // position: order {3, 1, 2} puts team 3 first.
      league.teams[static_cast<std::size_t>(order[i] - 1)].position = static_cast<int>(i + 1);
    }
    // The matches as the records count them, read in place: no row is built for this.
    ForEachCountedMatch(store, l, MakeTeamLookup(store, l, LetterRule::kRecords),
                        [&](const CountedMatch& m) {
                          // Only a match settled after regulation adds to a tally.
                          if (!m.extra || m.home == 0 || m.away == 0) return;
                          const int home_goals = static_cast<int>(m.home_goals);
                          const int away_goals = static_cast<int>(m.away_goals);
                          // The same match is offered once for each side with the goals in the
                          // same order; the flag tells which side the tally belongs to. A match
                          // whose regulation was not level changes neither.
                          AddOvertime(league.teams[static_cast<std::size_t>(m.home - 1)].overtime,
                                      m.extra, m.home_outcome, true, home_goals, away_goals);
                          AddOvertime(league.teams[static_cast<std::size_t>(m.away - 1)].overtime,
                                      m.extra, m.home_outcome, false, home_goals, away_goals);
                        });
    // One mode keeps finished match records, the other the raw characters with what is needed to
    // read them again. A league gets at most one of the two, so MeetingsOf can go through both
    // without counting a match twice.
    if (matches == ArchiveMatches::kKeep) league.matches = CountedMatches(store, l);
    if (matches == ArchiveMatches::kResults) {
      const CountedChars chars(store, l);
      // A copy of the counted characters, so that the archive does not depend on the store once
      // the next file is loaded.
      league.results.chars.assign(store.Results[static_cast<std::size_t>(l)].data(),
                                  static_cast<std::size_t>(chars.count()));
      league.results.team_of = MakeTeamLookup(store, l, LetterRule::kRecords);
      ForEachRoundStart(store, l, [&](int position, std::string_view prefix) {
        league.results.round_positions.push_back(position);
        // Length, text and zero padding make three bytes a round, as RoundAt expects. The prefix
        // must have at most two characters: with more, 2 - prefix.size() would wrap around to a
        // huge count.
        league.results.round_prefixes += static_cast<char>(prefix.size());
        league.results.round_prefixes += prefix;
        league.results.round_prefixes.append(2 - prefix.size(), '\0');
      });
    }
  }
  return &*loaded;
}

namespace {

// One season file handed to `take`; false, with the fault, when it cannot be read or is refused.
bool ReadSeasonFile(const std::string& directory, const std::string& name, int year,
                    std::vector<SeasonFault>& faults,
                    const std::function<bool(int year, std::string bytes, std::string&)>& take) {
  std::string bytes;
  // A read failure gets the file name put in front here; a refusal from `take` is stored as it
  // comes, since ArchiveSeason's text already begins with the file.
  if (!ReadWholeFile(directory + "/" + name, bytes)) {
    faults.push_back({name, name + ": " + ReadFailureReason(directory + "/" + name)});
    return false;
  }
  std::string refusal;
  if (!take(year, std::move(bytes), refusal)) {
    faults.push_back({name, refusal});
    return false;
  }
  return true;
}

}  // namespace

// Hands the bytes of each wanted season file to `take`, oldest year first. An empty `wanted` means
// all years. `take` returns false and fills its string to refuse a file.
void ReadSeasonFiles(const std::string& directory, std::vector<SeasonFault>& faults,
                     const std::function<bool(int year)>& wanted,
                     const std::function<bool(int year, std::string bytes, std::string&)>& take) {
  // Names in byte order are the years in order: every name has the same four-digit form.
  for (const std::string& name : ListSeasonFiles(directory)) {
    const std::optional<Year> year = Year::OfFileName(name);
    // A name that is no year is passed over without a fault; it is not a season file.
    if (!year || (wanted && !wanted(year->value()))) continue;
    // The result can be ignored: a failure is already in `faults`, and the other files are still
    // read.
    ReadSeasonFile(directory, name, year->value(), faults, take);
  }
}

// Lists the season files without reading their contents; ReadNewest and ReadBetween read them when
// asked.
RecentSeasons::RecentSeasons(std::string directory, const ClubRegister* clubs,
                             ArchiveMatches matches)
    : directory_(std::move(directory)), clubs_(clubs), matches_(matches) {
  for (std::string& name : ListSeasonFiles(directory_)) {
    if (const std::optional<Year> year = Year::OfFileName(name)) {
      files_.push_back({year->value(), std::move(name), false});
    }
  }
}

RecentSeasons::~RecentSeasons() = default;

// Reads one file into the archive, either as a season or as a fault, and keeps both lists sorted
// whatever the order of the calls.
void RecentSeasons::Read(std::size_t file) {
  File& f = files_[file];
  // Set before the attempt, so that a file that fails is not tried again and its fault is listed
  // once.
  f.read = true;
  // The new season has no team keys yet; archive() must index again before handing it out.
  indexed_ = false;
  std::vector<SeasonFault> faults;
  const bool taken = ReadSeasonFile(
      directory_, f.name, f.year, faults, [&](int year, std::string bytes, std::string& refusal) {
        ArchivedSeason season;
        if (!ArchiveSeason(loader_, year, std::move(bytes), season, refusal, matches_)) {
          return false;
        }
        std::vector<ArchivedSeason>& seasons = archive_.seasons;
        // Files are mostly read from the newest back, so a season is inserted at its year rather
        // than appended. ReadNewest takes back() as the latest year, and the index needs the years
        // ascending.
        const auto at =
            std::upper_bound(seasons.begin(), seasons.end(), year,
                             [](int y, const ArchivedSeason& other) { return y < other.year; });
        seasons.insert(at, std::move(season));
        return true;
      });
  if (taken) return;
  std::vector<SeasonFault>& all = archive_.faults;
  const auto at = std::upper_bound(
      all.begin(), all.end(), f.name,
      [](const std::string& name, const SeasonFault& other) { return name < other.file; });
  // ReadSeasonFile adds exactly one fault whenever it returns false, so front() exists here.
  all.insert(at, std::move(faults.front()));
}

// Goes back from the newest file until one is accepted, so a damaged latest file leads to the year
// before it. Once the archive holds a season nothing more is read, and the latest year held is
// returned; 0 means that no file gave a season.
int RecentSeasons::ReadNewest() {
  for (std::size_t i = files_.size(); i-- > 0 && archive_.seasons.empty();) {
    if (!files_[i].read) Read(i);
  }
  return archive_.seasons.empty() ? 0 : archive_.seasons.back().year;
}

// Both ends are included. Files read earlier are skipped, so a range can be widened by calling
// again.
void RecentSeasons::ReadBetween(int from, int to) {
  for (std::size_t i = files_.size(); i-- > 0;) {
    if (!files_[i].read && files_[i].year >= from && files_[i].year <= to) Read(i);
  }
}

const SeasonArchive& RecentSeasons::archive() {
  // Indexing waits until the archive is asked for, so several reads cost one pass. The pass
  // rebuilds the team list: pointers to an ArchiveTeam from before a further read do not survive
  // the next call.
  if (!indexed_) IndexArchiveTeams(archive_, clubs_);
  indexed_ = true;
  return archive_;
}

// Loads all season files of a directory and indexes their teams. Seasons and faults both come out
// in the order of the files, whichever thread finished first.
SeasonArchive LoadSeasonArchive(const std::string& directory, const ClubRegister* clubs,
                                ArchiveMatches matches) {
  // Names in byte order are the years in order: every name has the same four-digit form.
  struct File {
    int year = 0;
    std::string name;
    std::optional<ArchivedSeason> season;  // none: `fault` says why
    SeasonFault fault;
  };
  // Filled completely before any thread starts and not resized after. Each job writes its own
  // element alone, so the results need no lock.
  std::vector<File> files;
  for (std::string& name : ListSeasonFiles(directory)) {
    if (const std::optional<Year> year = Year::OfFileName(name)) {
      files.push_back({year->value(), std::move(name), std::nullopt, {}});
    }
  }
  // Each file is read and counted on its own: a few threads share the files, each with a
  // loader of its own, and the seasons are taken in the files' order after.
  std::vector<SeasonLoader> loaders(1);
  std::size_t first_size = 0;
  const auto load = [&](std::size_t i, std::size_t worker) {
    File& file = files[i];
    std::vector<SeasonFault> faults;
    ReadSeasonFile(
        directory, file.name, file.year, faults,
        [&](int year, std::string bytes, std::string& refusal) {
          // Taken before `bytes` is moved away on the next lines. Only file 0 writes it, and that
          // one runs alone before the jobs start.
          if (i == 0) first_size = bytes.size();
          ArchivedSeason season;
          if (!ArchiveSeason(loaders[worker], year, std::move(bytes), season, refusal, matches)) {
            return false;
          }
          file.season = std::move(season);
          return true;
        });
    if (!faults.empty()) file.fault = std::move(faults.front());
  };
  if (!files.empty()) {
    // The first file tells how large the others are, and so whether threads pay for
    // themselves: a thread costs about as much as a quarter of a megabyte of seasons.
    load(0, 0);
    // The estimate takes the remaining files to be as large as the first: 40 files with a first
    // one of 10,000 bytes count as 390,000 bytes.
    const std::size_t workers = JobWorkers(first_size * (files.size() - 1), 1 << 18);
    // Must come before the jobs: resizing may move the loaders, and each worker uses its own by
    // index.
    loaders.resize(workers);
    // File 0 is done, so job i takes file i + 1.
    RunJobs(files.size() - 1, workers, [&](std::size_t i, std::size_t w) { load(i + 1, w); });
  }
  SeasonArchive archive;
  for (File& file : files) {
    // No season means that the file was unreadable or refused, and then `fault` was filled.
    if (file.season) {
      archive.seasons.push_back(std::move(*file.season));
    } else {
      archive.faults.push_back(std::move(file.fault));
    }
  }
  IndexArchiveTeams(archive, clubs);
  return archive;
}

namespace {

// The club a season's entry stands for, in the league's country when that tells clubs apart.
int ClubOfEntry(const ClubRegister& clubs, const ClubName& name, bool cut,
                std::string_view country) {
  const std::string full = GlyphsAsUtf8(name.entry);
  const std::string short_name = GlyphsAsUtf8(name.short_name);
  for (const std::string& form :
       {full, short_name.empty() ? std::string() : short_name + " " + full, short_name}) {
    if (form.empty()) continue;
    if (const ClubMatch match = clubs.Find(form, country); match.found()) return match.club;
  }
  const std::string folded = FoldCp437Name(name.entry);
  // A name cut off by the field's length cannot match as a whole, so its start is tried. Under six
  // folded characters a start would fit too many clubs.
  if (cut && folded.size() >= 6) {
    if (const ClubMatch match = clubs.FindByStart(folded, country); match.found()) {
      return match.club;
    }
  }
  return -1;
}

// Keeps a list of distinct, non-empty forms in the order they were added. An empty form would be
// found inside every other text.
void AddForm(std::vector<std::string>& forms, std::string form) {
  if (!form.empty() && std::find(forms.begin(), forms.end(), form) == forms.end()) {
    forms.push_back(std::move(form));
  }
}

// Keys compared as text, looked up without building a string.
struct TextHash {
  using is_transparent = void;
  // Together with std::equal_to<> in TextMap, this lets find() take a string_view and spares a
  // std::string for each lookup.
  std::size_t operator()(std::string_view text) const {
    return std::hash<std::string_view>{}(text);
  }
};
template <typename Value>
using TextMap = std::unordered_map<std::string, Value, TextHash, std::equal_to<>>;

// A part of a key of several texts, after its length: no two lists of texts give one key.
void AppendKeyPart(std::string& key, std::string_view part) {
  const std::size_t size = part.size();
  // Without the lengths "ab", "c" and "a", "bc" would both become "abc". The length goes in as the
  // machine's own bytes, so such a key is good for use in memory, not for storing.
  key.append(reinterpret_cast<const char*>(&size), sizeof size);
  key += part;
}
void AppendKeyPart(std::string& key, const ClubName& name) {
  AppendKeyPart(key, name.entry);
  AppendKeyPart(key, name.short_name);
}

// The register's answers for names already looked up: an archive names the same teams season
// after season, and each answer depends on the name and the country alone.
class ClubMemo {
 public:
  // `cut` is not part of the key because FindClubs works it out from the name itself. The register
  // is not part of it either, so one memo must serve one register.
  int Of(const ClubRegister& clubs, const ClubName& name, bool cut, std::string_view country) {
    // Each part after its length: no two names give one key.
    key_.clear();
    AppendKeyPart(key_, name);
    AppendKeyPart(key_, country);
    if (const auto it = known_.find(std::string_view(key_)); it != known_.end()) return it->second;
    const int club = ClubOfEntry(clubs, name, cut, country);
    // A -1 is remembered as well: a name the register does not know costs the full search once per
    // country.
    known_.emplace(key_, club);
    return club;
  }

 private:
  TextMap<int> known_;
  std::string key_;  // reused: most lookups find their answer
};

// ClubsOfLeague over the names name_at(0) ... name_at(n - 1).
template <typename NameAt>
std::vector<int> FindClubs(const ClubRegister& clubs, std::size_t n, NameAt name_at,
                           ClubMemo& memo) {
  // -1 stands for no club, and with an empty register all names keep it.
  std::vector<int> found(n, -1);
  if (clubs.empty()) return found;
  // A stored name of 28 characters may have been cut.
  const auto cut = [](const ClubName& name) {
    // The stored text was short name, semicolon and full name: 10 + 1 + 17 characters fill a field
    // of 28. A name that fills the field exactly counts as cut, since the two cases look alike.
    return name.entry.size() + (name.short_name.empty() ? 0 : name.short_name.size() + 1) >=
           static_cast<std::size_t>(kNameLength);
  };
  for (std::size_t t = 0; t < n; ++t) {
    // The first pass asks without a country, because the country is worked out from the clubs this
    // pass finds.
    found[t] = memo.Of(clubs, name_at(t), cut(name_at(t)), {});
  }
  // The league's country only helps the names no club claims yet.
  if (std::none_of(found.begin(), found.end(), [](int club) { return club < 0; })) return found;
  const std::string country = CountryOfMost(clubs, found);
  for (std::size_t t = 0; t < n; ++t) {
    // Clubs found in the first pass are kept as they are. Without a country a second lookup would
    // repeat the first, so it is left out.
    if (found[t] < 0 && !country.empty()) {
      found[t] = memo.Of(clubs, name_at(t), cut(name_at(t)), country);
    }
  }
  return found;
}

// Both parts count, since each of them adds a search form of its own.
bool SameName(const ClubName& a, const ClubName& b) {
  return a.entry == b.entry && a.short_name == b.short_name;
}

}  // namespace

std::vector<int> ClubsOfLeague(const ClubRegister& clubs, const std::vector<ClubName>& names) {
  ClubMemo memo;
  return FindClubs(
      clubs, names.size(), [&](std::size_t t) -> const ClubName& { return names[t]; }, memo);
}

namespace {

// Splits at spaces; a run of several gives no empty words. The words are views into `text` and
// must not outlive it.
std::vector<std::string_view> WordsOf(std::string_view text) {
  std::vector<std::string_view> words;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = std::min(text.find(' ', at), text.size());
    if (end > at) words.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  return words;
}

// "B. Neunkirchen" (code page 437) for "Borussia Neunkirchen" (UTF-8): as many words, each
// equal once folded, or a letter and a dot for a word that starts with that letter.
bool Abbreviates(std::string_view cut, std::string_view name) {
  const std::vector<std::string_view> short_words = WordsOf(cut), words = WordsOf(name);
  if (short_words.size() != words.size()) return false;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string folded_short = FoldCp437Name(short_words[i]);
    const std::string folded = FoldName(words[i]);
    // A word that folds to nothing has no first letter to compare and counts as no match.
    if (folded_short.empty() || folded.empty()) return false;
    const bool initial = short_words[i].size() == 2 && short_words[i][1] == '.';
    // For an initial the first folded letter decides, else the whole word. "B. Neunkirchen" fits
    // "Borussia Neunkirchen", but "Bor. Neunkirchen" does not: "Bor." is longer than a letter and
    // a dot.
    if (initial ? folded.front() != folded_short.front() : folded != folded_short) return false;
  }
  return true;
}

// The register's forms of the clubs an abbreviated name no club claims may stand for, so that
// a part of a club's name finds it ("borussia" for "B. Neunkirchen").
std::vector<std::string> AbbreviatedForms(const ClubRegister& clubs, std::string_view entry) {
  std::vector<std::string> forms;
  // Without a dot followed by a space there is no abbreviated word before another one, and the
  // walk through the register is saved.
  if (entry.find(". ") == std::string_view::npos) return forms;
  // The longest word written out must be in the club's name: most clubs are passed over by it.
  std::string longest;
  for (const std::string_view word : WordsOf(entry)) {
    std::string folded = FoldCp437Name(word);
    if (!word.ends_with('.') && folded.size() > longest.size()) longest = std::move(folded);
  }
  // With abbreviated words alone there is nothing to search the register by, so no club is
  // suggested.
  if (longest.empty()) return forms;
  for (std::size_t c = 0; c < clubs.size(); ++c) {
    const int id = static_cast<int>(c);
    // A cheap test on the club's main name before its full record is fetched and its words are
    // compared one by one.
    if (FoldName(clubs.name(id)).find(longest) == std::string::npos) continue;
    const Club club = clubs.club(id);
    bool stands_for = Abbreviates(entry, club.name);
    for (const ClubSpelling& spelling : club.spellings) {
      stands_for = stands_for || Abbreviates(entry, spelling.text);
    }
    if (!stands_for) continue;
    // More than one club may fit the abbreviation; the forms of all of them go into one list.
    for (std::string& form : clubs.FoldedForms(id)) AddForm(forms, form);
  }
  return forms;
}

}  // namespace

// Gives each season's team its club and key and builds one ArchiveTeam per key, with its names,
// search forms and years. It starts afresh on every call. The seasons must be in ascending order
// of year, as the latest name and the list of years depend on it.
void IndexArchiveTeams(SeasonArchive& archive, const ClubRegister* clubs) {
  archive.clubs = clubs;
  archive.teams.clear();
  // From key to place in archive.teams, valid until the final sort moves the teams.
  std::map<std::string, std::size_t> index_of;
  ClubMemo memo;
  // Per archive team: the name of its latest season, whose short name it shows, and the last
  // name whose forms it took (most teams keep one name for many seasons).
  std::vector<const ClubName*> latest, last_formed;
  // A league of the same names as one met before (most seasons repeat most of their leagues)
  // has that one's clubs and teams: by its names, the archive team of each of its teams. Only
  // the register's lookups are worth remembering so.
  TextMap<std::vector<std::size_t>> league_teams;
  std::string names;
  std::vector<std::size_t> team_of;
  for (ArchivedSeason& season : archive.seasons) {
    for (SeasonLeague& league : season.leagues) {
      names.clear();
      // Without a register there are no lookups to save: `names` stays empty, and the memory of
      // leagues is neither searched nor filled.
      if (clubs != nullptr) {
        for (const SeasonTeam& team : league.teams) AppendKeyPart(names, team.name);
      }
      if (const auto seen = league_teams.find(std::string_view(names));
          clubs != nullptr && seen != league_teams.end()) {
        // The key lists the names in team order, so the t-th team of this league is the t-th of
        // the remembered one.
        team_of = seen->second;
        for (std::size_t t = 0; t < team_of.size(); ++t) {
          const ArchiveTeam& known = archive.teams[team_of[t]];
          league.teams[t].club = known.club;
          league.teams[t].key = known.key;
        }
      } else {
        if (clubs != nullptr) {
          const std::vector<int> found = FindClubs(
              *clubs, league.teams.size(),
              [&](std::size_t t) -> const ClubName& { return league.teams[t].name; }, memo);
          for (std::size_t t = 0; t < found.size(); ++t) league.teams[t].club = found[t];
        }
        team_of.clear();
        for (SeasonTeam& team : league.teams) {
          // A club's number joins all its spellings into one team, so a club that changed its name
          // keeps one history. A team the register does not claim is joined by its exact full
          // name.
          team.key = team.club >= 0 ? "\x01club " + std::to_string(team.club) : team.name.entry;
          // The size is the index that a new team is about to get; that holds because it is
          // appended at once below.
          auto [it, fresh] = index_of.try_emplace(team.key, archive.teams.size());
          if (fresh) {
            ArchiveTeam& added = archive.teams.emplace_back();
            added.key = team.key;
            added.club = team.club;
            if (team.club >= 0) {
              const Club club = clubs->club(team.club);
              added.name = club.name;
              // The register's forms come first, and the archive's own spellings are added below,
              // so that both find the team.
              added.forms = clubs->FoldedForms(team.club);
              AddForm(added.city_forms, FoldName(club.city));
            } else {
              added.name = GlyphsAsUtf8(team.name.entry);
              if (clubs != nullptr) {
                // Kept apart from `forms` because the match is a guess: ChooseTeam looks at these
                // in its last, loosest step alone.
                added.register_forms = AbbreviatedForms(*clubs, team.name.entry);
              }
            }
            latest.push_back(nullptr);
            last_formed.push_back(nullptr);
          }
          team_of.push_back(it->second);
        }
        if (clubs != nullptr) league_teams.emplace(names, team_of);
      }
      // Runs for remembered leagues too, since their teams still need this season's year and
      // latest name.
      for (std::size_t t = 0; t < team_of.size(); ++t) {
        const SeasonTeam& team = league.teams[t];
        ArchiveTeam& known = archive.teams[team_of[t]];
        // Overwritten season by season, so the last year's name remains.
        latest[team_of[t]] = &team.name;
        const ClubName*& formed = last_formed[team_of[t]];
        // Folding is skipped while the name stays the same. A name that returns after a change is
        // folded again, but AddForm drops the duplicates.
        if (formed == nullptr || !SameName(*formed, team.name)) {
          AddForm(known.forms, FoldCp437Name(team.name.entry));
          AddForm(known.forms, FoldCp437Name(team.name.short_name));
          formed = &team.name;
        }
        // A team met twice in one season, as in two leagues, gets the year once. Comparing with
        // the last entry is enough because the years ascend.
        if (known.years.empty() || known.years.back() != season.year) {
          known.years.push_back(season.year);
        }
      }
    }
  }
  // Must run before the sort, while `latest` still has the same indexes as the teams.
  for (std::size_t i = 0; i < archive.teams.size(); ++i) {
    const ClubName& name = *latest[i];
    archive.teams[i].short_name =
        GlyphsAsUtf8(name.short_name.empty() ? name.entry.substr(0, 15) : name.short_name);
  }
  // TeamOfKey searches this order by halves. From here on the indexes in `index_of` and `team_of`
  // no longer fit.
  std::sort(archive.teams.begin(), archive.teams.end(),
            [](const ArchiveTeam& a, const ArchiveTeam& b) { return a.key < b.key; });
}

// Null when no team has this key. The pointer refers into the archive and ends with the next
// indexing; an archive not yet indexed finds nothing.
const ArchiveTeam* TeamOfKey(const SeasonArchive& archive, std::string_view key) {
  const auto it = std::lower_bound(
      archive.teams.begin(), archive.teams.end(), key,
      [](const ArchiveTeam& team, std::string_view wanted) { return team.key < wanted; });
  return it != archive.teams.end() && it->key == key ? &*it : nullptr;
}

// Lists other teams that may be the same club under another spelling. Teams the register has
// identified are left out on both sides, since their number already settles who they are.
std::vector<std::string> LookAlikes(const SeasonArchive& archive, std::string_view key) {
  std::vector<std::string> alike;
  const ArchiveTeam* team = TeamOfKey(archive, key);
  if (team == nullptr || team->club >= 0) return alike;
  const std::string folded = FoldName(team->name), loose = LooseClubKey(team->name);
  for (const ArchiveTeam& other : archive.teams) {
    if (other.key == key || other.club >= 0) continue;
    const std::string other_folded = FoldName(other.name);
    // One name is the start of the other, as when a longer name was cut. Both need six characters,
    // so that a short name does not match all that begin with it.
    const bool cut = folded.size() >= 6 && other_folded.size() >= 6 &&
                     (folded.starts_with(other_folded) || other_folded.starts_with(folded));
    if (cut || (!loose.empty() && loose == LooseClubKey(other.name))) alike.push_back(other.key);
  }
  return alike;
}

// Searches in three steps and stops at the first that finds anything: a form equal to the query, a
// city equal to it, then the query as a part of a form. So a query that is exactly one team's name
// is not widened to all names that contain it.
TeamChoice ChooseTeam(const SeasonArchive& archive, std::string_view query) {
  TeamChoice choice;
  const std::string wanted = FoldName(query);
  // An empty text is part of every form and would choose all teams in the last step.
  if (wanted.empty()) return choice;
  const auto pick = [&](auto matches) {
    for (const ArchiveTeam& team : archive.teams) {
      // Each team is tested once per step, and the next step runs only if this one found nothing,
      // so no key appears twice.
      if (matches(team)) choice.entries.push_back(team.key);
    }
    return !choice.entries.empty();
  };
  const auto holds = [&](const std::vector<std::string>& forms, bool part) {
    return std::any_of(forms.begin(), forms.end(), [&](const std::string& form) {
      return part ? form.find(wanted) != std::string::npos : form == wanted;
    });
  };
  if (!pick([&](const ArchiveTeam& t) { return holds(t.forms, false); }) &&
      !pick([&](const ArchiveTeam& t) { return holds(t.city_forms, false); })) {
    pick([&](const ArchiveTeam& t) {
      return holds(t.forms, true) || holds(t.register_forms, true);
    });
  }
  // The entries are keys but are sorted by the name shown. The lookup cannot give null, since the
  // keys were just taken from this archive.
  const auto name_of = [&](const std::string& key) { return TeamOfKey(archive, key)->name; };
  std::sort(choice.entries.begin(), choice.entries.end(),
            [&](const std::string& a, const std::string& b) { return name_of(a) < name_of(b); });
  return choice;
}

// Suggests teams for a query that may be misspelt: at most three, and all at the same, smallest
// distance.
std::vector<std::string> NearTeams(const SeasonArchive& archive, std::string_view query) {
  const std::string wanted = FoldName(query);
  std::vector<std::pair<std::size_t, const ArchiveTeam*>> near;
  if (wanted.empty()) return {};
  for (const ArchiveTeam& team : archive.teams) {
    // 3 stands for no form near enough; the limit is two edits.
    std::size_t best = 3;
    for (const std::string& form : team.forms) {
      const std::size_t distance = EditDistance(wanted, form);
      // The distance must be under half the form's length: two edits need a form of at least five
      // characters, one edit at least three. Otherwise a short name would be near almost any
      // query.
      if (2 * distance < form.size()) best = std::min(best, distance);
    }
    if (best <= 2) near.emplace_back(best, &team);
  }
  std::sort(near.begin(), near.end(), [](const auto& a, const auto& b) {
    return a.first != b.first ? a.first < b.first : a.second->name < b.second->name;
  });
  std::vector<std::string> keys;
  // A team one edit away hides those two edits away. Equal distances were sorted by name, so the
  // cut at three follows the alphabet.
  for (std::size_t i = 0; i < near.size() && i < 3 && near[i].first == near[0].first; ++i) {
    keys.push_back(near[i].second->key);
  }
  return keys;
}

// Sums the records as they were counted, with the points they hold; no other points rule is
// applied here.
void RecordSum::Add(const GroupStats& g) {
  played += g.Played;
  won += g.Won;
  drawn += g.Drawn;
  lost += g.Lost;
  goals_for += g.GoalsFor;
  goals_against += g.GoalsAgainst;
  points += g.Points;
}

// Collects one row for each league and season in which the team with this key appears, and adds up
// their records. `entry` is a key as KeyOf gives it, which is the full name when the archive was
// not indexed.
TeamHistory HistoryOf(const SeasonArchive& archive, std::string_view entry) {
  TeamHistory history;
  for (const ArchivedSeason& season : archive.seasons) {
    for (const SeasonLeague& league : season.leagues) {
      for (const SeasonTeam& team : league.teams) {
        if (KeyOf(team) != entry) continue;
        history.rows.push_back({season.year, league.name, team.name, team.position,
                                static_cast<int>(league.teams.size()), team.total});
        history.total.Add(team.total);
      }
    }
  }
  return history;
}

void AddToSums(HeadToHead& h2h, const Meeting& m) {
  // Index 0 is the first team of the pair and 1 the second, wherever they play. If the first loses
  // 1-2 away, `home` is 1, goals[1] grows by 2, goals[0] by 1 and won[1] by 1.
  const int home = m.first_at_home ? 0 : 1, away = 1 - home;
  for (MeetingSum* sum : {&h2h.all, home == 0 ? &h2h.home : &h2h.away}) {
    ++sum->matches;
    sum->goals[home] += m.home_goals;
    sum->goals[away] += m.away_goals;
    // Goes by the outcome at the end of regulation, so a game decided later counts as drawn
    // although its goals differ.
    if (m.home_outcome == Outcome::kDraw) ++sum->drawn;
    if (m.home_outcome == Outcome::kWin) ++sum->won[home];
    if (m.home_outcome == Outcome::kLoss) ++sum->won[away];
  }
}

// Gathers the matches between two teams, given by their keys, in the order of the seasons, and
// sums them on the way. The same key twice gives an empty result.
HeadToHead MeetingsOf(const SeasonArchive& archive, std::string_view first,
                      std::string_view second) {
  HeadToHead result;
  if (first == second) return result;
  for (const ArchivedSeason& season : archive.seasons) {
    for (const SeasonLeague& league : season.leagues) {
      // Which of the pair each team is, 0 or 1, -1 for neither: names compared once a league.
      std::array<int, kMaxTeams + 1> side_of;
      // Slot 0, for a letter that names no team, and the slots past the league's last team must
      // read as neither.
      side_of.fill(-1);
      bool second_plays = false;
      for (std::size_t t = 0; t < league.teams.size() && t < kMaxTeams; ++t) {
        const std::string& entry = KeyOf(league.teams[t]);
        side_of[t + 1] = entry == first ? 0 : entry == second ? 1 : -1;
        second_plays |= side_of[t + 1] == 1;
      }
      // A cheap way past most leagues; whether the first team plays too is settled match by match
      // in of_pair.
      if (!second_plays) continue;
      // The league's place in the season, from 1, as ArchiveSeason stored them in the store's
      // order.
      const int league_number = static_cast<int>(&league - season.leagues.data()) + 1;
      // Call this only after of_pair has accepted the match: the team numbers are used as indexes
      // without a further check.
      const auto add = [&](const SeasonMatch& match, int order) {
        const int home = side_of[match.home];
        const ClubName& home_name = league.teams[static_cast<std::size_t>(match.home - 1)].name;
        const ClubName& away_name = league.teams[static_cast<std::size_t>(match.away - 1)].name;
        result.matches.push_back(
            {season.year,
             league.name,
             {home == 0 ? home_name : away_name, home == 0 ? away_name : home_name},
             home == 0,
             match.home_goals,
             match.away_goals,
             match.extra,
             match.home_outcome,
             match.round,
             league_number,
             order,
             match.home,
             match.away});
        AddToSums(result, result.matches.back());
      };
      const auto of_pair = [&](int home, int away) {
        // The range is tested before side_of is read. The last condition asks for one team of each
        // side, so that two entries sharing a key do not count as a meeting.
        return home > 0 && away > 0 && home <= kMaxTeams && away <= kMaxTeams &&
               side_of[static_cast<std::size_t>(home)] >= 0 &&
               side_of[static_cast<std::size_t>(away)] >= 0 &&
               side_of[static_cast<std::size_t>(home)] != side_of[static_cast<std::size_t>(away)];
      };
      for (std::size_t i = 0; i < league.matches.size(); ++i) {
        const SeasonMatch& match = league.matches[i];
        if (of_pair(match.home, match.away)) add(match, static_cast<int>(i) + 1);
      }
      // Kept as characters: only the pair's matches become matches.
      const LeagueResults& results = league.results;
      // Reads the copy kept in the archive; a league whose matches were kept the other way has no
      // characters here.
      const CountedChars chars(results.chars.data(), static_cast<int>(results.chars.size()));
      int order = 0;  // as the match rows count: a group that names no team is none
      ForEachCountedMatch(chars, results.team_of, [&](const CountedMatch& m) {
        if (m.home != 0 || m.away != 0) ++order;
        if (!of_pair(m.home, m.away)) return;
        add({m.home, m.away, static_cast<int>(m.home_goals), static_cast<int>(m.away_goals),
             m.extra, m.home_outcome, results.RoundAt(m.position)},
            order);
      });
    }
  }
  return result;
}
