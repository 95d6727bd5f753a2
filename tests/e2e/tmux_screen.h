// Runs a real program inside a private tmux server at 80x25 and reads its screen back cell by
// cell (UTF-8 glyph plus terminal colour indices), so end-to-end tests can check exactly what a
// user's terminal shows. One server per TmuxScreen, killed when it goes out of scope.
//
//   TmuxScreen screen;
//   screen.Start(LS_BINARY_DIR "/leaguestats", dir.str());
//   ASSERT_TRUE(screen.WaitForText("ERROR:"));
//   EXPECT_EQ(screen.Glyph(17, 13), "E");
//   EXPECT_EQ(screen.Colours(17, 13), TmuxScreen::ColoursOf(0x64));
//   screen.SendKey("Escape");
//   EXPECT_EQ(screen.WaitForExit(), 0);
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class TmuxScreen {
 public:
  static constexpr int kColumns = 80;
  static constexpr int kRows = 25;
  // Colour index of a cell drawn in the terminal's default colour (no explicit colour).
  static constexpr int kDefaultColour = -1;
  // Colour given as 24-bit RGB (38;2;r;g;b), which the programs never use.
  static constexpr int kRgbColour = -2;

  struct Cell {
    std::string glyph = " ";  // UTF-8 text of the cell
    int fg = kDefaultColour;  // 0-255 as the terminal's colour index
    int bg = kDefaultColour;
    bool bold = false;
  };

  using Seconds = std::chrono::duration<double>;

  TmuxScreen();
  ~TmuxScreen();
  TmuxScreen(const TmuxScreen&) = delete;
  TmuxScreen& operator=(const TmuxScreen&) = delete;

  // Starts program (absolute path) with args in directory in a window of columns x rows,
  // TERM=tmux-256color and LANG=C.UTF-8; env entries "NAME=value" are exported on top (so
  // "TERM=xterm" or "LANG=C" override). The pane records the program's pid, exit status and
  // `stty -g` before and after, and stays open after the program ends (Ctrl+C included) so
  // its last screen can still be read.
  void Start(const std::string& program, const std::string& directory,
             const std::vector<std::string>& args = {}, const std::vector<std::string>& env = {},
             int columns = kColumns, int rows = kRows);

  // tmux key names ("Escape", "Up", "Down", "Enter", "F1", "C-c", "a", ...), one key each.
  void SendKey(const std::string& name);
  void SendKeys(const std::vector<std::string>& names);
  // Text typed literally, byte for byte.
  void SendText(const std::string& text);
  // Raw bytes given in hex ("ff"), even those that are no valid text.
  void SendHex(const std::string& hex);
  void Resize(int columns, int rows);
  // Ends the tmux server now, as closing the terminal window would: the pane hangs up.
  void Stop();
  // Sends a signal to the program itself (not the wrapper shell).
  void Signal(int signal_number);

  // Polls the screen (every 20 ms) until predicate holds on a fresh capture; false on timeout.
  bool WaitUntil(const std::function<bool(const TmuxScreen&)>& predicate,
                 Seconds timeout = Seconds(5));
  // Until some row contains text (UTF-8).
  bool WaitForText(std::string_view text, Seconds timeout = Seconds(5));
  // Until the screen has not changed for quiet.
  bool WaitStable(Seconds quiet = Seconds(0.3), Seconds timeout = Seconds(5));
  // Waits for the program to end; its exit status (128 + n after signal n), or nullopt on timeout.
  std::optional<int> WaitForExit(Seconds timeout = Seconds(10));
  // The exit status if the program has ended, without waiting.
  std::optional<int> ExitStatus() const;
  // The program's pid (waits briefly until the pane has written it); 0 if unknown.
  int ProgramPid() const;
  // `stty -g` of the pane's terminal before the program started and after it ended.
  std::string SttyBefore() const;
  std::string SttyAfter() const;
  // A tmux format about the pane, e.g. "#{alternate_on}", "#{cursor_flag}", "#{pane_width}".
  std::string Query(const std::string& format) const;

  // Takes a fresh copy of the screen; the accessors below read the last copy.
  void Capture();
  // Columns and rows are 1-based, as the console counts them; outside the screen reads blank.
  const Cell& At(int column, int row) const;
  const std::string& Glyph(int column, int row) const { return At(column, row).glyph; }
  std::pair<int, int> Colours(int column, int row) const;
  // Row as UTF-8 text of its 80 glyphs (or `length` glyphs from `column`).
  std::string RowText(int row) const;
  std::string Text(int column, int row, int length) const;
  // Size of the last capture: 80x25, or the whole window when it is larger.
  int Width() const;
  int Height() const;
  // Every row, one per line: for failure messages.
  std::string Dump() const;
  // The raw lines of the last capture, escapes included.
  const std::vector<std::string>& RawLines() const { return raw_; }

  // What the terminal must show for a PC attribute: (fg, bg) terminal colour indices.
  static std::pair<int, int> ColoursOf(std::uint8_t attribute);
  // UTF-8 of a Unicode code point.
  static std::string Utf8(char32_t code_point);
  // Parses capture-pane -p -e output into rows of cells (exposed for the harness's own checks).
  static std::vector<std::vector<Cell>> Parse(const std::vector<std::string>& lines);

 private:
  std::string Tmux(const std::vector<std::string>& args, bool check = true) const;
  std::string ReadState(const std::string& name) const;

  std::filesystem::path dir_;  // private files: wrapper script, pid, status, stty
  std::string server_;
  bool started_ = false;
  std::vector<std::string> raw_;
  std::vector<std::vector<Cell>> grid_;
};
