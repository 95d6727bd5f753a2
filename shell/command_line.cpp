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

bool EnterDirectory(const std::string& program, const std::string& directory) {
  if (directory.empty() || ::chdir(directory.c_str()) == 0) return true;
  const int error = errno;
  std::fprintf(stderr, "%s: cannot change to directory '%s': %s\n", program.c_str(),
               Printable(directory).c_str(), std::strerror(error));
  return false;
}
