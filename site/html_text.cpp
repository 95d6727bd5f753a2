#include "site/html_text.h"

#include "system/terminal_text.h"
#include "text/cp437.h"

std::string Html(std::string_view utf8) {
  const std::string printable = PrintableName(utf8);
  std::string out;
  out.reserve(printable.size());
  for (char ch : printable) {
    switch (ch) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&#39;";
        break;
      default:
        out += ch;
    }
  }
  return out;
}

std::string HtmlGlyphs(std::string_view cp437) {
  return Html(GlyphsAsUtf8(cp437));
}

std::string PageStart(std::string_view title, std::string_view description) {
  // Title and description come escaped from the caller: they are built from escaped parts.
  // The page is written onto this string: room for a page at once, not doubled step by step.
  std::string page;
  page.reserve(16384);
  page +=
      "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
      "<meta name=\"color-scheme\" content=\"light dark\">\n<title>" +
      std::string(title) + "</title>\n<meta name=\"description\" content=\"" +
      std::string(description) +
      "\">\n<link rel=\"stylesheet\" href=\"site.css\">\n</head>\n<body>\n"
      "<header><nav aria-label=\"Site\"><a href=\"index.html\">Seasons and clubs</a></nav>"
      "</header>\n<main>\n";
  return page;
}

std::string PageEnd() {
  return "</main>\n<footer><p>Made by leaguestats from the season files.</p></footer>\n"
         "</body>\n</html>\n";
}
