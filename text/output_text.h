// The one rule for text on its way into a written output (a text table's cell, a CSV field, a
// JSON string): every writer of outputs passes its text through here, so what is made safe
// for a terminal or a spreadsheet is decided once.
#pragma once

#include <string>
#include <string_view>

// The text as an output shows it. Names reach the outputs as glyphs of a season file or as
// register names checked as UTF-8, so today the text is kept as it is.
std::string OutputText(std::string_view text);
