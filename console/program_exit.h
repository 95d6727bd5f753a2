// The one way to end a program from deep inside: thrown, caught in main, so the terminal is
// restored by destructors on the way out. A message, if any, is printed after the restore.
#pragma once

#include <string>

struct ProgramExit {
  int status = 0;
  std::string message;
};
