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
  OffScreenTerminal() = default;
  OffScreenTerminal(std::initializer_list<int> keys) : keys_(keys) {}

  void PushKey(int event) { keys_.push_back(event); }
  void PushText(std::string_view text) {
    for (char ch : text) keys_.push_back(static_cast<unsigned char>(ch));
  }
  void PushExtended(int scan) { keys_.push_back(kExtendedKey + scan); }

  void Show(const ScreenSnapshot& cells) override {
    shown_ = cells;
    ++shows_;
  }
  std::optional<int> PollKey() override {
    if (keys_.empty()) return std::nullopt;
    const int key = keys_.front();
    keys_.pop_front();
    return key;
  }
  int WaitKey() override {
    ++waits_;
    if (keys_.empty()) {
      ran_out_ = true;
      return kEndOfInput;
    }
    const int key = keys_.front();
    keys_.pop_front();
    return key;
  }
  void IgnoreInterrupt() override { interrupt_ignored_ = true; }
  double Now() override { return now_; }
  void Sleep(double seconds) override {
    if (seconds > 0) now_ += seconds;
    slept_ += seconds;
  }
  std::optional<int> WaitKeyFor(double seconds) override {
    if (!keys_.empty()) return PollKey();
    Sleep(seconds);
    return std::nullopt;
  }
  void Beep() override { ++beeps_; }

  std::size_t KeysLeft() const { return keys_.size(); }
  int Shows() const { return shows_; }
  int Waits() const { return waits_; }
  int Beeps() const { return beeps_; }
  double Slept() const { return slept_; }
  bool InterruptIgnored() const { return interrupt_ignored_; }
  // A wait found no key left: the program ended because the keys ran out.
  bool RanOut() const { return ran_out_; }
  const ScreenSnapshot& Shown() const { return shown_; }

 private:
  std::deque<int> keys_;
  ScreenSnapshot shown_{};
  int shows_ = 0, waits_ = 0, beeps_ = 0;
  double now_ = 0, slept_ = 0;
  bool interrupt_ignored_ = false;
  bool ran_out_ = false;
};
