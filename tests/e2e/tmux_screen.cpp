/*
 * Runs a program in a detached tmux session and turns what tmux captures into a grid of cells.
 * Tmux adds the private socket name and config file to each call and runs the client as a child
 * process. The wrapper script written by Start leaves pid, exit status and stty settings as files
 * under dir_, where ReadState finds them. Capture replaces raw_ and grid_ together and the cell
 * accessors read that copy, so capture before looking at cells. Start must come before keys,
 * captures and queries, which address the session it creates.
 */
#include "e2e/tmux_screen.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "text/utf8.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// Inside single quotes the shell treats only the quote itself as special, so each quote closes the
// string, adds an escaped quote and opens it again: it's becomes 'it'\''s'.
std::string ShellQuote(std::string_view text) {
  std::string quoted = "'";
  for (char ch : text) {
    if (ch == '\'') {
      quoted += "'\\''";
    } else {
      quoted += ch;
    }
  }
  return quoted + "'";
}

// The environment for tmux: the test's own, minus whatever would change the pane's locale or
// make tmux think it runs nested, plus a UTF-8 locale.
std::vector<std::string> TmuxEnvironment() {
  std::vector<std::string> env;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    std::string_view item(*entry);
    // LC_ALL and the other LC_ settings win over LANG, so the LANG added below works only with
    // them gone. The bare TMUX prefix also drops TMUX_PANE and TMUX_TMPDIR.
    if (item.starts_with("LC_") || item.starts_with("LANG=") || item.starts_with("LANGUAGE=") ||
        item.starts_with("TMUX") || item.starts_with("TERM=")) {
      continue;
    }
    env.emplace_back(item);
  }
  env.emplace_back("LANG=C.UTF-8");
  return env;
}

struct CommandResult {
  int status = -1;
  std::string output;
};

CommandResult RunCommand(const std::vector<std::string>& args) {
  int pipe_fds[2];
  if (pipe2(pipe_fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipe_fds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  std::vector<char*> argv;
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  std::vector<std::string> env = TmuxEnvironment();
  std::vector<char*> envp;
  for (std::string& item : env) envp.push_back(item.data());
  envp.push_back(nullptr);
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  // While the parent holds a write end, read never reports end of file, so this must come before
  // the loop below.
  close(pipe_fds[1]);
  CommandResult result;
  if (spawned != 0) {
    close(pipe_fds[0]);
    throw std::runtime_error("cannot start " + args[0]);
  }
  // Output is drained before waitpid: a child that fills the pipe blocks until someone reads, and
  // waiting for it first would hang both.
  char buffer[4096];
  for (;;) {
    const ssize_t n = read(pipe_fds[0], buffer, sizeof buffer);
    if (n > 0) {
      result.output.append(buffer, static_cast<std::size_t>(n));
    } else if (n == 0 || errno != EINTR) {
      break;
    }
  }
  close(pipe_fds[0]);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

// Empty lines are kept because a line's index is its screen row: "a\n\nb\n" gives "a", "", "b".
// The last newline adds no line of its own.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

std::string Trim(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) {
    text.pop_back();
  }
  return text;
}

// One SGR sequence's parameters applied to the running cell state.
void ApplySgr(std::string_view params, TmuxScreen::Cell& state) {
  std::vector<int> values;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = params.find_first_of(";:", start);
    const std::string_view part =
        params.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    // An empty parameter means 0, so the short reset ESC[m, whose params are empty, still yields
    // one value and resets the state.
    values.push_back(part.empty() ? 0 : std::atoi(std::string(part).c_str()));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  for (std::size_t i = 0; i < values.size(); ++i) {
    const int v = values[i];
    if (v == 0) {
      state.fg = state.bg = TmuxScreen::kDefaultColour;
      state.bold = false;
    } else if (v == 1) {
      state.bold = true;
    } else if (v == 22) {
      state.bold = false;
    } else if (v >= 30 && v <= 37) {
      state.fg = v - 30;
    } else if (v >= 90 && v <= 97) {
      state.fg = v - 90 + 8;
    } else if (v == 39) {
      state.fg = TmuxScreen::kDefaultColour;
    } else if (v >= 40 && v <= 47) {
      state.bg = v - 40;
    } else if (v >= 100 && v <= 107) {
      state.bg = v - 100 + 8;
    } else if (v == 49) {
      state.bg = TmuxScreen::kDefaultColour;
    } else if (v == 38 || v == 48) {
      int& target = v == 38 ? state.fg : state.bg;
      // The palette index is consumed with its prefix, or it would be taken for an attribute: in
      // 38;5;1 the 1 sets fg to 1 and must not switch bold on.
      if (i + 2 < values.size() && values[i + 1] == 5) {
        target = values[i + 2];
        i += 2;
      } else if (i + 4 < values.size() && values[i + 1] == 2) {
        target = TmuxScreen::kRgbColour;
        i += 4;
      }
    }
    // Other attributes (italics, underline, reverse, ...) are never drawn by the programs.
  }
}

// Length of the UTF-8 sequence that starts with this byte (1 for a stray byte).
std::size_t Utf8Length(unsigned char lead) {
  if (lead >= 0xF0 && lead < 0xF8) return 4;
  if (lead >= 0xE0) return lead < 0xF0 ? 3 : 1;
  if (lead >= 0xC0) return 2;
  return 1;
}

}  // namespace

TmuxScreen::TmuxScreen() {
  std::string pattern = (std::filesystem::temp_directory_path() / "lse2e-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  dir_ = pattern;
  // mkdtemp makes the name unique among tests running at once; the socket lives in tmux's
  // own directory under this name.
  server_ = dir_.filename().string();
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before tmux reads it.
  std::ofstream(dir_ / "tmux.conf") << "set -g status off\n"
                                       "set -g default-terminal tmux-256color\n"
                                       "set -g exit-empty on\n"
                                       "set -g history-limit 0\n";
  // Parsing no lines gives a blank 80x25 grid, so the accessors work before the first Capture.
  grid_ = Parse({});
}

// The server goes first because the wrapper running in it may still write into dir_.
TmuxScreen::~TmuxScreen() {
  Stop();
  std::error_code ignored;
  std::filesystem::remove_all(dir_, ignored);
}

std::string TmuxScreen::Tmux(const std::vector<std::string>& args, bool check) const {
  std::vector<std::string> command = {"tmux",  "-u", "-L",
                                      server_, "-f", (dir_ / "tmux.conf").string()};
  command.insert(command.end(), args.begin(), args.end());
  CommandResult result = RunCommand(command);
  if (check && result.status != 0) {
    throw std::runtime_error("tmux " + (args.empty() ? std::string() : args[0]) + " failed");
  }
  return result.output;
}

void TmuxScreen::Start(const std::string& program, const std::string& directory,
                       const std::vector<std::string>& args, const std::vector<std::string>& env,
                       int columns, int rows) {
  const auto state = [this](const char* name) { return ShellQuote((dir_ / name).string()); };
  // Each word is quoted for the inner eval, and the finished line is quoted once more below for
  // the outer shell. Each shell strips one layer, so an argument with spaces still arrives as one
  // word.
  std::string command = "exec " + ShellQuote(program);
  for (const std::string& arg : args) command.append(" ").append(ShellQuote(arg));
  std::ostringstream script;
  script << "#!/bin/sh\n"
         << "unset LC_ALL LC_CTYPE LANGUAGE\n"
         << "export LANG=C.UTF-8\n";
  for (const std::string& item : env) script << "export " << ShellQuote(item) << "\n";
  // If cd fails, the script ends with 97 before a status file exists, so WaitForExit times out. On
  // a normal end stty.after is written before status, and status appears by a rename, so a reader
  // that finds a status finds it whole and can also read SttyAfter.
  script << "cd " << ShellQuote(directory) << " || exit 97\n"
         << "ulimit -c 0 2>/dev/null\n"  // a test's crash leaves no core behind
         // Ctrl+C and Ctrl+\ reach the whole foreground group: the wrapper must outlive them.
         // A caught (not ignored) signal is back to its default in the program.
         << "trap : INT QUIT\n"
         << "stty -g > " << state("stty.before")
         << "\n"
         // The inner shell writes its pid and becomes the program, so the pid is the program's.
         << "sh -c 'echo $$ > \"$1\"; shift; "
         << "eval \"$@\"' sh " << state("pid") << " " << ShellQuote(command) << "\n"
         << "status=$?\n"
         << "stty -g > " << state("stty.after") << "\n"
         << "echo $status > " << state("status.tmp") << "\n"
         << "mv " << state("status.tmp") << " " << state("status") << "\n"
         << "exec sleep 100000\n";
  const std::filesystem::path wrapper = dir_ / "run.sh";
  std::ofstream(wrapper) << script.str();
  std::filesystem::permissions(wrapper, std::filesystem::perms::owner_all);
  Tmux({"new-session", "-d", "-s", "e2e", "-x", std::to_string(columns), "-y", std::to_string(rows),
        wrapper.string()});
  started_ = true;
}

// Without -l tmux looks the argument up as a key name: "Enter" presses the key here, while
// SendText types its five letters.
void TmuxScreen::SendKey(const std::string& name) {
  Tmux({"send-keys", "-t", "e2e", name});
}

void TmuxScreen::SendKeys(const std::vector<std::string>& names) {
  for (const std::string& name : names) SendKey(name);
}

void TmuxScreen::SendText(const std::string& text) {
  Tmux({"send-keys", "-t", "e2e", "-l", text});
}

void TmuxScreen::SendHex(const std::string& hex) {
  Tmux({"send-keys", "-t", "e2e", "-H", hex});
}

void TmuxScreen::Resize(int columns, int rows) {
  Tmux({"resize-window", "-t", "e2e", "-x", std::to_string(columns), "-y", std::to_string(rows)});
}

// The exit code is not checked because the server may be gone already. Clearing started_ lets the
// destructor follow an explicit Stop.
void TmuxScreen::Stop() {
  if (started_) Tmux({"kill-server"}, false);
  started_ = false;
}

void TmuxScreen::Signal(int signal_number) {
  const int pid = ProgramPid();
  // ProgramPid gives 0 when it times out, and kill with pid 0 would signal the test's own process
  // group.
  if (pid > 0) ::kill(pid, signal_number);
}

std::string TmuxScreen::ReadState(const std::string& name) const {
  std::ifstream in(dir_ / name);
  return Trim({std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()});
}

std::optional<int> TmuxScreen::ExitStatus() const {
  const std::string text = ReadState("status");
  if (text.empty()) return std::nullopt;
  return std::atoi(text.c_str());
}

std::optional<int> TmuxScreen::WaitForExit(Seconds timeout) {
  const auto deadline = Clock::now() + timeout;
  for (;;) {
    if (auto status = ExitStatus()) return status;
    if (Clock::now() >= deadline) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

int TmuxScreen::ProgramPid() const {
  const auto deadline = Clock::now() + std::chrono::seconds(5);
  for (;;) {
    const std::string text = ReadState("pid");
    // The shell creates the file before echo fills it, so an empty file means waiting on, as a
    // missing one does.
    if (!text.empty()) return std::atoi(text.c_str());
    if (Clock::now() >= deadline) return 0;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

std::string TmuxScreen::SttyBefore() const {
  return ReadState("stty.before");
}
std::string TmuxScreen::SttyAfter() const {
  return ReadState("stty.after");
}

std::string TmuxScreen::Query(const std::string& format) const {
  return Trim(Tmux({"display-message", "-p", "-t", "e2e", format}));
}

void TmuxScreen::Capture() {
  // -e keeps the colour sequences and -N the trailing spaces, so coloured blanks at the end of a
  // row reach the grid.
  raw_ = SplitLines(Tmux({"capture-pane", "-p", "-e", "-N", "-t", "e2e"}));
  grid_ = Parse(raw_);
}

// The predicate sees at least one capture, whatever the timeout. After a false return the grid
// still holds the last capture it rejected, which Dump can print.
bool TmuxScreen::WaitUntil(const std::function<bool(const TmuxScreen&)>& predicate,
                           Seconds timeout) {
  const auto deadline = Clock::now() + timeout;
  for (;;) {
    Capture();
    if (predicate(*this)) return true;
    if (Clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

bool TmuxScreen::WaitForText(std::string_view text, Seconds timeout) {
  return WaitUntil(
      [text](const TmuxScreen& screen) {
        for (int row = 1; row <= kRows; ++row) {
          if (screen.RowText(row).find(text) != std::string::npos) return true;
        }
        return false;
      },
      timeout);
}

// Raw lines are compared, so a change of colour alone restarts the quiet time. With quiet 0.3 and
// the last change seen at 1.0 s, it returns true at the first poll from 1.3 s on, unless the
// timeout comes first.
bool TmuxScreen::WaitStable(Seconds quiet, Seconds timeout) {
  const auto deadline = Clock::now() + timeout;
  Capture();
  std::vector<std::string> last = raw_;
  auto since = Clock::now();
  for (;;) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    Capture();
    const auto now = Clock::now();
    if (raw_ != last) {
      last = raw_;
      since = now;
    } else if (now - since >= quiet) {
      return true;
    }
    if (now >= deadline) return false;
  }
}

// The reference may point into grid_, which the next Capture replaces, so copy the cell to compare
// it across captures.
const TmuxScreen::Cell& TmuxScreen::At(int column, int row) const {
  static const Cell kBlank;
  if (row < 1 || row > static_cast<int>(grid_.size())) return kBlank;
  const auto& cells = grid_[static_cast<std::size_t>(row - 1)];
  if (column < 1 || column > static_cast<int>(cells.size())) return kBlank;
  return cells[static_cast<std::size_t>(column - 1)];
}

std::pair<int, int> TmuxScreen::Colours(int column, int row) const {
  const Cell& cell = At(column, row);
  return {cell.fg, cell.bg};
}

std::string TmuxScreen::Text(int column, int row, int length) const {
  std::string text;
  for (int c = column; c < column + length; ++c) text += At(c, row).glyph;
  return text;
}

int TmuxScreen::Height() const {
  return static_cast<int>(grid_.size());
}

int TmuxScreen::Width() const {
  std::size_t width = 0;
  for (const auto& cells : grid_) width = std::max(width, cells.size());
  return static_cast<int>(width);
}

std::string TmuxScreen::RowText(int row) const {
  return Text(1, row, kColumns);
}

std::string TmuxScreen::Dump() const {
  std::string text;
  for (int row = 1; row <= kRows; ++row) text += RowText(row) + "\n";
  return text;
}

std::pair<int, int> TmuxScreen::ColoursOf(std::uint8_t attribute) {
  // PC colours have blue in bit 0 and red in bit 2, terminal colours the reverse, so those bits
  // swap while green and the bright bit stay. For 0x64 the foreground 4 becomes 1 and the
  // background 6 becomes 3, giving {1, 3}. Bit 7 of the attribute is masked off.
  const auto terminal = [](int c) { return (((c & 1) << 2) | (c & 2) | ((c & 4) >> 2)) + (c & 8); };
  return {terminal(attribute & 15), terminal((attribute >> 4) & 7)};
}

std::string TmuxScreen::Utf8(char32_t cp) {
  std::string text;
  AppendUtf8(text, cp);
  return text;
}

// Each turn of the inner loop consumes one escape sequence, one carriage return or one glyph.
// ESC[1;31mA sets bold and fg 1 in state, then stores A with them in the next cell.
std::vector<std::vector<TmuxScreen::Cell>> TmuxScreen::Parse(
    const std::vector<std::string>& lines) {
  // At least 80x25; a larger window gives its whole size.
  std::vector<std::vector<Cell>> grid(std::max<std::size_t>(kRows, lines.size()),
                                      std::vector<Cell>(kColumns));
  // tmux emits only changes of colour, carried on from one line to the next.
  Cell state;
  for (std::size_t r = 0; r < lines.size() && r < grid.size(); ++r) {
    const std::string& line = lines[r];
    std::size_t column = 0;
    for (std::size_t i = 0; i < line.size();) {
      const auto byte = static_cast<unsigned char>(line[i]);
      if (byte == 0x1B) {
        if (i + 1 < line.size() && line[i + 1] == '[') {
          // A CSI sequence ends at its first byte from 0x40 to 0x7E, and those not ending in m are
          // skipped whole. Without a final byte, end is the line's size and the step past it ends
          // the loop.
          std::size_t end = i + 2;
          while (end < line.size() && !(line[end] >= 0x40 && line[end] <= 0x7E)) ++end;
          if (end < line.size() && line[end] == 'm') {
            ApplySgr(std::string_view(line).substr(i + 2, end - i - 2), state);
          }
          i = end + 1;
        } else if (i + 1 < line.size() && line[i + 1] == ']') {
          // An OSC (hyperlink) up to BEL or ST.
          std::size_t end = i + 2;
          while (end < line.size() && line[end] != '\a' &&
                 !(line[end] == 0x1B && end + 1 < line.size() && line[end + 1] == '\\')) {
            ++end;
          }
          i = end + (end < line.size() && line[end] == '\a' ? 1 : 2);
        } else {
          i += 2;
        }
        continue;
      }
      if (byte == '\r') {
        ++i;
        continue;
      }
      const std::size_t length = std::min(Utf8Length(byte), line.size() - i);
      std::string glyph = line.substr(i, length);
      i += length;
      // A combining mark joins the cell before it.
      const auto lead = static_cast<unsigned char>(glyph[0]);
      const bool combining = length == 2 && (lead == 0xCC || lead == 0xCD);
      if (combining && column > 0) {
        // The column does not move, so the glyphs after the mark stay aligned.
        grid[r][column - 1].glyph += glyph;
        continue;
      }
      if (column >= grid[r].size()) grid[r].resize(column + 1);
      Cell& cell = grid[r][column];
      // state carries a blank glyph, so the real one must be set after this copy.
      cell = state;
      cell.glyph = std::move(glyph);
      ++column;
    }
  }
  return grid;
}
