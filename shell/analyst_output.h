// What the scripted outputs for analysts share: `--points W-D-L` with the note that says which
// rule the figures follow, and `--bom` for spreadsheet programs that read CSV as UTF-8 only
// after a byte order mark.
#pragma once

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "stats/points_era.h"
#include "stats/points_rule.h"

// `--points W-D-L`, `W-D-L-OTL` or `era`: parsed into `rule` (a malformed rule is a usage
// error); without it, the `points` of the user's config, when it has one.
void AddPointsOption(CLI::App& command, std::optional<PointsRule>& rule);
// `--bom`.
void AddBomOption(CLI::App& command, bool& bom);

inline constexpr const char* kUtf8Bom = "\xEF\xBB\xBF";

// The JSON field `points_rule`: "W-D-L", null for the program's own rule.
nlohmann::ordered_json PointsRuleJson(const std::optional<PointsRule>& rule);
// The text outputs' note line, without its line end; `positions` says how they are ordered.
std::string PointsNote(const std::optional<PointsRule>& rule, bool positions = true);
