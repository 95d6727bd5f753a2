/*
 * Turns a points rule to and from its text and applies it to matches, team records and whole
 * tables. Points come from a record's wins, draws and losses; where the rule knows overtime, a
 * tally that AddOvertime builds match by match can first move games out of the draws.
 * RulePositions orders teams by points and the further keys.
 */
#include "stats/points_rule.h"

#include <algorithm>
#include <charconv>
#include <numeric>

#include "stats/season_history.h"

std::optional<PointsRule> ParsePointsRule(std::string_view text) {
  if (text == "era") return PointsRule{2, 1, 0, true};
  int values[4];
  int count = 0;
  const char* at = text.data();
  const char* end = text.data() + text.size();
  for (; count < 4; ++count) {
    if (count > 0) {
      // The text may end here; the check after the loop refuses fewer than three numbers, so "3-1"
      // fails and "3-1-0" passes.
      if (at == end) break;
      if (*at != '-') return std::nullopt;
      ++at;
    }
    // from_chars alone would take a sign or leading blanks on some inputs: digits only.
    const char* digits = at;
    while (at != end && *at >= '0' && *at <= '9') ++at;
    // At most two digits keep a value within 0 to 99, so from_chars cannot overflow. No digits, as
    // after a trailing hyphen, is refused too.
    if (at == digits || at - digits > 2) return std::nullopt;
    std::from_chars(digits, at, values[count]);
  }
  if (at != end || count < 3) return std::nullopt;
  PointsRule rule{values[0], values[1], values[2]};
  if (count == 4) {
    rule.overtime = true;
    rule.overtime_loss = values[3];
  }
  return rule;
}

std::string PointsRuleText(const PointsRule& rule) {
  if (rule.era) return "era";
  return std::to_string(rule.win) + "-" + std::to_string(rule.draw) + "-" +
         std::to_string(rule.loss) +
         (rule.overtime ? "-" + std::to_string(rule.overtime_loss) : std::string());
}

long RulePoints(const PointsRule& rule, long won, long drawn, long lost) {
  return rule.win * won + rule.draw * drawn + rule.loss * lost;
}

long RulePoints(const PointsRule& rule, const GroupStats& g) {
  return RulePoints(rule, g.Won, g.Drawn, g.Lost);
}

long RulePoints(const PointsRule& rule, const GroupStats& g, const OvertimeTally& overtime) {
  if (!rule.overtime) return RulePoints(rule, g);
  // With 30 won, 10 drawn, 20 lost and a tally of 4 won and 3 lost, the rule 2-1-0-1 sees 34 wins,
  // 3 draws and 3 overtime losses: 68 + 3 + 3 = 74.
  const long drawn = long{g.Drawn} - overtime.won - overtime.lost;
  return RulePoints(rule, long{g.Won} + overtime.won, drawn, g.Lost) +
         long{rule.overtime_loss} * overtime.lost;
}

RuleResult ResultFor(const PointsRule& rule, Outcome by_score, bool extra, int scored,
                     int conceded) {
  // The outcome is that of regulation while the goals include the deciding one: a level game of
  // 4-3 is a win for the side with 4 and an overtime loss for the side with 3.
  if (rule.overtime && extra && by_score == Outcome::kDraw && scored != conceded) {
    return scored > conceded ? RuleResult::kWin : RuleResult::kOvertimeLoss;
  }
  return by_score == Outcome::kWin    ? RuleResult::kWin
         : by_score == Outcome::kDraw ? RuleResult::kDraw
                                      : RuleResult::kLoss;
}

long PointsFor(const PointsRule& rule, RuleResult result) {
  switch (result) {
    case RuleResult::kWin:
      return rule.win;
    case RuleResult::kDraw:
      return rule.draw;
    case RuleResult::kLoss:
      return rule.loss;
    case RuleResult::kOvertimeLoss:
      return rule.overtime_loss;
  }
  return 0;
}

void AddOvertime(OvertimeTally& tally, bool extra, Outcome home_outcome, bool home_side,
                 int home_goals, int away_goals) {
  if (!extra || home_outcome != Outcome::kDraw || home_goals == away_goals) return;
  // Equal flags mean that this side won: after an away win, false == false credits the away team.
  const bool home_won = home_goals > away_goals;
  (home_won == home_side ? tally.won : tally.lost) += 1;
}

std::vector<int> RulePositions(const std::vector<RuleStanding>& teams) {
  std::vector<std::size_t> order(teams.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    const RuleStanding& x = teams[a];
    const RuleStanding& y = teams[b];
    if (x.points != y.points) return x.points > y.points;
    if (x.goal_difference != y.goal_difference) return x.goal_difference > y.goal_difference;
    if (x.goals_for != y.goals_for) return x.goals_for > y.goals_for;
    return x.name < y.name;
  });
  std::vector<int> position(teams.size());
  // Turns team by place into place by team: points 10, 30, 20 sort to indexes 1, 2, 0 and give
  // positions 3, 1, 2.
  for (std::size_t i = 0; i < order.size(); ++i) position[order[i]] = static_cast<int>(i + 1);
  return position;
}

std::vector<int> RulePositions(const Season& store, int league, const PointsRule& rule) {
  if (league < 1 || league > kMaxLeagues) return {};
  const int n = std::min<int>(store.TeamCount[league], kMaxTeams);
  std::vector<RuleStanding> teams;
  for (int t = 1; t <= n; ++t) {
    const GroupStats& g = store.Stats[league][t].Total;
    teams.push_back({RulePoints(rule, g), long{g.GoalsFor} - long{g.GoalsAgainst}, g.GoalsFor,
                     ClubNameOf(store.Names[league][t].view()).entry});
  }
  std::vector<int> positions = RulePositions(teams);
  // The 0 in front makes the store's team number, which starts at 1, the index.
  positions.insert(positions.begin(), 0);
  return positions;
}
