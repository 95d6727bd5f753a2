// One text field of a CSV row as the commands write them: outside text made visible (no
// control byte, no bidi character: text/visible_text), then quoted, as RFC 4180 has it, only
// when it holds a comma or a quote.
#pragma once

#include <string>
#include <string_view>

std::string CsvField(std::string_view text);
