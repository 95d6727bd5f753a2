// The one escaping rule for outside text (a club register's names, a season's bytes, arguments,
// file names) on its way to a terminal, or into text, CSV or JSON that a terminal may show:
// no byte of it can act on the terminal or reorder what is shown.
#pragma once

#include <string>
#include <string_view>

// C0 controls, DEL and bytes that are no valid UTF-8 become \xNN (each byte; a C1 control
// written in UTF-8 too); Unicode format characters (bidi embeddings, overrides and isolates,
// zero-width characters, the byte order mark, ...) and the line and paragraph separators
// become \u{NNNN}. Printable characters stay as they are; with `keep_line_feed`, a line feed
// stays, so a message of several lines keeps them.
std::string VisibleText(std::string_view text, bool keep_line_feed = false);

// True for a character of Unicode's format category (Cf) or a line or paragraph separator.
bool IsInvisibleFormatCharacter(char32_t code);

// JSON text as a writer made it (C0 controls already escaped): DEL, the C1 controls and the
// characters VisibleText writes as \u{NNNN} become JSON's \uNNNN (a surrogate pair past
// U+FFFF), which a reader takes back as the same characters. Outside strings JSON holds
// only ASCII, so the text stays valid JSON.
std::string JsonVisible(std::string_view json);
