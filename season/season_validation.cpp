#include "season/season_validation.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <set>
#include <type_traits>
#include <utility>

#include "season/first_result_lines.h"
#include "season/league_results.h"
#include "season/match_groups.h"
#include "season/score.h"
#include "season/season_format.h"
#include "season/season_mend.h"
#include "season/team_letter.h"
#include "system/safe_files.h"
#include "text/utf8.h"

namespace {

// Where a name holds a C0 control or DEL, npos when it holds none. A CR or LF there is a line
// end the file's slips already name.
std::size_t ControlByteAt(std::string_view name) {
  for (std::size_t k = 0; k < name.size(); ++k) {
    const auto byte = static_cast<unsigned char>(name[k]);
    if ((byte < 0x20 && byte != '\r' && byte != '\n') || byte == 0x7F) return k;
  }
  return std::string_view::npos;
}

constexpr char kSeparator = kSeparatorChar;
// A hostile file could hold millions of problems; nobody reads past the first few hundred.
constexpr std::size_t kMaxListed = 500;
// The overview writes its figure from column 15, over whatever the name left there.
constexpr std::size_t kOverviewNameWidth = 12;

const char* const kExtraCharacter = "V riadku je nejaky znak naviac !";

// A byte as a reason may show it: never raw when it is no printable ASCII.
// Short enough to need no allocation: check may quote a byte for each of hundreds of problems.
std::string Quoted(unsigned char c) {
  if (c == ' ') return "a space";
  if (c > 32 && c < 127) return {'\'', static_cast<char>(c), '\''};
  constexpr std::string_view kHex = "0123456789ABCDEF";
  return std::string("byte 0x") + kHex[c >> 4] + kHex[c & 15];
}

// Kept out of line: inlined, the copy of a part known to be short becomes a string
// instruction whose start costs more than the copy of a line.
[[gnu::noinline]] void AppendPart(std::string& to, std::string_view part) {
  to.append(part);
}

std::string LeagueText(int league) {
  return "league " + std::to_string(league);
}

// What one league's lines gave, for the checks that need the whole league.
struct LeagueRules {
  std::size_t name_line = 0;     // the league's first line
  std::size_t first_result = 0;  // its first line after the name and team lines, 0 if none
  std::size_t count = 0;         // result characters as validation counts them
  int teams = 0;
  std::string letters;      // lower case, team 1 first, as stored
  std::size_t refused = 0;  // its first result line refused for its length, 0 if none
};

class RulePass {
 public:
  RulePass(Season& store, const SeasonFile& file, ValidationMode mode)
      : store_(store),
        file_(file),
        every_(mode == ValidationMode::kEveryProblem),
        walk_groups_(mode != ValidationMode::kFirstRefusalButGroups) {}

  std::vector<SeasonProblem> Run(SeasonSummary* summary) {
    // New bytes: nothing loaded from the old ones holds.
    for (std::string& results : store_.Results) results.clear();
    // Each step returns true when the pass must stop here.
    const bool stopped = Lines() || FirstResultLines() || MatchGroups();
    if (every_ && !stopped) {
      (void)(BlankLines() || LineEnds() || Utf8Text());
    }
    if (refusals_ + warnings_ > problems_.size()) {
      problems_.push_back({Severity::kWarning,
                           0,
                           0,
                           "",
                           std::to_string(refusals_ + warnings_ - problems_.size()) +
                               " more problems are not listed",
                           {}});
    }
    if (every_) SortByPlace();
    if (summary) {
      summary->leagues = static_cast<int>(leagues_.size());
      summary->teams = 0;
      for (const LeagueRules& league : leagues_) summary->teams += league.teams;
      summary->matches = matches_;
      summary->refusals = refusals_;
      summary->warnings = warnings_;
    }
    return std::move(problems_);
  }

 private:
  // True when the pass must stop: at the first refusal of the program. Check goes on to the
  // end, so its counts are whole, but keeps only the first problems.
  // A text, or a function that builds it: past the cap no text is built.
  template <typename Text>
  static std::string Built(Text&& text) {
    if constexpr (std::is_invocable_v<Text>) {
      return text();
    } else {
      return std::string(std::forward<Text>(text));
    }
  }
  template <typename Box, typename Reason>
  bool Add(Severity severity, std::size_t line, std::size_t column, Box&& box, Reason&& reason) {
    ++(severity == Severity::kRefusal ? refusals_ : warnings_);
    if (every_ && problems_.capacity() == 0) problems_.reserve(64);  // grown less often
    if (problems_.size() < kMaxListed) {
      // Check shows no error box: only the program's refusal needs its text.
      problems_.push_back({severity,
                           line,
                           column,
                           every_ ? std::string() : Built(std::forward<Box>(box)),
                           Built(std::forward<Reason>(reason)),
                           {}});
    }
    return !every_;
  }
  template <typename Box, typename Reason>
  bool Refuse(std::size_t line, std::size_t column, Box&& box, Reason&& reason) {
    return Add(Severity::kRefusal, line, column, std::forward<Box>(box),
               std::forward<Reason>(reason));
  }
  template <typename Reason>
  bool Warn(std::size_t line, std::size_t column, Reason&& reason) {
    return every_ && Add(Severity::kWarning, line, column, "", std::forward<Reason>(reason));
  }

  // Each pass lists in line order, from the first line again: the places are sorted, and the
  // problems moved once into that order (sorting them moved each many times). A place's key
  // ends with its listing order, so equal places keep it, as a stable sort would.
  void SortByPlace() {
    std::vector<std::array<std::size_t, 3>> order(problems_.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
      order[i] = {problems_[i].line, problems_[i].column, i};
    }
    if (std::is_sorted(order.begin(), order.end())) return;
    std::sort(order.begin(), order.end());
    std::vector<SeasonProblem> sorted;
    sorted.reserve(problems_.size());
    for (const auto& place : order) sorted.push_back(std::move(problems_[place[2]]));
    problems_ = std::move(sorted);
  }

  // Line by line, the refusals the program has always made, and what the store keeps.
  bool Lines() {
    if (file_.LineCount() > static_cast<std::size_t>(kMaxLines) &&
        Refuse(kMaxLines + 1, 0, "subor ma viac ako 15000 riadkov",
               "more than 15000 lines (a season file holds at most 15000)")) {
      return true;
    }
    LeagueRules spare;  // a league past the 24th, checked but not kept
    int l = 0;          // 0 until the first line of a league opens it
    int t = -1;         // -1 before the league's name line, then its team number
    bool open = false;
    bool too_many_teams = false, too_many_characters = false;
    auto league = [&]() -> LeagueRules& {
      return l <= kMaxLeagues ? leagues_[static_cast<std::size_t>(l - 1)] : spare;
    };
    auto close_league = [&]() {
      if (l <= kMaxLeagues) {
        // A league without its name line has no teams.
        const int teams = std::clamp(t, 0, kMaxTeams);
        store_.TeamCount[l] = static_cast<std::uint8_t>(teams);
        store_.TeamLetters[l].resize(static_cast<std::size_t>(teams));
        if (t < 0) store_.Names[l][0].clear();
        league().teams = teams;
      }
      open = false;
    };

    FirstResultLineRule first_result_line;
    for (std::size_t i = 1; i <= file_.LineCount(); ++i) {
      const std::string_view line = file_.LineText(i, 80);
      // Searched here, so that the lines are walked once.
      if (i <= static_cast<std::size_t>(kMaxLines) && first_result_line.Starts(line)) {
        firsts_.push_back(static_cast<std::uint16_t>(i));
      }
      if (line.empty()) {
        // Blank lines only separate leagues: one at the start, the end or twice in a row
        // opens no empty league.
        if (open) close_league();
        continue;
      }
      if (!open) {
        if (l == kMaxLeagues &&
            Refuse(i, 0, "subor ma viac ako 24 lig", "a 25th league (a file holds at most 24)")) {
          return true;
        }
        ++l;
        if (l <= kMaxLeagues) {
          leagues_.emplace_back();
          store_.ResultCount[l] = 0;
        }
        league() = LeagueRules{};
        league().name_line = i;
        open = true;
        t = -1;
        too_many_teams = too_many_characters = false;
      }
      if (line.size() == 1) {
        if (league().refused == 0) league().refused = i;
        if (Refuse(i, 2, kExtraCharacter, "a line of one character (a line holds at least two)")) {
          return true;
        }
        continue;
      }
      if (line[1] == ' ') {
        if (TeamLine(i, line, l, ++t, too_many_teams)) return true;
        continue;
      }
      LeagueRules& rules = league();
      if (rules.first_result == 0) rules.first_result = i;
      if (line[0] == kSeparator) {
        rules.count += 4;
      } else {
        const std::size_t n = line.size() - 2;
        if (n % 4 != 0 && line.back() != '.') {
          if (rules.refused == 0) rules.refused = i;
          const std::size_t full = file_.LineText(i).size();
          const bool long_line = full > 80;
          if (Refuse(i, long_line ? 81 : 3 + n / 4 * 4, kExtraCharacter, [&]() -> std::string {
                return long_line ? "result line longer than 80 characters (at most 19 match groups)"
                                 : std::to_string(n) +
                                       " characters after the line prefix: match groups have 4";
              })) {
            return true;
          }
        }
        rules.count += n;
      }
      if (l <= kMaxLeagues) {
        store_.ResultCount[l] =
            static_cast<std::uint16_t>(std::min<std::size_t>(rules.count, 65535));
      }
      if (rules.count > static_cast<std::size_t>(kMaxResultChars) && !too_many_characters) {
        too_many_characters = true;
        // A league's result characters overflow what a league holds. The figure in the message is
        // not the limit (kMaxResultChars, 2630): the message is kept byte for byte as users know
        // it.
        if (Refuse(i, 0, "dlzka dat > 2212",
                   LeagueText(l) + " holds more than 2630 result characters")) {
          return true;
        }
      }
    }
    if (open) close_league();
    store_.LeagueCount = static_cast<std::uint8_t>(std::min(l, kMaxLeagues));
    return false;
  }

  bool TeamLine(std::size_t i, std::string_view line, int l, int t, bool& too_many_teams) {
    if (t > kMaxTeams) {
      if (too_many_teams) return false;
      too_many_teams = true;
      return Refuse(i, 0, "liga ma viac ako 24 timov",
                    "a 25th team in " + LeagueText(l) + " (a league holds at most 24)");
    }
    const std::size_t name_length = file_.LineText(i).size() - 2;
    if (l > kMaxLeagues) return false;
    LeagueRules& rules = leagues_[static_cast<std::size_t>(l - 1)];
    // A control byte shows as its glyph on the screen, but acts on a terminal that shows the
    // file itself; the report writes '?' for it.
    const std::size_t control = every_ ? ControlByteAt(line.substr(2)) : std::string_view::npos;
    if (control != std::string_view::npos && Warn(i, 3 + control, [&] {
          return Quoted(static_cast<unsigned char>(line[2 + control])) +
                 " (a control character) in the " + (t == 0 ? "league" : "team") +
                 " name: a terminal that shows the file acts on it (the report command writes '?')";
        })) {
      return true;
    }
    if (t == 0) {
      store_.Names[l][0].assign(line.substr(2));
      store_.TeamLetters[l].clear();
      rules.letters.clear();
      if (name_length > kOverviewNameWidth &&
          Warn(i, 3 + kOverviewNameWidth,
               "league name longer than 12 characters: the overview shows its first 12")) {
        return true;
      }
      return false;
    }
    const char letter = LowerLetter(line[0]);
    store_.TeamLetters[l].resize(static_cast<std::size_t>(t - 1));
    store_.TeamLetters[l].push_back(letter);
    store_.Names[l][t].assign(line.substr(2));
    const std::size_t earlier = rules.letters.find(letter);
    rules.letters.push_back(letter);
    if (letter < 'a' || letter > 'z') {
      return Warn(i, 1, [&] {
        return "team letter " + Quoted(static_cast<unsigned char>(line[0])) +
               " is no letter a-z: no match group can name this team";
      });
    }
    if (earlier != std::string::npos && Warn(i, 1, [&] {
          return "letter " + Quoted(static_cast<unsigned char>(letter)) + " is team " +
                 std::to_string(earlier + 1) + "'s already: its matches count for this team";
        })) {
      return true;
    }
    return false;
  }

  // The k-th line that starts like a league's results must be league k's first result line:
  // else later leagues would be paired with the wrong lines, or a load would start past lines
  // that were counted and the count would reach into what an earlier load left in the buffer.
  bool FirstResultLines() {
    const std::vector<std::uint16_t>& firsts = firsts_;
    std::set<std::size_t> expected;
    for (const LeagueRules& league : leagues_) expected.insert(league.first_result);
    std::vector<std::size_t> strays;  // lines taken as a league's start that are none
    for (const std::uint16_t line : firsts) {
      if (!expected.contains(line)) strays.push_back(line);
    }
    const std::string stray_reason =
        "a line starting with '0' right after a line starting with a letter reads as the start "
        "of a league's results";
    const std::set<std::size_t> indexed(firsts.begin(), firsts.end());

    const int l = static_cast<int>(leagues_.size());
    for (int k = 1; k <= l; ++k) {
      const LeagueRules& league = leagues_[static_cast<std::size_t>(k - 1)];
      const std::size_t first = league.first_result;
      if (static_cast<std::size_t>(k) <= firsts.size() && firsts[k - 1] == first) continue;
      const std::string box = "nenasiel sa zaciatok vysledkov ligy " + std::to_string(k);
      std::size_t line = first, column = 1;
      std::string reason;
      if (first == 0) {
        line = league.name_line;
        column = 0;
        reason = LeagueText(k) + " has no result line";
      } else if (!indexed.contains(first)) {
        if (file_.LineText(first, 1) != "0") {
          reason = "the first result line of " + LeagueText(k) + " must start with '0'";
        } else if (first == league.name_line) {
          column = 0;
          reason = LeagueText(k) + " starts with a result line, not with its name line";
        } else {
          line = first - 1;
          reason = "the line before the results of " + LeagueText(k) +
                   " must start with a letter (A-Z, a-z)";
        }
      } else if (every_) {
        continue;  // shifted by a stray line, which is listed below
      } else {
        line = strays.empty() ? first : strays.front();
        reason = stray_reason;
      }
      if (Refuse(line, column, box, reason)) return true;
    }
    if (every_ || firsts.size() > static_cast<std::size_t>(l)) {
      const std::string box = "nenasiel sa zaciatok vysledkov ligy " + std::to_string(l);
      for (const std::size_t line : strays) {
        if (Refuse(line, 1, box, stray_reason)) return true;
      }
    }
    SetFirstResultLines(store_, firsts);  // the index the loads read: the lines searched once
    return false;
  }

  // The match groups as the records read them: the same walk over the same characters, so
  // every group that would be counted has its letters and score characters checked.
  // The program's pass keeps each league's characters as the season holds them, so an accepted
  // season's lines are walked once; a refused one keeps none.
  bool MatchGroups() {
    bool stopped = false;
    for (std::size_t k = 1; k <= leagues_.size() && !stopped; ++k) {
      stopped = CheckLeagueGroups(static_cast<int>(k), leagues_[k - 1]);
    }
    if (stopped || every_) {
      for (std::string& results : store_.Results) results.clear();
    }
    return stopped;
  }

  bool CheckLeagueGroups(int l, const LeagueRules& league) {
    if (league.first_result == 0) return false;
    // The league's characters as the season holds them, and the lines they come from
    // (leagues_ holds at most 24).
    std::string& chars = store_.Results[static_cast<std::size_t>(l)];
    chars.clear();
    segments_.clear();
    // A line refused for its length shifts every group after it: listing those would be noise.
    const std::size_t last = league.refused ? league.refused - 1 : file_.LineCount();
    // From the league's own first line: check lists a stray start, but walks the groups the
    // league holds.
    std::size_t i = league.first_result;
    ForEachResultLine(file_, i, [&](std::string_view line, std::string_view part) {
      if (i > last) return false;
      if (!part.empty()) {
        if (walk_groups_) {
          segments_.push_back({i, static_cast<int>(chars.size()) + 1, line[0] == kSeparator});
        }
        AppendPart(chars, part);
      }
      ++i;  // one call a line, the lines consecutive
      return true;
    });
    if (!walk_groups_) return false;  // the characters are kept: the loads need them
    const int count = static_cast<int>(
        std::min({league.count, chars.size(), static_cast<std::size_t>(kMaxResultChars)}));

    // Team number by letter as the records look letters up.
    const TeamLookup team_of = MakeTeamLookup(league.letters, LetterRule::kRecords);

    // The records' walk itself, so every group they count is checked and no other.
    int matches = 0;
    bool stopped = false;
    const bool every = every_;
    ForEachCountedGroup(store_, l, [&](const MatchGroup& g) {
      const std::uint8_t home = team_of[g.home], away = team_of[g.away];
      if (home != 0 && away != 0 && kScoreValues[g.home_score] != 255 &&
          kScoreValues[g.away_score] != 255) {
        ++matches;  // the common case: a sound match group
        if (!every || home != away) return true;
        const auto [line, column] = Where(g.position);
        stopped = Warn(line, column, "a team plays itself");
        return !stopped;
      }
      const Doubt doubt = InDoubt(l, g, count, team_of);
      matches += doubt != Doubt::kNoGroup;
      stopped = doubt == Doubt::kStop;
      return !stopped;
    });
    matches_ += matches;
    return stopped;
  }

  // A group the records would count that is not sound: a separator that changes nothing, or a
  // refusal. Kept out of the walk's loop, which it leaves as small as the common case needs.
  enum class Doubt { kNoGroup, kGoOn, kStop };
  [[gnu::noinline]] Doubt InDoubt(int l, const MatchGroup& g, int count,
                                  const TeamLookup& team_of) {
    if (g.separator() && WholeSeparator(g.position, count)) return Doubt::kNoGroup;
    const std::string& chars = store_.Results[static_cast<std::size_t>(l)];
    auto at = [&](int p) -> unsigned char {
      return p >= 1 && p <= count ? static_cast<unsigned char>(chars[p - 1]) : 0;
    };
    const bool stop = Group(l, g.position, count, at, team_of);
    return stop ? Doubt::kStop : Doubt::kGoOn;
  }

  // A separator the walk does not skip (a second in a row, one at the league's start) names
  // no team and changes nothing: not a typo.
  bool WholeSeparator(int p, int count) const {
    if (p + 3 > count) return false;
    auto it = std::upper_bound(segments_.begin(), segments_.end(), p,
                               [](int q, const Segment& s) { return q < s.first; });
    for (--it; it != segments_.end() && it->first <= p + 3; ++it) {
      if (!it->separator) return false;
    }
    return true;
  }

  // Line and column of position p of the league's characters.
  std::pair<std::size_t, std::size_t> Where(int p) const {
    auto it = std::upper_bound(segments_.begin(), segments_.end(), p,
                               [](int q, const Segment& s) { return q < s.first; });
    --it;  // position 1 is in the first segment
    return {it->line, it->separator ? 1 : static_cast<std::size_t>(p - it->first) + 3};
  }

  // One group at p; the first character that breaks a rule is the one shown.
  template <typename At>
  bool Group(int l, int p, int count, const At& at, const TeamLookup& team_of) {
    for (int q = p; q < p + 4; ++q) {
      const unsigned char c = at(q);
      const bool letter = q < p + 2;
      if (letter ? team_of[c] != 0 : ScoreValue(static_cast<char>(c)) != 255) continue;
      const auto [line, column] = Where(q > count ? p : q);
      auto reason = [&]() -> std::string {
        if (q > count) return "match group cut short: a group has 4 characters";
        if (c == '.') return "the end marker '.' must stand where a match group begins";
        // Built in one string: a random file's listing is mostly these.
        std::string text = Quoted(c);
        text.reserve(48);
        if (letter) return text.append(" names no team of league ").append(std::to_string(l));
        return text.append(" is not a score character (0-9, A-Z)");
      };
      return Refuse(
          line, column,
          [at = line] { return "V riadku " + std::to_string(at) + " je chybny znak !"; }, reason);
    }
    return false;
  }

  // Blank lines the program passes over, which the format does not have.
  bool BlankLines() {
    const std::size_t n = file_.LineCount();
    std::size_t i = 1;
    while (i <= n) {
      if (!file_.LineText(i, 1).empty()) {
        ++i;
        continue;
      }
      std::size_t end = i;
      while (end <= n && file_.LineText(end, 1).empty()) ++end;
      bool stop = false;
      if (i == 1) {
        stop = Warn(i, 0, "blank line at the start of the file (--fix mends this)");
      } else if (end > n) {
        stop = Warn(i, 0, "blank line at the end of the file (--fix mends this)");
      } else if (end - i > 1) {
        stop =
            Warn(i + 1, 0, "blank lines in a row: leagues are separated by one (--fix mends this)");
      }
      if (stop) return true;
      i = end;
    }
    return false;
  }

  // Line and column of a byte offset into the file.
  std::pair<std::size_t, std::size_t> Place(std::size_t offset) const {
    const auto& lines = file_.lines;
    auto it =
        std::upper_bound(lines.begin(), lines.end(), offset,
                         [](std::size_t o, const SeasonFile::Line& l) { return o < l.start; });
    if (it == lines.begin()) return {1, offset + 1};
    --it;
    return {static_cast<std::size_t>(it - lines.begin()) + 1, offset - it->start + 1};
  }

  std::string_view Text() const {
    const std::string_view bytes = file_.bytes;
    return bytes.substr(0, std::min(bytes.find('\x1a'), bytes.size()));
  }

  bool LineEnds() {
    const std::string_view text = Text();
    std::size_t crlf = 0, lone = 0, first_lone = std::string_view::npos;
    // Every CR and LF, found with memchr: a byte-by-byte loop costs more than the rest.
    const char* const data = text.data();
    const std::size_t size = text.size();
    auto next = [&](char c, std::size_t from) {
      const void* at = from < size ? std::memchr(data + from, c, size - from) : nullptr;
      return at ? static_cast<std::size_t>(static_cast<const char*>(at) - data) : size;
    };
    std::size_t next_cr = next('\r', 0), next_lf = next('\n', 0);
    while (next_cr < size || next_lf < size) {
      const std::size_t i = std::min(next_cr, next_lf);
      if (i == next_cr && next_lf == next_cr + 1) {
        ++crlf;
        next_cr = next('\r', i + 1);
        next_lf = next('\n', i + 2);
        continue;
      }
      ++lone;
      if (first_lone == std::string_view::npos) first_lone = i;
      if (i == next_cr) {
        next_cr = next('\r', i + 1);
      } else {
        next_lf = next('\n', i + 1);
      }
    }
    if (lone == 0) return false;
    const auto [line, column] = Place(first_lone);
    const bool lf = text[first_lone] == '\n';
    std::string reason = crlf == 0
                             ? std::string(lf ? "line ends are LF only" : "line ends are CR only")
                             : "mixed line ends: " + std::to_string(lone) + " of " +
                                   std::to_string(lone + crlf) + " are not CR LF";
    reason += lf ? "; an LF alone is read as a character, not a line end" : "";
    return Warn(line, column, reason + "; season files end lines with CR LF (--fix mends this)");
  }

  bool Utf8Text() {
    const std::string_view text = Text();
    std::size_t reported_line = 0;
    for (std::size_t i = SkipAscii(text, 0); i < text.size(); i = SkipAscii(text, i + 1)) {
      if (static_cast<unsigned char>(text[i]) < 0xC2) continue;  // no sequence starts below
      char32_t code = 0;
      const std::size_t n = Utf8SequenceLength(text, i, code);
      if (n == 0) continue;
      const auto [line, column] = Place(i);
      i += n - 1;
      if (line == reported_line) continue;  // one a line is enough
      reported_line = line;
      if (Warn(line, column, [&, at = line, col = column] { return Utf8Reason(at, col, code); })) {
        return true;
      }
    }
    return false;
  }

  // What a line's UTF-8 shows as, and whether --fix can mend it.
  std::string Utf8Reason(std::size_t line, std::size_t column, char32_t code) const {
    if (code == 0xFEFF && column == 1 && line == 1) {
      return "UTF-8 byte order mark at the start of the file (--fix mends this)";
    }
    char32_t missing = 0;
    const bool mends = Utf8LineMends(file_.LineText(line, file_.bytes.size()), missing);
    std::string reason = "UTF-8 text (" + CodePointText(code) +
                         ") in a code page 437 file shows as other characters";
    if (mends) return reason + " (--fix mends this)";
    return reason + "; --fix leaves this line: " +
           (missing != 0 ? CodePointText(missing) + " has no code page 437 character"
                         : std::string("it holds bytes that are no UTF-8"));
  }

  static std::string CodePointText(char32_t code) {
    char hex[16];
    std::snprintf(hex, sizeof hex, "U+%04X", static_cast<unsigned>(code));
    return hex;
  }

  struct Segment {  // the characters one line gives its league
    std::size_t line;
    int first;  // position of its first character
    bool separator;
  };

  Season& store_;
  const SeasonFile& file_;
  std::vector<Segment> segments_;  // of the league whose groups are being checked
  const bool every_;
  const bool walk_groups_;
  std::vector<SeasonProblem> problems_;
  std::vector<LeagueRules> leagues_;   // at most 24
  std::vector<std::uint16_t> firsts_;  // the file's first result lines (first_result_lines.h)
  int matches_ = 0;
  std::size_t refusals_ = 0, warnings_ = 0;
};

}  // namespace

std::vector<SeasonProblem> ValidateSeasonRules(Season& store, const SeasonFile& file,
                                               ValidationMode mode, SeasonSummary* summary) {
  return RulePass(store, file, mode).Run(summary);
}

std::string FormatProblem(std::string_view file_name, const SeasonProblem& problem) {
  std::string text = PrintableName(file_name);
  if (problem.line > 0) text += ":" + std::to_string(problem.line);
  if (problem.line > 0 && problem.column > 0) text += ":" + std::to_string(problem.column);
  text += ": ";
  if (problem.severity == Severity::kWarning) text += "warning: ";
  return text + problem.reason;
}

std::string ReadFailureReason(const std::string& path) {
  const int fd = OpenForReading(path);
  if (fd < 0) return std::strerror(errno);
  struct stat st {};
  std::string reason = "cannot be read";
  if (::fstat(fd, &st) != 0) {
    reason = std::strerror(errno);
  } else if (!S_ISREG(st.st_mode)) {
    reason = S_ISDIR(st.st_mode) ? "is a directory" : "not a regular file";
  } else if (static_cast<std::size_t>(st.st_size) > kMaxSeasonFileBytes) {
    reason = "larger than 64 MB";
  } else {
    char byte;
    if (::read(fd, &byte, 1) < 0) reason = std::strerror(errno);
  }
  ::close(fd);
  return reason;
}
