// Text converted by glibc's iconv, for tests that write or read season files as an editor
// would (UTF-8) or as the programs do (code page 437).
#pragma once

#include <gtest/gtest.h>
#include <iconv.h>

#include <string>

inline std::string IconvText(const std::string& text, const char* to, const char* from) {
  iconv_t cd = iconv_open(to, from);
  std::string in = text, out(text.size() * 4, '\0');
  char* source = in.data();
  char* target = out.data();
  std::size_t in_left = in.size(), out_left = out.size();
  EXPECT_NE(iconv(cd, &source, &in_left, &target, &out_left), static_cast<std::size_t>(-1));
  iconv_close(cd);
  out.resize(out.size() - out_left);
  return out;
}
