// The encodings the sources come in and the one season files are written in: source text as
// UTF-8 (a BOM dropped, UTF-16 with a BOM converted, Windows-1252 recognised), names in code
// page 437 with the characters it lacks turned into their nearest letters, and a plain key for
// alphabetical order.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>

enum class SourceEncoding { kUtf8, kWindows1252 };

// A source's text with its BOM dropped: UTF-16 is converted to UTF-8 (into `storage`), other
// bytes are kept as they are and only told apart, so a UTF-8 file is never copied.
struct SourceText {
  std::string_view bytes;  // the source's own bytes, when they are kept as they are
  std::string storage;     // the converted text, when they are not
  bool converted = false;
  SourceEncoding encoding = SourceEncoding::kUtf8;

  // Never a view kept inside the object: it is moved and a short string would move with it.
  std::string_view text() const { return converted ? std::string_view(storage) : bytes; }
};

// Without a BOM, bytes that are not valid UTF-8 are Windows-1252 (what spreadsheets on
// Windows save). Throws nothing; UTF-16 that does not convert gives nullopt.
std::optional<SourceText> DecodeSourceText(std::string_view bytes);

// One field of a source as UTF-8.
std::string FieldToUtf8(std::string_view field, SourceEncoding encoding);

// The whole source as UTF-8 (for the JSON reader, whose parser wants UTF-8).
std::string SourceTextToUtf8(std::string_view bytes);

// A name as code page 437 bytes: characters the code page lacks become their transliteration
// (ã -> a, ł -> l, œ -> oe), characters with none and controls are dropped (and added to
// `dropped` when given), line ends become spaces, spaces are collapsed and trimmed.
// `utf8` must be valid UTF-8.
std::string NameToCp437(std::string_view utf8, std::set<char32_t>* dropped = nullptr);

// Lower-case ASCII with accents dropped (ü -> u), the key teams are sorted by.
std::string SortKey(std::string_view cp437);
