/*
 * Converts text through iconv, reads and writes UTF-8 by code point, and looks characters up in
 * one C.UTF-8 locale that is made on first use and then shared. Converter works in chunks of a
 * fixed buffer, and TransliterationLocale switches the calling thread to the shared locale and
 * back. If that locale cannot be made, the thread keeps its own, LowerCase returns its argument
 * and IsLetterOrDigit says no.
 */
#include "stats/text_conversion.h"

#include <locale.h>
#include <wctype.h>

#include <cerrno>

#include "text/utf8.h"

namespace {

locale_t Utf8Locale() {
  static locale_t utf8 = ::newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
  return utf8;
}

}  // namespace

Converter::~Converter() {
  if (cd_ != reinterpret_cast<iconv_t>(-1)) ::iconv_close(cd_);
}

std::optional<std::string> Converter::Convert(std::string_view in) {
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
    // Appended before the result is looked at, since a call that stops on a full buffer has
    // produced output too.
    out.append(buffer, sizeof buffer - dst_left);
    if (r != static_cast<std::size_t>(-1)) {
      if (src_left == 0) break;
      continue;
    }
    // E2BIG only means the buffer is full: 10000 bytes of output take rounds of 4096, 4096 and
    // 1808. Other errors, a sequence cut off at the end among them, give up the whole text.
    if (errno != E2BIG) return std::nullopt;
  }
  return out;
}

TransliterationLocale::TransliterationLocale() {
  // A failed switch returns null, which tells the destructor to restore nothing.
  if (Utf8Locale() != static_cast<locale_t>(0)) previous_ = ::uselocale(Utf8Locale());
}

TransliterationLocale::~TransliterationLocale() {
  if (previous_ != nullptr) ::uselocale(static_cast<locale_t>(previous_));
}

// By text/utf8's sequence reader, which takes what iconv takes (every name is decoded, and an
// iconv call and its copy cost more than the reading).
std::u32string DecodeUtf8(std::string_view utf8) {
  std::u32string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    const auto byte = static_cast<unsigned char>(utf8[i]);
    if (byte < 0x80) {
      out.push_back(byte);
      ++i;
      continue;
    }
    char32_t code = 0;
    const std::size_t n = Utf8SequenceLength(utf8, i, code);
    // One bad sequence drops the whole text, so the result looks the same as for empty input.
    if (n == 0) return {};
    out.push_back(code);
    i += n;
  }
  return out;
}

std::string EncodeUtf8(std::u32string_view text) {
  std::string out;
  for (const char32_t ch : text) {
    // Surrogates and values past Unicode have no UTF-8 form: they are left out.
    if ((ch >= 0xD800 && ch < 0xE000) || ch >= 0x110000) continue;
    AppendUtf8(out, ch);
  }
  return out;
}

std::string EncodeUtf32(char32_t ch) {
  std::string bytes(4, '\0');
  // Lowest byte first: U+0416 becomes 16 04 00 00.
  for (int i = 0; i < 4; ++i) bytes[i] = static_cast<char>((ch >> (8 * i)) & 0xFF);
  return bytes;
}

char32_t LowerCase(char32_t ch) {
  if (Utf8Locale() == static_cast<locale_t>(0)) return ch;
  return static_cast<char32_t>(::towlower_l(static_cast<wint_t>(ch), Utf8Locale()));
}

bool IsLetterOrDigit(char32_t ch) {
  if (Utf8Locale() == static_cast<locale_t>(0)) return false;
  return ::iswalnum_l(static_cast<wint_t>(ch), Utf8Locale()) != 0;
}
