#include "import/read_openfootball.h"

#include <cstddef>
#include <iterator>
#include <map>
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
  LineCountingIterator(const char* at, int* line) : at_(at), line_(line) {}
  reference operator*() const { return *at_; }
  LineCountingIterator& operator++() {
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

const json* Member(const json& object, const char* key) {
  const auto it = object.find(key);
  return it == object.end() || it->is_null() ? nullptr : &*it;
}

std::string Text(const json& match, const char* key, const std::string& file, int line,
                 bool required) {
  const json* value = Member(match, key);
  if (value == nullptr) {
    if (required) throw ImportError(file, line, std::string("match has no \"") + key + "\"");
    return {};
  }
  if (!value->is_string()) {
    throw ImportError(file, line, std::string("\"") + key + "\" is not a text");
  }
  return value->get<std::string>();
}

int Goals(const json& value, const std::string& file, int line) {
  if (!value.is_number_integer() || value.get<long long>() < 0 || value.get<long long>() > 999) {
    throw ImportError(file, line, "\"ft\" holds " + value.dump() + ", not a number of goals");
  }
  return static_cast<int>(value.get<long long>());
}

// "English Premier League 2023/24" -> "English Premier League".
std::string WithoutSeason(std::string name) {
  const std::size_t space = name.rfind(' ');
  if (space == std::string::npos) return name;
  const std::string last = name.substr(space + 1);
  const bool season = !last.empty() &&
                      last.find_first_not_of("0123456789/-") == std::string::npos &&
                      last.find_first_of("0123456789") != std::string::npos;
  return season ? name.substr(0, space) : name;
}

}  // namespace

SourceLeague ReadOpenfootballJson(const std::string& file, std::string_view bytes,
                                  const std::string& code) {
  SourceLeague league;
  league.file = file;
  league.code = code;

  int line = 1;
  std::vector<int> match_lines;
  std::string root_key;
  const auto on_event = [&](int depth, json::parse_event_t event, json& parsed) {
    if (depth == 1 && event == json::parse_event_t::key) root_key = parsed.get<std::string>();
    if (depth == 2 && event == json::parse_event_t::object_start && root_key == "matches") {
      match_lines.push_back(line);
    }
    return true;
  };
  json root;
  try {
    root = json::parse(LineCountingIterator(bytes.data(), &line),
                       LineCountingIterator(bytes.data() + bytes.size(), &line), on_event);
  } catch (const json::exception& e) {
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
    throw ImportError(file, line, "malformed JSON (" + reason + ")");
  }
  if (!root.is_object()) throw ImportError(file, 1, "the JSON is not an object");
  if (const json* name = Member(root, "name"); name != nullptr && name->is_string()) {
    league.data_name = WithoutSeason(name->get<std::string>());
  }
  const json* matches = Member(root, "matches");
  if (matches == nullptr || !matches->is_array()) {
    throw ImportError(file, 1, "no \"matches\" list");
  }

  int outside_matchdays = 0, without_score = 0, called_off = 0;
  std::size_t index = 0;
  for (const json& match : *matches) {
    const int at = index < match_lines.size() ? match_lines[index] : 0;
    ++index;
    if (!match.is_object()) throw ImportError(file, at, "a match is not an object");
    const std::string round = Text(match, "round", file, at, false);
    const std::string status = Text(match, "status", file, at, false);
    const json* score = Member(match, "score");
    const json* ft = score != nullptr && score->is_object() ? Member(*score, "ft") : nullptr;
    if (ft != nullptr && (!ft->is_array() || ft->size() != 2)) {
      throw ImportError(file, at, "\"ft\" is not a pair of goals");
    }
    const std::optional<int> matchday = MatchdayNumber(round);
    if (!matchday) {
      ++outside_matchdays;
      continue;
    }
    if (ft == nullptr || (*ft)[0].is_null() || (*ft)[1].is_null()) {
      ++without_score;
      continue;
    }
    if (status == "cancelled" || status == "canceled" || status == "postponed" ||
        status == "abandoned") {
      ++called_off;
      continue;
    }
    SourceMatch m;
    m.line = at;
    m.round = *matchday;
    m.home = Text(match, "team1", file, at, true);
    m.away = Text(match, "team2", file, at, true);
    m.home_goals = Goals((*ft)[0], file, at);
    m.away_goals = Goals((*ft)[1], file, at);
    const std::string date = Text(match, "date", file, at, true);
    const std::optional<int> day = ParseIsoDate(date);
    if (!day) throw ImportError(file, at, "date \"" + date + "\" is not yyyy-mm-dd");
    m.day = *day;
    // "20:45" or "20:45 UTC+1": the local kick-off is all the order needs.
    const std::string time = Text(match, "time", file, at, false);
    if (!time.empty()) {
      const std::optional<int> minute = ParseTime(time.substr(0, time.find(' ')));
      if (!minute) throw ImportError(file, at, "time \"" + time + "\" is not hh:mm");
      m.minute = *minute;
    }
    league.matches.push_back(std::move(m));
  }
  const auto matches_of = [](int count) {
    return std::to_string(count) + (count == 1 ? " match" : " matches");
  };
  if (outside_matchdays > 0) {
    league.left_out.push_back(matches_of(outside_matchdays) +
                              " outside the matchdays (play-offs, finals)");
  }
  if (without_score > 0) {
    league.left_out.push_back(matches_of(without_score) + " without a full-time score");
  }
  if (called_off > 0) {
    league.left_out.push_back(matches_of(called_off) + " cancelled, postponed or abandoned");
  }
  return league;
}
