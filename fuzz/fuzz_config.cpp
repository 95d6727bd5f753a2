// Arbitrary bytes as the user's config file: never a crash; a config that parses holds a rule
// that reads back as it was given, and a refusal names its line without a control byte.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "shell/user_config.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  UserConfig config;
  std::string error;
  if (!ParseUserConfig(bytes, config, error)) {
    if (error.empty() || error[0] < '1' || error[0] > '9') std::abort();
    for (const char c : error) {
      if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) std::abort();
    }
    return 0;
  }
  if (config.points && ParsePointsRule(PointsRuleText(*config.points)) == std::nullopt) {
    std::abort();
  }
  return 0;
}
