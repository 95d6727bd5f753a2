/*
 * Runs a program through the shell and collects its results. The pipe carries standard output
 * only, so standard error goes to a file in a temporary directory and is read once the command has
 * ended.
 */
#include "e2e/run_program.h"

#include <sys/wait.h>

#include <cstdio>

#include "support/temp_dir.h"

// Single quotes keep everything literal except a single quote, which has to close the string, add
// an escaped quote and reopen it: it's becomes 'it'\''s'.
std::string Quote(const std::string& text) {
  std::string quoted = "'";
  for (char ch : text) quoted += ch == '\'' ? std::string("'\\''") : std::string(1, ch);
  return quoted + "'";
}

Outcome RunProgram(const std::string& directory, const std::string& program,
                   const std::vector<std::string>& args) {
  TempDir capture;
  std::string command = "cd " + Quote(directory) + " && " + Quote(program);
  for (const std::string& arg : args) command += " " + Quote(arg);
  command += " 2>" + Quote(capture.str() + "/err") + " </dev/null";
  Outcome run;
  FILE* pipe = ::popen(command.c_str(), "r");
  // The outcome still holds its default status of -1 here.
  if (pipe == nullptr) return run;
  char buffer[4096];
  // Reads to the end before pclose, so a long output cannot block the program on a full pipe.
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
    run.out.append(buffer, n);
  const int status = ::pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.err = capture.Read("err");
  return run;
}
