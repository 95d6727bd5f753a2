// Where each league's results start, the rule validation walks the lines with: the k-th league's
// results start at the k-th line (from 1) that starts with "0" right after a line whose first
// character is "A".."z" (an empty line taking the first character of the nearest line above).
// Lines past the 15000th are not searched.
#pragma once

#include <string_view>

// The rule a line at a time, for a walk over the lines that does more with them.
class FirstResultLineRule {
 public:
  // Line `text` (at least its first character) is the next line: true when it starts results.
  bool Starts(std::string_view text) {
    const unsigned char first = text.empty() ? previous_ : static_cast<unsigned char>(text[0]);
    const bool starts =
        !text.empty() && first == '0' && has_previous_ && previous_ >= 65 && previous_ <= 122;
    previous_ = first;  // an empty line passes on the one above
    has_previous_ = true;
    return starts;
  }

 private:
  unsigned char previous_ = 0;  // first character of the line before; none before line 1
  bool has_previous_ = false;
};
