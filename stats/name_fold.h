// The one rule by which names are compared, wherever they are: case folded, letters without
// their accents (ö = o = oe, ü = u = ue, ß = ss, ł = l, ø = o), punctuation and blanks ignored,
// so "1.FC Köln", "1. FC Koeln" and " 1 fc koln" are one name.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Lower-case ASCII letters and digits, and the lower-case letters of scripts without an ASCII
// transliteration as UTF-8. Bytes that are not UTF-8 count as absent.
std::string FoldName(std::string_view utf8);
// The same for bytes of a season file (code page 437).
std::string FoldCp437Name(std::string_view cp437);
// The folded words of a name, one at a time: the runs of characters that fold to something.
void ForEachFoldedWord(std::string_view utf8, const std::function<void(std::string_view)>& take);
