// The user's defaults in ~/.config/leaguestats/config (or $XDG_CONFIG_HOME/leaguestats/config):
// lines `key = value`, `#` comments and blank lines. Only the commands read it; the programs'
// own screens never do. Known keys: `points` (a rule as `--points` takes it: W-D-L or era).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "stats/points_rule.h"

struct UserConfig {
  std::optional<PointsRule> points;
};

// The bytes of a config file; false, with "N: reason" in `error` (N the line), at the first line
// that is not a known key with a valid value.
bool ParseUserConfig(std::string_view bytes, UserConfig& config, std::string& error);

// The path of the user's config file, "" when there is no home to hold one.
std::string UserConfigFile();

// The user's config file read and parsed: a missing file is the empty config; false, with
// "FILE:N: reason", for one that cannot be read or does not parse.
bool LoadUserConfig(UserConfig& config, std::string& error);
