/*
 * Adds the points and byte order mark options to a command and puts the chosen points rule into
 * words for JSON and text output. An empty rule stands for the program's own, so parsing has to be
 * finished before PointsRuleJson or PointsNote reads it.
 */
#include "shell/analyst_output.h"

#include "shell/option_table.h"
#include "shell/user_config.h"

void AddPointsOption(CLI::App& command, std::optional<PointsRule>& rule) {
  // The callbacks below hold `rule` by reference, so it must outlive the parsing of the command
  // line.
  CLI::Option* option =
      BindOption(command, "--points",
                 [&rule](const std::string& text) { rule = ParsePointsRule(text); })
          ->check(
              [](const std::string& text) -> std::string {
                return ParsePointsRule(text) ? ""
                                             : "W-D-L or W-D-L-OTL (whole numbers 0 to 99) or era";
              },
              "W-D-L")
          ->option_text(TableOption(command, "--points").value);
  // The user's default, only where the command line gives none.
  command.parse_complete_callback([option, &rule] {
    // Counting the option's uses means the config is loaded only without --points; one that cannot
    // be loaded then ends the parse with an error.
    if (option->count() > 0) return;
    UserConfig config;
    std::string error;
    if (!LoadUserConfig(config, error)) throw CLI::ValidationError(error + "; mend or remove it");
    if (config.points) rule = config.points;
  });
}

void AddBomOption(CLI::App& command, bool& bom) {
  BindOption(command, "--bom", bom);
}

nlohmann::ordered_json PointsRuleJson(const std::optional<PointsRule>& rule) {
  return rule ? nlohmann::ordered_json(PointsRuleText(*rule)) : nlohmann::ordered_json(nullptr);
}

std::string PointsNote(const std::optional<PointsRule>& rule, bool positions) {
  if (rule && rule->era) {
    return std::string("points by each season's rule of its time (") + kEraSummary + ")" +
           (positions ? "; positions by points, goal difference, goals" : "");
  }
  if (!rule) {
    return std::string("2 points a win, 1 a draw") +
           (positions ? "; positions as in the league table" : "");
  }
  // A rule of 3-1-0 reads "3 points a win, 1 a draw, 0 a loss".
  return std::to_string(rule->win) + " points a win, " + std::to_string(rule->draw) + " a draw, " +
         std::to_string(rule->loss) + " a loss" +
         (rule->overtime ? ", " + std::to_string(rule->overtime_loss) + " an overtime loss" : "") +
         (positions ? "; positions by points, goal difference, goals" : "");
}
