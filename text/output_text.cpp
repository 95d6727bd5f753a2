/*
 * Escapes through VisibleText, whose default turns line feeds into \x0a too.
 */
#include "text/output_text.h"

#include "text/visible_text.h"

std::string OutputText(std::string_view text) {
  return VisibleText(text);
}
