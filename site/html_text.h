// Text on its way into a page: one rule escapes it, so no name from a file can open a tag, end
// an attribute or hide characters; and the frame every page of the site shares.
#pragma once

#include <string>
#include <string_view>

// UTF-8 as HTML text or attribute value: controls, invisible format characters and bytes that
// are no valid UTF-8 shown as escapes (the messages' rule), then & < > " ' as references.
std::string Html(std::string_view utf8);
// Bytes of a season file (code page 437) the same way, as the screen's glyphs.
std::string HtmlGlyphs(std::string_view cp437);

// A page's start up to its <main>, and its end: the language, the title, the one style sheet.
std::string PageStart(std::string_view title, std::string_view description);
std::string PageEnd();
