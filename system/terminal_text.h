// Outside text (arguments, file names, bytes of a source) on its way into a message: one rule
// makes it safe to print, so no byte of it can act on the terminal or reorder what is shown.
#pragma once

#include <string>
#include <string_view>

#include "text/visible_text.h"  // the rule itself, which the output writers use too

// VisibleText's rule; a line feed stays, so a message of several lines keeps them.
std::string Printable(std::string_view text);

// The same for a name inside a line: a line feed is escaped too.
std::string PrintableName(std::string_view name);
