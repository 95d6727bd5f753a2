#include "import/text_encoding.h"

#include <iconv.h>
#include <locale.h>

#include <cerrno>
#include <cstdint>
#include <vector>

#include "console/cp437.h"
#include "console/screen_text.h"

namespace {

// One iconv conversion descriptor, opened once per direction for the whole run.
class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(::iconv_open(to, from)) {}
  ~Converter() {
    if (cd_ != reinterpret_cast<iconv_t>(-1)) ::iconv_close(cd_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  // Nothing when the input holds a sequence the source encoding does not have.
  std::optional<std::string> Convert(std::string_view in) {
    if (cd_ == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
    ::iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    std::string out;
    char* src = const_cast<char*>(in.data());
    std::size_t src_left = in.size();
    char buffer[4096];
    while (true) {
      char* dst = buffer;
      std::size_t dst_left = sizeof buffer;
      const std::size_t r = ::iconv(cd_, src_left ? &src : nullptr, &src_left, &dst, &dst_left);
      out.append(buffer, sizeof buffer - dst_left);
      if (r != static_cast<std::size_t>(-1)) {
        if (src_left == 0) break;
        continue;
      }
      if (errno != E2BIG) return std::nullopt;
    }
    return out;
  }

 private:
  iconv_t cd_;
};

// glibc transliterates by the thread's LC_CTYPE; the C locale has no table (ã gives "?"),
// C.UTF-8 has the full one, whatever locale the user runs in.
class TransliterationLocale {
 public:
  TransliterationLocale() {
    static locale_t utf8 = ::newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
    if (utf8 != static_cast<locale_t>(0)) previous_ = ::uselocale(utf8);
  }
  ~TransliterationLocale() {
    if (previous_ != static_cast<locale_t>(0)) ::uselocale(previous_);
  }
  TransliterationLocale(const TransliterationLocale&) = delete;
  TransliterationLocale& operator=(const TransliterationLocale&) = delete;

 private:
  locale_t previous_ = static_cast<locale_t>(0);
};

std::u32string DecodeUtf8(std::string_view utf8) {
  static Converter to_utf32("UTF-32LE", "UTF-8");
  const std::optional<std::string> wide = to_utf32.Convert(utf8);
  std::u32string out;
  if (!wide) return out;
  for (std::size_t i = 0; i + 3 < wide->size(); i += 4) {
    const auto* b = reinterpret_cast<const unsigned char*>(wide->data() + i);
    out.push_back(static_cast<char32_t>(b[0] | b[1] << 8 | b[2] << 16 | b[3] << 24));
  }
  return out;
}

std::string EncodeUtf32(char32_t ch) {
  std::string bytes(4, '\0');
  for (int i = 0; i < 4; ++i) bytes[i] = static_cast<char>((ch >> (8 * i)) & 0xFF);
  return bytes;
}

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

bool IsValidUtf8(std::string_view bytes) {
  static Converter check("UTF-8", "UTF-8");
  return check.Convert(bytes).has_value();
}

std::string SourceTextToUtf8(std::string_view bytes) {
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
  if (IsValidUtf8(bytes)) return std::string(bytes);
  static Converter latin1("UTF-8", "ISO-8859-1");
  return latin1.Convert(bytes).value_or(std::string());  // every byte is ISO-8859-1
}

std::string NameToCp437(std::string_view utf8) {
  TransliterationLocale locale;
  std::string out;
  bool pending_space = false;
  for (char32_t ch : DecodeUtf8(utf8)) {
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
