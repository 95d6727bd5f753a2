// One result file of any known layout, told apart by its content: openfootball JSON, or a CSV
// whose header names the football-data.co.uk, "new leagues" or hockey-reference columns, or
// whose columns the user names.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "import/read_csv_results.h"
#include "import/source_match.h"

// `file` names the source in messages; its stem may be a league code (en.1, E0) for the name
// table, but never decides the layout. `given` (may be null) names a CSV's columns. Bad input
// throws ImportError.
std::vector<SourceLeague> ReadSource(const std::string& file, std::string_view bytes,
                                     const GivenColumns* given = nullptr);

// The file name without folders and its last extension: "data/en.1.json" -> "en.1".
std::string FileStem(const std::string& file);
