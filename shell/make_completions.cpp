// Writes the shell completions made from the option table, for the install: DIR/bash/PROGRAM,
// DIR/zsh/_PROGRAM and DIR/fish/PROGRAM.fish for both programs.
#include <filesystem>
#include <fstream>
#include <iostream>

#include "shell/completions.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: make_completions DIR\n";
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  for (const char* program : {"leaguestats", "drawchart"}) {
    const std::string name = program;
    for (const auto& [shell, file] : {std::pair{"bash", name}, std::pair{"zsh", "_" + name},
                                      std::pair{"fish", name + ".fish"}}) {
      std::filesystem::create_directories(dir / shell);
      std::ofstream out(dir / shell / file, std::ios::binary);
      out << CompletionScript(shell, program);
      if (!out.flush()) {
        std::cerr << "make_completions: cannot write " << (dir / shell / file) << "\n";
        return 1;
      }
    }
  }
  return 0;
}
