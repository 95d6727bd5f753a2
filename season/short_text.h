// A text with a fixed capacity: storing a longer text keeps its first characters. No
// allocation, so the season store stays plain data of a known size.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

template <std::size_t N>
class ShortText {
 public:
  ShortText() = default;
  ShortText(std::string_view text) { assign(text); }  // NOLINT: a text converts as it is stored

  void assign(std::string_view text) {
    length_ = std::min(text.size(), N);
    std::copy_n(text.begin(), length_, chars_.begin());
  }
  void push_back(char ch) {
    if (length_ < N) chars_[length_++] = ch;
  }
  void clear() { length_ = 0; }
  void resize(std::size_t length) { length_ = std::min(length, N); }

  std::size_t size() const { return length_; }
  bool empty() const { return length_ == 0; }
  static constexpr std::size_t capacity() { return N; }
  // 0-based, as std::string; callers check the length.
  char operator[](std::size_t i) const { return chars_[i]; }
  char& operator[](std::size_t i) { return chars_[i]; }
  std::string_view view() const { return {chars_.data(), length_}; }
  operator std::string_view() const { return view(); }  // NOLINT

  friend bool operator==(const ShortText& a, std::string_view b) { return a.view() == b; }

 private:
  std::array<char, N> chars_{};
  std::size_t length_ = 0;
};
