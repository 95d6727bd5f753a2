/*
 * Builds the whole site in memory as pairs of file name and content; nothing is written to disk
 * here. BuildSitePages settles the club file names first, since the index, league and club pages
 * all link through them, then makes the index, a table page and an odds page for each league, and
 * a page for each club. Names stay raw in the data and are escaped once, where they enter markup;
 * page titles, captions and chart descriptions are put together from parts already escaped. The
 * season lists of the data, the archive and the odds are read by the same positions.
 */
#include "site/site_pages.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include "season/year.h"
#include "site/html_text.h"
#include "site/site_style.h"
#include "site/svg_charts.h"
#include "stats/goal_model.h"
#include "stats/name_fold.h"
#include "stats/odds_backtest.h"
#include "stats/odds_matches.h"

namespace {

std::string Label(int year) {
  return Year::Counted(year).Label();
}

// The buffer bounds the text: snprintf cuts a figure that would need more than 63 characters
// instead of writing past the end.
std::string Fixed(double value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

// Both the link on the league page and the file's own entry take the name from here, so they
// cannot drift apart: league 1 of 1995 is "odds-1995-1.html".
std::string OddsPageName(int year, int league) {
  return "odds-" + std::to_string(year) + "-" + std::to_string(league) + ".html";
}

// The source is escaped here, so the result goes into a page as it is. A 3-1-0 rule reads "Points:
// 3 for a win, 1 for a draw, 0 for a loss"; the overtime and era parts follow where the league has
// them.
std::string RuleNote(const SiteLeague& league) {
  const PointsRule& r = league.rule;
  std::string note = "Points: " + std::to_string(r.win) + " for a win, " + std::to_string(r.draw) +
                     " for a draw, " + std::to_string(r.loss) + " for a loss";
  if (r.overtime) note += ", " + std::to_string(r.overtime_loss) + " for an overtime loss (OTL)";
  if (!league.source.empty()) note += ", the rule of the time (" + Html(league.source) + ")";
  return note + "; places by points, goal difference, goals scored.";
}

// Where each club's page is: its key to its file name, one name a club.
using ClubPages = std::map<std::string, std::string, std::less<>>;

// Clubs whose names give the same slug are numbered in key order: two clubs with the slug "united"
// get club-united.html and club-united-2.html. A slug holds letters and digits but no hyphen, so a
// numbered name cannot clash with another club's slug.
ClubPages ClubPagesOf(const SeasonArchive& archive) {
  ClubPages pages;
  std::map<std::string, int> taken;
  for (const ArchiveTeam& team : archive.teams) {  // sorted by key: the same names every run
    std::string slug = ClubSlug(team.name);
    const int n = ++taken[slug];
    if (n > 1) slug += "-" + std::to_string(n);
    pages[team.key] = "club-" + slug + ".html";
  }
  return pages;
}

// The name the archive gives the club, whatever a single season calls it; a key the archive does
// not know is shown as it stands.
std::string ClubName(const SeasonArchive& archive, std::string_view key) {
  const ArchiveTeam* team = TeamOfKey(archive, key);
  return team != nullptr ? team->name : std::string(key);
}

// `shown` must come unescaped, as it is escaped here in both cases. The file name needs no
// escaping, being made of a slug, digits and hyphens. A key without a page gives plain text
// instead of a dead link.
std::string ClubLink(const ClubPages& pages, std::string_view key, const std::string& shown) {
  const auto page = pages.find(key);
  if (page == pages.end()) return Html(shown);
  return "<a href=\"" + page->second + "\">" + Html(shown) + "</a>";
}

// Reads the codes that SiteTeam::form holds, one letter a match. Whatever is not '2', '1' or 'o'
// is shown as a loss, so a new code needs its own branch here.
std::string FormStrip(std::string_view form) {
  std::string strip = "<span class=\"form\">";
  for (char outcome : form) {
    strip += outcome == '2'   ? "<span class=\"w\">W</span>"
             : outcome == '1' ? "<span class=\"d\">D</span>"
             : outcome == 'o' ? "<span class=\"o\">O</span>"
                              : "<span class=\"l\">L</span>";
  }
  return strip + "</span>";
}

// Both texts go into the markup unescaped, so they must be plain literals. An empty title means no
// title attribute; it must not be null, since its first character is read.
struct Column {
  const char* header;
  const char* title;  // spelt out for readers of abbreviations
};

std::string HeaderRow(const std::vector<Column>& columns) {
  std::string row = "<tr>";
  for (const Column& c : columns) {
    row += "<th scope=\"col\"";
    if (c.title[0] != '\0') row.append(" title=\"").append(c.title).append("\"");
    row.append(">").append(c.header).append("</th>");
  }
  row += "</tr>\n";
  return row;
}

// The cells must keep the order of RecordColumns, and both must be given the same `overtime`;
// otherwise the figures slide under the wrong headers.
std::string Cells(const StandingRow& r, bool overtime) {
  std::string cells;
  const auto cell = [&cells](long value) {
    cells.append("<td>").append(std::to_string(value)).append("</td>");
  };
  for (long value : {r.played, r.won, r.drawn, r.lost}) cell(value);
  if (overtime) cell(r.overtime_lost);
  // The goals are widened to long before subtracting, and so that every element of the list has
  // the type of the points.
  for (long value : {long{r.goals_for}, long{r.goals_against},
                     long{r.goals_for} - long{r.goals_against}, r.points}) {
    cell(value);
  }
  return cells;
}

// The headers of a record's figures after the `lead` columns: played, won, drawn, lost, the
// overtime losses where the rule has them, goals, difference, points.
std::vector<Column> RecordColumns(std::vector<Column> lead, bool overtime) {
  for (const Column& c : std::initializer_list<Column>{
           {"P", "Played"}, {"W", "Won"}, {"D", "Drawn"}, {"L", "Lost"}}) {
    lead.push_back(c);
  }
  if (overtime) lead.push_back({"OTL", "Overtime losses"});
  for (const Column& c : std::initializer_list<Column>{{"GF", "Goals for"},
                                                       {"GA", "Goals against"},
                                                       {"GD", "Goal difference"},
                                                       {"Pts", "Points"}}) {
    lead.push_back(c);
  }
  return lead;
}

// The four leading columns match the cells that ClubPage writes before a record's figures.
std::string RecordHeader(bool overtime) {
  return HeaderRow(RecordColumns(
      {{"Season", ""}, {"League", ""}, {"Pos", "Position"}, {"Teams", ""}}, overtime));
}

std::string StandingsHeader(bool overtime, bool form) {
  std::vector<Column> columns = RecordColumns({{"Pos", "Position"}, {"Team", ""}}, overtime);
  if (form) columns.push_back({"Form", "Results, oldest first"});
  return HeaderRow(columns);
}

// One of the league's tables: every match with the form strip, or the home or away matches.
std::string StandingsTable(const SiteLeague& league, const ClubPages& pages, SiteVenue venue,
                           const std::string& caption) {
  // The full table shows whole names and the form strip; the home and away tables take short names
  // and no strip. `caption` enters the markup as it is, so the caller escapes it.
  const bool all = venue == SiteVenue::kAll, overtime = league.rule.overtime;
  std::string table = "<div class=\"scroll\"><table class=\"standings\">\n<caption>" + caption +
                      "</caption>\n<thead>" + StandingsHeader(overtime, all) +
                      "</thead>\n<tbody>\n";
  for (const StandingRow& row : league.tables[static_cast<int>(venue)]) {
    // Rows come in table order and carry the team's number from 1, which leads back to its name,
    // key and form.
    const SiteTeam& t = league.teams[static_cast<std::size_t>(row.team - 1)];
    // Appended piece by piece: a row's parts added up first would be copied again and again.
    table.append("<tr><td>")
        .append(std::to_string(row.position))
        .append("</td><th scope=\"row\">")
        .append(ClubLink(pages, t.key, all ? t.name : t.short_name))
        .append("</th>")
        .append(Cells(row, overtime));
    if (all) table.append("<td class=\"strip\">").append(FormStrip(t.form)).append("</td>");
    table += "</tr>\n";
  }
  table += "</tbody>\n</table></div>\n";
  return table;
}

// Sums over a league's matches. A game level after regulation counts as a draw here even where
// overtime settled it, which is why the league page words that figure differently under an
// overtime rule.
struct LeagueSums {
  long matches = 0, draws = 0, goals = 0;
};

LeagueSums SumsOf(const SiteLeague& league) {
  LeagueSums sums;
  for (const MatchRow& m : league.matches) {
    ++sums.matches;
    sums.draws += m.home_outcome == Outcome::kDraw;
    sums.goals += m.home_goals + m.away_goals;
  }
  return sums;
}

// 306 matches with 76 draws give "4.03". Without a draw there is nothing to divide by, so words
// take the figure's place.
std::string MatchesPerDraw(const LeagueSums& sums) {
  return sums.draws == 0 ? "no draw" : Fixed(double(sums.matches) / sums.draws, 2);
}

// The same league (by name) in another season: its page, or "" when it has none.
std::string SameLeague(const SiteData& data, std::size_t season, const std::string& name) {
  // An index past the end gives "", so the page of the last season can ask for s + 1 without a
  // check of its own. Names are compared exactly: a league renamed between two seasons gets no
  // link.
  if (season >= data.seasons.size()) return "";
  for (const SiteLeague& league : data.seasons[season].leagues) {
    if (league.name == name) return LeaguePageName(data.seasons[season].year, league.number);
  }
  return "";
}

// The league's table page, its sections in reading order. `name` and `label` are made ready for
// markup once and reused in titles, captions and chart texts, while the raw league.name serves the
// search in other seasons.
std::string LeaguePage(const SiteData& data, std::size_t s, const SiteLeague& league,
                       const ClubPages& pages) {
  const SiteSeason& season = data.seasons[s];
  const std::string name = Html(league.name), label = Label(season.year);
  const LeagueSums sums = SumsOf(league);
  std::string page =
      PageStart(name + " " + label, name + " " + label + ": the table, home and away, " +
                                        "the rounds and the matches per draw");
  page += "<h1>" + name + " <span class=\"season\">" + label +
          "</span></h1>\n<nav aria-label=\"Seasons\" class=\"seasons\">";
  // The neighbours are those in the list, not the years before and after: with 1995 and 1998
  // loaded, 1998 links back to 1995. Each link shows the label of its own season.
  const std::string before = s > 0 ? SameLeague(data, s - 1, league.name) : "";
  const std::string after = SameLeague(data, s + 1, league.name);
  if (!before.empty())
    page += "<a href=\"" + before + "\" rel=\"prev\">" + Label(data.seasons[s - 1].year) + "</a> ";
  page += "<a href=\"" + OddsPageName(season.year, league.number) + "\">Odds</a>";
  if (!after.empty())
    page += " <a href=\"" + after + "\" rel=\"next\">" + Label(data.seasons[s + 1].year) + "</a>";
  page += "</nav>\n";
  page += "<p class=\"summary\">" + std::to_string(league.teams.size()) + " teams, " +
          std::to_string(sums.matches) + " matches, " + std::to_string(sums.draws) +
          (league.rule.overtime ? " level after regulation" : " draws") + ": <strong>" +
          MatchesPerDraw(sums) + "</strong> matches per draw, " +
          (sums.matches > 0 ? Fixed(double(sums.goals) / sums.matches, 2) : std::string("no")) +
          " goals per match.</p>\n";
  page += "<section aria-labelledby=\"table\"><h2 id=\"table\">Table</h2>\n";
  page += StandingsTable(league, pages, SiteVenue::kAll, name + " " + label);
  page += "<p class=\"note\">" + RuleNote(league) +
          " Form: <span class=\"form\"><span class=\"w\">W</span></span> won, "
          "<span class=\"form\"><span class=\"d\">D</span></span> drawn, "
          "<span class=\"form\"><span class=\"l\">L</span></span> lost" +
          (league.rule.overtime
               ? ", <span class=\"form\"><span class=\"o\">O</span></span> lost after regulation"
               : std::string()) +
          ".</p>\n</section>\n";
  page +=
      "<section aria-labelledby=\"home-away\"><h2 id=\"home-away\">Home and away</h2>\n"
      "<div class=\"pair\">";
  page += StandingsTable(league, pages, SiteVenue::kHome, "Home matches");
  page += StandingsTable(league, pages, SiteVenue::kAway, "Away matches");
  page += "</div></section>\n";
  std::vector<RoundBar> bars;
  // Labels are escaped as they enter the bars, so the description built from them below must not
  // escape them again.
  for (const SiteRound& r : league.rounds) bars.push_back({Html(r.label), r.matches, r.draws});
  page += "<section aria-labelledby=\"rounds\"><h2 id=\"rounds\">Draws round by round</h2>\n";
  std::string description =
      "Matches and draws in each of " + std::to_string(bars.size()) + " rounds:";
  // Puts the chart into words, round by round, in the form " label 3 of 9;" for three draws in
  // nine matches.
  for (const RoundBar& b : bars) {
    description +=
        " " + b.label + " " + std::to_string(b.draws) + " of " + std::to_string(b.matches) + ";";
  }
  page += RoundChart({"Matches and draws per round, " + name + " " + label, description}, bars);
  page +=
      "<p class=\"note\"><span class=\"key matches\">&#9632;</span> matches, "
      "<span class=\"key draws\">&#9632;</span> of them drawn</p>\n</section>\n";
  page += PageEnd();
  return page;
}

// The season's fit beside the bookmakers' prices of the same matches, and what happened.
std::string MarketSection(const SiteLeague& league, const GoalFit& fit) {
  // Three sums over the same matches, each in the order home win, draw, away win. They start at
  // zero and are divided by the number of matches only when the rows are written.
  Probabilities model{}, market{}, happened{};
  long priced = 0;
  // Prices stand at the index of their match. The second bound matters because the list is empty
  // when no archive was read; the section is then left out.
  for (std::size_t i = 0; i < league.matches.size() && i < league.market.size(); ++i) {
    const MatchRow& m = league.matches[i];
    if (!league.market[i] || m.home < 1 || m.away < 1) continue;
    const std::optional<Probabilities> p =
        RemoveMargin(*league.market[i], MarginMethod::kProportional);
    const ScoreForecast f = ForecastMatch(fit, m.home - 1, m.away - 1);
    // A match counts when both the prices and the model give chances. Adding one side without the
    // other would make the means cover different matches.
    if (!p || !f.valid) continue;
    ++priced;
    const double forecast[3] = {f.home_win, f.draw, f.away_win};
    // The index follows the order of `forecast`: a 2-1 score adds 1 to happened[0], a 1-1 score to
    // happened[1].
    const int outcome = m.home_score > m.away_score ? 0 : m.home_score == m.away_score ? 1 : 2;
    for (std::size_t k = 0; k < 3; ++k) {
      model[k] += forecast[k];
      market[k] += (*p)[k];
      happened[k] += static_cast<int>(k) == outcome;
    }
  }
  if (priced == 0) return "";
  std::string section =
      "<section aria-labelledby=\"market\"><h2 id=\"market\">The model beside the market</h2>\n"
      "<div class=\"scroll\"><table class=\"market\">\n<caption>Mean chances over the " +
      std::to_string(priced) + " matches with prices</caption>\n<thead>" +
      HeaderRow({{"", ""}, {"Home win", ""}, {"Draw", ""}, {"Away win", ""}}) +
      "</thead>\n<tbody>\n";
  const std::pair<std::string, const Probabilities*> rows[] = {
      {"Goal model", &model},
      {"Market: " + Html(league.market_source) + ", margin taken out", &market},
      {"What happened", &happened}};
  for (const auto& [label, values] : rows) {
    section += "<tr><th scope=\"row\">" + label + "</th>";
    // Sum to mean in per cent: 12 home wins in 25 priced matches show as 48.0%. The return above
    // for no priced match keeps this from dividing by zero.
    for (double v : *values) section += "<td>" + Fixed(100 * v / priced, 1) + "%</td>";
    section += "</tr>\n";
  }
  return section +
         "</tbody>\n</table></div>\n<p class=\"note\">The model here is fitted to these same "
         "matches; <code>leaguestats odds --backtest</code> scores its forecasts made before "
         "each round against the market's.</p>\n</section>\n";
}

// The odds page of league l in season s. `odds` must run parallel to data.seasons, because both
// are read with the same s and l; its team lists count from 0, unlike the team numbers of the
// tables.
std::string OddsPage(const SiteData& data, const std::vector<OddsSeason>& odds, std::size_t s,
                     std::size_t l) {
  const SiteSeason& season = data.seasons[s];
  const SiteLeague& league = season.leagues[l];
  const std::string name = Html(league.name), label = Label(season.year);
  std::string page = PageStart("Odds: " + name + " " + label,
                               "The goal model of " + name + " " + label + " and its score grid");
  page += "<h1>Odds: " + name + " <span class=\"season\">" + label + "</span></h1>\n";
  page += "<nav aria-label=\"League\" class=\"seasons\"><a href=\"" +
          LeaguePageName(season.year, league.number) + "\">Table</a></nav>\n";
  const OddsLeague& matches = odds[s].leagues[l];
  const int teams = static_cast<int>(matches.keys.size());
  // The full match count is passed, so the fit takes in the whole season and not just the matches
  // before some round.
  const std::vector<ModelMatch> input = FitInput(odds, s, l, matches.matches.size());
  GoalFit fit;
  if (static_cast<int>(input.size()) >= MatchesNeeded(teams)) fit = FitGoalModel(teams, input);
  // The page is finished and returned even without a fit, because the league page links to it in
  // every case.
  if (!fit.converged) {
    page += "<p>Too few matches for the goal model (" + std::to_string(input.size()) + ").</p>\n";
    page += PageEnd();
    return page;
  }
  // Two average sides: the league's own goals and home advantage, nobody's strengths.
  GoalFit average = fit;
  // One entry each is enough, as index 0 plays both sides. Strengths are logarithms: 0 stands for
  // a factor of exp(0) = 1, the league average.
  average.attack.assign(1, 0.0);
  average.defence.assign(1, 0.0);
  const ScoreForecast f = ForecastMatch(average, 0, 0);
  // Scores from 0-0 to 5-5, row by row with the home goals first: 2-1 lies at 2 * 6 + 1 = 13.
  // Higher scores are left out of the grid, while the win and draw chances in the summary come
  // from the forecast itself.
  constexpr int kShown = 6;
  std::vector<double> grid;
  for (int h = 0; h < kShown; ++h) {
    for (int a = 0; a < kShown; ++a) grid.push_back(f.At(h, a));
  }
  page +=
      "<p class=\"summary\">A goal model (Poisson goals from each side's attack and defence "
      "and the home advantage, corrected for the low scores) fitted to the season's " +
      std::to_string(matches.matches.size()) +
      " matches and, with less weight, its clubs' earlier seasons. Between two average "
      "sides: home win <strong>" +
      Fixed(100 * f.home_win, 1) + "%</strong>, draw <strong>" + Fixed(100 * f.draw, 1) +
      "%</strong>, away win <strong>" + Fixed(100 * f.away_win, 1) + "%</strong>; expected goals " +
      Fixed(f.home_goals, 2) + " - " + Fixed(f.away_goals, 2) +
      ". Probabilities, not advice.</p>\n";
  page += "<section aria-labelledby=\"grid\"><h2 id=\"grid\">Score grid</h2>\n";
  std::string description = "Chance of each score in per cent, home goals first:";
  // The grid's 36 chances in words for the chart's description, read back with the same row-by-row
  // index.
  for (int h = 0; h < kShown; ++h) {
    for (int a = 0; a < kShown; ++a) {
      description += " " + std::to_string(h) + "-" + std::to_string(a) + " " +
                     Fixed(100 * grid[static_cast<std::size_t>(h * kShown + a)], 1) + ";";
    }
  }
  page += "<div class=\"heat-box\">" +
          HeatMap({"Score grid between two average sides, " + name + " " + label, description},
                  grid, kShown) +
          "</div>\n</section>\n";
  // Adds nothing when no match has usable prices.
  page += MarketSection(league, fit);
  page +=
      "<section aria-labelledby=\"strengths\"><h2 id=\"strengths\">Strengths</h2>\n"
      "<div class=\"scroll\"><table class=\"strengths\">\n<caption>Attack and defence, strongest "
      "first</caption>\n<thead>" +
      HeaderRow({{"Team", ""},
                 {"Attack", "Goals scored, league average 1.00"},
                 {"Let in", "Goals let in, league average 1.00"}}) +
      "</thead>\n<tbody>\n";
  // Team indices are sorted rather than the teams, since names, attack and defence are separate
  // lists that share one index. The stable sort keeps teams of equal strength in their first
  // order.
  std::vector<int> by_strength(static_cast<std::size_t>(teams));
  for (int t = 0; t < teams; ++t) by_strength[static_cast<std::size_t>(t)] = t;
  // Adding the logarithms of attack and defence ranks a side by both at once: 0.30 and 0.10 come
  // before 0.10 and 0.20.
  std::stable_sort(by_strength.begin(), by_strength.end(), [&](int a, int b) {
    return fit.attack[static_cast<std::size_t>(a)] + fit.defence[static_cast<std::size_t>(a)] >
           fit.attack[static_cast<std::size_t>(b)] + fit.defence[static_cast<std::size_t>(b)];
  });
  for (int t : by_strength) {
    const std::size_t i = static_cast<std::size_t>(t);
    // Back from logarithms to factors of the average. Defence changes its sign because a higher
    // value means fewer goals let in: an attack of 0.20 shows as 1.22, a defence of 0.20 as 0.82.
    page += "<tr><th scope=\"row\">" + Html(matches.names[i]) + "</th><td>" +
            Fixed(std::exp(fit.attack[i]), 2) + "</td><td>" + Fixed(std::exp(-fit.defence[i]), 2) +
            "</td></tr>\n";
  }
  page += "</tbody>\n</table></div>\n<p class=\"note\">Home advantage " +
          Fixed(std::exp(fit.home), 2) + " times the goals; low-score correction " +
          Fixed(fit.rho, 3) + ".</p>\n</section>\n";
  page += PageEnd();
  return page;
}

// One season of the club. The pointers lead into the SiteData being shown, which must outlive this
// and must not change while the page is built.
struct ClubSeason {
  int year = 0;
  const SiteLeague* league = nullptr;
  const StandingRow* row = nullptr;  // its line of the league's table
};

// The club's record against one opponent over all seasons, seen from the club's side.
struct Meetings {
  long played = 0, won = 0, drawn = 0, lost = 0, goals_for = 0, goals_against = 0;
};

// One walk over all seasons collects the club's table rows and its meetings; the chart, the record
// with its total and the head-to-head table are then written from these. The club is found by its
// key, so seasons that call it by another name are still counted.
std::string ClubPage(const SiteData& data, const ArchiveTeam& club, const ClubPages& pages) {
  std::vector<ClubSeason> seasons;
  std::map<std::string, Meetings> meetings;  // by the opponent's key
  for (const SiteSeason& season : data.seasons) {
    for (const SiteLeague& league : season.leagues) {
      int number = 0;
      for (std::size_t t = 0; t < league.teams.size(); ++t) {
        if (league.teams[t].key == club.key) {
          number = static_cast<int>(t + 1);
          seasons.push_back({season.year, &league, &league.Standing(number)});
        }
      }
      // The club did not play in this league that season, so its matches have nothing to add.
      if (number == 0) continue;
      for (const MatchRow& m : league.matches) {
        if (m.home < 1 || m.away < 1 || (m.home != number && m.away != number)) continue;
        if (m.home == m.away) continue;  // a team against itself meets no opponent
        const bool home = m.home == number;
        const SiteTeam& other =
            league.teams[static_cast<std::size_t>((home ? m.away : m.home) - 1)];
        // Summed by the opponent's key, so one that changed its name stays a single line. A first
        // meeting starts from zeros.
        Meetings& sum = meetings[other.key];
        ++sum.played;
        // Match rows are written from the home side and are turned round when the club was away: a
        // 2-1 home win then counts as lost, with 1 goal for and 2 against.
        const Outcome outcome = home ? m.home_outcome : Reversed(m.home_outcome);
        sum.won += outcome == Outcome::kWin;
        sum.drawn += outcome == Outcome::kDraw;
        sum.lost += outcome == Outcome::kLoss;
        sum.goals_for += home ? m.home_goals : m.away_goals;
        sum.goals_against += home ? m.away_goals : m.home_goals;
      }
    }
  }
  // One season with an overtime rule gives the whole table the extra column. Header, rows and
  // total all use this flag, so they keep the same number of cells.
  bool overtime = false;
  for (const ClubSeason& c : seasons) overtime = overtime || c.league->rule.overtime;
  const std::string name = Html(club.name);
  std::string page = PageStart(name, name + ": places, record and meetings season by season");
  page += "<h1>" + name + "</h1>\n";
  std::vector<PlacePoint> points;
  std::string description = name + ", place in each season:";
  // Chart points and description are filled together, so the words name the same seasons in the
  // same order as the picture.
  for (const ClubSeason& c : seasons) {
    points.push_back({c.year, Label(c.year), c.row->position,
                      static_cast<int>(c.league->teams.size()), c.league->name});
    description += " " + Label(c.year) + " " + Html(c.league->name) + " " +
                   std::to_string(c.row->position) + " of " +
                   std::to_string(c.league->teams.size()) + ";";
  }
  page += "<section aria-labelledby=\"places\"><h2 id=\"places\">Places</h2>\n" +
          PlaceChart({"Place season by season, " + name, description}, points) +
          "<p class=\"note\">First place at the top; a change of league breaks the line.</p>\n"
          "</section>\n";
  page +=
      "<section aria-labelledby=\"record\"><h2 id=\"record\">Record</h2>\n"
      "<div class=\"scroll\"><table class=\"record\">\n<caption>" +
      name + " season by season</caption>\n<thead>" + RecordHeader(overtime) +
      "</thead>\n<tbody>\n";
  StandingRow total;
  for (const ClubSeason& c : seasons) {
    const StandingRow& r = *c.row;
    // Pairs each total with the season's figure, so a new field of the record needs its line here
    // to reach the total.
    for (auto [sum, value] : {std::pair{&total.played, r.played},
                              {&total.won, r.won},
                              {&total.drawn, r.drawn},
                              {&total.lost, r.lost},
                              {&total.overtime_lost, r.overtime_lost},
                              {&total.goals_for, r.goals_for},
                              {&total.goals_against, r.goals_against}}) {
      *sum += value;
    }
    // Points are added as each season's own rule gave them: 40 under 2-1-0 and 60 under 3-1-0 make
    // 100, with no conversion to one rule.
    total.points += r.points;
    page += "<tr><th scope=\"row\"><a href=\"" + LeaguePageName(c.year, c.league->number) + "\">" +
            Label(c.year) + "</a></th><td class=\"text\">" + Html(c.league->name) + "</td><td>" +
            std::to_string(r.position) + "</td><td>" + std::to_string(c.league->teams.size()) +
            "</td>" + Cells(r, overtime) + "</tr>\n";
  }
  // Position and number of teams have no meaningful sum; their two cells stay empty but must be
  // there to keep the figures in their columns.
  page += "</tbody>\n<tfoot><tr><th scope=\"row\">Total</th><td class=\"text\">" +
          std::to_string(seasons.size()) + (seasons.size() == 1 ? " season" : " seasons") +
          "</td><td></td><td></td>" + Cells(total, overtime);
  page += "</tr></tfoot>\n</table></div>\n";
  // Seasons run oldest first, so this is the rule of the club's latest season.
  if (!seasons.empty()) page += "<p class=\"note\">" + RuleNote(*seasons.back().league) + "</p>\n";
  page += "</section>\n";
  page +=
      "<section aria-labelledby=\"meetings\"><h2 id=\"meetings\">Head to head</h2>\n"
      "<div class=\"scroll\"><table class=\"meetings\">\n<caption>" +
      name + " against each opponent</caption>\n<thead>" +
      HeaderRow({{"Opponent", ""},
                 {"P", "Played"},
                 {"W", "Won"},
                 {"D", "Drawn"},
                 {"L", "Lost"},
                 {"GF", "Goals for"},
                 {"GA", "Goals against"}}) +
      "</thead>\n<tbody>\n";
  // The pointers lead into `meetings`, which is not changed after this point; sorting moves the
  // entries here and leaves the map alone.
  struct Opponent {
    std::string name;
    std::string folded;  // the order's key, folded once and not at every comparison
    const std::string* key;
    const Meetings* sum;
  };
  std::vector<Opponent> opponents;
  for (const auto& [key, sum] : meetings) {
    std::string opponent = ClubName(data.archive, key);
    std::string folded = FoldName(opponent);
    opponents.push_back({std::move(opponent), std::move(folded), &key, &sum});
  }
  // Opponents whose folded names are equal stay in the order of their keys, as the map gave them,
  // so the page comes out the same each time.
  std::stable_sort(opponents.begin(), opponents.end(),
                   [](const Opponent& a, const Opponent& b) { return a.folded < b.folded; });
  for (const Opponent& o : opponents) {
    page += "<tr><th scope=\"row\">" + ClubLink(pages, *o.key, o.name) + "</th>";
    for (long value : {o.sum->played, o.sum->won, o.sum->drawn, o.sum->lost, o.sum->goals_for,
                       o.sum->goals_against}) {
      page += "<td>" + std::to_string(value) + "</td>";
    }
    page += "</tr>\n";
  }
  page += "</tbody>\n</table></div>\n</section>\n";
  page += PageEnd();
  return page;
}

// The entry page: draws by season, the seasons with links to their leagues, and the clubs. It
// needs the finished ClubPages for its links.
std::string IndexPage(const SiteData& data, const ClubPages& pages) {
  std::string page = PageStart("Seasons and clubs", "Every season's leagues and every club");
  page += "<h1>Seasons and clubs</h1>\n";
  // A single season would make a chart of one bar, so the section starts at two.
  if (data.seasons.size() >= 2) {
    std::vector<RoundBar> bars;
    std::string description = "Matches and draws of every league in each season:";
    for (const SiteSeason& season : data.seasons) {
      LeagueSums all;
      for (const SiteLeague& league : season.leagues) {
        const LeagueSums sums = SumsOf(league);
        all.matches += sums.matches;
        all.draws += sums.draws;
      }
      bars.push_back(
          {Label(season.year), static_cast<int>(all.matches), static_cast<int>(all.draws)});
      description += " " + Label(season.year) + " " + std::to_string(all.draws) + " of " +
                     std::to_string(all.matches) + ";";
    }
    page += "<section aria-labelledby=\"draws\"><h2 id=\"draws\">Draws season by season</h2>\n" +
            RoundChart({"Matches and draws per season", description}, bars) +
            "<p class=\"note\"><span class=\"key matches\">&#9632;</span> matches, "
            "<span class=\"key draws\">&#9632;</span> of them drawn</p>\n</section>\n";
  }
  page +=
      "<section aria-labelledby=\"seasons\"><h2 id=\"seasons\">Seasons</h2>\n"
      "<div class=\"scroll\"><table class=\"index\">\n<caption>Newest first; matches per draw in "
      "brackets</caption>\n<thead>" +
      HeaderRow({{"Season", ""}, {"Leagues", ""}}) + "</thead>\n<tbody>\n";
  // The data run oldest first, so walking backwards puts the newest season on top.
  for (auto s = data.seasons.rbegin(); s != data.seasons.rend(); ++s) {
    page += "<tr><th scope=\"row\">" + Label(s->year) + "</th><td class=\"text\">";
    for (const SiteLeague& league : s->leagues) {
      page += "<a href=\"" + LeaguePageName(s->year, league.number) + "\">" + Html(league.name) +
              "</a> <span class=\"muted\">(" + MatchesPerDraw(SumsOf(league)) + ")</span> ";
    }
    page += "</td></tr>\n";
  }
  page += "</tbody>\n</table></div>\n</section>\n";
  page += "<section aria-labelledby=\"clubs\"><h2 id=\"clubs\">Clubs</h2>\n<ul class=\"clubs\">\n";
  // Pointers are sorted because the archive itself is const and stays in key order, which
  // ClubPagesOf counts on for steady file names. Here the readers get the clubs by folded name.
  std::vector<const ArchiveTeam*> clubs;
  for (const ArchiveTeam& team : data.archive.teams) clubs.push_back(&team);
  std::stable_sort(clubs.begin(), clubs.end(), [](const ArchiveTeam* a, const ArchiveTeam* b) {
    return FoldName(a->name) < FoldName(b->name);
  });
  for (const ArchiveTeam* club : clubs) {
    // The number in brackets is the count of years the archive has for the club.
    page += "<li>" + ClubLink(pages, club->key, club->name) + " <span class=\"muted\">(" +
            std::to_string(club->years.size()) + ")</span></li>\n";
  }
  page += "</ul>\n</section>\n";
  page += PageEnd();
  return page;
}

}  // namespace

// Year and league number make the name, as in "season-1995-2.html". Links and the page's own entry
// both come from here, so a change reaches them together.
std::string LeaguePageName(int year, int league) {
  return "season-" + std::to_string(year) + "-" + std::to_string(league) + ".html";
}

// Keeps the letters a-z and the digits of the folded name; spaces, dots and whatever else the fold
// leaves drop out. The length is checked after each character, so the cut falls at exactly 40. A
// name with nothing left becomes "team". Different clubs can get the same slug, which ClubPagesOf
// sorts out.
std::string ClubSlug(std::string_view name) {
  std::string slug;
  for (char ch : FoldName(name)) {
    if ((ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9')) slug += ch;
    if (slug.size() == 40) break;
  }
  return slug.empty() ? "team" : slug;
}

// Call it with data whose teams are already indexed: file names, links and club pages all go by
// the keys, and without them clubs would have no pages and no history.
std::vector<SitePage> BuildSitePages(const SiteData& data) {
  std::vector<SitePage> site;
  site.push_back({"site.css", std::string(kSiteStyle)});
  const ClubPages pages = ClubPagesOf(data.archive);
  site.push_back({"index.html", IndexPage(data, pages)});
  // Built once for all odds pages, since the fit of one season also draws on the clubs' earlier
  // ones.
  const std::vector<OddsSeason> odds = OddsSeasonsOf(data.archive);
  for (std::size_t s = 0; s < data.seasons.size(); ++s) {
    for (std::size_t l = 0; l < data.seasons[s].leagues.size(); ++l) {
      const SiteLeague& league = data.seasons[s].leagues[l];
      site.push_back({LeaguePageName(data.seasons[s].year, league.number),
                      LeaguePage(data, s, league, pages)});
      site.push_back(
          {OddsPageName(data.seasons[s].year, league.number), OddsPage(data, odds, s, l)});
    }
  }
  for (const ArchiveTeam& club : data.archive.teams) {
    // The lookup needs no check, because ClubPagesOf made an entry for every team of this same
    // list.
    site.push_back({pages.find(club.key)->second, ClubPage(data, club, pages)});
  }
  return site;
}
