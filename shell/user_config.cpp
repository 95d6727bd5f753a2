/*
 * Turns the config file into a UserConfig in three steps: the environment gives the path, the file
 * is read whole, and the bytes are parsed line by line. LoadUserConfig ties these together and
 * puts the path before the parser's line number, so the user sees "FILE:N: reason". Parsing stops
 * at the first bad line; text from the file passes through Printable before it enters a message.
 */
#include "shell/user_config.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "season/season_file.h"
#include "season/season_validation.h"
#include "system/terminal_text.h"

namespace {

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) {
    text.remove_suffix(1);
  }
  return text;
}

}  // namespace

bool ParseUserConfig(std::string_view bytes, UserConfig& config, std::string& error) {
  int number = 0;
  while (!bytes.empty()) {
    ++number;
    const std::size_t end = bytes.find('\n');
    const std::string_view line = Trimmed(bytes.substr(0, end));
    // The last line may lack its newline. npos must be handled apart here: end + 1 would wrap to
    // 0, nothing would be removed and the loop would not end.
    bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
    if (line.empty() || line.front() == '#') continue;
    const std::size_t equals = line.find('=');
    const std::string where = std::to_string(number) + ": ";
    if (equals == std::string_view::npos) {
      error = where + "'" + Printable(std::string(line)) + "' is no setting; write key = value";
      return false;
    }
    const std::string_view key = Trimmed(line.substr(0, equals));
    const std::string_view value = Trimmed(line.substr(equals + 1));
    if (key != "points") {
      error =
          where + "unknown setting '" + Printable(std::string(key)) + "'; the one known is points";
      return false;
    }
    // A repeated key overwrites the earlier one, so the last `points` line counts.
    config.points = ParsePointsRule(value);
    if (!config.points) {
      error = where + "points '" + Printable(std::string(value)) +
              "' is no rule; write W-D-L (3-1-0), W-D-L-OTL or era";
      return false;
    }
  }
  return true;
}

std::string UserConfigFile() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  // A relative value is passed over as if unset, and HOME is tried next.
  if (config != nullptr && config[0] == '/') return std::string(config) + "/leaguestats/config";
  const char* home = std::getenv("HOME");
  if (home == nullptr || home[0] != '/') return {};
  return std::string(home) + "/.config/leaguestats/config";
}

bool LoadUserConfig(UserConfig& config, std::string& error) {
  const std::string path = UserConfigFile();
  std::error_code code;
  // With an error code exists() does not throw: a path that cannot be checked counts as missing,
  // which is the empty config.
  if (path.empty() || !std::filesystem::exists(path, code)) return true;
  std::string bytes;
  if (!ReadWholeFile(path, bytes)) {
    error = Printable(path) + ": " + ReadFailureReason(path);
    return false;
  }
  if (!ParseUserConfig(bytes, config, error)) {
    error = Printable(path) + ":" + error;
    return false;
  }
  return true;
}
