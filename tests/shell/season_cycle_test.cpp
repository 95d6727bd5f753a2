/*
 * Runs the season cycle in temporary directories on an off-screen terminal and checks both ways it
 * can end: with a report result, or with a ProgramExit after the error box is drawn. The first
 * test's three runs share one directory and build on each other: skipped, written, then unchanged
 * because the file is already there.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "console/program_exit.h"
#include "shell/league_stats.h"
#include "support/loaded_season.h"

namespace {

// Binary mode keeps line ends as they are, since the report is compared byte for byte.
std::string ReadFixture(const std::string& name) {
  std::ifstream in(std::string(LS_FIXTURES) + "/ranking/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(RunSeasonCycle, WritesTheReportOnceAndNoFileWhenAskedNot) {
  LoadedSeason season(ReadFixture("Year2024.txt"), "2024");
  const auto report = season.dir.path() / "Info2024.txt";
  const ReportResult skipped =
      RunSeasonCycle(season.loader, "2024", season.console, season.dir.str(), CycleReport::kSkip)
          .report;
  EXPECT_EQ(skipped.status, ReportStatus::kSkipped);
  EXPECT_FALSE(std::filesystem::exists(report));

  // Taken after the skipped run has drawn its screen, so the only difference the next run could
  // show comes from writing the report.
  const ScreenSnapshot screen = season.console.Cells();
  const ReportResult written =
      RunSeasonCycle(season.loader, "2024", season.console, season.dir.str()).report;
  EXPECT_EQ(written.status, ReportStatus::kWritten);
  EXPECT_EQ(written.path, season.dir.str() + "/Info2024.txt");
  EXPECT_EQ(season.dir.Read("Info2024.txt"), ReadFixture("expected_Info2024.txt"));
  EXPECT_EQ(season.console.Cells(), screen);  // the report changes nothing on the screen

  EXPECT_EQ(RunSeasonCycle(season.loader, "2024", season.console, season.dir.str()).report.status,
            ReportStatus::kUnchanged);
}

// The directory is empty, so no season can be loaded. The message keeps its general file pattern,
// while detail names the file tried.
TEST(RunSeasonCycle, ARefusedSeasonEndsInTheErrorBox) {
  TempDir dir;
  SeasonLoader loader;
  OffScreenTerminal terminal;
  TextConsole console(terminal);
  try {
    RunSeasonCycle(loader, "2005", console, dir.str(), CycleReport::kSkip);
    FAIL() << "no error box";
  } catch (const ProgramExit& exit) {
    EXPECT_EQ(exit.status, 1);
    EXPECT_EQ(exit.message, "ERROR: subor Year200?.txt sa nenasiel.");
    EXPECT_EQ(exit.detail, "Year2005.txt: No such file or directory");
  }
  const std::string text = "ERROR: subor Year200?.txt sa nenasiel.";
  EXPECT_EQ(console.RowText(13).substr(16, text.size()), text);
  // The box covers columns 10 to 70 of rows 12 to 14; the cells at 9 and 71 must keep attribute 7,
  // which fixes its width at 61.
  for (int row = 12; row <= 14; ++row) {
    for (int col = 10; col <= 70; ++col) EXPECT_EQ(console.CellAttribute(col, row), 0x64);
    EXPECT_EQ(console.CellAttribute(9, row), 7);
    EXPECT_EQ(console.CellAttribute(71, row), 7);
  }
  EXPECT_DOUBLE_EQ(terminal.Counted().slept, 5.5);
  EXPECT_TRUE(terminal.Counted().interrupt_ignored);

  // The name now exists but is a directory, which must be refused just as a missing file is.
  std::filesystem::create_directory(dir.path() / "Year2005.txt");  // no ordinary file
  EXPECT_THROW(RunSeasonCycle(loader, "2005", console, dir.str(), CycleReport::kSkip), ProgramExit);
}

}  // namespace
