// One text field of a CSV row as the commands write them: quoted, as RFC 4180 has it, only
// when it holds a comma, a quote or a line break.
#pragma once

#include <string>
#include <string_view>

std::string CsvField(std::string_view text);
