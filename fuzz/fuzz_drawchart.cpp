// Any bytes as the chart viewer's season file: the line table and the whole display loop on a
// scripted terminal with an Enter for every possible screen. Beyond the sanitizers it checks
// that the loop ends by itself, never beeps (no control code from the file acted on the
// screen) and leaves nothing but bars and blanks above the cleared half.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "console/off_screen_terminal.h"
#include "console/program_exit.h"
#include "console/text_console.h"
#include "drawchart/draw_chart.h"
#include "drawchart/line_table.h"

namespace {

// Not traced for coverage: the harness's walk over 2000 cells would cost more than the loop
// it checks.
__attribute__((no_sanitize("coverage"))) bool OnlyBarsAndBlanks(const TextConsole& console) {
  const ScreenSnapshot& cells = console.Cells();
  for (int row = 1; row <= TextConsole::kRows; ++row) {
    for (int column = 1; column <= TextConsole::kColumns; ++column) {
      const std::uint8_t ch = cells[CellOffset(column, row)];
      const std::uint8_t attribute = cells[CellOffset(column, row) + 1];
      if (attribute != 2 && attribute != 7 && !(attribute == 0 && row >= 13)) return false;
      // Above the cleared half only bars reach: bullets and the blanks of green heights.
      if (row <= 12 && ch != ' ' && ch != 0x07) return false;
    }
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const LineTable table = ReadLineTable(bytes);
  if (table.Total() > kMaxChartLines) __builtin_trap();

  OffScreenTerminal terminal;
  // One screen per league at most, plus the empty one after a closing blank line.
  for (std::size_t i = 0; i < table.Total() + 2u; ++i) terminal.PushKey(13);
  TextConsole console(terminal);
  try {
    ShowCharts(console, table);
  } catch (const ProgramExit&) {
    __builtin_trap();  // ran out of Enter keys: the loop did not end by itself
  }

  if (terminal.Counted().beeps != 0) __builtin_trap();
  if (!OnlyBarsAndBlanks(console)) __builtin_trap();
  return 0;
}
