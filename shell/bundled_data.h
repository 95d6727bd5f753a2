// Where the data installed with the programs is: share/leaguestats/<name> beside the program's
// bin/, or, for a program run from its build tree, the copy in its sources.
#pragma once

#include <string>
#include <string_view>

// The directory, or "" when neither is there.
std::string BundledDirectory(std::string_view name, const char* source_copy);
