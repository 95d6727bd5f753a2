#include "console/curses_terminal.h"

#define NCURSES_WIDECHAR 1
#include <curses.h>
#include <langinfo.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <clocale>
#include <cstring>
#include <ctime>
#include <string_view>

#include "console/cp437.h"
#include "console/program_exit.h"

namespace {

volatile std::sig_atomic_t g_active = 0;

void RestoreTerminal() {
  if (g_active) {
    g_active = 0;
    endwin();
  }
}

// Restore, then let the signal take its course (end the process, or dump core on a crash).
extern "C" void OnFatalSignal(int sig) {
  RestoreTerminal();
  std::signal(sig, SIG_DFL);
  std::raise(sig);
}

constexpr int kFatalSignals[] = {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGSEGV,
                                 SIGBUS,  SIGFPE, SIGILL, SIGABRT};

// PC colour c as the terminal's colour index: the RGB bit order is reversed, brightness kept.
int TerminalColour(int c) { return (((c & 1) << 2) | (c & 2) | ((c & 4) >> 2)) + (c & 8); }

constexpr int kRows = 25;
constexpr int kColumns = 80;

}  // namespace

CursesTerminal::CursesTerminal() {
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    throw ProgramExit{1, "standard input and output must be a terminal"};
  }
  std::setlocale(LC_ALL, "");
  utf8_ = std::string_view(nl_langinfo(CODESET)) == "UTF-8";
  if (initscr() == nullptr) throw ProgramExit{1, "cannot initialise the terminal"};
  g_active = 1;
  for (int sig : kFatalSignals) std::signal(sig, OnFatalSignal);
  set_escdelay(25);
  cbreak();  // the interrupt key still ends the program until IgnoreInterrupt
  noecho();
  nonl();
  keypad(stdscr, TRUE);
  scrollok(stdscr, FALSE);
  curs_set(0);
  if (has_colors()) {
    start_color();
    bright_colours_ = COLORS >= 16;
    // Pair a + 1 for attribute a (pair 0 cannot be redefined); pair 129 is black on black.
    for (int a = 0; a < 128; ++a) {
      const int fg = a & 15, bg = (a >> 4) & 7;
      init_pair(static_cast<short>(a + 1),
                static_cast<short>(bright_colours_ ? TerminalColour(fg) : TerminalColour(fg & 7)),
                static_cast<short>(TerminalColour(bg)));
    }
  }
}

CursesTerminal::~CursesTerminal() {
  RestoreTerminal();
  for (int sig : kFatalSignals) std::signal(sig, SIG_DFL);
}

void CursesTerminal::Show(const ScreenSnapshot& cells) {
  shown_ = cells;
  Redraw();
}

void CursesTerminal::Redraw() {
  int rows = 0, columns = 0;
  getmaxyx(stdscr, rows, columns);
  const attr_t black = has_colors() ? COLOR_PAIR(1) : A_NORMAL;
  bkgdset(' ' | black);
  erase();
  if (rows < kRows || columns < kColumns) {
    attrset(has_colors() ? COLOR_PAIR(8) : A_NORMAL);  // light grey on black
    mvaddnstr(0, 0, "Please enlarge the terminal to 80x25.", columns);
    refresh();
    return;
  }
  for (int r = 0; r < kRows; ++r) {
    for (int c = 0; c < kColumns; ++c) {
      const std::size_t offset = static_cast<std::size_t>(r * 160 + c * 2);
      const std::uint8_t ch = shown_[offset];
      const std::uint8_t attribute = shown_[offset + 1] & 0x7F;
      attr_t attrs = A_NORMAL;
      short pair = 0;
      if (has_colors()) {
        pair = static_cast<short>(attribute + 1);
        if (!bright_colours_ && (attribute & 8)) attrs |= A_BOLD;
      } else if (attribute == 0) {
        attrs = A_INVIS;
      }
      wchar_t glyph[2] = {0, 0};
      glyph[0] = utf8_ ? static_cast<wchar_t>(Cp437ToUnicode(ch))
                       : static_cast<wchar_t>(static_cast<unsigned char>(Cp437ToAscii(ch)));
      cchar_t cell;
      setcchar(&cell, glyph, attrs, pair, nullptr);
      mvadd_wch(r, c, &cell);  // the bottom-right cell returns ERR, yet is written
    }
  }
  refresh();
}

int CursesTerminal::ReadEvent(int timeout_ms) {
  timeout(timeout_ms);
  for (;;) {
    wint_t ch = 0;
    const int kind = get_wch(&ch);
    if (kind == ERR) return timeout_ms >= 0 ? kNoEvent : kEndOfInput;
    if (kind == KEY_CODE_YES) {
      switch (ch) {
        case KEY_RESIZE:
          Redraw();
          if (timeout_ms >= 0) return kResized;
          continue;
        case KEY_UP: return kExtendedKey + 72;
        case KEY_DOWN: return kExtendedKey + 80;
        case KEY_LEFT: return kExtendedKey + 75;
        case KEY_RIGHT: return kExtendedKey + 77;
        case KEY_HOME: return kExtendedKey + 71;
        case KEY_END: return kExtendedKey + 79;
        case KEY_PPAGE: return kExtendedKey + 73;
        case KEY_NPAGE: return kExtendedKey + 81;
        case KEY_IC: return kExtendedKey + 82;
        case KEY_DC: return kExtendedKey + 83;
        case KEY_ENTER: return 13;
        case KEY_BACKSPACE: return 8;
        default:
          if (ch >= KEY_F(1) && ch <= KEY_F(10)) {
            return kExtendedKey + 59 + static_cast<int>(ch - KEY_F(1));
          }
          continue;  // other special keys carry no PC code
      }
    }
    if (ch == 127) return 8;
    if (ch < 128) return static_cast<int>(ch);
    if (auto byte = UnicodeToCp437(static_cast<char32_t>(ch))) return *byte;
  }
}

std::optional<int> CursesTerminal::PollKey() {
  if (!typed_ahead_.empty()) {
    const int key = typed_ahead_.front();
    typed_ahead_.pop_front();
    return key;
  }
  for (;;) {
    const int event = ReadEvent(0);
    if (event == kNoEvent) return std::nullopt;
    if (event != kResized) return event;
  }
}

int CursesTerminal::WaitKey() {
  if (auto key = PollKey()) return *key;
  return ReadEvent(-1);
}

void CursesTerminal::IgnoreInterrupt() { raw(); }

double CursesTerminal::Now() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

void CursesTerminal::Sleep(double seconds) {
  // Waits in the terminal's input so that a resize redraws at once; keys typed meanwhile
  // are kept for later reads.
  const double deadline = Now() + seconds;
  for (;;) {
    const double left = deadline - Now();
    if (left <= 0) return;
    const int event = ReadEvent(static_cast<int>(left * 1000) + 1);
    if (event == kNoEvent && deadline - Now() > 0.05) {
      // The input failed before its time was up: it is gone, so sleep the rest plainly.
      const double rest = deadline - Now();
      timespec ts{static_cast<time_t>(rest), static_cast<long>((rest - static_cast<time_t>(rest)) * 1e9)};
      while (nanosleep(&ts, &ts) != 0 && errno == EINTR) {
      }
      return;
    }
    if (event >= 0) typed_ahead_.push_back(event);
  }
}

void CursesTerminal::Beep() { beep(); }
