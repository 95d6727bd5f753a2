// The site's pages from seasons written inline: names escaped, file names kept to the folder,
// every picture titled and described, and the same pages for the same seasons.
#include "site/site_pages.h"

#include <gtest/gtest.h>

#include <regex>

#include "site/html_text.h"
#include "site/svg_charts.h"
#include "support/temp_dir.h"

namespace {

TEST(SiteHtml, EscapesMarkupControlsAndBadBytes) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"Plain FC", "Plain FC"},
      {"<script>&\"'", "&lt;script&gt;&amp;&quot;&#39;"},
      {"a\nb", "a\\x0ab"},
      {"\x1b[31m", "\\x1b[31m"},
      {"\xff", "\\xff"},
      {"x\u202Ey", "x\\u{202e}y"},
      {"K\xc3\xb6ln", "K\xc3\xb6ln"},
  };
  for (const auto& c : cases) EXPECT_EQ(Html(c.in), c.out) << c.in;
  EXPECT_EQ(HtmlGlyphs("\x81<"), "\xc3\xbc&lt;");  // CP437 0x81 is u with diaeresis
}

TEST(SiteHtml, FileNamesHoldOnlyFoldedLettersAndDigits) {
  EXPECT_EQ(ClubSlug("1. FC K\xc3\xb6ln"), "1fckoln");
  EXPECT_EQ(ClubSlug("../../etc/passwd"), "etcpasswd");
  EXPECT_EQ(ClubSlug("..."), "team");
  EXPECT_EQ(ClubSlug(std::string(100, 'a')).size(), 40u);
  EXPECT_EQ(LeaguePageName(2024, 3), "season-2024-3.html");
}

TEST(SiteCharts, EveryPictureIsTitledAndDescribed) {
  const ChartText text{"T &amp; x", "D"};
  for (const std::string& svg :
       {PlaceChart(text, {{2024, "2023/24", 3, 18, "L"}, {2025, "2024/25", 1, 18, "L"}}),
        PlaceChart(text, {}), RoundChart(text, {{"01", 9, 3}, {"02", 9, 0}}), RoundChart(text, {}),
        HeatMap(text, std::vector<double>(36, 1.0 / 36), 6)}) {
    EXPECT_NE(svg.find("role=\"img\""), std::string::npos);
    EXPECT_NE(svg.find("<title>T &amp; x</title>"), std::string::npos);
    EXPECT_NE(svg.find("<desc>D</desc>"), std::string::npos);
    EXPECT_EQ(svg.find("nan"), std::string::npos) << svg;
    EXPECT_EQ(svg.find("inf"), std::string::npos) << svg;
  }
}

// A season of two leagues, one with a league name and team names that look like markup.
constexpr const char* kSeason =
    "L <b>Liga</b>\r\n"
    "a Alpha\r\n"
    "b <img src=x>\r\n"
    "c Gamma;Gamma United\r\n"
    "01ab21ca11\r\n"
    "\xc4\xc4\xc4\xc4\r\n"
    "02bc03ac20\r\n"
    "\r\n"
    "L Second\r\n"
    "a Delta\r\n"
    "b Epsilon\r\n"
    "01ab00ba12\r\n";

TEST(SitePages, PagesOfASeasonEscapeNamesAndKeepToTheFolder) {
  TempDir dir;
  dir.Write("Year2021.txt", kSeason);
  const SiteData data = LoadSiteData(dir.str(), nullptr, {});
  ASSERT_EQ(data.seasons.size(), 1u);
  const std::vector<SitePage> pages = BuildSitePages(data);
  const std::regex name("[a-z0-9-]+\\.(html|css)");
  std::vector<std::string> names;
  for (const SitePage& page : pages) {
    names.push_back(page.name);
    EXPECT_TRUE(std::regex_match(page.name, name)) << page.name;
    EXPECT_EQ(page.bytes.find("<img"), std::string::npos) << page.name;
    EXPECT_EQ(page.bytes.find("<b>"), std::string::npos) << page.name;
    if (page.name.ends_with(".html")) {
      EXPECT_TRUE(page.bytes.starts_with("<!DOCTYPE html>\n<html lang=\"en\">")) << page.name;
      // Every header cell says what it heads.
      EXPECT_EQ(std::regex_search(page.bytes, std::regex("<th(?=[ >])(?! scope=)")), false)
          << page.name;
    }
  }
  for (const char* expected : {"site.css", "index.html", "season-2021-1.html", "season-2021-2.html",
                               "odds-2021-1.html", "club-gammaunited.html"}) {
    EXPECT_NE(std::find(names.begin(), names.end(), expected), names.end()) << expected;
  }
  const auto league = std::find_if(
      pages.begin(), pages.end(), [](const SitePage& p) { return p.name == "season-2021-1.html"; });
  EXPECT_NE(league->bytes.find("&lt;img src=x&gt;"), std::string::npos);
  EXPECT_NE(league->bytes.find("&lt;b&gt;Liga&lt;/b&gt;"), std::string::npos);
  // Built twice, the same bytes: what lets a second run leave the pages alone.
  const std::vector<SitePage> again = BuildSitePages(LoadSiteData(dir.str(), nullptr, {}));
  ASSERT_EQ(again.size(), pages.size());
  for (std::size_t i = 0; i < pages.size(); ++i) EXPECT_EQ(again[i].bytes, pages[i].bytes);
}

TEST(SitePages, TableFollowsTheRuleAndTheRoundsCountDraws) {
  TempDir dir;
  dir.Write("Year2021.txt", kSeason);
  SiteChoice choice;
  choice.rule = PointsRule{3, 1, 0};
  const SiteData data = LoadSiteData(dir.str(), nullptr, choice);
  const SiteLeague& league = data.seasons[0].leagues[0];
  // a: W 2-1, D 1-1, W 2-0 -> 7; b: L, L -> 0; c: D, W 3-0, L -> 4.
  const std::vector<StandingRow>& table = league.tables[static_cast<int>(SiteVenue::kAll)];
  ASSERT_EQ(table.size(), 3u);
  EXPECT_EQ(table[0].team, 1);
  EXPECT_EQ(table[0].points, 7);
  EXPECT_EQ(table[1].team, 3);
  EXPECT_EQ(table[1].points, 4);
  EXPECT_EQ(table[2].team, 2);
  EXPECT_EQ(league.Standing(2).position, 3);
  // At home a won both of its matches.
  EXPECT_EQ(league.tables[static_cast<int>(SiteVenue::kHome)][0].team, 1);
  EXPECT_EQ(league.teams[0].form, "212");
  ASSERT_EQ(league.rounds.size(), 2u);
  EXPECT_EQ(league.rounds[0].matches, 2);
  EXPECT_EQ(league.rounds[0].draws, 1);
  EXPECT_EQ(league.rounds[1].draws, 0);
}

}  // namespace
