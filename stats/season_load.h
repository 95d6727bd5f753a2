// One load of a season: reading and validating its file, every team's records and the sport.
// Draws nothing and ends nothing: a refused season comes back as its problem.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "season/season.h"
#include "season/season_validation.h"

// What a load gives: the season, or the problem that refused it (file, line, column, the
// error box's text, the English reason).
class SeasonOrProblem {
 public:
  explicit SeasonOrProblem(Season& season) : season_(&season) {}
  explicit SeasonOrProblem(SeasonProblem problem) : problem_(std::move(problem)) {}

  bool loaded() const { return season_ != nullptr; }
  explicit operator bool() const { return loaded(); }
  // Only when loaded: the season, its loader's until that loader's next load.
  Season& season() const { return *season_; }
  Season& operator*() const { return *season_; }
  Season* operator->() const { return season_; }
  // Only when refused.
  const SeasonProblem& problem() const { return problem_; }

 private:
  Season* season_ = nullptr;
  SeasonProblem problem_;
};

// Loads one season after another into the one store it keeps: a season's tables are large,
// and each load takes the memory of the one before (the file's bytes, every league's results)
// rather than making its own. A season it hands out holds until its next load.
class SeasonLoader {
 public:
  SeasonLoader();
  ~SeasonLoader();
  SeasonLoader(SeasonLoader&&) noexcept;
  SeasonLoader& operator=(SeasonLoader&&) noexcept;

  // Year<year>.txt of `directory`; `year` as the season's CurrentYear keeps it.
  SeasonOrProblem Load(std::string_view year, const std::string& directory = ".");
  // The same on bytes already read, for tools that read many season files themselves.
  SeasonOrProblem LoadBytes(std::string_view year, std::string bytes);

 private:
  std::unique_ptr<Season> store_;  // large: off the stack
};
