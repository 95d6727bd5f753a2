#include "shell/analyst_output.h"

#include "shell/option_table.h"

void AddPointsOption(CLI::App& command, std::optional<PointsRule>& rule) {
  const OptionSpec& spec = TableOption(command, "--points");
  command
      .add_option_function<std::string>(
          spec.name, [&rule](const std::string& text) { rule = ParsePointsRule(text); }, spec.help)
      ->check(
          [](const std::string& text) -> std::string {
            return ParsePointsRule(text) ? "" : "three whole numbers 0 to 99 as W-D-L";
          },
          spec.value)
      ->option_text(spec.value);
}

void AddBomOption(CLI::App& command, bool& bom) {
  AddTableOption(command, "--bom", bom);
}

nlohmann::ordered_json PointsRuleJson(const std::optional<PointsRule>& rule) {
  return rule ? nlohmann::ordered_json(PointsRuleText(*rule)) : nlohmann::ordered_json(nullptr);
}

std::string PointsNote(const std::optional<PointsRule>& rule, bool positions) {
  if (!rule) {
    return std::string("2 points a win, 1 a draw") +
           (positions ? "; positions as in the league table" : "");
  }
  return std::to_string(rule->win) + " points a win, " + std::to_string(rule->draw) + " a draw, " +
         std::to_string(rule->loss) + " a loss" +
         (positions ? "; positions by points, goal difference, goals" : "");
}
