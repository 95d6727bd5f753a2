#include "season/year.h"

// The season opened is always Year<yyyy>.txt, so a copy such as "Year2005 old.txt" must not
// select 2005.
std::optional<Year> Year::OfFileName(std::string_view name) {
  if (name.size() != 12 || !name.starts_with("Year") || !name.ends_with(".txt"))
    return std::nullopt;
  return Parse(name.substr(4, 4));
}

Year Year::Of(std::string_view current_year) {
  if (const std::optional<Year> year = Parse(current_year)) return *year;
  int value = 0;
  for (char ch : current_year) {
    if (ch >= '0' && ch <= '9') value = value * 10 + (ch - '0');
  }
  return Year(value);
}

std::string Year::Label() const {
  const std::string text = Text();
  return std::to_string(value_ - 1) + "/" + text.substr(text.size() < 2 ? 0 : text.size() - 2);
}
