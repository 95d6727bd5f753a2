// One result file of any known layout, told apart by its content: openfootball JSON, or a CSV
// whose header names the football-data.co.uk, "new leagues" or hockey-reference columns.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "import/source_match.h"

// `file` names the source in messages; its stem may be a league code (en.1, E0) for the name
// table, but never decides the layout. Bad input throws ImportError.
std::vector<SourceLeague> ReadSource(const std::string& file, std::string_view bytes);

// The file name without folders and its last extension: "data/en.1.json" -> "en.1".
std::string FileStem(const std::string& file);
