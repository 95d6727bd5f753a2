#include "console/curses_terminal.h"

#define NCURSES_WIDECHAR 1
#include <curses.h>
#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <term.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <clocale>
#include <cmath>
#include <csignal>
#include <cstring>
#include <ctime>
#include <string_view>
#include <utility>

#include "console/program_exit.h"
#include "console/screen_text.h"
#include "text/cp437.h"

// term.h defines these as macros over the terminfo tables; they clash with ordinary names.
#undef lines
#undef columns

namespace {

constexpr int kRows = 25;
constexpr int kColumns = 80;
// Key codes of our own for the keypad's application-mode sequences: code = base + the
// character the key is labelled with. Above the codes ncurses hands out to extended keys.
constexpr int kKeypadCodeBase = KEY_MAX + 0x400;

// State the signal handlers read: set up before they are installed, plain data only.
volatile std::sig_atomic_t g_active = 0;   // the terminal is in our modes and needs restoring
volatile std::sig_atomic_t g_resized = 0;  // a SIGWINCH came since the last redraw
volatile std::sig_atomic_t g_suspend = 0;  // a SIGTSTP (Ctrl+Z) came: stop at the next wait
int g_wake_pipe[2] = {-1, -1};             // SIGWINCH wakes the input wait through this
termios g_shell_modes{};                   // the tty as we found it
bool g_have_shell_modes = false;
char g_restore_sequence[512];  // what endwin would write: attributes, cursor, keypad, screen
std::size_t g_restore_length = 0;
struct sigaction g_previous[NSIG];

// Terminating signals whose default would leave the terminal in our modes. Ctrl+Z (SIGTSTP)
// is ours too (see OnSuspend): ncurses installs no handler of its own over ours.
constexpr int kFatalSignals[] = {SIGTERM, SIGHUP,  SIGINT,  SIGQUIT, SIGPIPE, SIGALRM,
                                 SIGUSR1, SIGUSR2, SIGXCPU, SIGXFSZ, SIGSEGV, SIGBUS,
                                 SIGFPE,  SIGILL,  SIGABRT, SIGSYS,  SIGTRAP};
// Signals that may arrive at any time, held off while the terminal is restored normally.
constexpr int kAsyncSignals[] = {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGALRM, SIGUSR1, SIGUSR2};

bool IsFault(int sig) {
  return sig == SIGSEGV || sig == SIGBUS || sig == SIGFPE || sig == SIGILL;
}

// Only async-signal-safe calls: the process may be anywhere, inside ncurses included.
void RestoreFromSignal() {
  if (g_have_shell_modes) tcsetattr(STDIN_FILENO, TCSANOW, &g_shell_modes);
  tcflow(STDOUT_FILENO, TCOON);  // output stopped by Ctrl+S would block the write below
  std::size_t written = 0;
  while (written < g_restore_length) {
    const ssize_t n =
        write(STDOUT_FILENO, g_restore_sequence + written, g_restore_length - written);
    if (n > 0) {
      written += static_cast<std::size_t>(n);
    } else if (n < 0 && errno != EINTR) {
      break;
    }
  }
}

extern "C" void OnFatalSignal(int sig, siginfo_t* info, void*) {
  const int saved_errno = errno;
  if (g_active) {
    g_active = 0;
    RestoreFromSignal();
  }
  // Then the signal takes its course under the action it had before: a fault raised by the
  // processor happens again on return; a sent signal is sent again (and stays pending until
  // this handler returns).
  sigaction(sig, &g_previous[sig], nullptr);
  if (!(IsFault(sig) && info != nullptr && info->si_code > 0)) raise(sig);
  errno = saved_errno;
}

// From a signal handler: makes the input wait return at once.
void WakeInputWait() {
  const int saved_errno = errno;
  const char byte = 0;
  [[maybe_unused]] const ssize_t n = write(g_wake_pipe[1], &byte, 1);
  errno = saved_errno;
}

extern "C" void OnResize(int) {
  g_resized = 1;
  WakeInputWait();
}

// The stop itself waits for the input loop, where the terminal can be restored normally.
extern "C" void OnSuspend(int) {
  g_suspend = 1;
  WakeInputWait();
}

int AppendRestoreByte(int ch) {
  if (g_restore_length < sizeof g_restore_sequence) {
    g_restore_sequence[g_restore_length++] = static_cast<char>(ch);
  }
  return ch;
}

void AppendCapability(const char* name) {
  char* value = tigetstr(name);
  if (value != nullptr && value != reinterpret_cast<char*>(-1)) tputs(value, 1, AppendRestoreByte);
}

void BlockAsyncSignals(bool block) {
  sigset_t set;
  sigemptyset(&set);
  for (int sig : kAsyncSignals) sigaddset(&set, sig);
  sigprocmask(block ? SIG_BLOCK : SIG_UNBLOCK, &set, nullptr);
}

// The normal way out: endwin, with the asynchronous signals held off so that one arriving
// meanwhile cannot end the process half-way through the restore.
void RestoreTerminal() {
  BlockAsyncSignals(true);
  if (g_active) {
    g_active = 0;
    endwin();
  }
  BlockAsyncSignals(false);
}

void InstallHandlers() {
  struct sigaction resize {};
  sigemptyset(&resize.sa_mask);
  resize.sa_handler = OnResize;
  sigaction(SIGWINCH, &resize, &g_previous[SIGWINCH]);
  struct sigaction suspend {};
  sigemptyset(&suspend.sa_mask);
  suspend.sa_handler = OnSuspend;
  sigaction(SIGTSTP, &suspend, &g_previous[SIGTSTP]);
  // Started with Ctrl+Z ignored (no job control): it stays ignored.
  if (g_previous[SIGTSTP].sa_handler == SIG_IGN) sigaction(SIGTSTP, &g_previous[SIGTSTP], nullptr);
  for (int sig : kFatalSignals) {
    struct sigaction fatal {};
    sigemptyset(&fatal.sa_mask);
    fatal.sa_sigaction = OnFatalSignal;
    fatal.sa_flags = SA_SIGINFO;
    sigaction(sig, &fatal, &g_previous[sig]);
    // A signal ignored when we started (nohup) stays ignored.
    if (g_previous[sig].sa_handler == SIG_IGN) sigaction(sig, &g_previous[sig], nullptr);
  }
}

void RemoveHandlers() {
  for (int sig : kFatalSignals) {
    struct sigaction current {};
    sigaction(sig, nullptr, &current);
    if ((current.sa_flags & SA_SIGINFO) != 0 && current.sa_sigaction == OnFatalSignal) {
      sigaction(sig, &g_previous[sig], nullptr);
    }
  }
  sigaction(SIGWINCH, &g_previous[SIGWINCH], nullptr);
  sigaction(SIGTSTP, &g_previous[SIGTSTP], nullptr);
}

extern "C" void RestoreAtExit() {
  RestoreTerminal();
}

bool IsUtf8Codeset(std::string_view codeset) {
  return codeset == "UTF-8" || codeset == "utf-8" || codeset == "UTF8" || codeset == "utf8";
}

}  // namespace

CursesTerminal::CursesTerminal() {
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    throw ProgramExit{1, "standard input and output must be a terminal"};
  }
  std::setlocale(LC_ALL, "");
  utf8_ = IsUtf8Codeset(nl_langinfo(CODESET));
  g_have_shell_modes = tcgetattr(STDIN_FILENO, &g_shell_modes) == 0;
  if (g_wake_pipe[0] < 0 && pipe2(g_wake_pipe, O_CLOEXEC | O_NONBLOCK) != 0) {
    throw ProgramExit{1, "cannot set up the terminal"};
  }

  // Our handlers go in before ncurses starts, so ncurses installs none of its own over
  // them (its SIGINT and SIGTERM handlers would exit with status 1) and leaves resizes to us:
  // a resize then wakes the input wait at any moment. Until g_active they do nothing extra.
  InstallHandlers();

  // newterm, unlike initscr, reports an unknown terminal instead of exiting on its own.
  screen_ = newterm(nullptr, stdout, stdin);
  if (screen_ == nullptr) {
    RemoveHandlers();
    throw ProgramExit{1, "cannot use this terminal (is TERM set?)"};
  }
  set_term(screen_);
  // A terminal that cannot place the cursor (TERM=dumb) cannot show the screen at all.
  const char* address = tigetstr("cup");
  if (address == nullptr || address == reinterpret_cast<char*>(-1)) {
    endwin();
    delscreen(screen_);
    screen_ = nullptr;
    RemoveHandlers();
    throw ProgramExit{1, "cannot use this terminal (is TERM set?)"};
  }

  g_restore_length = 0;
  for (const char* name : {"sgr0", "op", "cnorm", "rmkx", "rmcup"}) AppendCapability(name);
  g_active = 1;
  static bool exit_hook = false;
  if (!exit_hook) exit_hook = std::atexit(RestoreAtExit) == 0;

  set_escdelay(25);
  cbreak();  // the interrupt key still ends the program until IgnoreInterrupt
  noecho();
  nonl();
  keypad(stdscr, TRUE);
  // Arrows pressed before the keypad mode was switched on (typed ahead while the program
  // starts) come in the terminal's cursor-mode form; read as ESC [ A they would end it.
  for (const auto& [sequence, code] : {std::pair{"\033[A", KEY_UP},
                                       {"\033[B", KEY_DOWN},
                                       {"\033[C", KEY_RIGHT},
                                       {"\033[D", KEY_LEFT},
                                       {"\033[H", KEY_HOME},
                                       {"\033[F", KEY_END}}) {
    if (key_defined(sequence) == 0) define_key(sequence, code);
  }
  // The keypad mode also puts the numeric keypad in application mode, whose ESC O sequences
  // many terminal descriptions (tmux's, screen's) leave out: read as ESC, O, ... a keypad
  // Enter or digit would be Esc and end the program on the first screen.
  constexpr std::string_view kFinals = "MjklmnoXpqrstuvwxy";   // ESC O + final
  constexpr std::string_view kLabels = "\r*+,-./=0123456789";  // what the key reads as
  for (std::size_t i = 0; i < kFinals.size(); ++i) {
    const char sequence[] = {'\033', 'O', kFinals[i], '\0'};
    if (key_defined(sequence) == 0) define_key(sequence, kKeypadCodeBase + kLabels[i]);
  }
  meta(stdscr, TRUE);
  scrollok(stdscr, FALSE);
  typeahead(-1);  // a refresh is never cut short by waiting keys: the screen is always whole
  curs_set(0);
  SetUpColours();
}

CursesTerminal::~CursesTerminal() {
  RestoreTerminal();
  RemoveHandlers();
  if (screen_ != nullptr) delscreen(screen_);
}

void CursesTerminal::SetUpColours() {
  if (!has_colors() || start_color() != OK) {
    // Monochrome: what can be told apart is bright, inverse and invisible.
    for (int a = 0; a < 128; ++a) {
      CellStyle& style = styles_[static_cast<std::size_t>(a)];
      const int fg = a & 15, bg = (a >> 4) & 7;
      if (fg & 8) style.attributes |= A_BOLD;
      if (bg != 0) style.attributes |= A_REVERSE;
      style.blank = (fg & 7) == bg && !(fg & 8);
    }
    return;
  }
  if (COLORS >= 16 && COLOR_PAIRS > 128) {
    // Pair a + 1 for attribute a: pair 0 cannot be redefined, and attribute 0 needs its own
    // pair for a real black on black.
    for (int a = 0; a < 128; ++a) {
      init_pair(static_cast<short>(a + 1), static_cast<short>(TerminalColour(a & 15)),
                static_cast<short>(TerminalColour((a >> 4) & 7)));
      styles_[static_cast<std::size_t>(a)].pair = static_cast<short>(a + 1);
    }
    return;
  }
  // Eight colours: bright foregrounds as bold, pair 1 + fg + 8 x bg in terminal colours.
  // Where the terminal has fewer pairs (64 leaves out the last), a cell whose glyph is
  // invisible anyway is drawn blank in a pair of the same background.
  const auto pair_of = [](int fg, int bg) { return 1 + fg + 8 * bg; };
  for (int bg = 0; bg < 8; ++bg) {
    for (int fg = 0; fg < 8; ++fg) {
      if (pair_of(fg, bg) < COLOR_PAIRS) {
        init_pair(static_cast<short>(pair_of(fg, bg)), static_cast<short>(fg),
                  static_cast<short>(bg));
      }
    }
  }
  for (int a = 0; a < 128; ++a) {
    CellStyle& style = styles_[static_cast<std::size_t>(a)];
    const int fg = TerminalColour(a & 7), bg = TerminalColour((a >> 4) & 7);
    if (a & 8) style.attributes |= A_BOLD;
    if (pair_of(fg, bg) < COLOR_PAIRS) {
      style.pair = static_cast<short>(pair_of(fg, bg));
    } else if (fg == bg && !(a & 8)) {
      style.pair = static_cast<short>(pair_of(bg == 0 ? 7 : 0, bg));
      style.blank = true;
    }
  }
}

void CursesTerminal::Show(const ScreenSnapshot& cells) {
  shown_ = cells;
  if (g_resized) {
    ApplyResize();  // redraws
  } else {
    Redraw();
  }
}

void CursesTerminal::Suspend() {
  g_suspend = 0;
  RestoreTerminal();
  // Stop as the shell expects, under the default action; with no shell to resume us (an
  // orphaned process group) the kernel discards the stop and we go straight on.
  struct sigaction ours {};
  struct sigaction stop {};
  sigemptyset(&stop.sa_mask);
  stop.sa_handler = SIG_DFL;
  sigaction(SIGTSTP, &stop, &ours);
  raise(SIGTSTP);
  sigaction(SIGTSTP, &ours, nullptr);
  // Back in our modes; the window may have another size by now.
  g_active = 1;
  reset_prog_mode();
  g_resized = 1;
}

void CursesTerminal::ApplyResize() {
  g_resized = 0;
  char drain[64];
  while (read(g_wake_pipe[0], drain, sizeof drain) > 0) {
  }
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
    resize_term(size.ws_row, size.ws_col);
  }
  // The terminal may have kept, cut or moved what it showed: paint every cell again.
  clearok(curscr, TRUE);
  Redraw();
}

void CursesTerminal::Redraw() {
  int rows = 0, columns = 0;
  getmaxyx(stdscr, rows, columns);
  // Everything outside the 80x25 area is blank black, as attribute 0.
  cchar_t blank;
  setcchar(&blank, L" ", static_cast<attr_t>(styles_[0].attributes), styles_[0].pair, nullptr);
  bkgrndset(&blank);
  erase();
  if (rows < kRows || columns < kColumns) {
    const CellStyle& grey = styles_[7];
    attr_set(static_cast<attr_t>(grey.attributes), grey.pair, nullptr);
    mvaddnstr(0, 0, "Please make the window at least 80x25.", columns);
    attr_set(A_NORMAL, 0, nullptr);
    refresh();
    return;
  }
  for (int r = 0; r < kRows; ++r) {
    for (int c = 0; c < kColumns; ++c) {
      const std::size_t offset = static_cast<std::size_t>(r * 160 + c * 2);
      const std::uint8_t ch = shown_[offset];
      const CellStyle& style = styles_[shown_[offset + 1] & 0x7F];
      wchar_t glyph[2] = {L' ', 0};
      if (!style.blank) {
        glyph[0] = utf8_ ? static_cast<wchar_t>(Cp437ToUnicode(ch))
                         : static_cast<wchar_t>(static_cast<unsigned char>(Cp437ToAscii(ch)));
      }
      cchar_t cell;
      setcchar(&cell, glyph, static_cast<attr_t>(style.attributes), style.pair, nullptr);
      mvadd_wch(r, c, &cell);  // the bottom-right cell returns ERR, yet is written
    }
  }
  refresh();
}

int CursesTerminal::TakeReadyKey() {
  timeout(0);
  wint_t ch = 0;
  const int kind = get_wch(&ch);
  if (kind == ERR) return kNoEvent;
  if (kind == KEY_CODE_YES) {
    switch (ch) {
      case KEY_RESIZE:
        ApplyResize();
        return kIgnored;
      case KEY_ENTER:
        return 13;
      case KEY_BACKSPACE:
        return 8;
      default:
        // The PC's extended codes of the cursor and editing keys (the keypad's too).
        static constexpr std::pair<int, int> kExtended[] = {
            {KEY_UP, 72},    {KEY_DOWN, 80},   {KEY_LEFT, 75},  {KEY_RIGHT, 77},
            {KEY_HOME, 71},  {KEY_A1, 71},     {KEY_FIND, 71},  {KEY_END, 79},
            {KEY_C1, 79},    {KEY_SELECT, 79}, {KEY_PPAGE, 73}, {KEY_A3, 73},
            {KEY_NPAGE, 81}, {KEY_C3, 81},     {KEY_IC, 82},    {KEY_DC, 83}};
        for (const auto& [key, code] : kExtended) {
          if (static_cast<int>(ch) == key) return kExtendedKey + code;
        }
        if (ch >= KEY_F(1) && ch <= KEY_F(10)) {
          return kExtendedKey + 59 + static_cast<int>(ch - KEY_F(1));
        }
        if (ch > kKeypadCodeBase && ch < kKeypadCodeBase + 128) {
          return static_cast<int>(ch) - kKeypadCodeBase;
        }
        return kIgnored;  // other special keys carry no PC code
    }
  }
  if (ch == 127) return 8;
  if (ch == 26) {  // Ctrl+Z once the interrupt key is ignored: no SIGTSTP comes then
    Suspend();
    return kIgnored;
  }
  if (ch == 12) {  // Ctrl+L: the terminal may show anything by now; paint every cell again
    clearok(curscr, TRUE);
    Redraw();
    return kIgnored;
  }
  if (ch < 128) return static_cast<int>(ch);
  if (auto byte = UnicodeToCp437(static_cast<char32_t>(ch))) return *byte;
  return kIgnored;
}

int CursesTerminal::ReadEvent(std::optional<double> deadline) {
  for (;;) {
    if (g_suspend) Suspend();
    if (g_resized) ApplyResize();
    if (!input_closed_) {
      const int key = TakeReadyKey();
      if (key == kIgnored) continue;
      if (key != kNoEvent) return key;
    } else if (!deadline) {
      return kEndOfInput;
    }
    int timeout_ms = -1;
    if (deadline) {
      const double left = *deadline - Now();
      if (left <= 0) return input_closed_ ? kEndOfInput : kNoEvent;
      timeout_ms = static_cast<int>(std::min(std::ceil(left * 1000), double{INT_MAX}));
    }
    pollfd waits[2] = {{g_wake_pipe[0], POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}};
    const int ready = poll(waits, input_closed_ ? 1 : 2, timeout_ms);
    if (ready > 0 && waits[0].revents != 0) g_resized = 1;  // drained with the redraw
    if (ready <= 0 || input_closed_ || waits[1].revents == 0) continue;
    const int key = TakeReadyKey();
    if (key == kIgnored) continue;
    if (key != kNoEvent) return key;
    // The input was ready, yet gave nothing: a hang-up or the end of the file, or only bytes
    // that make no key (a stray invalid sequence). A hang-up says so; otherwise the input is
    // gone only if it still reads as ready with nothing left to read.
    if ((waits[1].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0 || AtEndOfInput()) {
      input_closed_ = true;
    }
  }
}

bool CursesTerminal::AtEndOfInput() {
  pollfd input = {STDIN_FILENO, POLLIN, 0};
  int pending = 0;
  return poll(&input, 1, 0) > 0 && input.revents != 0 &&
         (ioctl(STDIN_FILENO, FIONREAD, &pending) != 0 || pending == 0);
}

std::optional<int> CursesTerminal::PollKey() {
  if (!typed_ahead_.empty()) {
    const int key = typed_ahead_.front();
    typed_ahead_.pop_front();
    return key;
  }
  const int event = ReadEvent(Now());
  if (event == kNoEvent) return std::nullopt;
  return event;  // kEndOfInput too: a caller polling in a loop must learn that none will come
}

int CursesTerminal::WaitKey() {
  if (!typed_ahead_.empty()) {
    const int key = typed_ahead_.front();
    typed_ahead_.pop_front();
    return key;
  }
  return ReadEvent(std::nullopt);
}

void CursesTerminal::IgnoreInterrupt() {
  raw();
}

double CursesTerminal::Now() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

void CursesTerminal::Sleep(double seconds) {
  // Waits in the terminal's input so that a resize redraws at once; keys typed meanwhile are
  // kept, in order, for later reads.
  if (!(seconds > 0)) return;
  const double deadline = Now() + seconds;
  for (;;) {
    const int event = ReadEvent(deadline);
    if (event == kNoEvent || event == kEndOfInput) return;
    typed_ahead_.push_back(event);
  }
}

std::optional<int> CursesTerminal::WaitKeyFor(double seconds) {
  if (!typed_ahead_.empty()) return PollKey();
  const int event = ReadEvent(Now() + std::max(seconds, 0.0));
  if (event == kNoEvent) return std::nullopt;
  return event;
}

void CursesTerminal::Beep() {
  beep();
}
