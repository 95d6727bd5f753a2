// The format guide (docs/season-format.md) is right: each season it shows is a fixture file,
// byte for byte once written in code page 437 with CR LF, that check accepts without a
// warning; the check output it shows is what check prints; its figures are the program's.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>

#include "shell/command_check.h"
#include "support/iconv_text.h"
#include "support/loaded_season.h"

namespace {

const std::string kFormat = LS_FIXTURES "/format";

std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A block of the guide as a season file: code page 437, CR LF.
std::string AsSeasonFile(const std::string& block) {
  const std::string out = IconvText(block, "CP437", "UTF-8");
  std::string crlf;
  for (const char c : out) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  return crlf;
}

// The code block right after each "<!-- kind: name -->" line of the guide, by name.
std::map<std::string, std::string> Blocks(const std::string& guide, const std::string& kind) {
  std::map<std::string, std::string> blocks;
  const std::string marker = "<!-- " + kind + ": ";
  for (std::size_t at = guide.find(marker); at != std::string::npos;
       at = guide.find(marker, at + 1)) {
    const std::size_t name_end = guide.find(" -->\n", at);
    const std::string name = guide.substr(at + marker.size(), name_end - at - marker.size());
    const std::size_t open = name_end + 5;
    EXPECT_EQ(guide.substr(open, 4), "```\n") << name;
    const std::size_t close = guide.find("\n```\n", open + 4);
    blocks[name] = guide.substr(open + 4, close + 1 - (open + 4));
  }
  return blocks;
}

TEST(SeasonFormatGuide, EverySeasonItShowsIsAFixtureThatCheckAccepts) {
  const std::string guide = Read(LS_FIXTURES "/../../docs/season-format.md");
  ASSERT_FALSE(guide.empty());
  const auto seasons = Blocks(guide, "season");
  std::set<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(kFormat)) {
    if (entry.is_regular_file()) files.insert(entry.path().filename().string());
  }
  std::set<std::string> shown;
  for (const auto& [name, block] : seasons) {
    SCOPED_TRACE(name);
    shown.insert(name);
    EXPECT_EQ(AsSeasonFile(block), Read(kFormat + "/" + name));
  }
  EXPECT_EQ(shown, files);
  EXPECT_EQ(shown.size(), 2u);

  std::string out;
  EXPECT_EQ(CheckSeasonFiles(kFormat, {}, false, out), 0) << out;
  EXPECT_EQ(out.find("warning"), std::string::npos) << out;

  const auto outputs = Blocks(guide, "check-output");
  ASSERT_EQ(outputs.count("typo"), 1u);
  out.clear();
  EXPECT_EQ(CheckSeasonFiles(kFormat + "/typo", {}, false, out), 1);
  EXPECT_EQ(out, outputs.at("typo"));
}

TEST(SeasonFormatGuide, ItsFiguresAreThoseOfTheProgram) {
  LoadedSeason football(Read(kFormat + "/Year2025.txt"), "2025");
  EXPECT_EQ(football.s().Sport, 'F');
  const GroupStats& javor = football.s().Stats[1][2].Total;
  EXPECT_EQ(javor.Points, 4);
  EXPECT_EQ(javor.Played, 3);
  EXPECT_EQ(javor.Won, 2);
  EXPECT_EQ(javor.Lost, 1);
  EXPECT_EQ(javor.GoalsFor, 7);
  EXPECT_EQ(javor.GoalsAgainst, 3);
  for (int t = 1; t <= 4; ++t) EXPECT_LE(football.s().Stats[1][t].Total.Points, 4) << t;

  LoadedSeason hockey(Read(kFormat + "/Year2016.txt"), "2016");
  EXPECT_EQ(hockey.s().Sport, 'H');
  // "Bc22": a draw for both, and a goal more for b.
  const GroupStats& vlci = hockey.s().Stats[1][2].Home;
  EXPECT_EQ(vlci.Drawn, 1);
  EXPECT_EQ(vlci.Won, 1);  // "ba52"
  EXPECT_EQ(vlci.GoalsFor, 3 + 5);
  EXPECT_EQ(vlci.GoalsAgainst, 2 + 2);
}

}  // namespace
