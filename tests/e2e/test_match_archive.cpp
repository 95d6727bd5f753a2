// The match archive as a user meets it, through the real binary: import writes it beside the
// season, every command that lists matches carries it, and a hand edit of the season since is
// said once and the rows it no longer fits are left out.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "e2e/run_program.h"
#include "support/temp_dir.h"

namespace {

const std::string kProgram = std::string(LS_BINARY_DIR) + "/leaguestats";
const std::string kDownload = std::string(LS_FIXTURES) + "/market/E0_2005-06.csv";

TEST(ArchiveFromOutside, ImportWritesItAndEveryCommandReadsIt) {
  TempDir dir;
  const Outcome imported = RunProgram(dir.str(), kProgram, {"import", kDownload});
  ASSERT_EQ(imported.status, 0) << imported.err;
  ASSERT_TRUE(dir.Exists("Year2006.matches.csv"));
  EXPECT_EQ(dir.Read("Year2006.matches.csv").substr(0, 30), "version,league,order,home,away");

  const Outcome matches = RunProgram(dir.str(), kProgram, {"matches", "--format", "json"});
  ASSERT_EQ(matches.status, 0) << matches.err;
  const nlohmann::json rows = nlohmann::json::parse(matches.out)["matches"];
  ASSERT_EQ(rows.size(), 380u);
  for (const auto& row : rows) {  // every match its date, matchday and the source's prices
    ASSERT_TRUE(row["date"].is_string()) << row.dump();
    ASSERT_TRUE(row["matchday"].is_number()) << row.dump();
    ASSERT_TRUE(row["odds"]["B365H"].is_number()) << row.dump();
  }
  EXPECT_EQ(rows.front()["date"], "2005-08-13");
  EXPECT_LE(rows.front()["date"], rows.back()["date"]);

  const Outcome exported = RunProgram(dir.str(), kProgram, {"export"});
  ASSERT_EQ(exported.status, 0) << exported.err;
  EXPECT_EQ(nlohmann::json::parse(exported.out)["matches"].size(), 380u);

  const Outcome checked = RunProgram(dir.str(), kProgram, {"check"});
  EXPECT_EQ(checked.status, 0);
  EXPECT_NE(checked.out.find("Year2006.matches.csv: 380 matches of 380 with dates or odds"),
            std::string::npos)
      << checked.out;

  // A result changed by hand: the first match group's home score.
  std::string season = dir.Read("Year2006.txt");
  std::size_t at = season.find("\r\n01");
  ASSERT_NE(at, std::string::npos);
  at += 6;  // the first group's home score: "\r\n01" and the two letters
  season[at] = season[at] == '9' ? '8' : static_cast<char>(season[at] + 1);
  dir.Write("Year2006.txt", season);
  const Outcome edited = RunProgram(dir.str(), kProgram, {"matches"});
  EXPECT_EQ(edited.status, 0);
  EXPECT_NE(edited.err.find("Year2006.matches.csv: 1 of 380 matches no longer fit its season "
                            "file (edited since?) and is left out: row 2"),
            std::string::npos)
      << edited.err;
  const Outcome backtest = RunProgram(dir.str(), kProgram, {"odds", "--backtest"});
  EXPECT_EQ(backtest.status, 0) << backtest.err;
  EXPECT_NE(backtest.out.find("The market: 379 of these matches have prices"), std::string::npos)
      << backtest.out;
}

}  // namespace
