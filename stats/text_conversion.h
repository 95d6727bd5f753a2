// glibc's iconv and locale tables, shared by everything that reads names: a character's ASCII
// transliteration and its lower case, by the tables of C.UTF-8 whatever locale the user runs
// in; and UTF-8 decoded into code points.
#pragma once

#include <iconv.h>

#include <optional>
#include <string>
#include <string_view>

// One iconv conversion descriptor, opened once per direction for the whole run.
class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(::iconv_open(to, from)) {}
  ~Converter();
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  // Nothing when the input holds a sequence the source encoding does not have.
  std::optional<std::string> Convert(std::string_view in);

 private:
  iconv_t cd_;
};

// glibc transliterates by the thread's LC_CTYPE; the C locale has no table (ã gives "?"),
// C.UTF-8 has the full one. In force while the object lives.
class TransliterationLocale {
 public:
  TransliterationLocale();
  ~TransliterationLocale();
  TransliterationLocale(const TransliterationLocale&) = delete;
  TransliterationLocale& operator=(const TransliterationLocale&) = delete;

 private:
  void* previous_ = nullptr;
};

// Empty when the bytes are not valid UTF-8.
std::u32string DecodeUtf8(std::string_view utf8);
// Invalid sequences are left out (never the case for text DecodeUtf8 gave).
std::string EncodeUtf8(std::u32string_view text);
// The character as little-endian UTF-32, iconv's input for one character.
std::string EncodeUtf32(char32_t ch);

// Simple Unicode lower case (Ö -> ö, Ж -> ж), and whether a character is a letter or digit of
// any script, by the C.UTF-8 tables.
char32_t LowerCase(char32_t ch);
bool IsLetterOrDigit(char32_t ch);
