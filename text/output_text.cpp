#include "text/output_text.h"

std::string OutputText(std::string_view text) {
  return std::string(text);
}
