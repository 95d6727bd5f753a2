#include "stats/name_fold.h"

#include <unordered_map>

#include "stats/text_conversion.h"
#include "text/cp437.h"
#include "text/utf8.h"

namespace {

// What one character adds to a folded name: its transliteration's letters and digits, else
// the lower-case letter itself, else nothing. Worked out once per character a run meets.
const std::string& FoldedCharacter(char32_t ch) {
  thread_local std::unordered_map<char32_t, std::string> known;
  const auto found = known.find(ch);
  if (found != known.end()) return found->second;
  thread_local Converter to_ascii("ASCII//TRANSLIT", "UTF-32LE");
  const char32_t lower = LowerCase(ch);
  std::string folded;
  {
    TransliterationLocale locale;
    if (const std::optional<std::string> ascii = to_ascii.Convert(EncodeUtf32(lower));
        ascii && ascii->find('?') == std::string::npos) {
      for (const char c : *ascii) {
        if (c >= 'a' && c <= 'z') folded += c;
        if (c >= 'A' && c <= 'Z') folded += static_cast<char>(c - 'A' + 'a');
        if (c >= '0' && c <= '9') folded += c;
      }
    }
  }
  if (folded.empty() && IsLetterOrDigit(lower)) folded = EncodeUtf8(std::u32string(1, lower));
  return known.emplace(ch, std::move(folded)).first->second;
}

// "oe" is how ö is written without its dots (as "ae", "ue" are ä, ü): the e goes, so that
// Koeln, Köln and Koln fold alike.
void Append(std::string& out, char c) {
  if (c == 'e' && !out.empty() && (out.back() == 'a' || out.back() == 'o' || out.back() == 'u')) {
    return;
  }
  out += c;
}

void AppendCharacter(std::string& out, char32_t ch) {
  if (ch < 0x80) {
    if (ch >= 'A' && ch <= 'Z') ch += 'a' - 'A';
    if ((ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9')) Append(out, static_cast<char>(ch));
    return;
  }
  for (const char c : FoldedCharacter(ch)) Append(out, c);
}

// Each character of the name, or none when it is no valid UTF-8 (as DecodeUtf8 gives none):
// read in place, as every name read is folded.
template <typename Take>
void ForEachCharacter(std::string_view utf8, const Take& take) {
  if (!IsValidUtf8(utf8)) return;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto byte = static_cast<unsigned char>(utf8[i]);
    char32_t code = byte;
    i += byte < 0x80 ? 1 : Utf8SequenceLength(utf8, i, code);
    take(code);
  }
}

}  // namespace

std::string FoldName(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  ForEachCharacter(utf8, [&](char32_t ch) { AppendCharacter(out, ch); });
  return out;
}

std::string FoldCp437Name(std::string_view cp437) {
  std::string out;
  out.reserve(cp437.size());
  for (const char c : cp437) AppendCharacter(out, Cp437ToUnicode(static_cast<std::uint8_t>(c)));
  return out;
}

void ForEachFoldedWord(std::string_view utf8, const std::function<void(std::string_view)>& take) {
  std::string word;
  ForEachCharacter(utf8, [&](char32_t ch) {
    const bool folds = ch < 0x80
                           ? (ch >= '0' && ch <= '9') || ((ch | 0x20) >= 'a' && (ch | 0x20) <= 'z')
                           : !FoldedCharacter(ch).empty();
    if (folds) {
      AppendCharacter(word, ch);
    } else if (!word.empty()) {
      take(word);
      word.clear();
    }
  });
  if (!word.empty()) take(word);
}
