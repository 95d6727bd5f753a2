#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "shell/league_stats.h"
#include "support/loaded_season.h"

namespace {

std::string ReadFixture(const std::string& name) {
  std::ifstream in(std::string(LS_FIXTURES) + "/ranking/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(RunSeasonCycle, WritesTheReportOnceAndNoFileWhenAskedNot) {
  LoadedSeason season(ReadFixture("Year2024.txt"), "2024");
  const auto report = season.dir.path() / "Info2024.txt";
  const ReportResult skipped =
      RunSeasonCycle(season.s(), season.console, season.dir.str(), CycleReport::kSkip);
  EXPECT_EQ(skipped.status, ReportStatus::kSkipped);
  EXPECT_FALSE(std::filesystem::exists(report));

  const ScreenSnapshot screen = season.s().ScreenSnapshot;
  const ReportResult written = RunSeasonCycle(season.s(), season.console, season.dir.str());
  EXPECT_EQ(written.status, ReportStatus::kWritten);
  EXPECT_EQ(written.path, season.dir.str() + "/Info2024.txt");
  EXPECT_EQ(season.dir.Read("Info2024.txt"), ReadFixture("expected_Info2024.txt"));
  EXPECT_EQ(season.s().ScreenSnapshot, screen);  // the report changes nothing on the screen

  EXPECT_EQ(RunSeasonCycle(season.s(), season.console, season.dir.str()).status,
            ReportStatus::kUnchanged);
}

}  // namespace
