/*
 * Fills a Season by hand, draws the title and the league overview on an off-screen console, then
 * reads characters, colours and cursor back. SetLeagues goes first because it zeroes the team
 * counts, SetHome then adds the results behind a league's figure, and Draw comes last. Tests that
 * loop over cases share one store and one console, so they call SetTextMode before each case.
 */
#include "screens/league_overview.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "console/off_screen_terminal.h"
#include "screens/season_title.h"
#include "stats/sport.h"

namespace {

struct Home {
  int won, drawn, lost;
};

class OverviewTest : public ::testing::Test {
 protected:
  // n leagues named "League<L>"; league L's home records spread over teams so no 8-bit counter
  // overflows.
  void SetLeagues(int n, const std::string& year = "2005") {
    store->CurrentYear.assign(year);
    store->LeagueCount = static_cast<std::uint8_t>(n);
    for (int l = 1; l <= n; ++l) {
      // Leagues and teams count from 1. Slot 0 of a league's names holds the name of the league
      // itself.
      store->Names[l][0].assign("League" + std::to_string(l));
      store->TeamCount[l] = 0;
    }
  }
  // Splits the totals into parts of at most 200 per counter, one team per round. {270, 140, 142}
  // gives team 1 200, 140 and 142 and team 2 70, 0 and 0, so TeamCount becomes 2. An all-zero
  // record leaves the league with no teams.
  void SetHome(int league, Home home) {
    int t = 0;
    while (home.won + home.drawn + home.lost > 0) {
      GroupStats& g = store->Stats[league][++t].Home;
      const auto take = [](int& left) {
        const int part = left < 200 ? left : 200;
        left -= part;
        return static_cast<std::uint8_t>(part);
      };
      g.Won = take(home.won);
      g.Drawn = take(home.drawn);
      g.Lost = take(home.lost);
    }
    store->TeamCount[league] = static_cast<std::uint8_t>(t);
  }
  void Draw(char sport = 'F') {
    store->Sport = sport;
    DrawSeasonTitle(*store, console);  // no result characters: football, "Euro.Fotbal"
    DrawLeagueOverview(*store, console);
  }
  // Both columns are 1-based and inclusive, as on the screen, while substr counts from 0.
  std::string Cells(int row, int from, int to) const {
    return console.RowText(row).substr(static_cast<std::size_t>(from - 1),
                                       static_cast<std::size_t>(to - from + 1));
  }

  std::unique_ptr<Season> store = std::make_unique<Season>();
  // Must stand before console, whose initialiser uses it: members are built in the order they are
  // declared.
  OffScreenTerminal terminal;
  TextConsole console{terminal};
};

TEST_F(OverviewTest, RatioTextAndColourBySport) {
  struct Case {
    Home home;
    char sport;
    std::string text;
    std::uint8_t attribute;
  };
  // The figure is home matches per draw: {7, 5, 5} is 17 / 5 = 3.40 and {20, 4, 17} is 41 / 4 =
  // 10.25, shown as 10.3 to stay four characters wide. Without a draw there is nothing to divide
  // by and four line characters appear. Attribute 2 marks a low figure, and the limit depends on
  // the sport: 3.60 is still low for 'H' but not for 'F'.
  const Case cases[] = {
      {{7, 5, 5}, 'F', "3.40", 2},
      {{7, 5, 5}, 'H', "3.40", 2},
      {{8, 5, 5}, 'F', "3.60", 7},
      {{8, 5, 5}, 'H', "3.60", 2},
      {{4, 2, 3}, 'H', "4.50", 2},
      {{10, 4, 5}, 'H', "4.75", 7},
      {{4, 2, 3}, 'F', "4.50", 7},
      {{20, 4, 17}, 'F', "10.3", 7},
      {{270, 140, 142}, 'F', "3.94", 7},
      {{9, 0, 3}, 'F', "\xC4\xC4\xC4\xC4", 7},
      {{9, 0, 3}, 'H', "\xC4\xC4\xC4\xC4", 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text + " " + c.sport);
    console.SetTextMode();
    SetLeagues(1);
    SetHome(1, c.home);
    Draw(c.sport);
    EXPECT_EQ(Cells(13, 15, 20), " " + c.text + std::string(5 - c.text.size(), ' '));
    for (int col = 16; col < 16 + static_cast<int>(c.text.size()); ++col) {
      EXPECT_EQ(console.CellAttribute(col, 13), c.attribute) << "column " << col;
    }
    EXPECT_EQ(console.CurrentAttribute, c.attribute);
    EXPECT_EQ(console.CursorColumn(), 16 + static_cast<int>(c.text.size()));
    EXPECT_EQ(console.CursorRow(), 13);
  }
}

TEST_F(OverviewTest, RowOfOneLeague) {
  SetLeagues(1);
  store->Names[1][0].assign("ENG Premier");
  SetHome(1, {7, 5, 5});
  Draw();
  EXPECT_EQ(Cells(13, 1, 20), "A ENG Premier  3.40 ");
  const std::string attributes = "FF77777777777772222";
  for (int col = 1; col <= 19; ++col) {
    const int expected = attributes[col - 1] == 'F' ? 15 : attributes[col - 1] - '0';
    EXPECT_EQ(console.CellAttribute(col, 13), expected) << "column " << col;
  }
  for (int row = 2; row <= 25; ++row) {
    if (row != 13) {
      EXPECT_EQ(console.RowText(row), std::string(80, ' ')) << "row " << row;
    }
  }
}

TEST_F(OverviewTest, RowsAreCentredWithLettersInOrder) {
  struct Case {
    int leagues, first_row;
  };
  // The first rows follow 13 - (leagues - 1) / 2 in whole numbers: 10 leagues give 13 - 4 = 9.
  // With 24 the list fills rows 2 to 25, right below the title.
  for (const Case c : {Case{1, 13}, Case{10, 9}, Case{24, 2}}) {
    SCOPED_TRACE(c.leagues);
    console.SetTextMode();
    SetLeagues(c.leagues);
    Draw();
    for (int l = 1; l <= c.leagues; ++l) {
      const int row = c.first_row + l - 1;
      EXPECT_EQ(Cells(row, 1, 2), std::string(1, static_cast<char>('A' + l - 1)) + " ");
      EXPECT_EQ(Cells(row, 3, 2 + 6 + std::to_string(l).size()), "League" + std::to_string(l));
    }
    EXPECT_EQ(console.RowText(c.first_row - 1).substr(0, 4), c.first_row == 2 ? "Euro" : "    ");
    if (c.first_row + c.leagues <= 25) {
      EXPECT_EQ(console.RowText(c.first_row + c.leagues), std::string(80, ' '));
    }
  }
  EXPECT_EQ(Cells(25, 1, 3), "X L");
}

TEST_F(OverviewTest, LongNameIsOverwrittenByTheFigureAndBytesStayGlyphs) {
  SetLeagues(1);
  // 20 characters, with an LF and a BEL that must show as glyphs and move nothing.
  store->Names[1][0].assign("ABCDEFGHIJ\nL\aNOPQRST");
  SetHome(1, {7, 5, 5});
  Draw();
  // The name would fill columns 3 to 22. The blank and figure cover columns 15 to 19, including
  // the BEL in column 15, so only the beep count can show that it did not sound.
  EXPECT_EQ(Cells(13, 1, 24), std::string("A ABCDEFGHIJ\nL 3.40RST  "));
  EXPECT_EQ(terminal.Counted().beeps, 0);
  EXPECT_EQ(console.RowText(14), std::string(80, ' '));
}

TEST_F(OverviewTest, SeasonLabelAfterTheTitle) {
  struct Case {
    std::string year, row;
  };
  // The label joins the year before to the last two digits of the current one; 2000 checks the
  // century change and the leading zero.
  const Case cases[] = {{"2010", "Euro.Fotbal 2009/10"},
                        {"2000", "Euro.Fotbal 1999/00"},
                        {"2005", "Euro.Fotbal 2004/05"}};
  for (const Case& c : cases) {
    console.SetTextMode();
    SetLeagues(0, c.year);
    Draw();
    EXPECT_EQ(Cells(1, 1, 20), c.row + " ");
    for (int col = 13; col <= 19; ++col) EXPECT_EQ(console.CellAttribute(col, 1), 3);
  }
}

}  // namespace
