#include "import/season_writer.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <limits>
#include <map>
#include <memory>
#include <set>

#include "import/league_names.h"
#include "import/match_archive.h"
#include "import/match_date.h"
#include "import/matchdays.h"
#include "import/text_encoding.h"
#include "season/season.h"
#include "season/year.h"
#include "stats/match_rows.h"
#include "stats/season_load.h"
#include "stats/text_conversion.h"
#include "text/cp437.h"
#include "text/visible_text.h"

namespace {

constexpr int kGroupsPerLine = 19;
constexpr int kMaxScore = 35;
constexpr int kMaxCounter = 255;
const std::string kSeparatorLine = "\xC4\xC4\xC4\xC4";

// Won, Drawn, Lost, GoalsFor, GoalsAgainst as the source's matches give them; a game decided
// in overtime or by shootout counts as the draw it was after regulation.
struct Record {
  std::array<long, 5> home{}, away{};
};

struct PlannedLeague {
  std::string label;                 // the source file (and season) for messages
  std::string name;                  // code page 437
  std::vector<std::string> entries;  // team t is entries[t - 1]
  std::vector<Record> records;
  std::vector<std::string> lines;  // result and separator lines
  int matches = 0;
  // The match archive's rows in file order (league still 0), each with its source match.
  std::vector<ArchiveRow> archive;
  std::vector<std::size_t> archive_source;
  // The fixtures (matches not played yet) of teams that have played, each with its source's.
  std::vector<ArchiveRow> fixtures;
  std::vector<std::size_t> fixture_source;
  std::vector<std::pair<std::string, std::string>> shortened;  // names cut to fit, UTF-8
};

char ScoreChar(int goals) {
  return static_cast<char>(goals < 10 ? '0' + goals : 'A' + goals - 10);
}

std::string Prefix(int number) {
  return {static_cast<char>('0' + number / 10 % 10), static_cast<char>('0' + number % 10)};
}

std::string Cut(const std::string& text, std::size_t length) {
  return text.substr(0, std::min(text.size(), length));
}

// A source name as written, trimmed; refused when longer than any club's name can be.
std::string SourceName(const std::string& source, const SourceLeague& league, int line) {
  const std::size_t first = source.find_first_not_of(" \t");
  const std::string trimmed =
      first == std::string::npos ? std::string()
                                 : source.substr(first, source.find_last_not_of(" \t") - first + 1);
  if (trimmed.size() > kSourceNameLength) {
    throw ImportError(league.file, line,
                      "a team name of " + std::to_string(trimmed.size()) +
                          " bytes; a team's name holds at most " +
                          std::to_string(kSourceNameLength));
  }
  return trimmed;
}

// Characters no name could be written with, each with the first name it was left out of.
using Dropped = std::map<std::string, std::set<char32_t>>;

// The characters of `utf8` that its code page 437 form lacks, kept under the name.
std::string WrittenName(const std::string& utf8, Dropped& dropped) {
  std::set<char32_t> lacking;
  std::string written = NameToCp437(utf8, &lacking);
  if (!lacking.empty()) dropped[utf8].insert(lacking.begin(), lacking.end());
  return written;
}

// What a source name stands for: the user's entry, else its register club, else its own
// written name. Two source names with one key are one team.
struct TeamKey {
  std::string key;
  TeamToName team;
};

TeamKey KeyOf(const std::string& source, const SourceLeague& league, int line, NameMap* names,
              const ClubRegister& clubs, std::string_view country, Dropped& dropped) {
  TeamKey key;
  key.team.source = SourceName(source, league, line);
  if (names != nullptr) {
    const auto it = names->by_source.find(key.team.source);
    if (it != names->by_source.end()) {
      it->second.used = true;
      key.team.user_entry = WrittenName(it->second.entry, dropped);
      key.key = "entry:" + key.team.user_entry;
      return key;
    }
  }
  const std::string written = WrittenName(key.team.source, dropped);
  if (written.empty()) {
    throw ImportError(league.file, line,
                      "team name \"" + source + "\" has no character code page 437 can show");
  }
  key.team.club = clubs.Find(key.team.source, country).club;
  // A name the register does not know is one team with a user's entry written alike.
  key.key = key.team.club >= 0 ? "club:" + std::to_string(key.team.club) : "entry:" + written;
  return key;
}

// The league's country for telling clubs of one name apart: the league code's, else the one
// most of its clubs that the register knows without doubt come from.
std::string LeagueCountry(const SourceLeague& source, const ClubRegister& clubs) {
  if (std::string known = RegisterCountry(source.code); !known.empty()) return known;
  std::vector<int> found;
  for (const std::string& name : source.teams) {
    if (name.size() <= kSourceNameLength) found.push_back(clubs.Find(name).club);
  }
  return CountryOfMost(clubs, found);
}

void CheckCounters(const PlannedLeague& plan) {
  static constexpr std::array<const char*, 5> kWhat = {"wins", "draws", "losses", "goals for",
                                                       "goals against"};
  for (std::size_t t = 0; t < plan.entries.size(); ++t) {
    const Record& r = plan.records[t];
    std::array<long, 7> total{};
    for (int k = 0; k < 5; ++k) total[k] = r.home[k] + r.away[k];
    total[5] = total[0] + total[1] + total[2];
    total[6] = 2 * total[0] + total[1];
    for (int k = 0; k < 7; ++k) {
      if (total[k] > kMaxCounter) {
        const char* what = k < 5 ? kWhat[k] : k == 5 ? "matches" : "points";
        throw ImportError(plan.label, 0,
                          GlyphsAsUtf8(plan.entries[t]) + ": " + std::to_string(total[k]) + " " +
                              what + "; a team's record counts at most 255");
      }
    }
  }
}

// The league's teams, lettered in alphabetical order; `sides` gets every match's two team
// numbers (from 1), `fixture_sides` every fixture's (0 for a team that has played no match,
// which the season file cannot name). Each source name is keyed once, however many matches
// it plays.
void LetterTeams(const SourceLeague& source, NameMap* names, const ClubRegister& clubs,
                 PlannedLeague& plan, std::vector<std::pair<int, int>>& sides,
                 std::vector<std::pair<int, int>>& fixture_sides,
                 std::vector<std::string>& warnings, Dropped& dropped, NamingCache* cache) {
  const std::string country = LeagueCountry(source, clubs);
  constexpr int kUnseen = -1;
  std::vector<int> slot_of(source.teams.size(), kUnseen);  // source name -> its team
  std::map<std::string, int> slot_of_key;
  std::vector<std::string> keys;
  std::vector<TeamToName> teams;
  std::vector<std::set<std::string>> spellings;  // each team's source spellings
  std::vector<std::array<long, 2>> goals;        // goals for and against
  std::vector<std::pair<int, int>> slot_sides;
  slot_sides.reserve(source.matches.size());
  const auto slot = [&](std::uint32_t team, int line) {
    if (team >= slot_of.size()) throw ImportError(source.file, line, "a match of no team");
    if (slot_of[team] != kUnseen) return slot_of[team];
    const std::string& name = source.teams[team];
    TeamKey key = KeyOf(name, source, line, names, clubs, country, dropped);
    const auto [it, fresh] = slot_of_key.emplace(key.key, static_cast<int>(keys.size()));
    if (fresh) {
      keys.push_back(key.key);
      teams.push_back(key.team);
      spellings.emplace_back();
      goals.push_back({0, 0});
    } else if (teams[static_cast<std::size_t>(it->second)].user_entry.empty()) {
      teams[static_cast<std::size_t>(it->second)] = key.team;
    }
    spellings[static_cast<std::size_t>(it->second)].insert(key.team.source);
    slot_of[team] = it->second;
    return it->second;
  };
  for (const SourceMatch& m : source.matches) {
    const int home = slot(m.home, m.line), away = slot(m.away, m.line);
    if (home == away) {
      const std::string& h = source.Home(m);
      const std::string& a = source.Away(m);
      throw ImportError(
          source.file, m.line,
          "\"" + h + "\" plays itself" + (h != a ? " (\"" + a + "\" is the same club)" : ""));
    }
    goals[static_cast<std::size_t>(home)][0] += m.home_goals;
    goals[static_cast<std::size_t>(home)][1] += m.away_goals;
    goals[static_cast<std::size_t>(away)][0] += m.away_goals;
    goals[static_cast<std::size_t>(away)][1] += m.home_goals;
    slot_sides.emplace_back(home, away);
  }
  if (teams.size() > static_cast<std::size_t>(kMaxTeams)) {
    throw ImportError(plan.label, 0,
                      std::to_string(teams.size()) + " teams; a league holds at most " +
                          std::to_string(kMaxTeams));
  }

  // The teams in the order of their keys, as every message and the naming take them.
  std::vector<int> by_key;
  for (const auto& [key, s] : slot_of_key) by_key.push_back(s);

  // Spellings the register calls one club are one team; it is said, never done silently.
  for (const int s : by_key) {
    const TeamToName& team = teams[static_cast<std::size_t>(s)];
    const std::set<std::string>& spelled = spellings[static_cast<std::size_t>(s)];
    if (spelled.size() < 2 || team.club < 0) continue;
    std::string list;
    for (const std::string& spelling : spelled) {
      list += (list.empty() ? "\"" : " and \"") + spelling + "\"";
    }
    warnings.push_back(source.file + ": " + list + " are one club in the register, " +
                       std::string(clubs.name(team.club)) + ", and count as one team");
  }
  // Two spellings of one club that the register does not know would split its record in two.
  std::map<std::string, std::vector<std::string>> look_alikes;
  for (const int s : by_key) {
    const TeamToName& team = teams[static_cast<std::size_t>(s)];
    if (team.club < 0 && team.user_entry.empty()) {
      look_alikes[ClubKey(NameToCp437(team.source))].push_back(team.source);
    }
  }
  for (const auto& [club, spelled] : look_alikes) {
    if (spelled.size() < 2) continue;
    std::string list;
    for (const std::string& spelling : spelled) {
      list += (list.empty() ? "\"" : " and \"") + spelling + "\"";
    }
    warnings.push_back(source.file + ": warning: " + list +
                       " look like one club; merge them with --names if they are");
  }

  // The team detail's name window narrows when the table shifts for large goal counts.
  bool shifted = false;
  for (const auto& counts : goals) {
    shifted |= counts[0] >= kShiftingGoals || counts[1] >= kShiftingGoals;
  }
  std::vector<TeamToName> to_name;
  for (const int s : by_key) to_name.push_back(teams[static_cast<std::size_t>(s)]);
  NamedTeams named = NameTeams(to_name, clubs, shifted ? kShiftedEntryLength : kEntryLength, cache);
  for (const std::string& note : named.notes) warnings.push_back(plan.label + ": " + note);
  plan.shortened = std::move(named.shortened);
  for (const auto& [name, left_out] : named.dropped) {
    dropped[name].insert(left_out.begin(), left_out.end());
  }
  const std::vector<std::string>& entries = named.entries;
  std::vector<std::string> sort_keys;
  for (const std::string& entry : entries) sort_keys.push_back(SortKey(entry));
  std::vector<std::size_t> order(by_key.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return sort_keys[a] != sort_keys[b] ? sort_keys[a] < sort_keys[b] : entries[a] < entries[b];
  });
  std::vector<int> number_of(teams.size());
  for (std::size_t i = 0; i < order.size(); ++i) {
    plan.entries.push_back(entries[order[i]]);
    number_of[static_cast<std::size_t>(by_key[order[i]])] = static_cast<int>(i) + 1;
  }
  for (std::size_t i = 1; i < plan.entries.size(); ++i) {
    for (std::size_t j = 0; j < i; ++j) {
      if (Cut(plan.entries[i], kEntryLength) == Cut(plan.entries[j], kEntryLength)) {
        throw ImportError(plan.label, 0,
                          "two teams are both written \"" + GlyphsAsUtf8(plan.entries[i]) +
                              "\"; tell them apart with --names");
      }
    }
  }
  sides.reserve(slot_sides.size());
  for (const auto& [home, away] : slot_sides) {
    sides.emplace_back(number_of[static_cast<std::size_t>(home)],
                       number_of[static_cast<std::size_t>(away)]);
  }
  const auto number_of_team = [&](std::uint32_t team) {
    return team < slot_of.size() && slot_of[team] != kUnseen
               ? number_of[static_cast<std::size_t>(slot_of[team])]
               : 0;
  };
  for (const SourceMatch& f : source.fixtures) {
    fixture_sides.emplace_back(number_of_team(f.home), number_of_team(f.away));
  }
}

// One match group; a game decided in overtime or by shootout gets the regulation score and
// the winner's letter in upper case, so records still add up to the final score while draws
// and form see the draw it was.
std::string MatchGroup(const SourceMatch& m, int home, int away, const std::string& file) {
  char home_letter = static_cast<char>('a' + home - 1),
       away_letter = static_cast<char>('a' + away - 1);
  int home_written = m.home_goals, away_written = m.away_goals;
  if (m.decided != Decided::kRegulation) {
    if (m.home_goals > m.away_goals) {
      --home_written;
      home_letter = static_cast<char>(home_letter - 'a' + 'A');
    } else {
      --away_written;
      away_letter = static_cast<char>(away_letter - 'a' + 'A');
    }
  }
  for (const int goals : {home_written, away_written}) {
    if (goals > kMaxScore) {
      throw ImportError(file, m.line, "score " + std::to_string(goals) + "; a score is at most 35");
    }
  }
  return {home_letter, away_letter, ScoreChar(home_written), ScoreChar(away_written)};
}

// What the source says each team's record is, independent of how the groups are written.
void CountMatch(const SourceMatch& m, Record& home, Record& away) {
  const int outcome = m.decided != Decided::kRegulation ? 1
                      : m.home_goals > m.away_goals     ? 0
                      : m.home_goals == m.away_goals    ? 1
                                                        : 2;
  ++home.home[outcome];
  ++away.away[2 - outcome];
  home.home[3] += m.home_goals;
  home.home[4] += m.away_goals;
  away.away[3] += m.away_goals;
  away.away[4] += m.home_goals;
}

// Each match's round number: the source's, else the inferred matchday, else 0 for all.
std::vector<int> RoundsOf(const SourceLeague& source, const std::vector<std::pair<int, int>>& sides,
                          int teams) {
  std::vector<int> rounds(source.matches.size(), 0);
  bool numbered = false;
  for (std::size_t i = 0; i < rounds.size(); ++i) {
    rounds[i] = source.matches[i].round;
    numbered |= rounds[i] > 0;
  }
  if (numbered) return rounds;
  std::vector<DatedFixture> fixtures;
  fixtures.reserve(rounds.size());
  for (std::size_t i = 0; i < rounds.size(); ++i) {
    fixtures.push_back(
        {sides[i].first, sides[i].second, source.matches[i].day, source.matches[i].minute});
  }
  std::vector<int> matchdays = InferMatchdays(fixtures, teams);
  return matchdays.empty() ? rounds : matchdays;
}

void AddArchiveRow(const SourceMatch& m, int home, int away, int matchday, std::size_t source,
                   PlannedLeague& plan) {
  ArchiveRow& row = plan.archive.emplace_back();
  row.order = static_cast<int>(plan.archive.size());
  row.home = home;
  row.away = away;
  row.home_goals = m.home_goals;
  row.away_goals = m.away_goals;
  row.day = m.day;
  row.minute = m.minute;
  row.matchday = matchday;
  row.ht_home = m.ht_home;
  row.ht_away = m.ht_away;
  plan.archive_source.push_back(source);
}

// The archive of the season: every league's rows, and every odds column any league's source
// had (a league without one has none there).
MatchArchive ArchiveOf(const std::vector<LeagueToWrite>& leagues,
                       const std::vector<PlannedLeague>& plans) {
  MatchArchive archive;
  for (const LeagueToWrite& league : leagues) {
    for (const std::string& code : league.source->odds_columns) {
      if (!archive.Column(code)) archive.odds_columns.push_back(code);
    }
  }
  const std::size_t columns = archive.odds_columns.size();
  for (std::size_t l = 0; l < plans.size(); ++l) {
    const SourceLeague& source = *leagues[l].source;
    std::vector<std::size_t> to(source.odds_columns.size());
    for (std::size_t c = 0; c < to.size(); ++c) to[c] = *archive.Column(source.odds_columns[c]);
    const auto add = [&](const std::vector<ArchiveRow>& from, const std::vector<std::size_t>& of,
                         const std::vector<SourceMatch>& matches, std::vector<ArchiveRow>& rows,
                         std::vector<double>& odds) {
      for (std::size_t r = 0; r < from.size(); ++r) {
        ArchiveRow row = from[r];
        row.league = static_cast<int>(l) + 1;
        rows.push_back(row);
        const std::size_t at = odds.size();
        odds.resize(at + columns, std::numeric_limits<double>::quiet_NaN());
        const SourceMatch& m = matches[of[r]];
        if (to.empty() || m.odds_at + to.size() > source.odds.size()) continue;
        for (std::size_t c = 0; c < to.size(); ++c) odds[at + to[c]] = source.odds[m.odds_at + c];
      }
    };
    add(plans[l].archive, plans[l].archive_source, source.matches, archive.rows, archive.odds);
    add(plans[l].fixtures, plans[l].fixture_source, source.fixtures, archive.fixtures,
        archive.fixture_odds);
  }
  return archive;
}

// The archive's keys against the written bytes' own match rows: what `matches` and every
// reader of the archive will check it against.
void CheckArchiveKeys(const std::string& file_name, const Season& store,
                      const MatchArchive& archive) {
  const std::vector<MatchRow> rows = SeasonMatchRows(store);
  bool same = rows.size() == archive.rows.size();
  for (std::size_t i = 0; same && i < rows.size(); ++i) {
    const ArchiveRow& a = archive.rows[i];
    same = rows[i].league == a.league && rows[i].order == a.order && rows[i].home == a.home &&
           rows[i].away == a.away && rows[i].home_goals == a.home_goals &&
           rows[i].away_goals == a.away_goals;
  }
  if (!same) throw ImportError(file_name, 0, "the match archive does not fit the written season");
}

// The archive's fixtures of the league by date and kick-off (else as the source lists them).
// One of a team that has played no match is left out and said: the season file has no letter
// for it.
void PlanFixtures(const SourceLeague& source, const std::vector<std::pair<int, int>>& sides,
                  PlannedLeague& plan, std::vector<std::string>& warnings) {
  std::vector<std::size_t> order;
  for (std::size_t i = 0; i < source.fixtures.size(); ++i) {
    if (sides[i].first > 0 && sides[i].second > 0 && sides[i].first != sides[i].second) {
      order.push_back(i);
    }
  }
  if (order.size() < source.fixtures.size()) {
    warnings.push_back(plan.label + ": left out " +
                       CountOf(source.fixtures.size() - order.size(), "fixture", "fixtures") +
                       " of a team that has played no match yet");
  }
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    const SourceMatch& fa = source.fixtures[a];
    const SourceMatch& fb = source.fixtures[b];
    return fa.day != fb.day ? fa.day < fb.day : fa.minute < fb.minute;
  });
  // A league holds no more matches than its result characters write, nor more to come: the
  // archive of every league full must still read back.
  constexpr std::size_t kMostFixtures = kMaxResultChars / 4;
  if (order.size() > kMostFixtures) {
    warnings.push_back(plan.label + ": left out the last " +
                       CountOf(order.size() - kMostFixtures, "fixture", "fixtures") +
                       " by date; a league has at most " + std::to_string(kMostFixtures));
    order.resize(kMostFixtures);
  }
  for (const std::size_t i : order) {
    const SourceMatch& f = source.fixtures[i];
    ArchiveRow& row = plan.fixtures.emplace_back();
    row.home = sides[i].first;
    row.away = sides[i].second;
    row.home_goals = row.away_goals = -1;
    row.day = f.day;
    row.minute = f.minute;
    row.matchday = f.round;
    plan.fixture_source.push_back(i);
  }
}

PlannedLeague PlanLeague(const LeagueToWrite& input, NameMap* names, const ClubRegister& clubs,
                         std::vector<std::string>& warnings, Dropped& dropped, NamingCache* cache) {
  const SourceLeague& source = *input.source;
  PlannedLeague plan;
  plan.label = SourceLabel(source);
  plan.name = Cut(WrittenName(input.name, dropped), kEntryLength);
  if (plan.name.empty()) plan.name = "League";
  if (source.matches.empty()) throw ImportError(plan.label, 0, "no played league match");
  std::vector<std::pair<int, int>> sides, fixture_sides;
  LetterTeams(source, names, clubs, plan, sides, fixture_sides, warnings, dropped, cache);
  plan.records.resize(plan.entries.size());

  // Rounds: the source's own, else the matchdays its fixtures show, else (no round robin) by
  // date, a new one whenever a team would play twice in one.
  const std::vector<int> round_of = RoundsOf(source, sides, static_cast<int>(plan.entries.size()));
  std::vector<std::size_t> order(source.matches.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    const SourceMatch& ma = source.matches[a];
    const SourceMatch& mb = source.matches[b];
    if (round_of[a] != round_of[b]) return round_of[a] < round_of[b];
    return ma.day != mb.day ? ma.day < mb.day : ma.minute < mb.minute;
  });

  std::vector<int> round_of_team(plan.entries.size() + 1, 0);  // the last round it played in
  std::size_t i = 0;
  int round_count = 0;
  while (i < order.size()) {
    const int source_round = round_of[order[i]];
    ++round_count;
    const std::string prefix = Prefix(source_round > 0 ? source_round : round_count);
    std::vector<std::string> groups;
    for (; i < order.size(); ++i) {
      const SourceMatch& m = source.matches[order[i]];
      const auto [home, away] = sides[order[i]];
      if (round_of[order[i]] != source_round) break;
      if (source_round == 0 && (round_of_team[static_cast<std::size_t>(home)] == round_count ||
                                round_of_team[static_cast<std::size_t>(away)] == round_count)) {
        break;
      }
      round_of_team[static_cast<std::size_t>(home)] = round_count;
      round_of_team[static_cast<std::size_t>(away)] = round_count;
      groups.push_back(MatchGroup(m, home, away, source.file));
      AddArchiveRow(m, home, away, source_round > 0 ? source_round : round_count, order[i], plan);
      CountMatch(m, plan.records[static_cast<std::size_t>(home - 1)],
                 plan.records[static_cast<std::size_t>(away - 1)]);
      ++plan.matches;
    }
    // A long round goes on lines of equal length with the same prefix.
    const std::size_t line_count = (groups.size() + kGroupsPerLine - 1) / kGroupsPerLine;
    if (!plan.lines.empty()) plan.lines.push_back(kSeparatorLine);
    std::size_t g = 0;
    for (std::size_t k = 0; k < line_count; ++k) {
      const std::size_t take = (groups.size() - g) / (line_count - k);
      std::string line = prefix;
      for (std::size_t n = 0; n < take; ++n) line += groups[g++];
      plan.lines.push_back(std::move(line));
    }
  }
  plan.lines[0][0] = '0';  // the loader finds a league's results by this "0"
  PlanFixtures(source, fixture_sides, plan, warnings);

  std::size_t characters = 0;
  for (const std::string& line : plan.lines) {
    characters += line == kSeparatorLine ? 4 : line.size() - 2;
  }
  if (characters > static_cast<std::size_t>(kMaxResultChars)) {
    throw ImportError(plan.label, 0,
                      std::to_string(characters) + " result characters; a league holds at most " +
                          std::to_string(kMaxResultChars));
  }
  CheckCounters(plan);
  return plan;
}

std::string RecordText(const std::array<long, 5>& r) {
  return std::to_string(r[0]) + "-" + std::to_string(r[1]) + "-" + std::to_string(r[2]) + " " +
         std::to_string(r[3]) + ":" + std::to_string(r[4]);
}

// Loads the bytes as leaguestats does and compares every team's records with the plan.
const Season& CheckWrittenSeason(SeasonLoader& loader, const std::string& file_name, int year,
                                 const std::string& bytes,
                                 const std::vector<PlannedLeague>& plans) {
  const SeasonOrProblem store = loader.LoadBytes(std::to_string(year), bytes);
  if (!store) {
    throw ImportError(file_name, 0,
                      "the written season does not load (ERROR: " + store.problem().box + ")");
  }
  if (store->LeagueCount != plans.size()) {
    throw ImportError(file_name, 0, "the written season loads with a wrong number of leagues");
  }
  for (std::size_t k = 0; k < plans.size(); ++k) {
    const int l = static_cast<int>(k) + 1;
    const PlannedLeague& plan = plans[k];
    if (store->TeamCount[l] != plan.entries.size() ||
        store->Names[l][0].view() != Cut(plan.name, kEntryLength)) {
      throw ImportError(plan.label, 0, "the written league loads with other teams");
    }
    for (std::size_t t = 1; t <= plan.entries.size(); ++t) {
      const TeamStats& stats = store->Stats[l][t];
      const Record& expected = plan.records[t - 1];
      const auto as_read = [](const GroupStats& g) {
        return std::array<long, 5>{g.Won, g.Drawn, g.Lost, g.GoalsFor, g.GoalsAgainst};
      };
      const std::string name = GlyphsAsUtf8(plan.entries[t - 1]);
      if (store->Names[l][t].view() != Cut(plan.entries[t - 1], kEntryLength)) {
        throw ImportError(plan.label, 0, name + " loads under another name");
      }
      for (const auto& [read, source, where] :
           {std::tuple{as_read(stats.Home), expected.home, "home"},
            std::tuple{as_read(stats.Away), expected.away, "away"}}) {
        if (read != source) {
          throw ImportError(plan.label, 0,
                            name + ": the written season gives " + where + " " + RecordText(read) +
                                ", the source " + RecordText(source));
        }
      }
    }
  }
  return *store;
}

}  // namespace

std::string DroppedNote(const std::string& name, const std::set<char32_t>& left_out) {
  std::string listed;
  bool control = false;
  for (const char32_t ch : left_out) {
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(ch));
    // A control or format character is named by its code alone: shown, it would act.
    const bool shown = ch >= 0xA0 && !IsInvisibleFormatCharacter(ch);
    control |= !shown;
    listed += (listed.empty() ? "" : ", ") +
              (shown ? "\"" + EncodeUtf8(std::u32string(1, ch)) + "\" (" + code + ")" : code);
  }
  const char* them = left_out.size() == 1 ? "it" : "them";
  return "warning: \"" + name + "\" is written without " + listed +
         ": code page 437 has no form for " + them +
         (control ? ", and controls are never written" : "");
}

int LastMatchYear(const std::vector<LeagueToWrite>& leagues) {
  int last = 0;
  bool any = false;
  for (const LeagueToWrite& league : leagues) {
    for (const SourceMatch& m : league.source->matches) {
      last = any ? std::max(last, m.day) : m.day;
      any = true;
    }
  }
  return YearOfDay(last);
}

BuiltSeason BuildSeason(const std::vector<LeagueToWrite>& leagues, int year, NameMap* names,
                        const ClubRegister& clubs, NamingCache* cache) {
  BuiltSeason season;
  season.file_name = Year::Counted(year).FileName();
  if (leagues.size() > static_cast<std::size_t>(kMaxLeagues)) {
    throw ImportError(season.file_name, 0,
                      std::to_string(leagues.size()) + " leagues; a season holds at most " +
                          std::to_string(kMaxLeagues));
  }
  std::vector<PlannedLeague> plans;
  for (const LeagueToWrite& league : leagues) {
    plans.push_back(PlanLeague(league, names, clubs, season.warnings, season.dropped, cache));
    season.shortened.insert(plans.back().shortened.begin(), plans.back().shortened.end());
  }

  std::size_t line_count = 0;
  for (const PlannedLeague& plan : plans) {
    if (!season.bytes.empty()) {
      season.bytes += "\r\n";  // one blank line between leagues
      ++line_count;
    }
    const auto add = [&](const std::string& line) {
      season.bytes += line;
      season.bytes += "\r\n";
      ++line_count;
    };
    add("L " + plan.name);
    for (std::size_t t = 0; t < plan.entries.size(); ++t) {
      add(std::string(1, "abcdefghijklmnopqrstuvwx"[t]) + " " + plan.entries[t]);
    }
    for (const std::string& line : plan.lines) add(line);
    season.teams += static_cast<int>(plan.entries.size());
    season.matches += plan.matches;
  }
  season.leagues = static_cast<int>(plans.size());
  if (line_count > static_cast<std::size_t>(kMaxLines)) {
    throw ImportError(season.file_name, 0,
                      std::to_string(line_count) + " lines; a season file holds at most " +
                          std::to_string(kMaxLines));
  }
  SeasonLoader loader;
  const Season& store = CheckWrittenSeason(loader, season.file_name, year, season.bytes, plans);
  const MatchArchive archive = ArchiveOf(leagues, plans);
  CheckArchiveKeys(season.file_name, store, archive);
  season.archive_name = ArchiveFileName(year);
  season.archive_bytes = WriteMatchArchive(archive);
  season.fixtures = static_cast<int>(archive.fixtures.size());
  return season;
}
