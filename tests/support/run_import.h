// `leaguestats import ARGS...` run in the test's process as the command line runs it: its
// status and what it said on standard error.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/command_import.h"

struct ImportRun {
  int status;
  std::string messages;
};

inline ImportRun Import(const std::vector<std::string>& args) {
  CLI::App app{"", "leaguestats"};
  CommandRunner run;
  AddImportCommand(app, run);
  std::vector<const char*> argv = {"leaguestats", "import"};
  for (const std::string& arg : args) argv.push_back(arg.c_str());
  testing::internal::CaptureStderr();
  int status = ParseCommandLine(app, static_cast<int>(argv.size()), argv.data());
  if (status < 0) status = run ? run() : -1;
  return {status, testing::internal::GetCapturedStderr()};
}
