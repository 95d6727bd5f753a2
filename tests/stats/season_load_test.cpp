#include "stats/season_load.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "console/program_exit.h"
#include "console/scripted_terminal.h"
#include "season/league_results.h"
#include "stats/form_series.h"
#include "support/temp_dir.h"

namespace {

TEST(LoadSeasonBytes, ASecondSeasonInTheSameStoreKeepsNothingOfTheFirst) {
  auto store = std::make_unique<SeasonStore>();
  ScriptedTerminal terminal;
  TextConsole console(terminal);
  store->CurrentYear.assign("2005");
  LoadSeasonBytes(*store, console, CrLf({"L Liga", "a Lipa", "b Javor", "01ab21ab21"}));
  EXPECT_EQ(BuildFormSeries(*store, 1, 1).view(), "22");
  EXPECT_EQ(store->Stats[1][1].Total.Won, 2);

  // Same league, other results: the records, the loaded buffer and the series are the new ones.
  LoadSeasonBytes(*store, console, CrLf({"L Liga", "a Lipa", "b Javor", "01ab01"}));
  EXPECT_EQ(store->Stats[1][1].Total.Won, 0);
  EXPECT_EQ(store->Stats[1][1].Total.Lost, 1);
  EXPECT_EQ(BuildFormSeries(*store, 1, 1).view(), "0");
  EXPECT_EQ(std::string(&store->ResultBuffer[1], 4), "ab01");
  EXPECT_EQ(store->Sport, 'F');
  EXPECT_EQ(terminal.Slept(), 0);  // nothing refused, nothing drawn as an error

  EXPECT_THROW(LoadSeasonBytes(*store, console, "L Liga\r\nx\r\n"), ProgramExit);
}

}  // namespace
