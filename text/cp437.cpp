#include "text/cp437.h"

#include <array>
#include <string_view>

#include "text/utf8.h"

namespace {

// Indexed by the byte itself.
constexpr std::array<char32_t, 32> kLow = {
    U' ',      U'\u263A', U'\u263B', U'\u2665', U'\u2666', U'\u2663', U'\u2660', U'\u2022',
    U'\u25D8', U'\u25CB', U'\u25D9', U'\u2642', U'\u2640', U'\u266A', U'\u266B', U'\u263C',
    U'\u25BA', U'\u25C4', U'\u2195', U'\u203C', U'\u00B6', U'\u00A7', U'\u25AC', U'\u21A8',
    U'\u2191', U'\u2193', U'\u2192', U'\u2190', U'\u221F', U'\u2194', U'\u25B2', U'\u25BC'};

// Indexed by the byte minus 0x80, so the order is the mapping: 'é' at index 2 is byte 0x82.
constexpr std::array<char32_t, 128> kHigh = {
    U'Ç', U'ü', U'é', U'â', U'ä', U'à', U'å', U'ç', U'ê', U'ë', U'è', U'ï', U'î', U'ì', U'Ä', U'Å',
    U'É', U'æ', U'Æ', U'ô', U'ö', U'ò', U'û', U'ù', U'ÿ', U'Ö', U'Ü', U'¢', U'£', U'¥', U'₧', U'ƒ',
    U'á', U'í', U'ó', U'ú', U'ñ', U'Ñ', U'ª', U'º', U'¿', U'⌐', U'¬', U'½', U'¼', U'¡', U'«', U'»',
    U'░', U'▒', U'▓', U'│', U'┤', U'╡', U'╢', U'╖', U'╕', U'╣', U'║', U'╗', U'╝', U'╜', U'╛', U'┐',
    U'└', U'┴', U'┬', U'├', U'─', U'┼', U'╞', U'╟', U'╚', U'╔', U'╩', U'╦', U'╠', U'═', U'╬', U'╧',
    U'╨', U'╤', U'╥', U'╙', U'╘', U'╒', U'╓', U'╫', U'╪', U'┘', U'┌', U'█', U'▄', U'▌', U'▐', U'▀',
    U'α', U'ß', U'Γ', U'π', U'Σ', U'σ', U'µ', U'τ', U'Φ', U'Θ', U'Ω', U'δ', U'∞', U'φ', U'ε', U'∩',
    U'≡', U'±', U'≥', U'≤', U'⌠', U'⌡', U'÷', U'≈', U'°', U'∙', U'·', U'√', U'ⁿ', U'²', U'■', U' '};

}  // namespace

char32_t Cp437ToUnicode(std::uint8_t byte) {
  if (byte < 0x20) return kLow[byte];
  if (byte < 0x7F) return byte;
  // 0x7F lies between the two tables and has a glyph of its own.
  if (byte == 0x7F) return U'\u2302';
  return kHigh[byte - 0x80];
}

std::optional<std::uint8_t> UnicodeToCp437(char32_t ch) {
  if (ch >= 0x20 && ch < 0x7F) return static_cast<std::uint8_t>(ch);
  if (ch == U' ' || ch == 0xA0) return std::nullopt;
  // Starts at 1 to pass over the blank of 0x00. The ASCII range was answered above, but 0x7F is
  // searched, so U+2302 gives 0x7F.
  for (int b = 1; b < 256; ++b) {
    if (b >= 0x20 && b < 0x7F) continue;
    if (Cp437ToUnicode(static_cast<std::uint8_t>(b)) == ch) return static_cast<std::uint8_t>(b);
  }
  return std::nullopt;
}

std::optional<std::uint8_t> Cp437TextByte(char32_t ch) {
  // Control characters pass as themselves: a tab gives 0x09 here, while UnicodeToCp437 finds no
  // byte for it.
  if (ch < 0x80) return static_cast<std::uint8_t>(ch);
  if (ch == 0xA0) return 0xFF;  // its glyph is a blank, which the table gives 0x20 already
  // Stops before the last entry, the blank of 0xFF.
  for (std::size_t b = 0; b + 1 < kHigh.size(); ++b) {
    if (kHigh[b] == ch) return static_cast<std::uint8_t>(0x80 + b);
  }
  return std::nullopt;
}

char Cp437ToAscii(std::uint8_t byte) {
  if (byte >= 0x20 && byte < 0x7F) return static_cast<char>(byte);
  switch (byte) {
    case 0xC4:
    case 0xCD:
      return '-';
    case 0xB3:
    case 0xBA:
      return '|';
    case 0xF0:
      return '=';
    case 0x16:
    case 0xDB:
    case 0xDC:
    case 0xDF:
    case 0xFE:
    case 0xB0:
    case 0xB1:
    case 0xB2:
      return '#';
    case 0x07:
    case 0xF9:
    case 0xFA:
      return '.';
    case 0x00:
    case 0xFF:
      return ' ';
    default:
      break;
  }
  if (byte >= 0xB3 && byte <= 0xDA) return '+';
  // Letters with marks read as their base letter.
  constexpr std::u32string_view kMarked = U"ÇüéâäàåçêëèïîìÄÅÉôöòûùÿÖÜáíóúñÑß";
  // Runs parallel to kMarked, 32 characters each: 'é' at index 2 gives 'e'. A letter added to one
  // needs its partner at the same place in the other.
  constexpr std::string_view kBase = "CueaaaaceeeiiiAAEooouuyOUaiounNs";
  const std::size_t i = kMarked.find(Cp437ToUnicode(byte));
  return i == std::u32string_view::npos ? '?' : kBase[i];
}

// Control bytes become glyphs too: 0x0A comes out as U+25D9, not as a line break.
std::string GlyphsAsUtf8(std::string_view cp437) {
  std::string out;
  for (char ch : cp437) AppendUtf8(out, Cp437ToUnicode(static_cast<std::uint8_t>(ch)));
  return out;
}
