// The build's step from the club register's text (data/clubs) to the C++ source of its
// tables: the register is read by the program's own reader, so the compiled clubs answer as
// the text does, and a process starts with them in place of reading 100 files.
// Usage: compile_clubs REGISTER_DIRECTORY OUTPUT.cpp
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <span>
#include <string>
#include <string_view>

#include "stats/club_register.h"

namespace {

// Every byte outside printable ASCII as an octal escape, which cannot run into the next
// character as a hexadecimal one would.
void WritePool(std::ofstream& out, std::string_view pool) {
  out << "constexpr char kPool[] =";
  if (pool.empty()) out << " \"\"";
  for (std::size_t start = 0; start < pool.size(); start += 64) {
    out << "\n    \"";
    for (const char c : pool.substr(start, 64)) {
      const auto byte = static_cast<unsigned char>(c);
      if (byte < 0x20 || byte >= 0x7F || c == '"' || c == '\\' || c == '?') {
        char escaped[5];
        std::snprintf(escaped, sizeof escaped, "\\%03o", byte);
        out << escaped;
      } else {
        out << c;
      }
    }
    out << '"';
  }
  out << ";\n";
}

// A trailing 0 keeps an empty table a valid array; the span's length leaves it out.
void WriteTable(std::ofstream& out, const char* name, std::span<const std::uint32_t> values) {
  out << "constexpr std::uint32_t " << name << "[] = {";
  for (std::size_t i = 0; i < values.size(); ++i) {
    out << (i % 12 == 0 ? "\n    " : " ") << values[i] << ",";
  }
  out << "\n    0};\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: compile_clubs REGISTER_DIRECTORY OUTPUT.cpp\n");
    return 2;
  }
  ClubRegister clubs;
  std::string error;
  if (!LoadClubDirectory(argv[1], clubs, error)) {
    std::fprintf(stderr, "compile_clubs: %s\n", error.c_str());
    return 1;
  }
  const ClubTableData tables = clubs.Tables();
  std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
  out << "// Compiled from the club register's text by compile_clubs; not edited by hand.\n"
         "#include <cstdint>\n\n"
         "#include \"shell/bundled_clubs.h\"\n\n"
         "namespace {\n\n";
  WritePool(out, tables.pool);
  WriteTable(out, "kClubs", tables.clubs);
  WriteTable(out, "kSpellings", tables.spellings);
  WriteTable(out, "kByName", tables.by_name);
  WriteTable(out, "kByLoose", tables.by_loose);
  WriteTable(out, "kIds", tables.ids);
  out << "\n}  // namespace\n\n"
         "const ClubTables& BundledClubTables() {\n"
         "  static constexpr ClubTables kTables{\n"
         "      std::string_view(kPool, sizeof kPool - 1),\n"
         "      {kClubs, "
      << tables.clubs.size() << "},\n      {kSpellings, " << tables.spellings.size()
      << "},\n      {kByName, " << tables.by_name.size() << "},\n      {kByLoose, "
      << tables.by_loose.size() << "},\n      {kIds, " << tables.ids.size()
      << "}};\n"
         "  return kTables;\n"
         "}\n";
  out.close();
  if (!out) {
    std::fprintf(stderr, "compile_clubs: %s: cannot be written\n", argv[2]);
    return 1;
  }
  return 0;
}
