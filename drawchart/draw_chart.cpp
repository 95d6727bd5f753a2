#include "drawchart/draw_chart.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "console/screen_helpers.h"
#include "season/season_discovery.h"
#include "season/season_file.h"

namespace {
constexpr std::uint8_t kBullet = 0x07;
constexpr int kBottomRow = 25;
// A bar of 26 cells would reach above the top row; it fills the whole column instead.
constexpr int kTallestBar = 26;

int BarTop(int cells) {
  return cells >= kBottomRow ? 1 : kBottomRow + 1 - cells;
}
}  // namespace

std::string FindChartFile(const std::string& directory) {
  const std::vector<std::string> names = ListSeasonFiles(directory);
  return names.empty() ? std::string() : names.front();
}

std::string FindChartFile(const std::string& directory, const std::string& year) {
  const std::string name = Year::Of(year).FileName();
  const std::vector<std::string> names = ListSeasonFiles(directory);
  return std::find(names.begin(), names.end(), name) != names.end() ? name : std::string();
}

bool ChartYearFound(const std::string& year) {
  if (year.empty() || !FindChartFile(".", year).empty()) return true;
  std::fprintf(stderr,
               "drawchart: no season file %s in this directory; without --year it charts the "
               "first there is\n",
               Year::Of(year).FileName().c_str());
  return false;
}

void DrawBar(TextConsole& console, int height, int green) {
  const int x = console.CursorColumn();
  if (height >= 1 && height <= kTallestBar) {
    for (int row = kBottomRow; row >= BarTop(height); --row) {
      console.SetCellChar(x, row, kBullet);
      console.SetCellAttribute(x, row, 7);
    }
  }
  if (green >= 1 && green <= kTallestBar) {
    for (int row = kBottomRow; row >= BarTop(green); --row) console.SetCellAttribute(x, row, 2);
  }
  console.MoveCursor(x + 1, console.CursorRow());
}

void ShowCharts(TextConsole& console, const LineTable& table) {
  const std::uint16_t total = table.Total();
  // Never passes total + 1: every step that moves it stops at an empty entry or at total.
  std::uint16_t index = 0;
  for (;;) {
    console.CurrentAttribute = 7;
    // Bars of 14 cells or more reach into the upper half, which only bars ever write to; a
    // league's tops would otherwise stay on the next league's chart as taller bars.
    console.SetWindow(1, 1, 80, 12);
    console.ClearWindow();
    console.SetWindow(1, 13, 80, 25);
    console.ClearWindow();

    ++index;
    const std::string_view name = table.Text(index);
    if (name.size() > 2) console.WriteGlyphs(name.substr(2));
    console.WriteText("\r");

    while (table.Char(index, 2) == ' ') ++index;

    do {
      DrawBar(console, table.Char(index, 4), table.Char(index, 3));
      if (index >= total) {
        console.WaitForEnterOrEscape();
        return;
      }
      ++index;
    } while (!table.Empty(index));

    HideCursor(console);
    if (!console.WaitForEnterOrEscape()) return;
  }
}

int RunDrawChart(TextConsole& console, const std::string& directory, const std::string& year) {
  const std::string name = year.empty() ? FindChartFile(directory) : FindChartFile(directory, year);
  std::string bytes;
  if (name.empty() || !ReadWholeFile(directory + "/" + name, bytes)) {
    console.WriteLine("Subor Year20__.txt sa  v tomto adresari nenasiel.");
    // Any key ends the wait: a user who read the message need not sit out the minute.
    console.WaitForKey(65535);
    return 1;
  }
  const LineTable table = ReadLineTable(bytes);
  ShowCharts(console, table);
  return 0;
}
