#include "import/text_encoding.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "console/cp437.h"
#include "console/screen_text.h"
#include "stats/text_conversion.h"

namespace {

bool IsControl(char32_t ch) {
  return ch < 0x20 || (ch >= 0x7F && ch < 0xA0);
}

bool IsSpace(char32_t ch) {
  return ch == ' ' || ch == '\t' || ch == 0xA0 || (ch >= 0x2000 && ch <= 0x200A) || ch == 0x202F ||
         ch == 0x3000;
}

// One character's stand-in: nothing when neither code page 437 nor ASCII has one, so no "?"
// appears where the source had a letter.
std::string Transliterate(char32_t ch) {
  TransliterationLocale locale;
  static Converter to_cp437("CP437//TRANSLIT", "UTF-32LE");
  static Converter to_ascii("ASCII//TRANSLIT", "UTF-32LE");
  const std::string in = EncodeUtf32(ch);
  for (Converter* converter : {&to_cp437, &to_ascii}) {
    const std::optional<std::string> out = converter->Convert(in);
    if (!out || out->find('?') != std::string::npos) continue;
    bool clean = true;
    for (unsigned char b : *out) clean = clean && b >= 0x20 && b != 0x7F && b != 0xFF;
    if (clean) return *out;
  }
  return {};
}

}  // namespace

std::string SourceTextToUtf8(std::string_view bytes) {
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
  if (IsValidUtf8(bytes)) return std::string(bytes);
  static Converter latin1("UTF-8", "ISO-8859-1");
  return latin1.Convert(bytes).value_or(std::string());  // every byte is ISO-8859-1
}

std::string NameToCp437(std::string_view utf8) {
  // Most names are ASCII, which is its own code point: no decoding for them.
  const bool ascii = std::all_of(utf8.begin(), utf8.end(),
                                 [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  const std::u32string text = ascii ? std::u32string(utf8.begin(), utf8.end()) : DecodeUtf8(utf8);
  std::string out;
  bool pending_space = false;
  for (char32_t ch : text) {
    if (IsSpace(ch) || ch == '\r' || ch == '\n') {
      pending_space = !out.empty();
      continue;
    }
    if (IsControl(ch)) continue;
    std::string piece;
    if (ch < 0x7F) {
      piece.assign(1, static_cast<char>(ch));
    } else if (const std::optional<std::uint8_t> byte = UnicodeToCp437(ch);
               byte && *byte >= 0x80 && *byte != 0xFF) {
      piece.assign(1, static_cast<char>(*byte));
    } else {
      piece = Transliterate(ch);
    }
    if (piece.empty()) continue;
    if (pending_space) out += ' ';
    pending_space = false;
    out += piece;
  }
  return out;
}

std::string SortKey(std::string_view cp437) {
  TransliterationLocale locale;
  static Converter to_ascii("ASCII//TRANSLIT", "UTF-8");
  std::string key = to_ascii.Convert(GlyphsAsUtf8(cp437)).value_or(std::string(cp437));
  for (char& c : key) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return key;
}
