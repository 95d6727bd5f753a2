// UTF-8 written from code points.
#pragma once

#include <string>

// Appends the UTF-8 form of code point c.
void AppendUtf8(std::string& out, char32_t c);
