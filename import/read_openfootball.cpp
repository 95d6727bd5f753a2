#include "import/read_openfootball.h"

#include <array>
#include <cstddef>
#include <iterator>
#include <nlohmann/json.hpp>
#include <optional>

#include "import/match_date.h"

namespace {

using nlohmann::json;

// Walks the bytes for the parser and counts the line ends it has passed, so the parser's
// callbacks can tell on which line a match object begins.
class LineCountingIterator {
 public:
  using iterator_category = std::forward_iterator_tag;
  using value_type = char;
  using difference_type = std::ptrdiff_t;
  using pointer = const char*;
  using reference = const char&;

  LineCountingIterator() = default;
  // Copies share the counter behind the pointer, so only one of them may be advanced over the
  // text; stepping a second one would count the same line ends again.
  LineCountingIterator(const char* at, int* line) : at_(at), line_(line) {}
  reference operator*() const { return *at_; }
  LineCountingIterator& operator++() {
    // The byte being left is tested, so the counter holds the line of the byte at_ points to. It
    // reads *at_, so the end must not be stepped past.
    if (*at_ == '\n') ++*line_;
    ++at_;
    return *this;
  }
  LineCountingIterator operator++(int) {
    LineCountingIterator before = *this;
    ++*this;
    return before;
  }
  bool operator==(const LineCountingIterator& other) const { return at_ == other.at_; }

 private:
  const char* at_ = nullptr;
  int* line_ = nullptr;
};

// "Matchday 12" gives 12; any other round is no league matchday.
std::optional<int> MatchdayNumber(const std::string& round) {
  static constexpr std::string_view kPrefix = "Matchday ";
  // The prefix has 9 characters, so at most 12 are allowed and the number stays between 1 and 999.
  // "Matchday 12" gives 1, then 1 * 10 + 2 = 12; "Matchday 0" and "Matchday 1234" give nothing.
  if (round.size() <= kPrefix.size() || round.size() > kPrefix.size() + 3 ||
      round.compare(0, kPrefix.size(), kPrefix) != 0) {
    return std::nullopt;
  }
  int n = 0;
  for (std::size_t i = kPrefix.size(); i < round.size(); ++i) {
    if (round[i] < '0' || round[i] > '9') return std::nullopt;
    n = n * 10 + (round[i] - '0');
  }
  if (n == 0) return std::nullopt;
  return n;
}

// "English Premier League 2023/24" -> "English Premier League".
std::string WithoutSeason(std::string name) {
  // Only the last word is looked at. It goes if it is made of digits, slashes and hyphens with at
  // least one digit, so the A of "Serie A" stays. A name without a space is returned whole.
  const std::size_t space = name.rfind(' ');
  if (space == std::string::npos) return name;
  const std::string last = name.substr(space + 1);
  const bool season = !last.empty() &&
                      last.find_first_not_of("0123456789/-") == std::string::npos &&
                      last.find_first_of("0123456789") != std::string::npos;
  return season ? name.substr(0, space) : name;
}

// What a value of the file is, for messages that never repeat the value itself (it may be
// nested 70 000 levels deep).
const char* TypeName(char type) {
  switch (type) {
    case 'o':
      return "an object";
    case 'a':
      return "a list";
    case 's':
      return "a text";
    case 'b':
      return "true or false";
    case 'f':
      return "a number with a fraction";
    // An integer has no case of its own because Goal prints the number itself.
    default:
      return "null";
  }
}

// One match object's fields as the parser hands them over.
struct MatchFields {
  int line = 0;
  std::optional<std::string> round, status, team1, team2, date, time;
  const char* not_text = nullptr;  // the first of those keys whose value is no text
  bool has_ft = false;
  char ft_type = 0;  // 'a' for a list, else the type it has
  int ft_size = 0;
  std::array<std::optional<long long>, 2> goals;
  std::array<char, 2> goal_type{};  // 'i' for an integer, 'n' for null, else the type
  // The half-time score, kept for the match archive when it is a pair of small integers.
  char ht_type = 0;
  int ht_size = 0;
  std::array<long long, 2> ht_goals{-1, -1};
};

// A SAX handler that walks the file once, without building it: the parser keeps its own
// stack of containers, and everything but the root's "name" and the fields of each match in
// "matches" is counted past by depth alone.
class Reader {
 public:
  using number_integer_t = json::number_integer_t;
  using number_unsigned_t = json::number_unsigned_t;
  using number_float_t = json::number_float_t;
  using string_t = json::string_t;
  using binary_t = json::binary_t;

  Reader(SourceLeague& league, const int& line) : league_(league), line_(line) {}

  // The callbacks return true to keep the parser going; anything unacceptable is thrown as an
  // ImportError instead.
  bool null() { return Value('n', nullptr, nullptr); }
  bool boolean(bool) { return Value('b', nullptr, nullptr); }
  bool number_integer(number_integer_t v) {
    const long long value = v;
    return Value('i', &value, nullptr);
  }
  bool number_unsigned(number_unsigned_t v) {
    // The cap keeps a huge unsigned value from turning negative in a long long. It is far above
    // the 999 Goal allows, so a capped value is still refused.
    const long long value = v > 1000000 ? 1000000 : static_cast<long long>(v);
    return Value('i', &value, nullptr);
  }
  bool number_float(number_float_t, const string_t&) { return Value('f', nullptr, nullptr); }
  bool string(string_t& v) { return Value('s', nullptr, &v); }
  // Part of the handler interface the parser expects; JSON text has no binary values.
  bool binary(binary_t&) { return Value('f', nullptr, nullptr); }

  bool start_object(std::size_t) {
    // Called before depth_ rises, because a container is itself a value of the level that holds
    // it.
    Value('o', nullptr, nullptr);
    ++depth_;
    // The root object is depth 1, its matches list 2 and a match 3. The fields start afresh here,
    // so nothing carries over from the match before.
    if (depth_ == 3 && in_matches_) {
      match_ = MatchFields{};
      match_.line = line_;
    }
    return true;
  }
  bool end_object() {
    // Must precede the decrement: depth 3 is what marks the closing object as a match.
    if (depth_ == 3 && in_matches_) EndMatch();
    --depth_;
    return true;
  }
  bool start_array(std::size_t) {
    Value('a', nullptr, nullptr);
    ++depth_;
    if (depth_ == 2 && root_key_ == "matches") in_matches_ = true, saw_matches_ = true;
    return true;
  }
  bool end_array() {
    if (depth_ == 2) in_matches_ = false;
    --depth_;
    return true;
  }
  // Each key is kept only at the depth where Value needs it, so keys of deeper objects cannot
  // overwrite them.
  bool key(string_t& k) {
    if (depth_ == 1) root_key_ = k;
    if (depth_ == 3 && in_matches_) match_key_ = k;
    if (depth_ == 4 && in_score_) score_key_ = k;
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
    // A syntax error, or a number too large to hold (out_of_range 406):
    // "[json.exception.parse_error.101] parse error at line 3, column 5: ..." -> the reason.
    std::string reason = e.what();
    if (const std::size_t id_end = reason.find("] "); id_end != std::string::npos) {
      reason.erase(0, id_end + 2);
    }
    // The parser's own position is replaced by the line counted here.
    if (reason.rfind("parse error at", 0) == 0) {
      if (const std::size_t colon = reason.find(": "); colon != std::string::npos) {
        reason.erase(0, colon + 2);
      }
    }
    // Throwing leaves sax_parse at once, so Finish does not run on a half-read file.
    throw ImportError(league_.file, line_, "malformed JSON (" + reason + ")");
  }

  void Finish() {
    if (!root_is_object_) throw ImportError(league_.file, 1, "the JSON is not an object");
    // An empty list passes, as start_array has set the flag.
    if (!saw_matches_) throw ImportError(league_.file, 1, "no \"matches\" list");
    if (outside_matchdays_ > 0) {
      league_.left_out.push_back(CountOf(outside_matchdays_, "match", "matches") +
                                 " outside the matchdays (play-offs, finals)");
    }
    if (without_score_ > 0) {
      league_.left_out.push_back(CountOf(without_score_, "match", "matches") +
                                 " without a full-time score");
    }
    if (called_off_ > 0) {
      league_.left_out.push_back(CountOf(called_off_, "match", "matches") +
                                 " cancelled, postponed or abandoned");
    }
  }

 private:
  // A value (a container when type is 'o' or 'a') at the depth it is in.
  bool Value(char type, const long long* number, std::string* text) {
    if (depth_ == 0) {
      root_is_object_ = type == 'o';
      if (!root_is_object_) throw ImportError(league_.file, 1, "the JSON is not an object");
    } else if (depth_ == 1) {
      if (root_key_ == "name" && type == 's') league_.data_name = WithoutSeason(*text);
    } else if (depth_ == 2 && in_matches_) {
      if (type != 'o') throw ImportError(league_.file, line_, "a match is not an object");
    } else if (depth_ == 3 && in_matches_) {
      in_score_ = match_key_ == "score" && type == 'o';
      if (match_key_ == "score") score_key_.clear();
      MatchText(type, text);
    } else if (depth_ == 4 && in_matches_ && in_score_ && score_key_ == "ft") {
      if (type != 'n') {
        match_.has_ft = true;
        match_.ft_type = type;
        match_.ft_size = 0;
      }
    } else if (depth_ == 4 && in_matches_ && in_score_ && score_key_ == "ht") {
      match_.ht_type = type;
      match_.ht_size = 0;
    } else if (depth_ == 5 && in_matches_ && in_score_ && score_key_ == "ht" &&
               match_.ht_type == 'a') {
      if (match_.ht_size < 2 && number != nullptr) match_.ht_goals[match_.ht_size] = *number;
      ++match_.ht_size;
    } else if (depth_ == 5 && in_matches_ && in_score_ && score_key_ == "ft" &&
               match_.ft_type == 'a') {
      if (match_.ft_size < 2) {
        match_.goal_type[match_.ft_size] = type;
        if (number != nullptr) match_.goals[match_.ft_size] = *number;
      }
      ++match_.ft_size;
    }
    return true;
  }

  void MatchText(char type, std::string* text) {
    static constexpr std::array<const char*, 6> kKeys = {"round", "status", "team1",
                                                         "team2", "date",   "time"};
    // Must keep the order of kKeys, since one index serves both arrays.
    const std::array<std::optional<std::string>*, 6> slots = {
        &match_.round, &match_.status, &match_.team1, &match_.team2, &match_.date, &match_.time};
    for (std::size_t k = 0; k < kKeys.size(); ++k) {
      if (match_key_ != kKeys[k]) continue;
      if (type == 's') {
        *slots[k] = std::move(*text);
      } else if (type == 'n') {
        // Null is treated like a missing key.
        slots[k]->reset();
      } else if (match_.not_text == nullptr) {
        // Only noted, not thrown, because the match may yet be left out, and then a bad team or
        // date does not matter.
        match_.not_text = kKeys[k];
      }
    }
  }

  const std::string& Text(const std::optional<std::string>& value, const char* key) {
    if (!value) {
      throw ImportError(league_.file, match_.line, std::string("match has no \"") + key + "\"");
    }
    return *value;
  }

  int Goal(int side) {
    const char type = match_.goal_type[static_cast<std::size_t>(side)];
    const std::optional<long long>& goals = match_.goals[static_cast<std::size_t>(side)];
    // Type 'i' comes with a stored number, so *goals is read only when it is set. The limit of 999
    // fits the int16 fields.
    if (type != 'i' || *goals < 0 || *goals > 999) {
      const std::string what = type == 'i' ? std::to_string(*goals) : TypeName(type);
      throw ImportError(league_.file, match_.line,
                        "\"ft\" holds " + what + ", not a number of goals");
    }
    return static_cast<int>(*goals);
  }

  void EndMatch() {
    const MatchFields& f = match_;
    const int at = f.line;
    // The fields every match is judged by must be texts before anything is counted.
    for (const char* key : {"round", "status"}) {
      if (f.not_text != nullptr && std::string_view(f.not_text) == key) {
        throw ImportError(league_.file, at, std::string("\"") + key + "\" is not a text");
      }
    }
    if (f.has_ft && (f.ft_type != 'a' || f.ft_size != 2)) {
      throw ImportError(league_.file, at, "\"ft\" is not a pair of goals");
    }
    const std::optional<int> matchday = MatchdayNumber(f.round.value_or(""));
    if (!matchday) {
      ++outside_matchdays_;
      return;
    }
    const std::string status = f.status.value_or("");
    const bool called_off = status == "cancelled" || status == "canceled" ||
                            status == "postponed" || status == "abandoned";
    if (!f.has_ft || f.goal_type[0] == 'n' || f.goal_type[1] == 'n') {
      if (called_off || !KeepFixture(*matchday)) ++without_score_;
      return;
    }
    if (called_off) {
      ++called_off_;
      return;
    }
    if (f.not_text != nullptr) {
      throw ImportError(league_.file, at, std::string("\"") + f.not_text + "\" is not a text");
    }
    SourceMatch m;
    m.line = at;
    m.round = *matchday;
    const auto same = [](std::string_view name) { return std::string(name); };
    m.home = numbers_.Of(Text(f.team1, "team1"), league_.teams, same);
    m.away = numbers_.Of(Text(f.team2, "team2"), league_.teams, same);
    m.home_goals = static_cast<std::int16_t>(Goal(0));
    m.away_goals = static_cast<std::int16_t>(Goal(1));
    if (f.ht_type == 'a' && f.ht_size == 2 && f.ht_goals[0] >= 0 && f.ht_goals[0] <= 999 &&
        f.ht_goals[1] >= 0 && f.ht_goals[1] <= 999) {
      m.ht_home = static_cast<std::int16_t>(f.ht_goals[0]);
      m.ht_away = static_cast<std::int16_t>(f.ht_goals[1]);
    }
    const std::string& date = Text(f.date, "date");
    const std::optional<int> day = ParseIsoDate(date);
    if (!day) {
      const MatchDate read = ParseMatchDate(date);
      throw ImportError(league_.file, at,
                        read.problem == MatchDate::Problem::kYear
                            ? DateProblemText(date, read)
                            : "date \"" + date + "\" is not yyyy-mm-dd");
    }
    m.day = *day;
    // "20:45" or "20:45 UTC+1": the local kick-off is all the order needs.
    if (f.time && !f.time->empty()) {
      const std::optional<int> minute = ParseTime(f.time->substr(0, f.time->find(' ')));
      if (!minute) throw ImportError(league_.file, at, "time \"" + *f.time + "\" is not hh:mm");
      m.minute = static_cast<std::int16_t>(*minute);
    }
    if (league_.matches.size() == kMaxSourceMatches) {
      throw ImportError(league_.file, at, TooManyMatches());
    }
    league_.matches.push_back(m);
  }

  // A match not played yet, for the archive's fixtures: only one whose teams and date read
  // (a source that imported before must not be refused for its future matches).
  bool KeepFixture(int matchday) {
    const MatchFields& f = match_;
    if (f.not_text != nullptr || !f.team1 || !f.team2 || !f.date || *f.team1 == *f.team2) {
      return false;
    }
    const std::optional<int> day = ParseIsoDate(*f.date);
    if (!day) return false;
    SourceMatch m;
    m.line = f.line;
    m.round = matchday;
    m.day = *day;
    if (f.time && !f.time->empty()) {
      const std::optional<int> minute = ParseTime(f.time->substr(0, f.time->find(' ')));
      if (minute) m.minute = static_cast<std::int16_t>(*minute);
    }
    if (league_.fixtures.size() == kMaxSourceMatches) return false;
    const auto same = [](std::string_view name) { return std::string(name); };
    m.home = numbers_.Of(*f.team1, league_.teams, same);
    m.away = numbers_.Of(*f.team2, league_.teams, same);
    league_.fixtures.push_back(m);
    return true;
  }

  SourceLeague& league_;
  // A live view of the iterator's counter, so it changes between callbacks; a match copies it when
  // it begins.
  const int& line_;
  TeamNumbers numbers_;
  int depth_ = 0;
  bool root_is_object_ = false, in_matches_ = false, saw_matches_ = false, in_score_ = false;
  std::string root_key_, match_key_, score_key_;
  MatchFields match_;
  std::size_t outside_matchdays_ = 0, without_score_ = 0, called_off_ = 0;
};

}  // namespace

SourceLeague ReadOpenfootballJson(const std::string& file, std::string_view bytes,
                                  const std::string& code) {
  SourceLeague league;
  league.file = file;
  league.code = code;
  // Lines count from 1. The iterators write this variable and the reader reads it, which is how a
  // message gets its line.
  int line = 1;
  Reader reader(league, line);
  json::sax_parse(LineCountingIterator(bytes.data(), &line),
                  LineCountingIterator(bytes.data() + bytes.size(), &line), &reader);
  reader.Finish();
  return league;
}
