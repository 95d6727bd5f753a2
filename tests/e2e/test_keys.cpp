// Every key of the PC key table, pressed in a real terminal, as the console delivers it.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <string>
#include <thread>

#include "e2e/tmux_screen.h"
#include "support/temp_dir.h"

namespace {

using Seconds = std::chrono::duration<double>;

TEST(Keys, EveryKeyArrivesAsItsPcCode) {
  TempDir dir;
  const std::string codes = dir.str() + "/codes";
  TmuxScreen screen;
  screen.Start(LS_KEY_ECHO, dir.str(), {codes});
  const auto until_codes = [&](const std::string& expected) {
    const auto deadline = std::chrono::steady_clock::now() + Seconds(5);
    while (dir.Read("codes") != expected && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return dir.Read("codes");
  };
  ASSERT_EQ(until_codes("ready\n"), "ready\n");

  // The keypad's keys come last: the keypad mode also puts the numeric keypad in application
  // mode, whose ESC O sequences must never read as Esc (which ends the program).
  const struct {
    const char* key;
    const char* codes;
  } table[] = {
      {"Escape", "27"}, {"Up", "0 72"},   {"Down", "0 80"},  {"Left", "0 75"},  {"Right", "0 77"},
      {"Home", "0 71"}, {"End", "0 79"},  {"PPage", "0 73"}, {"NPage", "0 81"}, {"IC", "0 82"},
      {"DC", "0 83"},   {"F1", "0 59"},   {"F2", "0 60"},    {"F3", "0 61"},    {"F4", "0 62"},
      {"F5", "0 63"},   {"F6", "0 64"},   {"F7", "0 65"},    {"F8", "0 66"},    {"F9", "0 67"},
      {"F10", "0 68"},  {"Enter", "13"},  {"BSpace", "8"},   {"C-c", "3"},      {"a", "97"},
      {"Z", "90"},      {"Escape", "27"}, {"KPEnter", "13"}, {"KP0", "48"},     {"KP5", "53"},
      {"KP8", "56"},    {"KP9", "57"},    {"KP/", "47"},     {"KP*", "42"},     {"KP-", "45"},
      {"KP+", "43"},    {"KP.", "46"},
  };
  std::string expected = "ready\n";
  for (const auto& row : table) {
    SCOPED_TRACE(row.key);
    screen.SendKey(row.key);
    for (char ch : std::string(row.codes)) expected += ch == ' ' ? '\n' : ch;
    expected += '\n';
    // One key at a time, so that an Esc is never read as the start of the next key's sequence.
    ASSERT_EQ(until_codes(expected), expected);
  }
  screen.SendText("\xC3\xA9q");  // é is 0x82 in code page 437
  expected += "130\n113\n";
  EXPECT_EQ(until_codes(expected), expected);
  EXPECT_EQ(screen.WaitForExit(), 0);
}

TEST(Keys, InterruptKeyEndsTheProgramUntilItIsIgnored) {
  TempDir dir;
  TmuxScreen screen;
  screen.Start(LS_KEY_ECHO, dir.str(), {dir.str() + "/codes", "interrupt"});
  const auto deadline = std::chrono::steady_clock::now() + Seconds(5);
  while (dir.Read("codes") != "ready\n" && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  screen.SendKey("C-c");
  EXPECT_EQ(screen.WaitForExit(), 128 + SIGINT);
  EXPECT_EQ(dir.Read("codes"), "ready\n");
  EXPECT_EQ(screen.SttyAfter(), screen.SttyBefore());
  EXPECT_EQ(screen.Query("#{alternate_on}"), "0");
  EXPECT_EQ(screen.Query("#{cursor_flag}"), "1");
}

}  // namespace
