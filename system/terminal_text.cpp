/*
 * Both functions defer to VisibleText; its flag decides whether line feeds survive.
 */
#include "system/terminal_text.h"

#include "text/visible_text.h"

std::string Printable(std::string_view text) {
  return VisibleText(text, true);
}

std::string PrintableName(std::string_view name) {
  return VisibleText(name, false);
}
