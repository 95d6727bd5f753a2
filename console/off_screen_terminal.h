// A Terminal without a screen: keys come from a list, the clock is virtual (a sleep only moves
// it forward), nothing is shown. When the list runs dry, input has ended. `print` runs the
// program on it; tests and benchmarks drive the screens with it and read what it counted.
#pragma once

#include <deque>
#include <initializer_list>
#include <string_view>

#include "console/terminal.h"

class OffScreenTerminal : public Terminal {
 public:
  // What the program did with the terminal.
  struct Counts {
    int shows = 0, beeps = 0;
    double slept = 0;  // seconds, the virtual clock's
    bool interrupt_ignored = false;
    bool ran_out = false;  // a wait found no key left: the program ended as the keys ran out
  };

  OffScreenTerminal() = default;
  OffScreenTerminal(std::initializer_list<int> keys) : keys_(keys) {}

  void PushKey(int event) { keys_.push_back(event); }
  void PushText(std::string_view text) {
    for (char ch : text) keys_.push_back(static_cast<unsigned char>(ch));
  }
  void PushExtended(int scan) { keys_.push_back(kExtendedKey + scan); }

  void Show(const ScreenSnapshot& cells) override {
    shown_ = cells;
    ++counted_.shows;
  }
  std::optional<int> PollKey() override {
    if (keys_.empty()) return std::nullopt;
    const int key = keys_.front();
    keys_.pop_front();
    return key;
  }
  int WaitKey() override {
    if (keys_.empty()) {
      counted_.ran_out = true;
      return kEndOfInput;
    }
    const int key = keys_.front();
    keys_.pop_front();
    return key;
  }
  void IgnoreInterrupt() override { counted_.interrupt_ignored = true; }
  double Now() override { return now_; }
  void Sleep(double seconds) override {
    if (seconds > 0) now_ += seconds;
    counted_.slept += seconds;
  }
  std::optional<int> WaitKeyFor(double seconds) override {
    if (!keys_.empty()) return PollKey();
    Sleep(seconds);
    return std::nullopt;
  }
  void Beep() override { ++counted_.beeps; }

  std::size_t KeysLeft() const { return keys_.size(); }
  const Counts& Counted() const { return counted_; }
  const ScreenSnapshot& Shown() const { return shown_; }

 private:
  std::deque<int> keys_;
  ScreenSnapshot shown_{};
  double now_ = 0;
  Counts counted_;
};
