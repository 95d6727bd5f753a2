// Outside text (arguments, file names, bytes of a source) on its way into a message: one rule
// makes it safe to print, so no byte of it can act on the terminal or reorder what is shown.
#pragma once

#include <string>
#include <string_view>

// C0 controls, DEL and bytes that are no valid UTF-8 become \xNN (each byte; a C1 control
// written in UTF-8 too); Unicode format characters (bidi embeddings, overrides and isolates,
// zero-width characters, the byte order mark, ...) and the line and paragraph separators
// become \u{NNNN}. Printable characters stay as they are; a line feed stays, so a message of
// several lines keeps them.
std::string Printable(std::string_view text);

// The same for a name inside a line: a line feed is escaped too.
std::string PrintableName(std::string_view name);

// True for a character of Unicode's format category (Cf) or a line or paragraph separator.
bool IsInvisibleFormatCharacter(char32_t code);
