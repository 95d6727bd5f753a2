#include "shell/command_line.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

int ParseCommandLine(CLI::App& app, int argc, const char* const* argv) {
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return app.exit(e);
  } catch (const CLI::CallForAllHelp& e) {
    return app.exit(e);
  } catch (const CLI::CallForVersion& e) {
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    std::fprintf(stderr, "%s: %s\nTry '%s --help' for more information.\n", app.get_name().c_str(),
                 Printable(e.what()).c_str(), app.get_name().c_str());
    return 2;
  }
  return -1;
}

CLI::Option* AddYearOption(CLI::App& app, std::string& year, const std::string& description) {
  return app.add_option("--year", year, description)
      ->check(
          [](const std::string& text) -> std::string {
            const bool digits =
                text.size() == 4 && text.find_first_not_of("0123456789") == std::string::npos;
            if (digits && text >= "1900" && text <= "2155") return {};
            return "a year from 1900 to 2155 in four digits";
          },
          "YYYY")
      ->option_text("YYYY");
}

bool EnterDirectory(const std::string& program, const std::string& directory) {
  if (directory.empty() || ::chdir(directory.c_str()) == 0) return true;
  const int error = errno;
  std::fprintf(stderr, "%s: cannot change to directory '%s': %s\n", program.c_str(),
               Printable(directory).c_str(), std::strerror(error));
  return false;
}

std::string Printable(std::string_view text) {
  std::string out;
  const auto escape = [&out](unsigned char byte) {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "\\x%02x", byte);
    out += buffer;
  };
  for (std::size_t i = 0; i < text.size();) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte < 0x80) {
      if ((byte < 0x20 && byte != '\n') || byte == 0x7F) {
        escape(byte);
      } else {
        out += static_cast<char>(byte);
      }
      ++i;
      continue;
    }
    // A whole UTF-8 sequence of a printable character stays; anything else is escaped.
    const std::size_t length = byte >= 0xC2 && byte <= 0xDF   ? 2
                               : byte >= 0xE0 && byte <= 0xEF ? 3
                               : byte >= 0xF0 && byte <= 0xF4 ? 4
                                                              : 0;
    bool valid = length != 0 && i + length <= text.size();
    char32_t code = byte & (0x7F >> length);
    for (std::size_t k = 1; valid && k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      valid = (next & 0xC0) == 0x80;
      code = (code << 6) | (next & 0x3F);
    }
    // Overlong forms, surrogates, code points past Unicode and the C1 controls.
    valid = valid && code >= 0xA0 && !(length == 3 && code < 0x800) &&
            !(length == 4 && (code < 0x10000 || code > 0x10FFFF)) &&
            !(code >= 0xD800 && code <= 0xDFFF);
    if (valid) {
      out.append(text.substr(i, length));
      i += length;
    } else {
      escape(byte);
      ++i;
    }
  }
  return out;
}
