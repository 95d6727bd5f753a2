// The text screen's size and the layout of its cells in a ScreenSnapshot: row by row, two
// bytes a cell (the CP437 character, then its attribute).
#pragma once

#include <cstddef>

inline constexpr int kScreenColumns = 80;
inline constexpr int kScreenRows = 25;
inline constexpr std::size_t kCellBytes = 2;
inline constexpr std::size_t kRowBytes = kScreenColumns * kCellBytes;
inline constexpr std::size_t kScreenBytes = kScreenRows * kRowBytes;

// Offset of the character byte of the cell at column, row (both from 1).
constexpr std::size_t CellOffset(int column, int row) {
  return static_cast<std::size_t>(row - 1) * kRowBytes +
         static_cast<std::size_t>(column - 1) * kCellBytes;
}
