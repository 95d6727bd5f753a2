// The one rule for text on its way into a written output (a text table's cell, a CSV field, a
// JSON string): every writer of outputs passes its text through here, so what is made safe
// for a terminal or a spreadsheet is decided once.
#pragma once

#include <string>
#include <string_view>

// The text as a text table or CSV shows it: VisibleText's rule, since a register's names and
// a season's bytes are outside text (JSON takes the same characters as \u escapes instead,
// JsonVisible).
std::string OutputText(std::string_view text);
