// The one way to end a program from deep inside: thrown, caught in main, so the terminal is
// restored by destructors on the way out. A message, if any, is printed after the restore.
#pragma once

#include <string>
#include <utility>

struct ProgramExit {
  ProgramExit(int status_ = 0, std::string message_ = {}, std::string detail_ = {})
      : status(status_), message(std::move(message_)), detail(std::move(detail_)) {}

  int status = 0;
  std::string message;
  std::string detail;  // when set, printed in place of the message (says where, in English)
};
