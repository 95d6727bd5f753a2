// The chart viewer: picks the season file, then shows league after league as bars in the
// lower half of the screen (a column per result line: matches high, the draws green at its
// foot) and waits for Enter between leagues.
#pragma once

#include <string>

#include "console/text_console.h"
#include "drawchart/line_table.h"

// The first "Year*.txt" regular file of the directory in byte order of names, or "".
std::string FindChartFile(const std::string& directory);
// With a year (four digits): Year<year>.txt when it is a regular file there, else "".
std::string FindChartFile(const std::string& directory, const std::string& year);

// Whether the season of `year` (empty: none asked for) has its file in the current directory;
// if not, says so on standard error, before any screen is set up.
bool ChartYearFound(const std::string& year);

// A bar in the cursor's column, rows 25 upward: `height` bullets in light grey, the lowest
// `green` cells turned green; then the cursor one column right (it stays in column 80).
void DrawBar(TextConsole& console, int height, int green);

// The display loop over the whole table; returns after the last Enter, or on Esc in any wait.
void ShowCharts(TextConsole& console, const LineTable& table);

// The whole program on a console, charting the season of `year` (empty: the first file);
// returns the exit status. Ends of input while waiting for Enter leave as ProgramExit.
int RunDrawChart(TextConsole& console, const std::string& directory = ".",
                 const std::string& year = {});
