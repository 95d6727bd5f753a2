// The encodings the sources come in and the one season files are written in: source text as
// UTF-8 (a BOM dropped, ISO-8859-1 recognised), names in code page 437 with the characters it
// lacks turned into their nearest letters, and a plain key for alphabetical order.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// Without a BOM, bytes that are not valid UTF-8 are taken as ISO-8859-1 (old CSV files).
std::string SourceTextToUtf8(std::string_view bytes);

// A name as code page 437 bytes: characters the code page lacks become their transliteration
// (ã -> a, ł -> l, œ -> oe), characters with none are dropped, controls and line ends never
// reach the result, spaces are collapsed and trimmed. `utf8` must be valid UTF-8.
std::string NameToCp437(std::string_view utf8);

// Lower-case ASCII with accents dropped (ü -> u), the key teams are sorted by.
std::string SortKey(std::string_view cp437);
