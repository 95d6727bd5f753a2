#include "import/text_encoding.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "stats/text_conversion.h"
#include "text/cp437.h"
#include "text/utf8.h"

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
  thread_local Converter to_cp437("CP437//TRANSLIT", "UTF-32LE");
  thread_local Converter to_ascii("ASCII//TRANSLIT", "UTF-32LE");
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

// The code page's own byte for a character of 0x80 and above, by a table made once from
// the code page (a scan of all 256 bytes per character was most of the naming's time).
std::optional<char> Cp437Byte(char32_t ch) {
  static const std::vector<std::pair<char32_t, char>> table = [] {
    std::vector<std::pair<char32_t, char>> made;
    for (int b = 0x80; b < 0xFF; ++b) {
      made.emplace_back(Cp437ToUnicode(static_cast<std::uint8_t>(b)), static_cast<char>(b));
    }
    std::sort(made.begin(), made.end());
    return made;
  }();
  const auto it = std::lower_bound(table.begin(), table.end(), std::pair{ch, '\0'});
  if (it == table.end() || it->first != ch) return std::nullopt;
  return it->second;
}

// One character in code page 437: itself, its byte, else its transliteration (kept, for
// iconv is slow and names repeat their letters); "" when it has none.
std::string_view Cp437Form(char32_t ch) {
  static const std::array<std::string, 0x7F> kAscii = [] {
    std::array<std::string, 0x7F> made;
    for (std::size_t c = 0; c < made.size(); ++c) made[c] = std::string(1, static_cast<char>(c));
    return made;
  }();
  if (ch < 0x7F) return kAscii[ch];
  static const std::array<std::string, 0x80> kBytes = [] {
    std::array<std::string, 0x80> made;
    for (std::size_t b = 0; b < made.size(); ++b)
      made[b] = std::string(1, static_cast<char>(0x80 + b));
    return made;
  }();
  if (const std::optional<char> byte = Cp437Byte(ch)) {
    return kBytes[static_cast<unsigned char>(*byte) - 0x80];
  }
  thread_local std::unordered_map<char32_t, std::string> transliterated;
  if (const auto it = transliterated.find(ch); it != transliterated.end()) return it->second;
  // A bound, so that hostile text of every code point does not grow it without end.
  if (transliterated.size() > 4096) transliterated.clear();
  return transliterated.emplace(ch, Transliterate(ch)).first->second;
}

}  // namespace

std::optional<SourceText> DecodeSourceText(std::string_view bytes) {
  SourceText source;
  DropByteOrderMark(bytes);  // UTF-8's; UTF-16's tells the byte order below
  const bool le = bytes.substr(0, 2) == "\xFF\xFE", be = bytes.substr(0, 2) == "\xFE\xFF";
  if (le || be) {
    thread_local Converter from_le("UTF-8", "UTF-16LE");
    thread_local Converter from_be("UTF-8", "UTF-16BE");
    std::optional<std::string> utf8 = (le ? from_le : from_be).Convert(bytes.substr(2));
    if (!utf8) return std::nullopt;
    source.storage = std::move(*utf8);
    source.converted = true;
    return source;
  }
  source.bytes = bytes;
  source.encoding = IsValidUtf8(bytes) ? SourceEncoding::kUtf8 : SourceEncoding::kWindows1252;
  return source;
}

std::string FieldToUtf8(std::string_view field, SourceEncoding encoding) {
  if (encoding == SourceEncoding::kUtf8) return std::string(field);
  // iconv's WINDOWS-1252 refuses the five bytes the code page leaves unassigned; Windows
  // itself reads them as the C1 controls of the same number, which names then drop.
  static constexpr char16_t k80To9F[32] = {
      0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
      0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
      0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
  std::string out;
  out.reserve(field.size() + field.size() / 4);
  for (const char c : field) {
    const auto b = static_cast<unsigned char>(c);
    const char32_t ch = b >= 0x80 && b < 0xA0 ? k80To9F[b - 0x80] : b;
    if (ch < 0x80) {
      out += static_cast<char>(ch);
    } else if (ch < 0x800) {
      out += static_cast<char>(0xC0 | ch >> 6);
      out += static_cast<char>(0x80 | (ch & 0x3F));
    } else {
      out += static_cast<char>(0xE0 | ch >> 12);
      out += static_cast<char>(0x80 | (ch >> 6 & 0x3F));
      out += static_cast<char>(0x80 | (ch & 0x3F));
    }
  }
  return out;
}

std::string SourceTextToUtf8(std::string_view bytes) {
  const std::optional<SourceText> source = DecodeSourceText(bytes);
  if (!source) return {};
  return FieldToUtf8(source->text(), source->encoding);
}

std::string NameToCp437(std::string_view utf8, std::set<char32_t>* dropped) {
  // Invalid UTF-8 gives no name, as DecodeUtf8 gives no text for it.
  if (!IsValidUtf8(utf8)) return {};
  std::string out;
  out.reserve(utf8.size());
  bool pending_space = false;
  const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
  const unsigned char* const end = p + utf8.size();
  while (p < end) {
    // Valid UTF-8: the lead byte tells the length.
    char32_t ch = *p;
    const int length = ch < 0x80 ? 1 : ch < 0xE0 ? 2 : ch < 0xF0 ? 3 : 4;
    if (length > 1) ch &= 0x3F >> (length - 1);
    for (int k = 1; k < length; ++k) ch = ch << 6 | (p[k] & 0x3F);
    p += length;
    if (IsSpace(ch) || ch == '\r' || ch == '\n') {
      pending_space = !out.empty();
      continue;
    }
    if (IsControl(ch)) {
      if (dropped != nullptr) dropped->insert(ch);  // left out too, and said
      continue;
    }
    const std::string_view piece = Cp437Form(ch);
    if (piece.empty()) {
      if (dropped != nullptr) dropped->insert(ch);
      continue;
    }
    if (pending_space) out += ' ';
    pending_space = false;
    out += piece;
  }
  return out;
}

std::string SortKey(std::string_view cp437) {
  // ASCII is its own transliteration: no iconv and no locale switch for most names.
  if (std::all_of(cp437.begin(), cp437.end(),
                  [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
    std::string key(cp437);
    for (char& c : key) {
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return key;
  }
  TransliterationLocale locale;
  thread_local Converter to_ascii("ASCII//TRANSLIT", "UTF-8");
  std::string key = to_ascii.Convert(GlyphsAsUtf8(cp437)).value_or(std::string(cp437));
  for (char& c : key) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return key;
}
