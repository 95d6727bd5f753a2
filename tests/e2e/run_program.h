// A program run with no terminal, as a script runs it: its status, standard output and
// standard error.
#pragma once

#include <string>
#include <vector>

struct Outcome {
  int status = -1;
  std::string out, err;
};

// `text` quoted for the shell, whatever it holds.
std::string Quote(const std::string& text);

// Runs `program` with `args` in `directory`, standard input from /dev/null.
Outcome RunProgram(const std::string& directory, const std::string& program,
                   const std::vector<std::string>& args);
