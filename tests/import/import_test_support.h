// Fixture files for the importer's tests.
#pragma once

#include <fstream>
#include <iterator>
#include <string>

inline std::string ReadFixture(const std::string& name) {
  std::ifstream in(std::string(LS_FIXTURES) + "/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
