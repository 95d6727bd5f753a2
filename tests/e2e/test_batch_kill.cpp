// `import --force` killed with SIGKILL at random moments: after the next run of the program
// (a `check`, which writes nothing of its own) the seasons of the batch are all old or all new,
// never some of each, and the next write leaves nothing of the batch beside them.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <set>
#include <string>

#include "e2e/run_program.h"
#include "support/temp_dir.h"

namespace {

const std::string kProgram = std::string(LS_BINARY_DIR) + "/leaguestats";
const char* const kSources[] = {"D1_9899.csv", "NHL_2016_games.csv", "E0_2324.csv"};

// Every source is given the same league name after its "=", so the first line of a season file, "L
// Old" or "L New", tells which import wrote it.
std::vector<std::string> ImportArgs(const std::string& league) {
  std::vector<std::string> args = {"import", "--force"};
  for (const char* source : kSources) {
    args.push_back(std::string(LS_FIXTURES) + "/import/" + source + "=" + league);
  }
  return args;
}

TEST(BatchKill, EveryRoundEndsAllOldOrAllNewAfterTheNextRun) {
  TempDir dir;
  const auto listing = [&] {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
      names.insert(entry.path().filename().string());
    }
    return names;
  };
  ASSERT_EQ(RunProgram(dir.str(), kProgram, ImportArgs("Old")).status, 0);
  const std::set<std::string> files = listing();  // each season beside its match archive
  std::set<std::string> seasons;
  for (const std::string& name : files) {
    if (name.ends_with(".txt")) seasons.insert(name);
  }
  ASSERT_EQ(seasons.size(), 3u);
  ASSERT_EQ(files.size(), 6u);
  std::vector<std::string> args = ImportArgs("New");
  // The pointers refer to the strings in kProgram and args, so neither may change while the rounds
  // run. execv needs the null at the end.
  std::vector<char*> argv = {const_cast<char*>(kProgram.c_str())};
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);

  // The fixed seed repeats the same delays in every run, though where a kill lands still depends
  // on the machine.
  std::mt19937 random(35);
  int all_old = 0, all_new = 0, said = 0;
  constexpr int kRounds = 200;
  for (int round = 0; round < kRounds; ++round) {
    // The kill follows after 0 to 30 ms. A child that has already finished stays a zombie until
    // waitpid, so its pid cannot have passed to another process.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // _exit leaves the child without flushing stdio buffers copied from the parent or running
      // its exit handlers.
      if (::chdir(dir.str().c_str()) != 0) ::_exit(127);
      if (::freopen("/dev/null", "w", stderr) == nullptr) ::_exit(127);
      ::execv(kProgram.c_str(), argv.data());
      ::_exit(127);
    }
    ::usleep(std::uniform_int_distribution<useconds_t>(0, 30000)(random));
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);

    const Outcome next = RunProgram(dir.str(), kProgram, {"check"});
    said += next.err.find("a run cut short") != std::string::npos;
    int old_files = 0, new_files = 0;
    for (const std::string& season : seasons) {
      const std::string bytes = dir.Read(season);
      old_files += bytes.starts_with("L Old\r\n");
      new_files += bytes.starts_with("L New\r\n");
    }
    // A season that starts with neither line counts for neither side, so a damaged file fails the
    // round too.
    EXPECT_TRUE(old_files == 3 || new_files == 3)
        << "round " << round << ": " << old_files << " old, " << new_files << " new\n"
        << next.err;
    all_old += old_files == 3;
    all_new += new_files == 3;
    // Puts the old batch back for the next round, and is also the write after which no leftovers
    // may remain in the listing.
    ASSERT_EQ(RunProgram(dir.str(), kProgram, ImportArgs("Old")).status, 0);
    EXPECT_EQ(listing(), files) << "round " << round;
  }
  // The split is printed and not checked, since it depends on timing.
  std::printf("%d rounds: %d all old, %d all new (%d finished by the next run)\n", kRounds, all_old,
              all_new, said);
}

}  // namespace
