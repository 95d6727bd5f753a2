/*
 * Finds a data directory from the path of the running program, read from Linux's /proc, not from
 * the working directory.
 */
#include "shell/bundled_data.h"

#include <filesystem>

std::string BundledDirectory(std::string_view name, const char* source_copy) {
  std::error_code code;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", code);
  if (!code) {
    // /usr/bin/leaguestats leads to /usr/share/leaguestats/<name>: two steps up drop the file name
    // and bin.
    const std::filesystem::path installed =
        program.parent_path().parent_path() / "share" / "leaguestats" / name;
    if (std::filesystem::is_directory(installed, code)) return installed.string();
  }
  if (source_copy != nullptr && std::filesystem::is_directory(source_copy, code)) {
    return source_copy;
  }
  return {};
}
